#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"

#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantAnimation>

class BotaoGameFinal;
class Forma;
class Game;
class Game1;
class Game2;
class Game3;
class Game4;
class Som;
class Texto;

// The planogram training: two introduction messages, a tip, the four shelf games in order
// with a view between games, and a final congratulation view, all driven by one main button
// ("PRÓXIMO", "INICIAR", "OK", "VERIFICAR"). A right test plays SomBom and moves on, a wrong
// one SomRuim and stays; the end plays SomFinal and tells the objectives engine
// PLANOGRAMA "3". Nothing is stored: every opening starts again from the introduction.
class PlanogramaTreineTela : public PlanogramaTreineTelaBase {
    Q_OBJECT
public:
    static inline const QString SEGUNDA_MENSAGEM = QStringLiteral("SEGUNDA_MENSAGEM");
    static inline const QString ESTADO_GAME1 = QStringLiteral("ESTADO_GAME1");
    static inline const QString ESTADO_DICA1 = QStringLiteral("ESTADO_DICA1");
    static inline const QString ESTADO_GAME1_VERIFICAR = QStringLiteral("ESTADO_GAME1_VERIFICAR");
    static inline const QString ESTADO_DICA2 = QStringLiteral("ESTADO_DICA2");
    static inline const QString ESTADO_GAME2 = QStringLiteral("ESTADO_GAME2");
    static inline const QString ESTADO_DICA3 = QStringLiteral("ESTADO_DICA3");
    static inline const QString ESTADO_GAME3 = QStringLiteral("ESTADO_GAME3");
    static inline const QString ESTADO_DICA4 = QStringLiteral("ESTADO_DICA4");
    static inline const QString ESTADO_GAME4 = QStringLiteral("ESTADO_GAME4");

    static inline const QString PROXIMO = QStringLiteral("PRÓXIMO");
    static inline const QString INICIAR = QStringLiteral("INICIAR");
    static inline const QString OK = QStringLiteral("OK");
    static inline const QString VERIFICAR = QStringLiteral("VERIFICAR");

    static inline const QString SOM_BOM = QStringLiteral("bom.wav");
    static inline const QString SOM_RUIM = QStringLiteral("ruim.wav");
    static inline const QString SOM_FINAL = QStringLiteral("final.wav");

    static constexpr double TOPO = 72.35;

    explicit PlanogramaTreineTela(double x = 0, double y = 0);
    ~PlanogramaTreineTela() override;

    void iniciar() override;
    void reiniciar() override {}
    void pausar() override {}
    void limpar() override;
    bool isPopupAberta() const { return false; }
    void removerPopup() {}
    bool isDicaAberta() const override;
    void fecharDica() override;

    QString estado;
    QPointer<Game1> game1;
    QPointer<Game2> game2;
    QPointer<Game3> game3;
    QPointer<Game4> game4;
    QRectF limites;

    // The game in play or being shown, whichever of the four exists.
    Game *gameAtual() const;
    QString rotulo() const;
    bool isFinal() const { return m_final; }
    // What the main button's tap does (the tap itself stops travelling first).
    void agir();

private:
    void montar();
    template <class G>
    G *criarGame();
    void posicionarGame(Game *g);
    void removerGame(Game *g);
    void mostrarVista(const QList<QGraphicsItem *> &pecas);
    void esconderVista(const QList<QGraphicsItem *> &pecas);
    void setRotulo(const QString &texto);
    void abrirDica();
    void mostrarEntreJogos(int quadro);
    void mostrarFinal();
    QList<QGraphicsItem *> vistaDica1() const;
    QList<QGraphicsItem *> vistaEntre() const;
    QList<QGraphicsItem *> vistaFinal() const;

    MolduraExtended *m_conteudo = nullptr;
    Forma *m_fundo = nullptr;
    Forma *m_tituloFundo = nullptr;
    Texto *m_titulo = nullptr;
    Forma *m_tarjaCinza = nullptr;
    Texto *m_gameTitulo = nullptr;
    Forma *m_button = nullptr;
    Texto *m_buttonLabel = nullptr;
    Texto *m_tituloAmarelo = nullptr;
    MolduraExtended *m_dicaAnime = nullptr;
    MolduraExtended *m_menino3Dica = nullptr;
    Forma *m_mascara = nullptr;
    Forma *m_dica1Tarja = nullptr;
    Texto *m_dica1Titulo = nullptr;
    MolduraExtended *m_menino2 = nullptr;
    Texto *m_dica1Rodape = nullptr;
    Forma *m_tarjaAzulAmarela = nullptr;
    Texto *m_parabens = nullptr;
    MolduraExtended *m_textosProximo = nullptr;
    MolduraExtended *m_gameMao = nullptr;
    MolduraExtended *m_menino3 = nullptr;
    MolduraExtended *m_tenisLoop = nullptr;
    Forma *m_parabensFinalFundo = nullptr;
    Texto *m_parabensFinal = nullptr;
    MolduraExtended *m_raio = nullptr;
    Forma *m_textoFinalFundo = nullptr;
    Texto *m_textoFinal = nullptr;
    BotaoGameFinal *m_botaoFinal = nullptr;

    QPointer<Som> m_somBom;
    QPointer<Som> m_somRuim;
    QPointer<Som> m_somFinal;
    GrupoOuvintes m_ouvintes;
    int m_ouvinteDica = -1;
    int m_ouvinteFinal = -1;
    bool m_final = false;
    double m_yTextoFinal = 0;
    QPointer<QVariantAnimation> m_loop;
};
