#pragma once

#include "Componentes/SliderFotosEvent.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Roteador.h"
#include "ui/ImagemSlider.h"
#include "ui/LeitorImagem.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <optional>

// The photo slider of the detail screens: one page per photo, swiped sideways, with a row
// of grey page dots and a blue dot over the current one.
//
// A press on the slider starts a gesture; its moves and its release are then followed on
// the whole stage, the release before anything else hears it. The page follows the finger;
// on release a swipe of `limiteX` or more goes to the neighbouring page in the direction of
// the finger's last movement within this gesture, never past either end. A gesture of two
// moves or more is a drag: its release and its tap reach nothing else, so a swipe never
// opens what a tap on the slider opens.
//
// Reports `movimentoCompleto` with nivel -1 at every press and with the index shown when
// the gesture has settled, and passes on every page's `terminou`.
class SliderFotos : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double limiteX = 20;
    static constexpr double pontoW = 14;
    static constexpr double centroX = 0;
    static constexpr int DURACAO_DESLIZE = 300;
    static constexpr int DURACAO_SURGIR = 500;
    static constexpr double DESLOCAMENTO_SAIDA = 150;

    explicit SliderFotos(double altura, const QString &proporcao = LeitorImagem::NONE);
    ~SliderFotos() override;

    // Index of the page shown.
    int imagemCorrente = 0;

    // One page per photo, loading the resolved path of `caminho` + name; page 0 shown.
    void iniciar(const QString &caminho, const QStringList &fotos, std::optional<QRectF> bounds = std::nullopt);
    // Stops every animation, drops the pages, their pictures and the dots, and every listener.
    void limpar();

    int total() const { return int(m_imagens.size()); }
    double altura() const { return m_altura; }
    const QList<ImagemSlider *> &imagens() const { return m_imagens; }
    const QList<Forma *> &pontos() const { return m_pontos; }
    Forma *pontoAzul() const { return m_pontoAzul; }
    // True from a page change until its slide-out ends (presses are ignored meanwhile).
    bool isTrocando() const { return m_trocando; }

signals:
    void terminou(const LeitorImagemEvent &evento);
    void movimentoCompleto(const SliderFotosEvent &evento);

private:
    struct Animacoes {
        QPointer<Tween> movimento; // x (and, sliding out, opacity)
        QPointer<Tween> surgir;    // the fade-in
    };

    void criarPontos();
    double xPontoAzul(int indice) const;
    void onPressionar(EventoToque &e);
    void onMover(EventoToque &e);
    void onSoltar(EventoToque &e);
    void pararDeSeguir();
    void voltarAoCentro();
    void trocarPara(int novo, double deslocamento);
    void onSaiu(int novo);
    void avisar(int nivel);

    const double m_altura;
    const QString m_proporcao;
    QList<ImagemSlider *> m_imagens;
    QList<Animacoes> m_animacoes;
    QList<Forma *> m_pontos;
    Forma *m_pontoAzul = nullptr;
    QPointer<Tween> m_tweenPonto;

    double xInicial = 0;
    double xUltimo = 0;
    double xUltimo2 = 0;
    int contador = 0;
    bool travaClick = false;
    bool m_trocando = false;

    int m_ouvinteToque = 0;
    int m_ouvinteMover = 0;
    int m_ouvinteSoltar = 0;
    int m_ouvinteClique = 0;
};
