#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class App;
class TermoUso;

// The account checks that App runs in the background: the account status and user type
// (dados_usuario), the terms of use (get_termouso, acceptance through atualizar_usuario),
// then the stored quiz results and, once per run, the request to complete the address.
// The dialogs go into App's one account-dialog slot `termoUso`. Every logout of the chain
// first closes a terms dialog or address request held there (never the version notice),
// and the terms acceptance and "CONCORDO" do nothing without a login.
class VerificacaoConta : public QObject {
    Q_OBJECT
public:
    static inline const QString LINHAS_ENDERECO = QStringLiteral(
        "A Trevanta está melhorando a Pontaria e trazendo novidades.<br>"
        "Em breve, teremos campanhas nas quais o endereço completo será necessário para o envio de materiais "
        "promocionais e brindes.<br>"
        "Mantenha seu cadastro atualizado, fique por dentro das novidades e continue acessando a Pontaria Trevanta!");

    explicit VerificacaoConta(App *app);

    // The user record of `dados_usuario` as the chain reads it; none when the reply is not a
    // JSON object or has no (or an empty) `Id`.
    struct Conta {
        bool ativo = true;            // `Status` other than "0"
        QString tipo;                 // `TipoUsuario`
        int termoUso = 0;             // `TermoUsoVersao`: absent 0, a number or numeric text
        bool enderecoDesatualizado = false; // no `DataNascimento`
    };
    static std::optional<Conta> lerConta(const QByteArray &resposta);
    // The reply of `get_termouso`: none when it is not a JSON object; `versao` empty when
    // there are no newer terms (no `Versao`).
    struct Termo {
        std::optional<double> versao;
        QString texto;
    };
    static std::optional<Termo> lerTermo(const QByteArray &resposta);

    // Starts the chain (the account-status check).
    void verificarStatus();

    int termoUsoCorrente = 0;
    double versaoTermo = 0;
    bool isEnderecoDesatualizado = false;
    bool isEnderecoSolicitado = false;

private:
    void pedir(const QString &operacao, std::function<void(std::optional<QByteArray>)> aoTerminar,
               const QByteArray &corpo = {}, bool post = false);
    // Whether a reply about user `usuario` (the one logged in when its request went out)
    // may act: not once another user has logged in.
    static bool isDoUsuario(std::int32_t usuario);
    void completedAlterar(const QByteArray &resposta, std::int32_t usuario);
    void verificarTermoDeUso(std::int32_t usuario);
    void completedTermoUso(const QByteArray &resposta);
    void onTermoUsoAceito();
    void onTermoUsoNegado();
    void atualizarTermo();
    void pedirEndereco();
    void abrirDialogo(TermoUso *dialogo, const QString &nome, std::function<void(const QString &)> aoResponder);
    void fecharDialogoConta();
    void sair();

    App *m_app;
};
