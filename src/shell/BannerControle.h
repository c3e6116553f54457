#pragma once

#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QPointer>
#include <QVariantAnimation>

#include "ui/BotaoInvisivel.h"
class LeitorImagem;
class Tween;

// The main menu's banner carousel: the banners of App::banners one after the other, each
// fading in over 1 s, holding, and fading out over 1 s, 7 s in all, in an endless loop
// (a single banner fades in and stays). A tap on the band opens the area of the banner on
// show (AcoesApp::abrirTela with its `tipo` and `valor`). Every fade and hold runs on the
// animation clock.
class BannerControle : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr int FADE_MS = 1000;

    BannerControle();
    ~BannerControle() override;

    void iniciar(double altura_);
    void reiniciar();
    void pausar();
    void limpar();

    int total = 0;
    int corrente = 0;
    QList<QPointer<LeitorImagem>> banners;
    double altura = 0;
    double tempoParado = 6000;

    bool isTimerAtivo() const { return !m_timer.isNull(); }
    BotaoInvisivel *botao() const { return m_botao; }

private:
    void mostrarCorrente();
    void esconderCorrente();
    void aoTocar();
    void pararFades();

    QPointer<QVariantAnimation> m_timer;
    QPointer<BotaoInvisivel> m_botao;
    QList<QPointer<Tween>> m_fades;
    QList<QString> m_tipos;
    QList<QString> m_valores;
};
