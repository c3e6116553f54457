#include "support/FotoGrandeTela.h"

#include "ui/LeitorImagem.h"

FotoGrandeTela::FotoGrandeTela(double x, double y)
    : Tela(x, y)
{
    _instance = this;
}

void FotoGrandeTela::limparImagem()
{
    if (!imagem)
        return;
    LeitorImagem *leitor = imagem;
    imagem = nullptr;
    LeitorImagem::descartar(leitor);
}
