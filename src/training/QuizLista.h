#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "training/ControleQuiz.h"
#include "ui/Loading.h"
#include "ui/SlotBase.h"
#include "ui/SlotGrupo.h"

#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class Forma;
class Texto;
struct EventoToque;

// The league's header picture, drawn at LARGURA x ALTURA and scaled to the screen's width.
class CampeonatoImagem : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double LARGURA = 640;
    static constexpr double ALTURA = 200;
    CampeonatoImagem();
};

// The pieces of a league row (a championship, a match): `_fundo` across the screen,
// `altura` high, the texts `_titulo` and `_subtitulo` and the arrow `_seta` at the right.
struct LinhaLiga {
    Forma *fundo = nullptr;
    Texto *titulo = nullptr;
    Texto *subtitulo = nullptr;
    Forma *seta = nullptr;

    static LinhaLiga montar(MolduraExtended *linha, double altura);
    // Writes both texts, cut short of the arrow; the texts take no taps.
    void escrever(const QString &textoTitulo, const QString &textoSubtitulo) const;
};

// A championship row: `_titulo` (the name), `_subtitulo` ("Data de encerramento: " and the
// closing date as day/month/year), the arrow `_seta` and `_fundo`.
class CampeonatoSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 114;

    CampeonatoSlot();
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

// The championship list: fetches the championships the user took part in and those open
// to the user ("Buscando campeonatos..."), lists them under the league's picture grouped
// by status in reply order, and opens one on a tap (ABRIR_TECNOLOGIA with its index in
// `campeonatos`).
class QuizLista : public QuizListaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_LISTA = 71.65;
    static constexpr double PASSO_GRUPO = 32;
    static inline const QString BUSCA_CAMPEONATO = QStringLiteral("BUSCA_CAMPEONATO");
    static inline const QString BUSCANDO = QStringLiteral("Buscando campeonatos...");
    static inline const QString NENHUM = QStringLiteral("Nenhum campeonato disponível no momento.");
    static inline const QString BLOQUEADA = QStringLiteral("Liga não disponível para seu perfil de usuário!");
    static inline const QString FALHA = QStringLiteral("Ocorreu algum problema, verifique sua conexão e tente novamente!");
    static inline const QString SEM_CAMPEONATOS = QStringLiteral("Não há campeonatos disponíveis.");
    static inline const QRgb AZUL = 0x0C2C6C;
    static inline const QRgb CINZA = 0xBBBBBB;

    static inline QList<Campeonato> campeonatos;

    QuizLista();
    ~QuizLista() override;

    QList<CampeonatoSlot *> linhas;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override;
    void removerLoading();

    // The outcome of the fetch (also the fuzz entry for its reply).
    void aoResponder(const QString &tipo, const std::optional<QString> &dados);

    Texto *texto() const { return m_texto; }
    MolduraExtended *reload() const { return m_reload; }
    Loading *loading() const { return m_loading; }
    ScrollVertical *scroll() const { return m_scroll; }
    CampeonatoImagem *imagem() const { return m_imagem; }
    const QList<QPointer<SlotGrupo>> &grupos() const { return m_grupos; }

private:
    void buscar();
    void mostrarFalha();
    void mostrarAviso(const QString &texto, double y);
    void construir(const QJsonArray &lista);
    void armar();
    void desarmar();
    CampeonatoSlot *linhaDe(const EventoToque &e) const;

    Forma *m_fundo;
    Texto *m_texto;
    MolduraExtended *m_reload;
    QPointer<Forma> m_over;
    QPointer<CampeonatoImagem> m_imagem;
    QPointer<Loading> m_loading;
    QPointer<ScrollVertical> m_scroll;
    QPointer<MolduraExtended> m_holder;
    QList<QPointer<SlotGrupo>> m_grupos;
    QMetaObject::Connection m_pedido;
    GrupoOuvintes m_ouvintes;
    int m_idReload = 0;
    QPointer<CampeonatoSlot> m_pressionada;
    double m_tamanhoLista = 0;
};
