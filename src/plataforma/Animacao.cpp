/*
 * Runs delays, tweens and per-frame callbacks as Qt animations owned by a context object, and can
 * swap Qt's clock for a virtual one. The starters in Animacao build an animation, connect its
 * callback and start it so that it deletes itself when it stops; the guarded pointer they return
 * is null from then on. parar() cancels one early. While a RelogioVirtual is registered in
 * g_relogio, agoraMs() reads its time, and avancar() moves that time and drives the running
 * animations.
 */
#include "plataforma/Animacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
RelogioVirtual *g_relogio = nullptr;
}

Tween::Tween(QObject *contexto, qreal de, qreal para, int duracaoMs, const QEasingCurve &curva,
             int atrasoMs, std::function<void(qreal)> aplicar, std::function<void()> aoTerminar)
    : QVariantAnimation(contexto)
    , m_de(de)
    , m_para(para)
    , m_duracao(qMax(0, duracaoMs))
    , m_atraso(qMax(0, atrasoMs))
    , m_curva(curva)
    , m_aplicar(std::move(aplicar))
{
    // The animation itself is linear in time; the easing is applied per frame so that
    // the delay can live in the same animation.
    setStartValue(0.0);
    setEndValue(1.0);
    // Delay and run share one span: a 100 ms delay before a 200 ms tween lasts 300 ms. The 1 ms
    // floor keeps an empty tween from finishing inside start(), before the caller holds its
    // pointer.
    setDuration(qMax(1, m_duracao + m_atraso));
    if (aoTerminar) {
        connect(this, &QAbstractAnimation::finished, this, [f = std::move(aoTerminar)]() { f(); });
    }
}

void Tween::updateCurrentValue(const QVariant &)
{
    const int t = currentTime();
    if (t < m_atraso)
        return; // still waiting for its delay
    // With delay 100 and duration 200, t = 150 gives p = 50 / 200 = 0.25; quadIn turns that into
    // 0.0625, so a tween from 0 to 80 applies 5. A zero duration goes straight to m_para.
    qreal p = m_duracao <= 0 ? 1.0 : qreal(t - m_atraso) / m_duracao;
    p = qBound<qreal>(0.0, p, 1.0);
    if (m_aplicar)
        m_aplicar(m_de + (m_para - m_de) * m_curva.valueForProgress(p));
}

namespace Animacao {

QEasingCurve linear() { return QEasingCurve(QEasingCurve::Linear); }
QEasingCurve quadIn() { return QEasingCurve(QEasingCurve::InQuad); }
QEasingCurve quadOut() { return QEasingCurve(QEasingCurve::OutQuad); }
QEasingCurve quadInOut() { return QEasingCurve(QEasingCurve::InOutQuad); }
QEasingCurve cubicOut() { return QEasingCurve(QEasingCurve::OutCubic); }
QEasingCurve strongOut() { return QEasingCurve(QEasingCurve::OutQuint); }
// Overshoots before settling, so a tween with this curve passes its end value for a while; only
// the progress is clamped, not the eased result.
QEasingCurve backOut() { return QEasingCurve(QEasingCurve::OutBack); }
QEasingCurve expoOut() { return QEasingCurve(QEasingCurve::OutExpo); }

QPointer<Tween> tween(QObject *contexto, qreal de, qreal para, int duracaoMs,
                      const QEasingCurve &curva, std::function<void(qreal)> aplicar,
                      std::function<void()> aoTerminar, int atrasoMs)
{
    auto *t = new Tween(contexto, de, para, duracaoMs, curva, atrasoMs, std::move(aplicar),
                        std::move(aoTerminar));
    QPointer<Tween> guarda(t);
    t->start(QAbstractAnimation::DeleteWhenStopped);
    return guarda;
}

QPointer<QVariantAnimation> atrasar(QObject *contexto, int ms, std::function<void()> funcao)
{
    auto *a = new QVariantAnimation(contexto);
    a->setStartValue(0);
    a->setEndValue(1);
    a->setDuration(qMax(1, ms));
    QObject::connect(a, &QAbstractAnimation::finished, a, [f = std::move(funcao)]() { f(); });
    QPointer<QVariantAnimation> guarda(a);
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return guarda;
}

QPointer<QVariantAnimation> porQuadro(QObject *contexto, std::function<void()> funcao)
{
    auto *a = new QVariantAnimation(contexto);
    // Real numbers, not integers: valueChanged fires only when the value differs, and an integer
    // from 0 to 1 would stay at 0 for nearly the whole loop.
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(1000);
    a->setLoopCount(-1);
    QObject::connect(a, &QVariantAnimation::valueChanged, a, [f = std::move(funcao)]() { f(); });
    QPointer<QVariantAnimation> guarda(a);
    a->start(QAbstractAnimation::DeleteWhenStopped);
    return guarda;
}

void parar(QAbstractAnimation *animacao)
{
    if (!animacao)
        return;
    // Disconnect first: stop() emits finished(), and a stopped animation's completion
    // must not run.
    QObject::disconnect(animacao, &QAbstractAnimation::finished, nullptr, nullptr);
    animacao->stop();
    animacao->deleteLater();
}

qint64 agoraMs()
{
    if (g_relogio)
        return g_relogio->tempo();
    // Starts at the first call, so only differences between two readings mean anything.
    static QElapsedTimer relogio;
    if (!relogio.isValid())
        relogio.start();
    return relogio.elapsed();
}

} // namespace Animacao

RelogioVirtual::RelogioVirtual()
{
    // Connected before any animation can start the driver, so elapsed() counts from 0 at each
    // start while m_tempo keeps growing.
    connect(this, &QAnimationDriver::started, this, [this] { m_inicio = m_tempo; });
    g_relogio = this;
    install();
    // Qt's animation timer resets its time base whenever no animation runs; a tween
    // started after idle virtual time would then take that whole time in one step. An
    // endless animation keeps the timer running, so every step is a virtual difference.
    m_manterVivo = new QVariantAnimation(this);
    m_manterVivo->setStartValue(0);
    m_manterVivo->setEndValue(1);
    m_manterVivo->setDuration(1000);
    m_manterVivo->setLoopCount(-1);
    m_manterVivo->start();
}

RelogioVirtual::~RelogioVirtual()
{
    if (g_relogio == this)
        g_relogio = nullptr;
    // Deleted by hand, not left to the parent, so that it is gone before the driver is
    // uninstalled.
    delete m_manterVivo.data();
    uninstall();
}

RelogioVirtual *RelogioVirtual::ativo() { return g_relogio; }

void RelogioVirtual::avancar(qint64 ms)
{
    // A pass with no time added lets animations already waiting to start take the current time as
    // their beginning.
    QCoreApplication::processEvents();
    advance();
    while (ms > 0) {
        // 40 ms runs as frames of 16, 16 and 8. The time moves before advance(), which reads it
        // through elapsed().
        const qint64 passo = qMin<qint64>(ms, 16);
        m_tempo += passo;
        ms -= passo;
        advance();
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    advance();
}
