/*
 * Builds one hidden picture view per entry of App::banners and shows them in turn. The cycle
 * drives itself: mostrarCorrente fades a view in and sets the hold timer, the timer calls
 * esconderCorrente, and the end of its fade-out advances `corrente` and calls mostrarCorrente
 * again. `banners`, m_tipos and m_valores are parallel lists, so one index serves all three. One
 * invisible button lies over the views and reads `corrente` when tapped. iniciar appends to the
 * lists, so limpar must come before a second call.
 */
#include "shell/BannerControle.h"

#include "data/Banner.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "shell/AcoesApp.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/BotaoInvisivel.h"
#include "ui/LeitorImagem.h"

BannerControle::BannerControle()
{
    setObjectName(QStringLiteral("bannerControle"));
}

BannerControle::~BannerControle()
{
    pararFades();
    Animacao::parar(m_timer);
}

// Creates the views and starts the cycle with `corrente`. `altura_` is the height that every
// picture is scaled to.
void BannerControle::iniciar(double altura_)
{
    total = int(App::banners.size());
    altura = altura_;
    for (const Banner &b : App::banners) {
        auto *v = adicionar(new LeitorImagem(), QStringLiteral("banner%1").arg(banners.size()));
        // The handler holds a guarded pointer because the view may be deleted before its picture
        // arrives.
        QPointer<LeitorImagem> guarda(v);
        connect(v, &LeitorImagem::terminou, this, [this, guarda] {
            if (!guarda || guarda->originalH <= 0)
                return;
            disconnect(guarda, &LeitorImagem::terminou, this, nullptr);
            // Sized from the picture's natural size: the view may be hidden now, and a
            // hidden view has no visible bounds to scale from.
            const double largura = altura * (guarda->originalW / guarda->originalH);
            // The scale is the wanted size over the drawn size. An 800x400 picture with altura 200
            // gets largura 400; if it is drawn at 800x400, both factors are 0.5.
            const QSizeF desenhado = guarda->myBitmap ? guarda->myBitmap->boundingRect().size() : QSizeF();
            if (desenhado.width() <= 0 || desenhado.height() <= 0)
                return;
            Exibicao::definirEscala(guarda, largura / desenhado.width(), altura / desenhado.height());
            // Centres the picture; x is negative when it is wider than the screen, so both sides
            // overhang equally.
            guarda->setX((Main::fullW - largura) / 2);
        });
        v->lerImagem(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/banner/") + b.imagem));
        v->setVisible(false);
        v->setOpacity(0);
        banners.append(v);
        m_tipos.append(b.tipo);
        m_valores.append(b.valor);
        // The button is made once, at the first banner whose `tipo` is not blank; with no such
        // banner there is none.
        if (!Utilidades::trim(b.tipo).isEmpty() && !m_botao) {
            m_botao = adicionar(new BotaoInvisivel(Main::fullW, altura), QStringLiteral("botao"));
            if (Roteador *r = Roteador::atual())
                r->ouvir(m_botao, Roteador::CLICK, this, [this](EventoToque &) { aoTocar(); });
        }
    }
    mostrarCorrente();
}

void BannerControle::mostrarCorrente()
{
    if (banners.isEmpty() || corrente < 0 || corrente >= banners.size())
        return;
    LeitorImagem *v = banners.at(corrente);
    if (!v)
        return;
    v->setVisible(true);
    QPointer<LeitorImagem> guarda(v);
    // Drops the entries of fades that no longer exist, so the list does not grow with each turn of
    // the loop.
    m_fades.removeIf([](const QPointer<Tween> &t) { return t.isNull(); });
    // Starts from the present opacity, not from 0, so a view that is already partly visible does
    // not jump.
    m_fades.append(Animacao::tween(this, v->opacity(), 1, FADE_MS, Animacao::linear(), [guarda](qreal a) {
        if (guarda)
            guarda->setOpacity(a);
    }));
    // The hold is counted from the start of the fade-in: with tempoParado 6000, that is 1 s fading
    // in and 5 s at full opacity. A single banner gets no timer and stays.
    if (banners.size() > 1) {
        Animacao::parar(m_timer);
        m_timer = Animacao::atrasar(this, int(tempoParado), [this] {
            m_timer = nullptr;
            esconderCorrente();
        });
    }
    if (m_botao) {
        // Views added after the button would otherwise lie above it. It is hidden for a banner
        // with a blank `tipo`, which has nowhere to lead.
        trazerParaFrente(m_botao);
        m_botao->setVisible(!Utilidades::trim(m_tipos.value(corrente)).isEmpty());
    }
}

void BannerControle::esconderCorrente()
{
    if (corrente < 0 || corrente >= banners.size())
        return;
    QPointer<LeitorImagem> guarda(banners.at(corrente));
    if (!guarda)
        return;
    m_fades.append(Animacao::tween(
        this, guarda->opacity(), 0, FADE_MS, Animacao::linear(),
        [guarda](qreal a) {
            if (guarda)
                guarda->setOpacity(a);
        },
        [this, guarda] {
            if (guarda)
                guarda->setVisible(false);
            // Wraps after the last one: with total 3, 0 goes to 1 and 2 goes back to 0. The next
            // fade-in starts only here, so two banners are not on show together.
            corrente = corrente >= total - 1 ? 0 : corrente + 1;
            mostrarCorrente();
        }));
}

void BannerControle::aoTocar()
{
    if (corrente < 0 || corrente >= m_tipos.size())
        return;
    AcoesApp::chamarAbrirTela(m_tipos.at(corrente), m_valores.at(corrente));
}

void BannerControle::pararFades()
{
    for (const QPointer<Tween> &t : std::as_const(m_fades)) {
        if (t)
            Animacao::parar(t);
    }
    m_fades.clear();
}

// Does not hide the banner on show, so pausar should come first.
void BannerControle::reiniciar()
{
    corrente = 0;
    mostrarCorrente();
}

// Leaves each view hidden at opacity 0, ready for a later fade-in from the start.
void BannerControle::pausar()
{
    Animacao::parar(m_timer);
    m_timer = nullptr;
    pararFades();
    for (const QPointer<LeitorImagem> &v : std::as_const(banners)) {
        if (!v)
            continue;
        v->setOpacity(0);
        v->setVisible(false);
    }
}

void BannerControle::limpar()
{
    // Timer and fades stop before the views they act on are deleted.
    pausar();
    corrente = 0;
    for (const QPointer<LeitorImagem> &v : std::as_const(banners)) {
        if (!v)
            continue;
        // Cut first, so that nothing the view emits while it is being removed reaches the sizing
        // handler.
        disconnect(v, nullptr, this, nullptr);
        v->removerImagem();
        delete v.data();
    }
    total = 0;
    banners.clear();
    m_tipos.clear();
    m_valores.clear();
    delete m_botao.data();
    m_botao = nullptr;
}
