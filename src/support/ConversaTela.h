#pragma once

#include "Componentes/ScrollVertical.h"
#include "shell/TelasContrato.h"
#include "support/Conversa.h"
#include "support/ConversaSlot.h"
#include "support/Mensagem.h"
#include "support/NovaMensagemWindow.h"
#include "support/PedidoSuporte.h"
#include "support/UploaderMensagensNaoEnviadas.h"
#include "ui/ListaLinhas.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"

#include <QList>
#include <QPointer>

#include <optional>
#include <vector>

class Botao;
class ConversaFotoGrandeTela;
class Forma;
class Texto;
struct EventoToque;

// One support conversation: its messages as a column of bubbles (newest at the bottom),
// reload, close and "Nova Mensagem". The messages are kept in "<user>_<conversation>_
// conversas.xml" in private storage (read once at construction, rewritten after every
// non-empty fetch, never deleted). Before each fetch the unsent-message queue is sent when
// it holds anything: one send at a time, and a confirmed send removes only what it carried.
// Every bubble is a row of a ListaLinhas from the opening (on the stage only while it
// shows), but only the ones near the window are built: the list opens at its bottom, and the
// ones above are built, from the bottom up, as the window nears them (until then they count
// by an estimated height).
class ConversaTela : public ConversaTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_CONTROLES = 80;
    static constexpr double LADO_BOTAO = 56;
    static inline Conversa conversa;
    static constexpr int maiorID = -1;
    // How far above the window the bubbles are built before they show.
    static constexpr double ALCANCE = ListaLinhas::ALCANCE;

    explicit ConversaTela(int indice);
    ~ConversaTela() override;

    std::vector<Mensagem> mensagens;
    QList<ConversaSlot *> conversasLista;

    void iniciar() override {}
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override;

    bool isNovaMensagemAberta() const override { return !m_novaMensagem.isNull(); }
    NovaMensagemBase *novaMensagem() const override;
    void removerNovaMensagem() override;
    void abrirNovaMensagem();
    NovaMensagemWindow *composer() const { return m_novaMensagem; }
    bool isFotoGrande() const override;
    void onFecharFotoGrande() override;
    bool isLoader() const override;
    void limparLoader() override;
    void removerLoading() override;
    bool isAviso() const override;
    void onFecharAviso() override;

    void recarregar();
    void buscarMensagens();
    void enviarFila();
    void fecharConversa();
    void abrirFoto(const QString &nome);

    // The cache file's bytes for these messages, and its reading (none when unreadable).
    static QByteArray xmlMensagens(const std::vector<Mensagem> &lista);
    static std::optional<std::vector<Mensagem>> lerXmlMensagens(const QString &caminho);
    // The messages of a fetch reply, or none when it is not a JSON array of objects.
    static std::optional<std::vector<Mensagem>> lerResposta(const QByteArray &corpo);
    // Appends the messages whose id is not held yet, in reply order.
    static void juntar(std::vector<Mensagem> &mensagens, const std::vector<Mensagem> &novas);
    // The cache file is written off the main thread after each fetch that brings messages
    // (one write at a time, in order); this waits until every write asked so far has ended.
    // A screen waits for it when it is destroyed.
    static void esperarGravacoes();

    // Pieces, for tests and the walk.
    QString caminhoCache() const { return m_cache; }
    Texto *textoAviso() const { return m_texto; }
    Loading *loading() const { return m_loading; }
    LoginErro *aviso() const { return m_aviso; }
    ScrollVertical *scroll() const { return m_scroll; }
    MolduraExtended *botaoFechar() const { return m_fecharBTN; }
    MolduraExtended *botaoReload() const { return m_reloadBTN; }
    MolduraExtended *botaoNovaMensagem() const;
    ConversaFotoGrandeTela *fotoGrande() const;
    bool isEnviando() const { return !m_enviador.isNull(); }
    // Whether a send of the queue runs, started by this screen or by one that has gone.
    static bool isEnvioEmCurso();
    // Bubbles built so far (the rest, above them, wait with an estimated height).
    int totalConstruidas() const { return int(conversasLista.size()) - m_construidoDe; }
    ListaLinhas *holder() const { return m_holder; }

private:
    void aoBuscar(const std::optional<QByteArray> &corpo);
    void aoEnviar(bool sucesso);
    void aoFechar(const std::optional<QByteArray> &corpo);
    void criarListagem();
    void colocarLoading(const QString &texto);
    void colocarAviso(const QString &titulo, const QString &texto);
    void mostrarMascara(bool visivel);
    void gravarCache();
    void armar();
    void desarmar();
    void onPressionar(EventoToque &e);
    void construir(qsizetype i); // the bubble at index i of conversasLista
    void posicionarConstruidas();
    void posicionarHolder();
    double alturaTotal() const;

    QString m_cache;
    bool m_temCache = false;
    QPointer<PedidoSuporte> m_loader;
    QPointer<UploaderMensagensNaoEnviadas> m_enviador;
    static inline QPointer<UploaderMensagensNaoEnviadas> s_envioEmCurso;
    bool m_enviarDeNovo = false;
    QPointer<Loading> m_loading;
    QPointer<LoginErro> m_aviso;
    QPointer<ScrollVertical> m_scroll;
    QPointer<ListaLinhas> m_holder;
    QPointer<Forma> m_over;
    int m_construidoDe = 0; // the bubbles from this index on are built
    double m_acimaEstimado = 0; // the estimated room of the bubbles above them
    bool m_atualizando = false;
    QPointer<QObject> m_fotoGrande;
    QPointer<NovaMensagemWindow> m_novaMensagem;
    Forma *m_mascara = nullptr;
    Texto *m_titulo = nullptr;
    Texto *m_texto = nullptr;
    MolduraExtended *m_fecharBTN = nullptr;
    MolduraExtended *m_reloadBTN = nullptr;
    MolduraExtended *m_personagem = nullptr;
    Botao *m_novaBTN = nullptr;
    double m_yLista = 0;
    double m_tamanhoLista = 0;
    QList<int> m_ouvintesBotoes;
    QList<int> m_ouvintesLista;
};
