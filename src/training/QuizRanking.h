#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/Loading.h"
#include "ui/SlotBase.h"

#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QPointer>

class Forma;
class ListaLinhas;
class Texto;

// A medal clip: frames 1 to 4 bronze, silver, gold, diamond.
class MedalhaRanking : public MolduraExtended {
    Q_OBJECT
public:
    explicit MedalhaRanking(double lado);
    // The frame of a medal code ("bronze" 1, "prata" 2, "ouro" 3, "diamante" 4, else 1).
    static int quadroDe(const QString &codigo);
};

// One ranking row: `_fundo`, `_titulo`, `_pontos` ("<n> pts") and the medal `_icone`. The
// pieces are built when the row first shows (`construir`) or is asked for one of them, so
// that a long ranking opens in a time that does not grow with its rows.
class RankingSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 70;
    static constexpr double MARGEM = 125;
    RankingSlot(const QString &titulo, int quadro, int pontos);

    // Shown exactly while -125 < y + yScroll < tamanhoLista + 125; built when first shown.
    void updateState(double yScroll, double tamanhoLista) override;
    QRectF limitesLinha() const override;
    void construir();
    bool isConstruida() const { return m_titulo != nullptr; }
    Texto *titulo() { construir(); return m_titulo; }
    Texto *pontos() { construir(); return m_pontos; }
    MedalhaRanking *icone() { construir(); return m_icone; }

private:
    QString m_textoTitulo;
    int m_quadro;
    int m_valorPontos;
    Texto *m_titulo = nullptr;
    Texto *m_pontos = nullptr;
    MedalhaRanking *m_icone = nullptr;
};

// The ranking block of a championship: the user's own place (medal, points, time) and the
// championship's ranking, fetched from liga/get_ranking_default under the objectives base.
class QuizRanking : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString BUSCA_CAMPEONATO = QStringLiteral("BUSCA_CAMPEONATO_PARTIDAS_RANKING");
    static inline const QString FALHA =
        QStringLiteral("Ocorreu algum problema obtendo o ranking, verifique sua conexão e tente novamente!");

    explicit QuizRanking(const QString &campeonato);
    ~QuizRanking() override;

    void limpar();
    void removerLoading();

    // 10000 x acertos / total - min(30000, tempo) / 1000, cut toward zero; 0 when not finite.
    static int pontos(const QJsonValue &totalQuestoes, const QJsonValue &acertos, const QJsonValue &tempo);

    // The outcome of the fetch (also the fuzz entry for its reply).
    void aoResponder(const QString &tipo, const std::optional<QString> &dados);

    QList<RankingSlot *> linhas;
    Forma *fundo() const { return m_fundo; }
    Texto *textoPosicao() const { return m_textoPosicao; }
    MedalhaRanking *medalha() const { return m_medalhas; }
    Texto *posicao() const { return m_posicao; }
    Forma *tarja() const { return m_tarja; }
    Texto *texto() const { return m_texto; }
    MolduraExtended *reload() const { return m_reload; }
    Loading *loading() const { return m_loading; }
    double altura() const;
    // Shows only the rows within 125 units of the window: `topo` is the block's top in the
    // window (negative once scrolled past), `janela` the window's height. The rows lie in a
    // `ListaLinhas`, so after the first call only the rows near the window are visited.
    void mostrarVisiveis(double topo, double janela);

signals:
    // The block's height changed (laid out, failed, reloaded).
    void redimensionado();

private:
    void buscar();
    void mostrarFalha();
    void montar(const QJsonObject &o);

    QString m_campeonato;
    Forma *m_fundo;
    Texto *m_textoPosicao;
    MedalhaRanking *m_medalhas;
    Texto *m_posicao;
    Forma *m_tarja;
    Texto *m_tituloRanking;
    Texto *m_texto;
    MolduraExtended *m_reload;
    QPointer<Loading> m_loading;
    QMetaObject::Connection m_pedido;
    GrupoOuvintes m_ouvintes;
    ListaLinhas *m_holder = nullptr; // the rows' holder, made with the rows
};
