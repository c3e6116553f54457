/*
 * Scrolls a content item inside a clipped window by moving scrollList's y, which is 0 at the top
 * and negative further down. A press starts following the finger across the whole stage, moves
 * drag the list, and the release hands position and velocity to an Arremesso that brings it to
 * rest within the limits. Two flags set during a drag keep its release and click from reaching the
 * rows. criar must come first, then iniciar; pausar removes the listeners and destroy takes the
 * parts down.
 */
#include "Componentes/ScrollVertical.h"

#include "Componentes/Arremesso.h"
#include "Componentes/EscutaPalco.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"

#include <algorithm>

namespace {
// The container hears its gestures before anything else at the same node.
constexpr int PRIORIDADE = 1000;
constexpr double AMOSTRA_MS = 50;
constexpr double LARGURA_BARRA = 4;
constexpr double RAIO_BARRA = 3; // corners of an ellipse of 6 by 6
constexpr double ALTURA_MINIMA_BARRA = 4;
constexpr double ESPACO_BARRA = 5;

} // namespace

ScrollVertical::ScrollVertical(double x, double y)
    : MolduraExtended(x, y)
{
}

ScrollVertical::~ScrollVertical()
{
    // The listeners' callbacks capture `this`, so none registered under this context may outlive
    // it.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

void ScrollVertical::criar(double w, double h, QGraphicsObject *alvo, bool _impedirScroll, bool _monitorar,
                           QGraphicsObject *movieControle, bool fast)
{
    if (m_criado) {
        qCWarning(logUi) << "ScrollVertical::criar chamado de novo; ignorado";
        return;
    }
    m_criado = true;
    m_w = w;
    m_h = h;
    m_movieAlvo = alvo;
    m_impedirScroll = _impedirScroll;
    monitorar = _monitorar;
    m_movieControle = movieControle;
    isFast = fast;

    m_areaToque = adicionar(Forma::retangulo(0, 0, w, h, Qt::white), QStringLiteral("areaToque"));
    m_areaToque->setOpacity(0);

    m_mascara = adicionar(Forma::retangulo(0, 0, w, h, Qt::transparent), QStringLiteral("mascara"));
    m_mascara->setPincel(Qt::NoBrush);
    m_mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Roteador::setMouseEnabled(m_mascara, false); // only what the list holds takes presses

    scrollList = new MolduraExtended();
    scrollList->setObjectName(QStringLiteral("scrollList"));
    scrollList->setParentItem(m_mascara);
    if (alvo) {
        alvo->setParentItem(scrollList);
        alvo->setPos(0, 0);
    }

    m_barra = adicionar(new Forma(), QStringLiteral("barra"));
    m_barra->setPincel(Tema::BARRA_ROLAGEM);
    m_barra->setOpacity(0.8);
    m_barra->setX(w - ESPACO_BARRA);

    // The bar is sized once, from the content present now.
    const double c = alturaConteudo();
    m_temBarra = c > h;
    if (m_temBarra) {
        // The bar takes the share of the window that the window takes of the content: 400 high
        // over 1600 of content gives 400 * 400 / 1600 = 100, leaving 300 of travel.
        m_scrollBarHeight = h * h / c;
        QPainterPath p;
        p.addRoundedRect(0, 0, LARGURA_BARRA, m_scrollBarHeight, RAIO_BARRA, RAIO_BARRA);
        m_barra->setCaminho(p);
        m_alturaDesenhada = m_scrollBarHeight;
        m_barMaxDistance = h - m_alturaDesenhada;
    } else {
        m_scrollBarHeight = 0;
        m_alturaDesenhada = 0;
        m_barMaxDistance = h;
    }
    // The list's y at its end, -1200 in that example. Like the bar size it is fixed here, while
    // the drag limit m_yOverlap is measured again at each press.
    m_listEndY = h - c;
}

Forma *ScrollVertical::barra() const { return m_barra; }

double ScrollVertical::alturaConteudo() const
{
    if (!scrollList)
        return 0;
    // Rows that the list protocol hides are still part of the content: the limits span the
    // whole list, not only the rows on show.
    return Exibicao::limitesLocais(scrollList, 2).height() + alturaExtra();
}

void ScrollVertical::iniciar()
{
    Roteador *r = Roteador::atual();
    // A nonzero m_idPressao means already listening, so a second call does not double the
    // listeners. Before criar there is no list and nothing happens.
    if (!r || !scrollList || m_idPressao != 0)
        return;
    m_idPressao = r->ouvir(scrollList, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { aoPressionar(e); });
    m_idToque = r->ouvir(scrollList, Roteador::CLICK, this, [this](EventoToque &e) { aoTocar(e); }, true, PRIORIDADE);
    // On the container itself: a turn over a stuck header or the empty window moves it too.
    m_idRoda = r->ouvir(this, Roteador::MOUSE_WHEEL, this, [this](EventoToque &e) { aoRodar(e); });
}

// Zeroes the ids so that iniciar can register again. A throw already running goes on; destroy is
// what stops it too.
void ScrollVertical::pausar()
{
    Roteador *r = Roteador::atual();
    if (r) {
        r->remover(m_idPressao);
        r->remover(m_idToque);
        r->remover(m_idRoda);
    }
    m_idPressao = 0;
    m_idToque = 0;
    m_idRoda = 0;
    pararDeSeguir();
    EscutaPalco::remover(r, m_idLevantar);
}

void ScrollVertical::destroy()
{
    if (m_destruido)
        return;
    m_destruido = true;
    pausar();
    pararArremesso();
    // Called while the list, the mask and the bar are still there to be used.
    aoDestruir();
    // Deleting a graphics item deletes its children, so the content is detached first and
    // survives. Content that has since been moved to another parent is left where it is.
    if (m_movieAlvo && scrollList && m_movieAlvo->parentItem() == scrollList)
        Exibicao::desanexar(m_movieAlvo);
    m_movieAlvo = nullptr;
    delete scrollList.data();
    delete m_mascara.data();
    delete m_barra.data();
    delete m_areaToque.data();
}

double ScrollVertical::getY() const { return scrollList ? scrollList->y() : 0.0; }

// Takes a positive distance from the top and does not limit it: 150 puts the list at y = -150. A
// running throw is stopped first, or its next frame would overwrite the position.
void ScrollVertical::setarPosicao(double posicao)
{
    pararArremesso();
    if (!scrollList)
        return;
    scrollList->setY(-posicao);
    atualizarBarra();
}

// Shifts the list by -d without disturbing a gesture or throw in progress. The finger offset moves
// along so the next move does not jump back, the two samples move so the shift is not taken for
// speed, and m_ajusteArremesso moves the frames of a throw whose plan is already fixed.
void ScrollVertical::deslocarConteudo(double d)
{
    if (!scrollList || d == 0)
        return;
    scrollList->setY(scrollList->y() - d);
    m_yOffset += d;
    m_y1 -= d;
    m_y2 -= d;
    m_ajusteArremesso -= d;
    m_yOverlap = std::max(0.0, alturaConteudo() - m_h);
    atualizarBarra();
}

void ScrollVertical::posicionarFim()
{
    const double c = alturaConteudo();
    if (c > m_h)
        setarPosicao(c - m_h);
}

bool ScrollVertical::isArremessando() const
{
    // A finished throw is deleted later: its state tells.
    return m_arremesso && m_arremesso->state() == QAbstractAnimation::Running;
}

void ScrollVertical::travarLista() { pararArremesso(); }

void ScrollVertical::pararArremesso()
{
    if (m_arremesso)
        Animacao::parar(m_arremesso);
    m_arremesso = nullptr;
}

void ScrollVertical::pararDeSeguir()
{
    Roteador *r = Roteador::atual();
    EscutaPalco::remover(r, m_idMovimento);
    EscutaPalco::remover(r, m_idSoltura);
}

// Decides by object name whether a press or wheel turn belongs to the item under it instead of the
// list. The fixed names and prefixes are tested on the target itself, while "_slider" is also
// searched for among its ancestors up to scrollList.
bool ScrollVertical::isExcluido(const QGraphicsObject *alvo) const
{
    if (!alvo)
        return false;
    const QString nome = alvo->objectName();
    if (nome == QLatin1String("_slider") || nome == QLatin1String("_descricao") || nome == QLatin1String("_holderMC")
        || nome.startsWith(QLatin1String("_item")) || nome.startsWith(QLatin1String("_campos_")))
        return true;
    // A photo slider keeps its swipe wherever in it the press lands: its pages and the
    // pictures they hold.
    for (const QGraphicsItem *i = alvo->parentItem(); i && i != scrollList; i = i->parentItem()) {
        const QGraphicsObject *o = i->toGraphicsObject();
        if (o && o->objectName() == QLatin1String("_slider"))
            return true;
    }
    return false;
}

void ScrollVertical::aoPressionar(EventoToque &e)
{
    if (!scrollList)
        return;
    m_contador = 0;
    // A new gesture: what an earlier drag left (lifted away from the row it began on, so
    // no tap came to clear it) must not eat this one.
    m_travaClick = false;
    m_travaMouseUp = false;
    // The exclusion applies while m_impedirScroll is false; when it is true, the excluded items
    // move the list as well.
    if (!m_impedirScroll && isExcluido(e.alvo))
        return;
    Roteador *r = Roteador::atual();
    if (!r)
        return;

    // Stopped before y is read, so the finger catches a moving list where it stands.
    pararArremesso();
    const double ly = scrollList->y();
    const qint64 agora = Animacao::agoraMs();
    m_y1 = m_y2 = ly;
    m_t1 = m_t2 = agora;
    // Distance from the list's origin to the finger. With the list at -100 and the finger at 300
    // it is 400, so moving the finger to 250 puts the list at -150.
    m_yOffset = e.localEm(this).y() - ly;
    // Measured at each press because the content may have changed height since the last one.
    // Content that fits gives 0.
    m_yOverlap = std::max(0.0, alturaConteudo() - m_h);
    m_dedo = e.idToque;

    // Drops what an earlier press may have left, so one move is not handled twice.
    pararDeSeguir();
    EscutaPalco::remover(r, m_idLevantar);
    m_idMovimento = EscutaPalco::ouvir(r, Roteador::MOUSE_MOVE, this, [this](EventoToque &ev) { aoMover(ev); }, PRIORIDADE);
    m_idSoltura = EscutaPalco::ouvir(r, Roteador::MOUSE_UP, this, [this](EventoToque &ev) { aoSoltar(ev); }, PRIORIDADE);
}

void ScrollVertical::aoMover(EventoToque &e)
{
    if (!scrollList)
        return;
    ++m_contador;
    // The second move turns the press into a drag; a single one still counts as a tap.
    if (m_contador >= 2) {
        m_travaClick = true;
        m_travaMouseUp = true;
    }

    const QPointF p = e.localEm(this);
    const double bruto = p.y() - m_yOffset;
    double ny = bruto;
    // Past a limit the list follows at half the distance. With an overlap of 200, a raw -260 gives
    // (-260 - 200) / 2 = -230, that is 30 of the 60 beyond; at the top a raw 40 gives 20.
    if (bruto > 0)
        ny = bruto / 2;
    else if (bruto < -m_yOverlap)
        ny = (bruto - m_yOverlap) / 2;
    scrollList->setY(ny);

    const qint64 agora = Animacao::agoraMs();
    // Keeps the last two samples, with m_y2 one behind, so the release speed is not taken from the
    // newest one. After a press at 0 ms and a sample at 60 ms, m_t2 is still 0, and a lift at 65
    // ms divides by 65 ms.
    if (double(agora - m_t2) > AMOSTRA_MS) {
        m_y2 = m_y1;
        m_t2 = m_t1;
        m_y1 = ny;
        m_t1 = agora;
    }

    if (p.y() < 0 || p.y() > m_h || p.x() < 0 || p.x() > m_w) {
        // The finger left the window: the drag ends here, as if it had been lifted.
        Roteador *r = Roteador::atual();
        // Read before aoSoltar, which clears the flag.
        const bool eraArrasto = m_travaMouseUp;
        EventoToque solta;
        solta.tipo = Roteador::MOUSE_UP;
        solta.palco = e.palco;
        solta.idToque = e.idToque;
        solta.primario = e.primario;
        // Called directly first, which also removes the move and release listeners, so the event
        // dispatched below does not come back into aoSoltar.
        aoSoltar(solta);
        if (r && !solta.parado)
            r->despachar(r->palco(), solta); // heard at screen level, as any release
        if (r && eraArrasto) {
            // The finger's real lift ends the same drag: it selects nothing either.
            const int dedo = e.idToque;
            m_idLevantar = EscutaPalco::ouvir(
                r, Roteador::MOUSE_UP, this,
                [this, dedo](EventoToque &ev) {
                    // Other fingers' lifts pass through. The listener removes itself after the
                    // right one; a new press or pausar removes it as well.
                    if (ev.idToque != dedo)
                        return;
                    ev.stopImmediatePropagation();
                    EscutaPalco::remover(Roteador::atual(), m_idLevantar);
                },
                PRIORIDADE);
        }
    }

    atualizarBarra();
}

void ScrollVertical::aoSoltar(EventoToque &e)
{
    if (m_travaMouseUp)
        e.stopImmediatePropagation();
    // m_travaClick stays set on purpose: the click that follows the release is stopped in aoTocar.
    m_travaMouseUp = false;
    pararDeSeguir();
    if (!scrollList)
        return;

    const double ly = scrollList->y();
    const qint64 agora = Animacao::agoraMs();
    // The fast mode divides by 5000, which makes the speed five times larger: 30 units in 60 ms
    // count as 500 per second normally and as 2500 in fast mode.
    const double dt = double(agora - m_t2) / (isFast ? 5000.0 : 1000.0);
    const double v = dt > 0 ? (ly - m_y2) / dt : 0.0;

    // A throw is started even at zero speed, since it is also what eases a list held past a limit
    // back to it, in the minimum 300 ms.
    Arremesso::Parametros p;
    p.inicio = ly;
    p.velocidade = v;
    p.minimo = -m_yOverlap;
    p.maximo = 0;
    // The duration is speed / resistance, so away from the limits speeds above 50 reach the 5 s
    // cap, and in fast mode speeds above 3 reach the 3 s cap.
    p.resistencia = isFast ? 1 : 10;
    p.duracaoMinimaMs = 300;
    p.duracaoMaximaMs = isFast ? 3000 : 5000;
    p.excessoMs = 1000;
    pararArremesso();
    // The new plan starts from the list's actual y, which already includes earlier shifts.
    m_ajusteArremesso = 0;
    m_arremesso = Arremesso::calcular(p).iniciar(this, [this](double y) {
        if (!scrollList)
            return;
        scrollList->setY(y + m_ajusteArremesso);
        atualizarBarra();
    });
}

void ScrollVertical::aoRodar(EventoToque &e)
{
    if (!scrollList || (!m_impedirScroll && isExcluido(e.alvo)))
        return;
    const double excesso = std::max(0.0, alturaConteudo() - m_h);
    if (excesso <= 0)
        return; // nothing to move: an outer container may take the turn
    // Stopped even when the list already rests at its limit, so an outer container does not start
    // moving once this one reaches its end.
    e.stopPropagation();
    pararArremesso();
    // With 200 of excess, y = -180 and a turn of -60 give -200, not -240.
    const double y = std::clamp(scrollList->y() + e.roda, -excesso, 0.0);
    if (y == scrollList->y())
        return;
    scrollList->setY(y);
    atualizarBarra();
}

void ScrollVertical::aoTocar(EventoToque &e)
{
    // Stops one click after a drag; the flag is then cleared so the next tap goes through.
    if (m_travaClick)
        e.stopImmediatePropagation();
    m_travaClick = false;
}

void ScrollVertical::desenharBarra(double altura)
{
    if (!m_barra || altura <= ALTURA_MINIMA_BARRA)
        return; // too small to draw: the previous drawing stays
    QPainterPath p;
    p.addRoundedRect(0, 0, LARGURA_BARRA, altura, RAIO_BARRA, RAIO_BARRA);
    m_barra->setCaminho(p);
    m_alturaDesenhada = altura;
}

// Maps the list's y onto the bar's travel and then tells the observers. With 400 of window and
// 1600 of content, y = -600 gives -600 / -1200 * 300 = 150.
void ScrollVertical::atualizarBarra()
{
    if (!scrollList)
        return;
    const double ly = scrollList->y();
    if (m_temBarra && m_barra) {
        // A content exactly as tall as its window has no travel: the bar stays at the top.
        double by = m_listEndY != 0 ? ly / m_listEndY * m_barMaxDistance : 0.0;
        // Past the end the bar shrinks against the bottom edge: y = -1260 gives by = 315 and a
        // height of 85.
        if (by > m_barMaxDistance)
            desenharBarra(m_h - by);
        // Past the top it stays at 0 and shrinks by half the pull: y = 40 leaves 100 - 20 = 80.
        // Back at y = 0 the full height is drawn again.
        if (by < 1) {
            by = 0;
            desenharBarra(m_scrollBarHeight - ly / 2);
        }
        m_barra->setY(by);
    } else if (m_barra) {
        m_barra->setY(0);
    }

    // Runs on each position update, throw frames included. A receiver that calls setarPosicao from
    // updateStateLista enters this method again.
    if (monitorar) {
        QGraphicsObject *receptor = m_movieControle ? m_movieControle.data() : parentObject();
        if (auto *c = dynamic_cast<ControleLista *>(receptor))
            c->updateStateLista();
    }
    aposAtualizarBarra();
}
