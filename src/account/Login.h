#pragma once

#include "account/LoginObject.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LoginEvent.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class BarraNavegacao;
class CampoTexto;
struct EventoToque;
class LoginErro;
class Loading;
class Mascara;
class QJsonValue;
class QNetworkReply;
class Variaveis;

// The login screen, with its stages LOGIN, RECUPERACAO and CADASTRO on frames 1 to 3 and
// the empty frame "vazio" (4) it moves to after a successful login. Its static part keeps
// the current record and its file "login.xml" in the root of private storage.
//
// The owner adds the screen, calls iniciar and listens to `evento`: LOGIN_OK (logged in,
// the record stored; in edit mode, the edit ended) and LOGIN_ERRO (the registration stage
// could not load what it needs). Before removing the screen it calls limpar. A stage
// switch is limpar followed by iniciar on the same object.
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
    // True while a request of this screen is in flight.
    bool isAguardando() const { return !loader.isNull(); }

signals:
    void evento(const LoginEvent &evento);

private:
    // Stage set-up and the frames' art.
    void iniciarLogin();
    void iniciarRecuperacao();
    void iniciarCadastro();
    MolduraExtended *novoQuadro(int quadro, const QString &nome);
    void montarQuadroLogin();
    void montarQuadroRecuperacao();
    void montarQuadroCadastro();
    void colocarFundo(const QColor &cor);
    void esticarMascara();
    void criarBarraNavegacao(const QString &titulo);
    void removerBarraNavegacao();

    // The LOGIN stage.
    void verificaBotaoLogin();
    void OnMouseClick();
    void OnMouseClickUsuario();
    void onBotao();
    void aoResponderLogin(std::optional<QByteArray> corpo);

    // The RECUPERACAO stage.
    void OnEmail();
    void verificarEmailValido();
    void onBotaoRecuperacao();
    void aoResponderRecuperacao(std::optional<QByteArray> corpo);

    // Prompts, Enter, the soft keyboard and releases on the stage.
    void verificarSenha();
    void aoEnter();
    void aoFecharTeclado();
    void aoSoltarNoPalco(EventoToque &e);
    void tirarFoco();

    // Requests, the loading box, the cover and the error box.
    void enviar(const QString &operacao, const Variaveis &variaveis,
                std::function<void(std::optional<QByteArray>)> aoTerminar);
    void colocarLoading(const QString &titulo);
    void limparLoader();
    void abrirErro(const QString &titulo, const QString &texto, std::function<void()> aoOk);
    void fecharErro();
    bool isErroAberto() const;
    void aoOkErro();
    void onErroLogin();
    void onCadastroOK();
    void centralizarNaTela(MolduraExtended *caixa) const;
    void mostrarMascara();

    QString estagio;
    bool alterar = false;

    QPointer<CampoTexto> usuario;
    QPointer<CampoTexto> senha;
    QPointer<MolduraExtended> botao;
    QPointer<MolduraExtended> cadastrar;
    QPointer<MolduraExtended> recuperar;
    QPointer<MolduraExtended> entrar;
    QPointer<CampoTexto> email;
    QPointer<MolduraExtended> fundoBotao;
    QPointer<LoginErro> erro;
    QPointer<Mascara> mascara;
    QPointer<Loading> loading;
    QPointer<BarraNavegacao> barraNavegacao;
    QPointer<QNetworkReply> loader;

    // A login name and password kept in memory after a registration, to fill the next
    // LOGIN stage; never written anywhere, wiped with the screen.
    QString loginTemp;
    QString senhaTemp;
    const QString placeHolderEmail = QStringLiteral("E-mail ou CPF");
    int erroCadastroCorrente = 0;

    // The current stage's art (one holder per frame) and the context of its handlers:
    // both go with limpar.
    QPointer<MolduraExtended> m_quadro;
    QPointer<QObject> m_contexto;
    std::function<void()> m_aoOkErro;
};
