/*
 * Sends a Back press to listeners synchronously by reference, then reads the flag they may have
 * set to decide whether the default action follows.
 */
#include "plataforma/CicloVida.h"

#include <QKeyEvent>

CicloVida &CicloVida::instancia()
{
    static CicloVida c;
    return c;
}

bool CicloVida::tratarTecla(const QKeyEvent &evento)
{
    if (evento.key() != Qt::Key_Back && evento.key() != Qt::Key_Escape)
        return false;
    pressionarVoltar();
    return true;
}

void CicloVida::pressionarVoltar()
{
    TeclaVoltar tecla;
    emit teclaVoltar(tecla);
    if (!tecla.consumido)
        emit padraoVoltar();
}

void CicloVida::ativar() { emit ativado(); }
