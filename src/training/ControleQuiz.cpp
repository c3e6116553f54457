#include "training/ControleQuiz.h"

#include "plataforma/Rastro.h"

void ControleQuiz::lerXML() { Rastro::registrar(QStringLiteral("ControleQuiz::lerXML")); }
