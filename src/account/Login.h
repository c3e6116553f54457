#pragma once

#include "account/LoginObject.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LoginEvent.h"

#include <optional>

// The login screen, with its stages LOGIN, RECUPERACAO and CADASTRO on frames 1 to 3 and
// the empty frame "vazio" (4) it moves to after a successful login. Its static part keeps
// the current record and its file "login.xml" in the root of private storage.
class Login : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString LOGIN = QStringLiteral("LOGIN");
    static inline const QString RECUPERACAO = QStringLiteral("RECUPERACAO");
    static inline const QString CADASTRO = QStringLiteral("CADASTRO");
    static constexpr int QUADRO_VAZIO = 4;

    // The current user, or none when nobody is logged in.
    static inline std::optional<LoginObject> login;

    static void getLogin();
    static void addContador();
    static void salvarLogin();
    static void deletarLogin();

    Login();
    ~Login() override;

    void iniciar(const QString &_estagio, bool _alterar = false);
    void limpar();
    void voltar();
    void removerLoading();

    QString estagioAtual() const { return estagio; }
    bool isAlterar() const { return alterar; }

signals:
    void evento(const LoginEvent &evento);

private:
    QString estagio;
    bool alterar = false;
};
