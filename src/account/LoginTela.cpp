// The login screen's stages.
#include "account/Login.h"

Login::Login()
{
    setObjectName(QStringLiteral("login"));
    irParaQuadro(1);
}

Login::~Login() = default;

void Login::iniciar(const QString &_estagio, bool _alterar)
{
    estagio = _estagio;
    alterar = _alterar;
    if (estagio == LOGIN)
        irParaQuadro(1);
    else if (estagio == RECUPERACAO)
        irParaQuadro(2);
    else if (estagio == CADASTRO)
        irParaQuadro(3);
}

void Login::limpar() {}

void Login::voltar() {}

void Login::removerLoading() {}
