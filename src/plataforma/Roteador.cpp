/*
 * Turns presses, moves, releases, wheel turns and pinches into events and runs the listeners that
 * wait for them. Each input call finds its object through alvoEm, which searches the item tree
 * with testar, and despachar then visits the nodes one by one with executarNo. Two things last
 * between calls: the list of listeners and the table of held fingers. A move or a release does
 * nothing unless a press with the same finger id came first. Listeners may be added or removed
 * while an event runs, so dead entries are swept only after the outermost dispatch.
 */
#include "plataforma/Roteador.h"

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

#include <QGraphicsItem>

#include <algorithm>

namespace {
QPointer<Roteador> &g_atual()
{
    static QPointer<Roteador> r;
    return r;
}

const char *const PROP_ENABLED = "_pontariaMouseEnabled";
const char *const PROP_CHILDREN = "_pontariaMouseChildren";

// Three outcomes: a miss lets the search go on beneath, a hit with a target names the object, and
// a hit without one still needs an enabled ancestor.
struct Acerto {
    bool acertou = false;
    QGraphicsObject *alvo = nullptr; // null: hit a plain shape, resolved by an ancestor
};

// The switches kept on the app's own display objects; none on other objects, whose
// switches live in dynamic properties.
ChavesToque *chaves(QGraphicsItem *item)
{
    switch (item->type()) {
    case TiposItem::MOLDURA:
        return static_cast<MolduraExtended *>(item);
    case TiposItem::FORMA:
        return static_cast<Forma *>(item);
    case TiposItem::BITMAP:
        return static_cast<Bitmap *>(item);
    // Every QGraphicsTextItem shares this type value, so the cast is checked; one that is not a
    // Texto gets null and keeps its switches in properties.
    case QGraphicsTextItem::Type:
        return dynamic_cast<Texto *>(item);
    default:
        return nullptr;
    }
}

bool lerPropriedade(const QGraphicsObject *o, const char *nome)
{
    const QVariant v = o ? o->property(nome) : QVariant();
    return !v.isValid() || v.toBool();
}

// Searches children before the item itself, topmost first, and stops at the first hit, so nothing
// beneath that hit is asked.
Acerto testar(QGraphicsItem *item, const QPointF &pontoCena)
{
    if (!item->isVisible())
        return {};
    QGraphicsObject *obj = item->toGraphicsObject();
    bool habilitado = false;
    bool filhosHabilitados = true;
    if (const ChavesToque *c = chaves(item)) {
        habilitado = c->toqueLigado;
        filhosHabilitados = c->toqueFilhos;
    } else if (obj) {
        habilitado = lerPropriedade(obj, PROP_ENABLED);
        filhosHabilitados = lerPropriedade(obj, PROP_CHILDREN);
    }
    if (obj && !habilitado && !filhosHabilitados)
        return {}; // the whole branch lets input through
    const QPointF local = item->mapFromScene(pontoCena);
    const bool recortado = (item->flags() & QGraphicsItem::ItemClipsChildrenToShape) && !item->shape().contains(local);

    if (!recortado) {
        // A long list names the few children that can lie under the point; any other
        // object has every child visited.
        MolduraExtended::Candidatos candidatos;
        const bool indexado = item->type() == TiposItem::MOLDURA
            && static_cast<const MolduraExtended *>(item)->filhosEm(local, candidatos);
        QList<QGraphicsItem *> todos;
        if (!indexado)
            todos = item->childItems(); // in stacking order, bottom first
        // Both lists are read from the end, so filhosEm must also give its candidates bottom
        // first, or a covered child would win.
        QGraphicsItem *const *inicio = indexado ? candidatos.constData() : todos.constData();
        QGraphicsItem *const *fim = inicio + (indexado ? candidatos.size() : todos.size());
        for (auto it = fim; it != inicio;) {
            const Acerto a = testar(*--it, pontoCena);
            if (!a.acertou)
                continue;
            if (!filhosHabilitados)
                return habilitado ? Acerto{true, obj} : Acerto{};
            // The nearest enabled object above a plain shape becomes the target: a shape in a
            // disabled group inside an enabled panel yields the panel.
            if (!a.alvo)
                return habilitado ? Acerto{true, obj} : Acerto{true, nullptr};
            return a;
        }
    }
    if (recortado)
        return {};
    if (!item->boundingRect().isEmpty() && item->contains(local)) {
        if (!obj)
            return {true, nullptr};
        // A disabled object's own area is a miss, so siblings beneath it can still be hit.
        return habilitado ? Acerto{true, obj} : Acerto{};
    }
    return {};
}
} // namespace

