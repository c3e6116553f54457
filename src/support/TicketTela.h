#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "support/Conversa.h"
#include "support/Mensagem.h"
#include "support/NovaConversaWindow.h"
#include "support/TicketSlot.h"
#include "ui/JanelaOpcoes.h"
#include "ui/ListaLinhas.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class Forma;
class JanelaOpcoes;
class Loading;
class LoginErro;
class NovaConversaWindow;
class PedidoSuporte;
class ScrollVertical;
class Texto;
struct EventoToque;

// The support conversations' root screen: the user's conversations in the server's order
// (the newest last), the reload button, the row that starts a new conversation and the
// dialog that creates it. The list is fetched on creation, on reload, after a creation and
// on updateTela; the last non-empty list is kept in "<id>_conversas.xml" in private
// storage and shown when the server cannot be reached.
//
// The statics hold the listed conversations (read by the conversation screen by row index)
// and the unsent-message queue with its file "<id>_nao_enviadas.xml" (always the file of
// the user logged in at the moment of the call).
class TicketTela : public TicketTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_BARRA = 72;
    static constexpr double Y_RELOAD = 80;
    static constexpr double LADO_RELOAD = 56;

    static inline std::vector<Conversa> conversas;
    static inline int idAbrirAutomatico = -1;
    static inline QList<Mensagem> mensagensNaoEnviadas;

    static void lerMensagensNaoEnviadas();
    static void gravaNaoEnviadaXML();
    static void deletarNaoEnviada();
    // After a confirmed send: only the messages that send carried leave the queue (those
    // composed meanwhile stay, and so does the file while any remain).
    static void removerEnviadas(const QList<Mensagem> &enviadas);
    // The same on the queue file of user `usuario`, for a send confirmed after that user
    // logged out (the queue in memory is another user's by then).
    static void removerEnviadasDe(int usuario, const QList<Mensagem> &enviadas);
    // The queue file's bytes for these messages.
    static QByteArray xmlNaoEnviadas(const QList<Mensagem> &mensagens);
    // The cache file's bytes for these conversations, and its reading.
    static QByteArray xmlConversas(const std::vector<Conversa> &lista);
    static std::optional<std::vector<Conversa>> lerXmlConversas(const QString &caminho);

    TicketTela();
    ~TicketTela() override;

    void iniciar() override {}
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateTela() override;
    void updateStateLista() override;

    bool isNovaConversaAberta() const override;
    void removerNovaConversa() override;
    bool isLoader() const override;
    void limparLoader() override;
    void removerLoading() override;
    bool isAviso() const override;
    void onFecharAviso() override;

    void buscarConversas();
    void clicar(TicketSlot *linha);

    // Pieces, for tests and the walk. Every conversation has its row from the opening; a
    // row makes its pieces when it first comes near the window (or is asked for one).
    const QList<TicketSlot *> &linhas() const { return m_linhas; }
    TicketSlot *linha(qsizetype indice);
    ScrollVertical *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }
    NovaConversaBotao *botaoNovaConversa() const { return m_addBTN; }
    MolduraExtended *botaoReload() const { return m_reloadBTN; }
    Texto *textoVazio() const { return m_texto; }
    Loading *loading() const { return m_loading; }
    JanelaOpcoes *janelaConexao() const { return m_janelaConexao; }
    LoginErro *aviso() const { return m_aviso; }
    NovaConversaWindow *novaConversa() const { return m_novaConversa; }
    QGraphicsObject *mascara() const { return m_mascara; }
    bool isAbrirNova() const { return m_abrirNova; }
    bool isNovaConversaDesativada() const { return m_addDesativado; }
    QString caminhoCache() const { return m_cache; }

private:
    void limparLista();
    void criarListagem();
    void aoResponder(const std::optional<QByteArray> &corpo);
    void abrirConexao();
    void fecharConexao();
    void onNovaConversa();
    void removerJanelaNova();
    void armarBotoes();
    void desarmarBotoes();
    void armarLista();
    void desarmarLista();
    void mostrarMascara(bool visivel);
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    TicketSlot *linhaDe(QGraphicsItem *alvo) const;

    QString m_cache;
    QList<TicketSlot *> m_linhas;
    QPointer<ScrollVertical> m_scroll;
    QPointer<ListaLinhas> m_holder;
    QPointer<PedidoSuporte> m_loader;
    QPointer<Loading> m_loading;
    QPointer<LoginErro> m_aviso;
    QPointer<JanelaOpcoes> m_janelaConexao;
    QPointer<NovaConversaWindow> m_novaConversa;
    Forma *m_fundo = nullptr;
    Forma *m_mascara = nullptr;
    Texto *m_titulo = nullptr;
    Texto *m_texto = nullptr;
    MolduraExtended *m_reloadBTN = nullptr;
    NovaConversaBotao *m_addBTN = nullptr;
    QPointer<Forma> m_over;
    double m_yLista = 0;
    double m_tamanhoLista = 0;
    bool m_abrirNova = false;
    bool m_addDesativado = false;
    GrupoOuvintes m_ouvintesBotoes;
    GrupoOuvintes m_ouvintesLista;
};
