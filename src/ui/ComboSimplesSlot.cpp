#include "ui/ComboSimplesSlot.h"

#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

#include <cmath>

ComboSimplesSlot::ComboSimplesSlot(double _xOriginal, double _yOriginal)
    : MolduraExtended(_xOriginal, _yOriginal)
{
    m_fundo = adicionar(Forma::retangulo(0, 0, 1, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    m_linha = Forma::retangulo(0, ALTURA - 1.5, 1, 1.5, Tema::CINZA_LINHA, this);
    m_titulo = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO + 2), Tema::AZUL_MARINHO),
                         QStringLiteral("_titulo"));
}

void ComboSimplesSlot::iniciar(const QString &texto)
{
    const double w = Main::fullW;
    ArteUi::redimensionar(m_fundo, w, ALTURA);
    QPainterPath linha;
    linha.addRect(0, ALTURA - 1.5, w, 1.5);
    m_linha->setCaminho(linha);
    m_titulo->setText(texto);
    m_titulo->setLarguraTexto(w * 0.9);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setPos(std::trunc((w - m_titulo->boundingRect().width()) / 2),
                     (ALTURA - m_titulo->boundingRect().height()) / 2);
    ArteUi::semToque(m_titulo);
    ArteUi::cacheComoBitmap(this);
}