QPointF EventoToque::local() const { return localEm(alvoAtual); }

QPointF EventoToque::localEm(const QGraphicsItem *item) const
{
    return item ? item->mapFromScene(palco) : palco;
}

Roteador::Roteador(QGraphicsObject *palco, QObject *pai)
    : QObject(pai)
    , m_palco(palco)
{
    g_atual() = this;
}

Roteador::~Roteador()
{
    if (g_atual() == this)
        g_atual() = nullptr;
}

Roteador *Roteador::atual() { return g_atual(); }

int Roteador::ouvir(QGraphicsObject *alvo, const QString &tipo, QObject *contexto, Funcao funcao,
                    bool captura, int prioridade)
{
    if (!alvo || !funcao)
        return 0;
    // Ids start at 1, so the 0 returned above can only mean that nothing was registered.
    const int id = m_proximoId++;
    // The context pointer is null both when none was given and when it has been destroyed;
    // temContexto tells the two apart for isVivo.
    m_ouvintes.push_back(Ouvinte{id, alvo, tipo, contexto, contexto != nullptr, std::move(funcao), captura, prioridade});
    return id;
}

void Roteador::remover(int id)
{
    for (auto &o : m_ouvintes) {
        if (o.id == id)
            o.alvo = nullptr; // swept once no dispatch is running
    }
    limparMortos();
}

void Roteador::removerContexto(const QObject *contexto)
{
    for (auto &o : m_ouvintes) {
        if (o.temContexto && o.contexto == contexto)
            o.alvo = nullptr;
    }
    limparMortos();
}

void Roteador::removerDoAlvo(const QGraphicsObject *alvo)
{
    for (auto &o : m_ouvintes) {
        if (o.alvo == alvo)
            o.alvo = nullptr;
    }
    limparMortos();
}

int Roteador::totalOuvintes() const
{
    return int(std::count_if(m_ouvintes.begin(), m_ouvintes.end(), [this](const Ouvinte &o) { return isVivo(o); }));
}

bool Roteador::isVivo(const Ouvinte &o) const
{
    return o.alvo && (!o.temContexto || o.contexto);
}

void Roteador::limparMortos()
{
    // A listener removed in mid-dispatch keeps its slot until the count is back to 0; isVivo keeps
    // it from running meanwhile.
    if (m_despachando > 0)
        return;
    m_ouvintes.erase(std::remove_if(m_ouvintes.begin(), m_ouvintes.end(),
                                    [this](const Ouvinte &o) { return !isVivo(o); }),
                     m_ouvintes.end());
}

void Roteador::setMouseEnabled(QGraphicsObject *o, bool ligado)
{
    if (!o)
        return;
    if (ChavesToque *c = chaves(o))
        c->toqueLigado = ligado;
    else
        o->setProperty(PROP_ENABLED, ligado);
}

void Roteador::setMouseChildren(QGraphicsObject *o, bool ligado)
{
    if (!o)
        return;
    if (ChavesToque *c = chaves(o))
        c->toqueFilhos = ligado;
    else
        o->setProperty(PROP_CHILDREN, ligado);
}

