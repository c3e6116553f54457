#pragma once

#include "shell/ObjetivoPlacaBase.h"
#include "training/Objetivo.h"
#include "training/ThumbObjetivo.h"

#include <QList>
#include <QPointer>

class Forma;
class Texto;
class Tween;
class QVariantAnimation;

// The card that announces a completed objective or a new medal, above the whole app.
// Art: the background `_fundo`, the title `_mensagem` and the heading `_titulo` (frame 1
// an objective, frame 2 a medal). Records that arrive while one shows wait in `lista`.
//
// Timing on the animation clock, from the show: with the picture stored the card fades in
// at 2 s and out at 8 s, else at 10 s and 16 s, 1 s each. From the start of the fade in
// the overlay takes touches (the card's own; touches beside it reach the app) and the
// sound plays; from its end any tap anywhere finishes the card at once (the tap still
// reaches what it fell on). Finishing shows the next record at once.
class ObjetivoPlaca : public ObjetivoPlacaBase {
    Q_OBJECT
public:
    static constexpr double LARGURA = 520;
    static constexpr double ALTURA = 600;
    static constexpr double LINHA_MENSAGEM = 150; // the title's box is centred on it
    static constexpr double ALTURA_MAX_MENSAGEM = 64.9;
    static constexpr double LADO_BADGE = 210;

    ObjetivoPlaca();
    ~ObjetivoPlaca() override;

    void show(const Objetivo &obj) override;

    QList<Objetivo> lista;
    bool isAnimando = false;

    ThumbObjetivo *badge() const { return m_badge; }
    Texto *mensagem() const { return m_mensagem; }
    Forma *caixaMensagem() const { return m_caixa; }
    MolduraExtended *titulo() const { return m_titulo; }
    Forma *fundo() const { return m_fundo; }
    bool isOuvindoToque() const { return m_idToque != 0; }
    const Objetivo &atual() const { return m_atual; }

private:
    void iniciarFadeIn();
    void finalizar();

    Forma *m_fundo;
    Forma *m_caixa;
    Texto *m_mensagem;
    MolduraExtended *m_titulo;
    QPointer<ThumbObjetivo> m_badge;
    QPointer<QVariantAnimation> m_esperaIn;
    QPointer<QVariantAnimation> m_esperaOut;
    QPointer<Tween> m_fadeIn;
    QPointer<Tween> m_fadeOut;
    int m_idToque = 0;
    Objetivo m_atual;
};
