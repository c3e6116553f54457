/*
 * Takes the app from preloading to running and keeps the screen metrics in step with the stage.
 * The constructor enters frame 1 and waits for Carregador; onCarregou then moves to frame 3,
 * computes the metrics, starts App and adds the overlay after it. That order matters, because
 * resizeHandler computes metrics only in frame 3, and App's scale and position are taken from
 * them. Notices and the placard live in the overlay, so requests made before it exists are
 * dropped.
 */
#include "shell/Main.h"

#include "plataforma/CicloVida.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "shell/App.h"
#include "shell/Notificador.h"
#include "shell/ObjetivoPlacaBase.h"
#include "shell/Utilidades.h"
#include "utils/Carregador.h"
#include "utils/ScreenDensityScaleCalculator.h"

#include <cmath>

Main::Main(Palco *palco)
    : m_palco(palco)
{
    setObjectName(QStringLiteral("main"));
    _instance = this;
    irParaQuadro(1); // preloading

    const Dispositivo &d = Dispositivo::atual();
    isIOS = d.versaoRuntime.left(3) == QLatin1String("IOS");
    isPhone = d.isPhone;
    // The two factors are near reciprocals (0.6 × 1.6666 is about 1): content drawn smaller gets a
    // layout area larger by the same ratio, so it still fills the stage.
    if (!isPhone) {
        escala = 0.6;
        multiplicador = 1.6666;
    } else {
        escala = 1;
        multiplicador = 1;
    }

    palco->raiz()->adicionar(this);
    connect(palco, &Palco::redimensionado, this, &Main::resizeHandler);

    m_carregador = new Carregador();
    connect(m_carregador, &Carregador::finished, this, &Main::onCarregou);
    adicionar(m_carregador.data(), QStringLiteral("meuCarregador"));
    resizeHandler();
}

Main::~Main()
{
    // Another Main may have taken over _instance since; it must then stay registered.
    if (_instance == this)
        _instance = nullptr;
}

App *Main::app() const { return m_app; }

void Main::onCarregou()
{
    if (!m_carregador)
        return;
    disconnect(m_carregador, &Carregador::finished, this, &Main::onCarregou);
    m_carregador->irParaQuadro(2);
    remover(m_carregador);
    delete m_carregador.data();
    if (App::isLimparMemoria)
        CicloVida::instancia().coletarMemoria();
    // The frame changes first, since resizeHandler leaves the metrics untouched in any other
    // frame.
    irParaQuadro(3); // running
    resizeHandler();

    App *app = fabricaApp ? fabricaApp() : new App();
    m_app = app;
    adicionar(app);
    Exibicao::definirEscala(app, appScale * escala);
    app->setY(notchHeight);
    app->iniciar();

    m_holder = new MolduraExtended();
    adicionar(m_holder.data(), QStringLiteral("holder"));
    Exibicao::definirEscala(m_holder, appScale * escala);
    // The overlay is added after App, so it must not take the touches meant for the screens below
    // it.
    setHolderTouch(false);
    emit rodando();
}

void Main::resizeHandler()
{
    const double w = m_palco->stageWidth();
    const double h = m_palco->stageHeight();
    if (m_carregador) {
        // While preloading, the preloader sits in the middle of the stage, in pixels.
        m_carregador->setPos((w - m_carregador->width()) / 2, (h - m_carregador->height()) / 2);
    }
    if (!isRodando() || w <= 0 || h <= 0)
        return;

    // Fits guiSize to the stage. Above a ratio of 1000:563 (about 1.78) the short side sets the
    // scale and the width grows: 2000 × 1000 gives appScale 1.776 and a width of 1126. Otherwise
    // the long side sets it and the height changes: 1000 × 750 gives appScale 1 and a height of
    // 750.
    const double longo = std::max(w, h);
    const double curto = std::min(w, h);
    if (longo / curto > guiSize.width() / guiSize.height()) {
        appScale = curto / guiSize.height();
        appSize.setWidth(longo / appScale);
    } else {
        appScale = longo / guiSize.width();
        appSize.setHeight(curto / appScale);
    }
    notchHeight = calculateExtraOSStatusBarPadding();
    // The offset is in pixels and is taken from fullH as it stands.
    if (w < h) {
        // appSize is kept in landscape, so a portrait stage swaps its sides here.
        fullW = appSize.height() * multiplicador;
        fullH = appSize.width() * multiplicador - notchHeight;
    } else {
        fullW = appSize.width() * multiplicador;
        fullH = appSize.height() * multiplicador - notchHeight;
    }
}

// Takes the major version from the text after the prefix: "iOS 13.3" gives 13, while "iPhone OS
// 6.1" gives 6, below the minimum of 7, and so no padding. Other systems, an unreadable version
// and a screen without isTelaNormal also get 0.
double Main::calculateExtraOSStatusBarPadding() const
{
    const Dispositivo &d = Dispositivo::atual();
    const QString &so = d.sistema;
    QString resto;
    if (int i = so.indexOf(IOS_NAME_PREFIX); i >= 0)
        resto = so.mid(i + IOS_NAME_PREFIX.size());
    else if (int j = so.indexOf(OLD_IOS_NAME_PREFIX); j >= 0)
        resto = so.mid(j + OLD_IOS_NAME_PREFIX.size());
    else
        return 0;
    bool ok = false;
    const int maior = resto.left(resto.indexOf(QLatin1Char('.'))).toInt(&ok);
    if (!ok || maior < STATUS_BAR_MIN_IOS_VERSION)
        return 0;
    if (!d.isTelaNormal)
        return 0;

    ScreenDensityScaleCalculator calc;
    calc.addScaleForDensity(168, 1);
    calc.addScaleForDensity(326, 2);
    calc.addScaleForDensity(401, 3);
    const double s = calc.getScale(d.dpi).value_or(1);
    // For a notch device with scale 3 this is 44 × 3 = 132 pixels.
    return (hasNotch() ? IOS_NOTCH_STATUS_BAR_HEIGHT : IOS_STATUS_BAR_HEIGHT) * s;
}

bool Main::hasNotch() const
{
    const QString &so = Dispositivo::atual().sistema;
    for (const QString &id : NOTCH_DEVICES) {
        if (so.endsWith(id))
            return true;
    }
    return false;
}

void Main::setHolderTouch(bool estado)
{
    if (!m_holder)
        return;
    Roteador::setMouseEnabled(m_holder, estado);
    Roteador::setMouseChildren(m_holder, estado);
}

void Main::showNotificador(const QString &texto)
{
    if (!m_holder)
        return;
    if (!m_notificador) {
        m_notificador = new Notificador();
        m_holder->adicionar(m_notificador.data(), QStringLiteral("notificador"));
    }
    m_notificador->show(texto);
}

void Main::showObjetivoPlaca(const Objetivo &obj)
{
    if (!m_holder)
        return;
    if (!m_objetivoPlaca) {
        if (!fabricaPlaca) {
            qCWarning(logShell) << "placa de objetivos indisponível";
            return;
        }
        m_objetivoPlaca = fabricaPlaca();
        m_holder->adicionar(m_objetivoPlaca.data(), QStringLiteral("objetivoPlaca"));
        // Fitted and centred once; later showings reuse the same size and place.
        Utilidades::encaixar(m_objetivoPlaca, fullW * 0.9, fullH * 0.8);
        m_objetivoPlaca->setPos(std::trunc((fullW - m_objetivoPlaca->width()) / 2),
                                std::trunc((fullH - m_objetivoPlaca->height()) / 2));
    }
    m_objetivoPlaca->show(obj);
}
