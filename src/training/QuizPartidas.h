/*
 * Declares a championship screen and its match rows, tied together by positions in the static
 * quizLista: a row keeps its position as id, and the same number names the match to open. The
 * screen passes through loading, failure and built states, reflected in which of its guarded
 * pointers are set. Items created for the built page live under m_holder and end with it, while
 * the failure text and reload button last as long as the screen.
 */
#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "training/ControleQuiz.h"
#include "training/QuizLista.h"
#include "training/QuizRanking.h"
#include "ui/Loading.h"
#include "ui/SlotBase.h"
#include "ui/TermoUso.h"

#include <QFutureWatcher>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class Forma;
class Texto;
struct EventoToque;

// A match row: `_titulo` (the match's name), `_subtitulo` ("<n> questões."), the arrow.
class QuizSlot : public SlotBase {
    Q_OBJECT
public:
    // Serves as the distance between rows and as the height of the touch highlight, so the two
    // stay aligned.
    static constexpr double ALTURA = 114;
    QuizSlot();
    // Takes the position in quizLista; the group argument is not used.
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
    void desativar() override { ativo = false; }
    void ativar() override { ativo = true; }
    bool isAtivo() const override { return ativo; }
    void updateState(double yScroll, double tamanhoLista) override;

    int id = 0;
    Texto *titulo() const { return m_linha.titulo; }
    Texto *subtitulo() const { return m_linha.subtitulo; }

private:
    LinhaLiga m_linha;
};

// One championship: its name, dates and description, the regulation, the matches the user
// has not played (those with a stored result left out) and its ranking. A match opens
// once the regulation was accepted ("campeonatos.txt", one line per acceptance).
class QuizPartidas : public QuizPartidasBase, public ControleLista {
    Q_OBJECT
public:
    // Top of the scroll area; the list's window height is the screen height minus this value.
    static constexpr double Y_LISTA = 71.65;
    static inline const QString BUSCA_CAMPEONATO = QStringLiteral("BUSCA_CAMPEONATO_PARTIDAS");
    static inline const QString BUSCANDO = QStringLiteral("Buscando dados...");
    static inline const QString FALHA = QStringLiteral("Ocorreu algum problema, verifique sua conexão e tente novamente!");
    static inline const QString SEM_PARTIDAS = QStringLiteral("Não há partidas disponíveis");
    static inline const QString COM_PARTIDAS = QStringLiteral("PARTIDAS DISPONÍVEIS:");
    static inline const QString ARQUIVO_ACEITES = QStringLiteral("campeonatos.txt");

    // Shared by all instances and refilled by each montar; a row's id stays meaningful only until
    // the next refill.
    static inline QList<Quiz> quizLista;
    // Index into QuizLista::campeonatos, with -1 before the first iniciar. It outlives limpar,
    // which lets reiniciar reuse it.
    static inline int quem = -1;

    QuizPartidas();
    ~QuizPartidas() override;

    void iniciar(int _quem) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    bool isTermoUsoAberto() const override { return !m_termo.isNull(); }
    void limparTermoDeUso() override;
    void updateStateLista() override;
    void colocarEventListener();
    void removerLoading();

    // The outcome of the fetch (also the fuzz entry for its reply).
    void aoResponder(const QString &tipo, const std::optional<QString> &dados);

    // Rows owned by m_holder; limpar deletes them first and then empties the list.
    QList<QuizSlot *> linhas;
    bool isAceito = false;
    // Match waiting for the regulation to be accepted, or -1 if none was touched yet.
    int clicado = -1;
    // Stored results of earlier matches, used to filter the reply; empty when there is no readable
    // file.
    QList<QuizResultado> resultados;

    Texto *texto() const { return m_texto; }
    MolduraExtended *reload() const { return m_reload; }
    Loading *loading() const { return m_loading; }
    // True from the start of the file read until the reply arrives, as the indicator replaces the
    // watcher within one call.
    bool isBuscandoOuLendo() const { return !m_leitura.isNull() || !m_loading.isNull(); }
    TermoUso *termo() const { return m_termo; }
    QuizRanking *ranking() const { return m_ranking; }
    MolduraExtended *holder() const { return m_holder; }
    Texto *tituloTXT() const { return m_tituloTXT; }
    Texto *datasTXT() const { return m_datasTXT; }
    Texto *partidasTXT() const { return m_partidasTXT; }
    MolduraExtended *regulamentoBTN() const { return m_regulamentoBTN; }
    // Whether "campeonatos.txt" holds the line of this user and championship.
    static bool isAceitoNoArquivo(const QString &campeonatoId);
    // Adds the acceptance line; without a login or with an id that is not all digits it writes
    // nothing.
    static void registrarAceite(const QString &campeonatoId);

private:
    void construir();
    void buscar();
    void mostrarFalha();
    void montar(const QJsonObject &o);
    void abrirTermo(bool aceitar);
    void abrirPartida(int indice);
    void desarmar();
    QuizSlot *linhaDe(const EventoToque &e) const;

    // Id from the reply, empty until the first page is built.
    QString m_idCampeonato;
    QString m_regulamento;
    Texto *m_texto;
    MolduraExtended *m_reload;
    QPointer<Loading> m_loading;
    QPointer<TermoUso> m_termo;
    QPointer<QuizRanking> m_ranking;
    QPointer<ScrollVertical> m_scroll;
    QPointer<MolduraExtended> m_holder;
    QPointer<Forma> m_over;
    // These four point at children of m_holder and are valid only while it exists.
    Texto *m_tituloTXT = nullptr;
    Texto *m_datasTXT = nullptr;
    Texto *m_partidasTXT = nullptr;
    MolduraExtended *m_regulamentoBTN = nullptr;
    // The current read; a watcher that finds another value here discards its result.
    QPointer<QFutureWatcher<QList<QuizResultado>>> m_leitura;
    QMetaObject::Connection m_pedido;
    GrupoOuvintes m_ouvintes;
    // Listener number of the reload button, 0 while unregistered.
    int m_idReload = 0;
    // Row under the last press, guarded because a row can be deleted before the release.
    QPointer<QuizSlot> m_pressionada;
    double m_tamanhoLista = 0;
};
