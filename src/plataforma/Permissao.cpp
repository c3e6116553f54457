/*
 * Answers each request from a stored flag, through a queued call that emits the matching signal on
 * a later turn of the event loop.
 */
#include "plataforma/Permissao.h"

#include <QMetaObject>

Permissao &Permissao::instancia()
{
    static Permissao p;
    return p;
}

void Permissao::solicitarArmazenamento()
{
    // Read now, so a later definirResposta does not change an answer already queued.
    const bool resposta = m_concedida;
    QMetaObject::invokeMethod(this, [this, resposta]() { emit respostaArmazenamento(resposta); },
                              Qt::QueuedConnection);
}

void Permissao::solicitarCamera()
{
    const bool resposta = m_camera;
    QMetaObject::invokeMethod(this, [this, resposta]() { emit respostaCamera(resposta); }, Qt::QueuedConnection);
}

void Permissao::solicitarGaleria()
{
    const bool resposta = m_galeria;
    QMetaObject::invokeMethod(this, [this, resposta]() { emit respostaGaleria(resposta); }, Qt::QueuedConnection);
}