bool Roteador::mouseEnabled(const QGraphicsObject *o)
{
    if (!o)
        return true;
    if (const ChavesToque *c = chaves(const_cast<QGraphicsObject *>(o)))
        return c->toqueLigado;
    return lerPropriedade(o, PROP_ENABLED);
}

bool Roteador::mouseChildren(const QGraphicsObject *o)
{
    if (!o)
        return true;
    if (const ChavesToque *c = chaves(const_cast<QGraphicsObject *>(o)))
        return c->toqueFilhos;
    return lerPropriedade(o, PROP_CHILDREN);
}

QGraphicsObject *Roteador::alvoEm(const QPointF &palco) const
{
    if (!m_palco)
        return nullptr;
    const Acerto a = testar(m_palco, palco);
    // A hit that found no enabled object also ends at the stage, even if the stage's own input is
    // off.
    return a.alvo ? a.alvo : m_palco.data();
}

void Roteador::executarNo(QGraphicsObject *no, EventoToque &evento, bool captura)
{
    // The listeners of this node for this phase, by priority, then in the order they came.
    std::vector<int> ids;
    std::vector<std::pair<int, int>> ordem; // (priority, index)
    // The list is fixed before any listener runs: one added to this node meanwhile is not called
    // on this visit.
    for (size_t i = 0; i < m_ouvintes.size(); ++i) {
        const Ouvinte &o = m_ouvintes[i];
        if (o.alvo == no && o.tipo == evento.tipo && o.captura == captura && isVivo(o))
            ordem.emplace_back(o.prioridade, int(i));
    }
    // Indexes were added in rising order and the stable sort keeps that among equals: priorities
    // 0, 5, 0 run as second, first, third.
    std::stable_sort(ordem.begin(), ordem.end(), [](auto a, auto b) { return a.first > b.first; });
    for (auto &p : ordem)
        ids.push_back(m_ouvintes[size_t(p.second)].id);

    evento.alvoAtual = no;
    for (int id : ids) {
        // Look the listener up again: an earlier one may have removed it.
        auto it = std::find_if(m_ouvintes.begin(), m_ouvintes.end(), [id](const Ouvinte &o) { return o.id == id; });
        if (it == m_ouvintes.end() || !isVivo(*it))
            continue;
        Funcao f = it->funcao; // a copy: the vector may grow while it runs
        f(evento);
        // stopPropagation alone lets the rest of this node's listeners run; despachar checks
        // parado between nodes.
        if (evento.imediatoParado)
            return;
    }
}

void Roteador::despachar(QGraphicsObject *alvo, EventoToque &evento)
{
    if (!alvo)
        return;
    evento.alvo = alvo;
    // The path from the target up to the stage, through the display objects on the way.
    std::vector<QPointer<QGraphicsObject>> caminho;
    for (QGraphicsItem *i = alvo->parentItem(); i; i = i->parentItem()) {
        if (QGraphicsObject *o = i->toGraphicsObject())
            caminho.emplace_back(o);
    }
    if (m_palco && alvo != m_palco && (caminho.empty() || caminho.back() != m_palco))
        caminho.emplace_back(m_palco.data());

    // A count, not a flag: a listener may send another event, and that inner dispatch must not
    // sweep while the outer one runs.
    ++m_despachando;
    evento.fase = EventoToque::Fase::Captura;
    // The path is stored from target to stage, so capture reads it backwards. Its entries turn
    // null if a listener deletes an ancestor, and are then skipped.
    for (auto it = caminho.rbegin(); it != caminho.rend() && !evento.parado; ++it) {
        if (*it)
            executarNo(*it, evento, true);
    }
    if (!evento.parado && alvo) {
        evento.fase = EventoToque::Fase::Alvo;
        // With captura false, capture listeners set on the target itself do not run.
        executarNo(alvo, evento, false);
    }
    evento.fase = EventoToque::Fase::Bolha;
    for (auto it = caminho.begin(); it != caminho.end() && !evento.parado; ++it) {
        if (*it)
            executarNo(*it, evento, false);
    }
    --m_despachando;
    limparMortos();
}

