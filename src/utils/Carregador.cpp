#include "utils/Carregador.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"

#include <QMetaObject>

Carregador::Carregador()
{
    // Frame 1: the logo; frame 2: an empty frame shown for the instant before removal.
    auto *logo = new MolduraExtended();
    logo->setObjectName(QStringLiteral("_logo"));
    auto *disco = Forma::elipse(0, 0, 160, 160, Tema::AZUL_MARINHO, logo);
    disco->setObjectName(QStringLiteral("_disco"));
    auto *alvo = Forma::elipse(40, 40, 80, 80, Tema::AZUL_ACAO, logo);
    alvo->setObjectName(QStringLiteral("_alvo"));
    Forma::elipse(66, 66, 28, 28, Tema::BRANCO, logo);
    auto *nome = new Texto(QStringLiteral("PONTARIA"), Tema::fonte(30, true), Tema::AZUL_MARINHO, logo);
    nome->setPos(80 - nome->boundingRect().width() / 2, 172);
    noQuadro(1, logo);
}

QVariant Carregador::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (mudanca == ItemSceneHasChanged && scene() && !m_avisou) {
        m_avisou = true;
        // Everything the app needs is linked in: loading is over as soon as the event
        // loop turns once.
        QMetaObject::invokeMethod(this, [this]() { emit finished(AnimeCompletedEvent()); }, Qt::QueuedConnection);
    }
    return MolduraExtended::itemChange(mudanca, valor);
}
