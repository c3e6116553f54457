#include "ui/CategoriaSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

CategoriaSlot::CategoriaSlot(const QString &texto)
{
    adicionar(Forma::retangulo(0, 0, Main::fullW, ALTURA, Tema::AZUL_ESCURO), QStringLiteral("_fundo"));
    auto *titulo = adicionar(new Texto(texto, Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::BRANCO), QStringLiteral("_titulo"));
    titulo->setPos(24, (ALTURA - titulo->boundingRect().height()) / 2);
    ArteUi::semToque(titulo);
    ArteUi::cacheComoBitmap(this);
}
