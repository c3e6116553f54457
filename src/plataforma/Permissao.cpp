#include "plataforma/Permissao.h"

#include <QMetaObject>

Permissao &Permissao::instancia()
{
    static Permissao p;
    return p;
}

void Permissao::solicitarArmazenamento()
{
    const bool resposta = m_concedida;
    QMetaObject::invokeMethod(this, [this, resposta]() { emit respostaArmazenamento(resposta); },
                              Qt::QueuedConnection);
}
