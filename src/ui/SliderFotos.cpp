/*
 * Shows photos one page at a time and turns a swipe into a slide back or a page change. A press
 * starts following the finger, each move drags the current page, and the release picks
 * voltarAoCentro or trocarPara. A page change runs in two steps: the old page slides out and
 * fades, then onSaiu brings in the new one. The pages and their animations sit in parallel lists
 * under the same index, and m_trocando shuts out new presses between the two steps.
 */
#include "ui/SliderFotos.h"

#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"

#include <QMetaObject>

#include <cmath>
#include <limits>

namespace {

// A page dot: a white ring around a coloured disc, pontoW wide.
Forma *criarPonto(const QColor &cor, const QString &nome)
{
    // With pontoW at 14 the disc is 10 wide and starts at 2, which leaves a ring 2 units thick.
    const double d = SliderFotos::pontoW;
    Forma *anel = Forma::elipse(0, 0, d, d, Tema::BRANCO);
    Forma::elipse(2, 2, d - 4, d - 4, cor, anel);
    anel->setObjectName(nome);
    // Dots take no input: a press on one lands on the page beneath.
    Roteador::setMouseEnabled(anel, false);
    Roteador::setMouseChildren(anel, false);
    return anel;
}

} // namespace

SliderFotos::SliderFotos(double altura, const QString &proporcao)
    : m_altura(altura)
    , m_proporcao(proporcao)
{
}