void Roteador::enviar(const QString &tipo, const QPointF &palco, int id, bool primario, QGraphicsObject *alvo)
{
    // Each call builds a fresh event, so stopping touchBegin does not hold back the mouseDown that
    // follows.
    EventoToque e;
    e.tipo = tipo;
    e.palco = palco;
    e.idToque = id;
    e.primario = primario;
    despachar(alvo, e);
}

void Roteador::pressionar(const QPointF &palco, int idToque)
{
    if (m_toques.contains(idToque))
        soltar(palco, idToque); // a lost release: close the earlier press first
    // At most one held finger is primary. With 0 and 1 down, lifting 0 leaves 1 secondary, and a
    // new finger 2 becomes primary.
    bool primario = true;
    for (const Toque &t : std::as_const(m_toques)) {
        if (t.primario)
            primario = false;
    }
    QGraphicsObject *alvo = alvoEm(palco);
    m_toques.insert(idToque, Toque{alvo, primario});
    enviar(TOUCH_BEGIN, palco, idToque, primario, alvo);
    // The touchBegin listeners may have changed the scene, so the hit test runs again; the click
    // check in soltar still uses the first target.
    if (primario)
        enviar(MOUSE_DOWN, palco, idToque, true, alvoEm(palco));
}

void Roteador::mover(const QPointF &palco, int idToque)
{
    auto it = m_toques.constFind(idToque);
    if (it == m_toques.constEnd())
        return; // no hover on a touch screen
    const bool primario = it->primario;
    // One hit test serves the touch and the mouse event of the same move.
    QPointer<QGraphicsObject> alvo = alvoEm(palco);
    enviar(TOUCH_MOVE, palco, idToque, primario, alvo);
    if (primario) // a target that the touch move took away is looked for again
        enviar(MOUSE_MOVE, palco, idToque, true, alvo ? alvo.data() : alvoEm(palco));
}

void Roteador::soltar(const QPointF &palco, int idToque)
{
    auto it = m_toques.find(idToque);
    if (it == m_toques.end())
        return;
    // Copied and erased before the events go out, so listeners see the finger as up and a repeated
    // soltar for it does nothing.
    const Toque toque = *it;
    m_toques.erase(it);
    enviar(TOUCH_END, palco, idToque, toque.primario, alvoEm(palco));
    if (!toque.primario)
        return;
    QGraphicsObject *alvo = alvoEm(palco);
    enviar(MOUSE_UP, palco, idToque, true, alvo);
    // The target may have changed while the release ran.
    alvo = alvoEm(palco);
    // Pressing a button and releasing elsewhere gives no click; sliding back before the release
    // does. A pressed object destroyed meanwhile reads as null and gives none.
    if (toque.alvoPressionado && toque.alvoPressionado == alvo)
        enviar(CLICK, palco, idToque, true, alvo);
}

void Roteador::tocar(const QPointF &palco, int idToque)
{
    pressionar(palco, idToque);
    soltar(palco, idToque);
}

void Roteador::rodar(const QPointF &palco, double distancia)
{
    if (!m_toques.isEmpty() || distancia == 0)
        return;
    EventoToque e;
    e.tipo = MOUSE_WHEEL;
    e.palco = palco;
    e.roda = distancia;
    despachar(alvoEm(palco), e);
}

void Roteador::pincar(const QPointF &palco, double razao)
{
    // The form !(razao > 0) refuses NaN along with zero and negative factors; a factor of 1 would
    // change nothing.
    if (!m_toques.isEmpty() || !(razao > 0) || razao == 1)
        return;
    EventoToque e;
    e.tipo = GESTURE_ZOOM;
    e.palco = palco;
    e.zoom = razao;
    despachar(alvoEm(palco), e);
}
