// Interim: the login and update hand-offs that the navigation calls, in their plainest
// form, until the start-up block brings the full ones.
#include "shell/App.h"

#include "shell/DescarteTela.h"
#include "shell/Utilidades.h"

void App::criarTelaLogin(bool alterarCadastro)
{
    if (login)
        return;
    auto *tela = new Login;
    adicionar(tela, QStringLiteral("login"));
    login = tela;
    Utilidades::centralizar(tela);
    tela->iniciar(alterarCadastro ? Login::CADASTRO : Login::LOGIN, alterarCadastro);
}

void App::onAtualizacaoIgnorar()
{
    Popup *aviso = popup.data();
    if (!aviso)
        return;
    popup.clear();
    QObject::disconnect(aviso, nullptr, this, nullptr);
    aviso->limpar();
    DescarteTela::descartar(aviso);
}
