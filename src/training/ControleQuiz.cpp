#include "training/ControleQuiz.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Rastro.h"

#include <QFileInfo>

void ControleQuiz::lerXML() { Rastro::registrar(QStringLiteral("ControleQuiz::lerXML")); }

bool ControleQuiz::isUpdate()
{
    return QFileInfo(Armazenamento::emDocumentos(QStringLiteral("vurivo/xml/quiz_resultado.xml"))).isFile();
}
