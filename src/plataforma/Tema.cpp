/*
 * Registers the packaged .ttf files with Qt and builds fonts that share one family name.
 */
#include "plataforma/Tema.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"

#include <QDir>
#include <QFontDatabase>

namespace Tema {

bool carregarFontes()
{
    // -1 means not tried yet; a result of 0 is kept as well, so a failed load is not repeated.
    static int carregadas = -1;
    if (carregadas >= 0)
        return carregadas > 0;
    carregadas = 0;
    const QDir pasta(Armazenamento::emInstalacao(QStringLiteral("arquivos/fontes")));
    const auto arquivos = pasta.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
    for (const QString &a : arquivos) {
        if (QFontDatabase::addApplicationFont(pasta.filePath(a)) >= 0)
            ++carregadas;
    }
    if (carregadas == 0)
        qCWarning(logPlataforma) << "nenhuma fonte carregada de" << pasta.path();
    return carregadas > 0;
}

QFont fonte(double tamanho, bool negrito)
{
    QFont f(FAMILIA);
    f.setStyleHint(QFont::SansSerif);
    // Qt needs a pixel size above 0: 23.6 becomes 24, while 0.3 rounds to 0 and is raised to 1.
    f.setPixelSize(qMax(1, qRound(tamanho)));
    f.setBold(negrito);
    return f;
}

QFont fonteLeve(double tamanho)
{
    QFont f = fonte(tamanho);
    f.setWeight(QFont::Light);
    return f;
}

} // namespace Tema
