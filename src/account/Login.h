#pragma once

#include "account/LoginObject.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LoginEvent.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BarraNavegacao;
class CampoTexto;
class LoginCampos;
class ScrollVertical;
class ServicoEvent;
class TermoUso;
class QVariantAnimation;
struct EventoToque;
class LoginErro;
class Loading;
class Mascara;
class QJsonValue;
class QNetworkReply;
class Variaveis;
class UploaderFotoCadastro;
class ThumbRedondo;
namespace RegistroCadastro {
struct Valores;
struct Dados;
}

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
    // The tag of the registration form's postal-code lookup.
    static inline const QString OPERACAO_CEP = QStringLiteral("operacaoCEP");

    // The current user, or none when nobody is logged in.
    static inline std::optional<LoginObject> login;

    static void getLogin();
    // The user type that getLogin would now read from the stored file, or none when it
    // would read no login. Only reads (no log, no mark); safe on any thread.
    static std::optional<QString> tipoGuardado();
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

    // The registration form while the CADASTRO stage is shown, and its open pick-list.
    LoginCampos *formulario() const;
    ScrollVertical *pickListAberta() const;
    TermoUso *janelaTexto() const;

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

    // ---- The registration form (CADASTRO) ----
    void montarFormulario();
    void limparCadastro();
    bool voltarCadastro();
    // Pick-lists.
    void onEstado();
    void onCidade();
    void onUsuario();
    void onCalcado();
    void onManequim();
    void onMes();
    void onAno();
    void onDiaNasc();
    void onMesNasc();
    void onAnoNasc();
    void abrirBom(int combo, const QStringList &entradas, int selecionado, bool isFast = false);
    void onMouseDOWNBom(EventoToque &e);
    void onMouseUPBom();
    void onMouseClickBom(EventoToque &e);
    void onFrame();
    void escolherBom(int indice);
    void limparBomSimples();
    // Showing a choice.
    void setarEstado();
    void setarCidade();
    void setarUsuario();
    void setarCalcado();
    void setarManequim();
    void setarMes();
    void setarAno();
    void setarDiaNasc();
    void setarMesNasc();
    void setarAnoNasc();
    void buscarCidadeArquivo();
    // Value-to-index lookups.
    int buscarEstado(const QString &uf) const;
    int buscarCidade(const QString &nome, bool retornaNegativo = false) const;
    int buscarUsuario(const QString &codigo) const;
    int buscarCalcado(const QString &valor) const;
    int buscarManequim(const QString &valor) const;
    int buscarMes(const QString &valor) const;
    int buscarDia(const QString &valor) const;
    int buscarAno(const QString &valor) const;
    int buscarAnoNasc(const QString &valor) const;
    // The postal-code lookup.
    void onCepFocusOut();
    void onOK(const ServicoEvent &e);
    void onNaoEncontrado(const ServicoEvent &e);
    void onNaoAutorizado(const ServicoEvent &e);
    void onErro(const ServicoEvent &e);
    void limparServicoLogin();
    // Text windows and the acceptance toggle.
    void abrirJanelaTexto(const QString &titulo, const QString &texto, const QString &rotuloBotao, int icone);
    void onCadastroLer();
    void onAvisoInicial();
    void onAvisoUsuario();
    void onTermoUsoOK();
    void onCadastroLi();
    // The validation, and what the fields do on a tap or an edit.
    void onCadastroGravar();
    void onErroCadastro();
    void onCampo(EventoToque &e);
    void voltarCarret();

    // ---- The registration's submit chain, the edit load and the terms load
    // (LoginCadastroEnvio.cpp). One request at a time in `loader`; each step starts from
    // the reply of the one before.
    void verificarCPF();
    void completedCPF(const QByteArray &corpo);
    void notFoundCPF();
    void verificarLogin();
    void completedLogin(const QByteArray &corpo);
    void notFoundLogin();
    void enviarCadastro();
    void enviarImagem();
    void onUploadSuccess();
    void onUploadError();
    void removerUploader();
    void enviarCadastroCampos();
    void completedCadastro(const QByteArray &corpo);
    void notFoundCadastro();
    void buscarDadosCadastro();
    void completedAlterar(const QByteArray &corpo);
    void notFoundAlterar();
    void onErroAlterarConexao();
    void buscarDadosTermoUso();
    void completedTermoUso(const QByteArray &corpo);
    void notFoundTermoUso();
    void onErroTermo();
    void onCompleteFotoUsuarioMc();
    void enviarImagemAntecipado();
    void onUploadSuccessAntecipado();
    void onUploadErrorAntecipado();
    void removerUploaderAntecipado();
    // A GET of an operation through `loader`; the body on a 200, nothing on any failure.
    void pedir(const QString &caminho, std::function<void(std::optional<QByteArray>)> aoTerminar);
    // The error box of the registration stage with its kind (erroCadastroCorrente): 1 a
    // validation message, 2 a refused or failed step, 3 success, 4 the user record and 5
    // the terms not loaded; the kind decides what OK and Back do.
    void abrirErroCadastro(int tipo, const QString &titulo, const QString &texto);
    // The form's values as the save record takes them, and the form filled from the user
    // record of the edit load.
    RegistroCadastro::Valores valoresCadastro() const;
    void preencherCadastro(const RegistroCadastro::Dados &dados);
    ThumbRedondo *thumbCadastro() const;
    // Drops both photo uploads; their outcomes are then ignored (leaving the stage).
    void limparEnvioCadastro();

    QPointer<UploaderFotoCadastro> uploader;
    QPointer<UploaderFotoCadastro> uploaderAntecipado;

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

    // The registration form's state (CADASTRO). The selections and the lists live as long
    // as the screen object; the year lists are built once.
    QPointer<LoginCampos> campos;
    QPointer<ScrollVertical> scrollCampos;
    const QStringList estados{
        QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
        QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
        QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
        QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
        QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"), QStringLiteral("SP"),
        QStringLiteral("SE"), QStringLiteral("TO")};
    QStringList cidades;
    const QStringList usuarios{QStringLiteral("VENDEDOR"), QStringLiteral("FORÇA DE VENDAS"),
                               QStringLiteral("PROMOTOR"), QStringLiteral("TREVANTA")};
    const QStringList usuariosCodigo{QStringLiteral("VL"), QStringLiteral("FV"), QStringLiteral("PR"),
                                     QStringLiteral("FU")};
    QStringList calcado;
    const QStringList manequim{QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G"), QStringLiteral("GG")};
    QStringList meses;
    QStringList dias;
    QList<int> anos;
    QList<int> anosNasc;
    static constexpr int totalAnos = 50;
    static constexpr int totalAnosNasc = 80;
    int estadoSelecionado = -1;
    int cidadeSelecionado = -1;
    int usuarioSelecionado = 0;
    int calcadoSelecionado = 7;
    int manequimSelecionado = 1;
    int mesSelecionado = 0;
    int anoSelecionado = 0;
    int diaNascSelecionado = 0;
    int mesNascSelecionado = 0;
    int anoNascSelecionado = 0;
    int comboSelecionado = 0;
    QPointer<MolduraExtended> holderBom;
    QPointer<ScrollVertical> scrollBom;
    QPointer<MolduraExtended> overBom;
    double ultimaPosicaoScroll = 0;
    QPointer<QObject> m_contextoBom;
    QPointer<QVariantAnimation> m_quadroBom;
    int m_totalBom = 0; // rows of the open pick-list
    QPointer<TermoUso> termoUso;
    QString textoTermo;
    int versaoTermo = 0;
    QString textoAvisoCadastro;
    QStringList textosAvisosUsuarios;
    // The shared request object while a postal-code lookup is awaited, and the listener
    // on that lookup's own request.
    QPointer<QObject> servico;
    QMetaObject::Connection m_ouvinteCep;

    // The current stage's art (one holder per frame) and the context of its handlers:
    // both go with limpar.
    QPointer<MolduraExtended> m_quadro;
    QPointer<QObject> m_contexto;
    std::function<void()> m_aoOkErro;
};
