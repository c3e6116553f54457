#pragma once

#include "plataforma/MolduraExtended.h"
#include "shell/TicketEvent.h"
#include "ui/Loading.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <optional>

class CampoTexto;
class Forma;
class Loading;
class ScrollVertical;
class Texto;
struct EventoToque;

// The dialog that opens a new support conversation: a title typed by the user and a subject
// from App::assuntos. OK (or Enter) creates the conversation on the server; the dialog then
// sends OK with the title, the server's id and the subject's id, or shows "Problemas de
// conexão." and lets the user try again. Cancel sends CANCELAR (detaching a running
// creation first). The owner removes it after either event, calling limparBomSimples and
// limpar.
class NovaConversaWindow : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString nomePadrao = QStringLiteral("Dê um título para a conversa");
    static inline const QString textoMensagemInicial = QStringLiteral(
        "Dê um título para nossa nova conversa e selecione um assunto. A mensagem deverá ser escrita na próxima tela.");
    static inline const QString CRIANDO = QStringLiteral("Criando conversa...");
    static inline const QString ERRO_CONEXAO = QStringLiteral("Problemas de conexão.");

    NovaConversaWindow();
    ~NovaConversaWindow() override;

    int estagioCorrente = 0;
    int estadoSelecionado = 0;
    int idSelecionado = 0;
    // The subject pick-list's holder, present only while it is open.
    QPointer<MolduraExtended> holderBom;

    void limparBomSimples();
    void limpar();

    // The title field's key handling (also reached from the field's own signals).
    void aoTocarNome();
    void aoAlterarNome();
    void aoEnter();
    void aoFecharTeclado();
    void onOk();
    void onCancelar();
    void abrirBomSimples();

    bool isOkAtivo() const;
    CampoTexto *nome() const { return m_nome; }
    Texto *comboTexto() const { return m_comboTXT; }
    Texto *mensagemErro() const { return m_mensagemErro; }
    Texto *mensagem() const { return m_mensagem; }
    MolduraExtended *botaoOk() const { return m_ok; }
    MolduraExtended *botaoCancelar() const { return m_cancelar; }
    MolduraExtended *areaCombo() const { return m_comboBTN; }
    ScrollVertical *scrollBom() const { return m_scrollBom; }
    QGraphicsObject *loadingAnimacao() const { return m_loading; }
    bool isCriando() const { return m_conexao != QMetaObject::Connection(); }

    // The id of the conversation the server created, from its reply body: the `Id` of a
    // JSON object when it is a whole number within int range, as a JSON number without a
    // fraction or as a text of decimal digits with an optional leading "-"; else none.
    static std::optional<int> lerIdCriado(const QString &corpo);

signals:
    void evento(const TicketEvent &evento);

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void aoMostrar();
    void diagramar();
    void aplicarRegraVazia();
    void updateOk();
    void configurarEstagio(int estagio);
    void criarConversa();
    void aoResponder(bool ok, const QString &corpo);
    void mostrarAssunto();
    void aoSoltarNoPalco(EventoToque &e);
    void onPressionarBom(EventoToque &e);
    void onSoltarBom(EventoToque &e);
    void desligarPedido();

    Forma *m_fundo;
    Texto *m_titulo;
    Texto *m_mensagemInicial;
    Forma *m_nomeFundo;
    CampoTexto *m_nome;
    Texto *m_mensagem;
    Texto *m_mensagemErro;
    MolduraExtended *m_ok;
    MolduraExtended *m_cancelar;
    Loading *m_loading;
    Forma *m_comboFundoMC;
    Texto *m_comboTXT;
    QGraphicsObject *m_setaComboMC;
    MolduraExtended *m_comboBTN;
    Forma *m_mascara;
    QPointer<Forma> m_overBom;
    QPointer<ScrollVertical> m_scrollBom;
    QPointer<QObject> m_contexto;   // the listeners armed when shown
    QPointer<QObject> m_contextoBom; // the pick-list's listeners
    double m_yPressaoBom = 0;
    bool m_mostrado = false;
    bool m_okArmado = false;
    QMetaObject::Connection m_conexao;
    int m_contadorPedidos = 0;
};
