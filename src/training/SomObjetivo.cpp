#include "training/SomObjetivo.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

void SomObjetivo::tocar()
{
    ++tocadas;
    if (silencioso)
        return;
    static QPointer<QSoundEffect> efeito;
    if (!efeito) {
        const QString arquivo = Armazenamento::emInstalacao(QStringLiteral("arquivos/sons/objetivo.wav"));
        if (!QFile::exists(arquivo)) {
            qCDebug(logTreino) << "som do objetivo ausente";
            return;
        }
        efeito = new QSoundEffect(QCoreApplication::instance());
        efeito->setSource(QUrl::fromLocalFile(arquivo));
    }
    efeito->play();
}