SliderFotos::~SliderFotos()
{
    // The listeners hold `this` in their lambdas, so they must go before the object does.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

void SliderFotos::iniciar(const QString &caminho, const QStringList &fotos, std::optional<QRectF> bounds)
{
    // A second call starts over; without this the new pages and dots would be appended to the old
    // ones.
    if (!m_imagens.isEmpty() || m_pontoAzul)
        limpar();
    for (int i = 0; i < fotos.size(); ++i) {
        auto *pagina = adicionar(new ImagemSlider(m_altura, m_proporcao, i), QStringLiteral("imagem%1").arg(i));
        pagina->setVisible(i == 0);
        connect(pagina, &ImagemSlider::terminou, this, &SliderFotos::terminou);
        m_imagens.append(pagina);
        // One entry per page, at the same index as in m_imagens; the gesture code indexes both
        // lists with imagemCorrente.
        m_animacoes.append(Animacoes{});
        pagina->lerImagem(Utilidades::obterCaminhoLocal(caminho + fotos.at(i)), bounds);
    }
    imagemCorrente = 0;
    m_trocando = false;
    if (Roteador *r = Roteador::atual()) {
        m_ouvinteToque = r->ouvir(this, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    }
    criarPontos();
}

void SliderFotos::criarPontos()
{
    const int n = total();
    for (int i = 0; i < n; ++i) {
        Forma *ponto = adicionar(criarPonto(Tema::PONTO_SLIDER, QStringLiteral("pontoCinza%1").arg(i)));
        // The dots stand one dot's width apart, so n dots take 2n - 1 widths. For 3 dots on a
        // width of 320 the row is 70 wide and the dots start at 125, 153 and 181.
        ponto->setPos((Main::fullW - (2 * n - 1) * pontoW) / 2 + 2 * pontoW * i,
                      m_altura - 2 * Exibicao::altura(ponto));
        m_pontos.append(ponto);
    }
    if (n > 0) {
        m_pontoAzul = adicionar(criarPonto(Tema::AZUL_ACAO, QStringLiteral("pontoAzul")));
        m_pontoAzul->setPos(xPontoAzul(0), m_pontos.first()->y() + (Exibicao::altura(m_pontos.first()) - Exibicao::altura(m_pontoAzul)) / 2);
    }
}

double SliderFotos::xPontoAzul(int indice) const
{
    const Forma *cinza = m_pontos.at(indice);
    return cinza->x() + (Exibicao::largura(cinza) - Exibicao::largura(m_pontoAzul)) / 2;
}

void SliderFotos::limpar()
{
    // Animations stop before their targets go: their step functions hold plain pointers to the
    // pages and to the blue dot.
    for (const Animacoes &a : std::as_const(m_animacoes)) {
        Animacao::parar(a.movimento);
        Animacao::parar(a.surgir);
    }
    Animacao::parar(m_tweenPonto);
    m_animacoes.clear();
    for (ImagemSlider *pagina : std::as_const(m_imagens)) {
        pagina->removerImagem();
        remover(pagina);
        pagina->deleteLater(); // limpar may run from a page's own report
    }
    m_imagens.clear();
    for (Forma *ponto : std::as_const(m_pontos)) {
        remover(ponto);
        delete ponto;
    }
    m_pontos.clear();
    if (m_pontoAzul) {
        remover(m_pontoAzul);
        delete m_pontoAzul;
        m_pontoAzul = nullptr;
    }
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    // A zero id means no listener; kept ids would make later code remove or wait for listeners
    // that are already gone.
    m_ouvinteToque = m_ouvinteMover = m_ouvinteSoltar = m_ouvinteClique = 0;
    contador = 0;
    travaClick = false;
    m_trocando = false;
}

void SliderFotos::avisar(int nivel)
{
    SliderFotosEvent evento;
    evento.nivel = nivel;
    emit movimentoCompleto(evento);
}

void SliderFotos::onPressionar(EventoToque &e)
{
    // During a slide-out imagemCorrente already names the incoming page, which onSaiu has yet to
    // place and show, so a drag would move the wrong page.
    if (m_trocando || m_imagens.isEmpty())
        return;
    Roteador *r = Roteador::atual();
    if (!r)
        return;
    // Drops the listeners of a press whose release never arrived; otherwise each move would be
    // counted twice.
    pararDeSeguir();
    // A slide-back still running would fight the finger: the new gesture takes over.
    Animacao::parar(m_animacoes[imagemCorrente].movimento);
    contador = 0;
    travaClick = false;
    xInicial = e.localEm(this).x();
    // The direction of the last movement is judged within this gesture only: a swipe of a
    // single move compares against the press.
    xUltimo = xInicial;
    xUltimo2 = xInicial;
    m_ouvinteMover = r->ouvirPalco(Roteador::MOUSE_MOVE, this, [this](EventoToque &ev) { onMover(ev); }, true);
    m_ouvinteSoltar = r->ouvirPalco(Roteador::MOUSE_UP, this, [this](EventoToque &ev) { onSoltar(ev); }, true,
                                    std::numeric_limits<int>::max());
    avisar(-1);
}

void SliderFotos::onMover(EventoToque &e)
{
    ++contador;
    // One move still leaves the release a tap, the second makes it a drag. This decides only who
    // else hears the release and the tap: a single move of 20 units or more can still change the
    // page.
    if (contador >= 2)
        travaClick = true;
    const double x = e.localEm(this).x();
    m_imagens[imagemCorrente]->setX(x - xInicial);
    // Two positions are kept because the release often lands where the last move did, and
    // comparing it with xUltimo would then show no direction.
    xUltimo2 = xUltimo;
    xUltimo = x;
}

void SliderFotos::onSoltar(EventoToque &e)
{
    Roteador *r = Roteador::atual();
    if (travaClick) {
        // A drag: neither its release nor the tap that follows it reaches anyone else.
        e.stopImmediatePropagation();
        if (r && !m_ouvinteClique) {
            m_ouvinteClique = r->ouvirPalco(Roteador::CLICK, this, [](EventoToque &ev) { ev.stopImmediatePropagation(); },
                                            true, std::numeric_limits<int>::max());
            // The tap, when there is one, comes within this same release.
            QMetaObject::invokeMethod(this, [this] {
                // The queued call runs once the current event has been handled; a listener left in
                // place would swallow the next real tap. The id is tested again because limpar may
                // have dropped the listener in between.
                if (Roteador *rr = Roteador::atual(); rr && m_ouvinteClique)
                    rr->remover(m_ouvinteClique);
                m_ouvinteClique = 0;
            }, Qt::QueuedConnection);
        }
    }
    travaClick = false;
    pararDeSeguir();

    const double x = e.localEm(this).x();
    const double d = x - xInicial;
    const int ultimo = total() - 1;
    // The distance from the press decides whether the page changes, the last movement decides
    // which way. Press at 100, moves to 70 and 60, release at 60: d is -40 and xUltimo2 is 70, so
    // the next page comes. With moves to 50 and then 60, xUltimo2 is 50, the finger was turning
    // back, and the previous page is chosen although d is negative.
    if (std::abs(d) < limiteX)
        voltarAoCentro();
    else if (xUltimo2 > x) { // the last movement went left
        if (imagemCorrente >= ultimo)
            voltarAoCentro();
        else
            trocarPara(imagemCorrente + 1, -DESLOCAMENTO_SAIDA);
    } else {
        if (imagemCorrente <= 0)
            voltarAoCentro();
        else
            trocarPara(imagemCorrente - 1, DESLOCAMENTO_SAIDA);
    }
}

void SliderFotos::pararDeSeguir()
{
    Roteador *r = Roteador::atual();
    if (!r)
        return;
    if (m_ouvinteMover)
        r->remover(m_ouvinteMover);
    if (m_ouvinteSoltar)
        r->remover(m_ouvinteSoltar);
    m_ouvinteMover = m_ouvinteSoltar = 0;
}

void SliderFotos::voltarAoCentro()
{
    ImagemSlider *pagina = m_imagens[imagemCorrente];
    Animacoes &a = m_animacoes[imagemCorrente];
    Animacao::parar(a.movimento);
    // A plain tap comes here too, so the -1 sent at its press is also followed by the index of the
    // page.
    a.movimento = Animacao::tween(pagina, pagina->x(), centroX, DURACAO_DESLIZE, Animacao::quadOut(),
                                  [pagina](qreal v) { pagina->setX(v); },
                                  [this] { avisar(imagemCorrente); });
}

void SliderFotos::trocarPara(int novo, double deslocamento)
{
    ImagemSlider *pagina = m_imagens[imagemCorrente];
    Animacoes &a = m_animacoes[imagemCorrente];
    Animacao::parar(a.movimento);
    // A fade-in still running writes the same opacity as the slide-out and would fight it.
    Animacao::parar(a.surgir);
    // The slide-out goes on from where the finger left the page: one dragged to -60 and sent off
    // by -150 ends at -210, and a half-faded page fades from its present opacity.
    const double x0 = pagina->x();
    const double opacidade0 = pagina->opacity();
    a.movimento = Animacao::tween(pagina, 0, 1, DURACAO_DESLIZE, Animacao::quadOut(),
                                  [pagina, x0, deslocamento, opacidade0](qreal p) {
                                      pagina->setX(x0 + deslocamento * p);
                                      pagina->setOpacity(opacidade0 * (1 - p));
                                  },
                                  [this, novo] { onSaiu(novo); });
    // The index changes at once, not when the slide ends, so the old page and its animations must
    // be taken before this line.
    imagemCorrente = novo;
    m_trocando = true;

    Animacao::parar(m_tweenPonto);
    if (m_pontoAzul) {
        Forma *ponto = m_pontoAzul;
        m_tweenPonto = Animacao::tween(ponto, ponto->x(), xPontoAzul(novo), DURACAO_DESLIZE, Animacao::quadOut(),
                                       [ponto](qreal v) { ponto->setX(v); });
    }
}

void SliderFotos::onSaiu(int novo)
{
    ImagemSlider *pagina = m_imagens[novo];
    Animacoes &a = m_animacoes[novo];
    Animacao::parar(a.movimento);
    Animacao::parar(a.surgir);
    // Transparent before visible, so the page does not flash at full strength. It may also carry
    // the shifted x and zero opacity of its own earlier slide-out, hence the full reset.
    pagina->setOpacity(0);
    pagina->setVisible(true);
    pagina->setX(centroX);
    // Presses are accepted again from here, while the page is still fading in, and the report
    // below goes out as the fade starts.
    m_trocando = false;
    a.surgir = Animacao::tween(pagina, 0, 1, DURACAO_SURGIR, Animacao::quadOut(),
                               [pagina](qreal v) { pagina->setOpacity(v); });
    avisar(novo);
}
