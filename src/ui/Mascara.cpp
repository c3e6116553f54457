/*
 * Lays one rectangle of the full screen size in the dim colour.
 */
#include "ui/Mascara.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

Mascara::Mascara()
{
    adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::MASCARA), QStringLiteral("_fundo"));
}
