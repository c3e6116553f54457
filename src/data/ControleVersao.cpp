#include "data/ControleVersao.h"

#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"

#include <QFileInfo>

bool ControleVersao::isXMLIntacto()
{
    for (const QString &nome : XMLS::todos) {
        if (!QFileInfo(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome)).isFile())
            return false;
    }
    return true;
}
