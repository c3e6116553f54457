#pragma once

#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QEasingCurve>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>

// Every delay and tween of the app runs on Qt's animation clock, so that tests can
// drive time with RelogioVirtual instead of sleeping.

// One tween: `aplicar` receives the eased value from `de` to `para` on every frame
// once `atrasoMs` has passed; `aoTerminar` runs once at the end. The animation is a
// child of its context object and dies with it, so no callback reaches a dead owner.
class Tween : public QVariantAnimation {
    Q_OBJECT
public:
    Tween(QObject *contexto, qreal de, qreal para, int duracaoMs, const QEasingCurve &curva,
          int atrasoMs, std::function<void(qreal)> aplicar, std::function<void()> aoTerminar);

    qreal de() const { return m_de; }
    qreal para() const { return m_para; }

protected:
    void updateCurrentValue(const QVariant &valor) override;

private:
    qreal m_de, m_para;
    int m_duracao, m_atraso;
    QEasingCurve m_curva;
    std::function<void(qreal)> m_aplicar;
};

namespace Animacao {

// The easing curves the app uses, by their usual names.
QEasingCurve linear();
QEasingCurve quadIn();
QEasingCurve quadOut();
QEasingCurve quadInOut();
QEasingCurve cubicOut();
QEasingCurve strongOut();   // quintic ease-out
QEasingCurve backOut();
QEasingCurve expoOut();

// Starts a tween (see Tween). Returns it, guarded, so the caller may stop it.
QPointer<Tween> tween(QObject *contexto, qreal de, qreal para, int duracaoMs,
                      const QEasingCurve &curva, std::function<void(qreal)> aplicar,
                      std::function<void()> aoTerminar = {}, int atrasoMs = 0);

// Calls `funcao` once after `ms` on the animation clock, unless `contexto` dies first.
QPointer<QVariantAnimation> atrasar(QObject *contexto, int ms, std::function<void()> funcao);

// Calls `funcao` on every frame of the animation clock until stopped or until
// `contexto` dies (the per-frame callback of the touch sheets and games).
QPointer<QVariantAnimation> porQuadro(QObject *contexto, std::function<void()> funcao);

// Stops and deletes an animation, if it still exists. Its completion does not run.
void parar(QAbstractAnimation *animacao);

// Milliseconds on the animation clock (the virtual time under RelogioVirtual).
qint64 agoraMs();

} // namespace Animacao

// A virtual animation driver for tests: time moves only when the test says so.
class RelogioVirtual : public QAnimationDriver {
    Q_OBJECT
public:
    RelogioVirtual();
    ~RelogioVirtual() override;

    // Time since the driver last started, as Qt's animation timer expects.
    qint64 elapsed() const override { return m_tempo - m_inicio; }
    // The virtual time since the clock was made.
    qint64 tempo() const { return m_tempo; }

    // Moves time forward in frames of at most 16 ms, processing events between frames so
    // that animations started by callbacks join in.
    void avancar(qint64 ms);

    static RelogioVirtual *ativo();

private:
    qint64 m_tempo = 0;
    qint64 m_inicio = 0;
    QPointer<QVariantAnimation> m_manterVivo;
};
