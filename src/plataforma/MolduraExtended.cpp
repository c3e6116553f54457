/*
 * Places, scales and stacks display objects, shows or hides children by frame number and finds
 * them by name. Size and scale are delegated to Exibicao and not stored here, so centring and
 * right or bottom alignment use the size at the moment of the call and must be repeated after a
 * resize. Frames work through two lists filled by noQuadro: irParaQuadro changes the current
 * number, then aplicarQuadro sets the visibility of the listed children.
 */
#include "plataforma/MolduraExtended.h"

#include "plataforma/Exibicao.h"

MolduraExtended::MolduraExtended(double x, double y, QGraphicsItem *pai)
    : QGraphicsObject(pai)
    , xOriginal(x)
    , yOriginal(y)
{
    setPos(x, y);
}

MolduraExtended::~MolduraExtended() = default;

double MolduraExtended::width() const { return Exibicao::largura(this); }
double MolduraExtended::height() const { return Exibicao::altura(this); }
void MolduraExtended::setWidth(double w) { Exibicao::definirLargura(this, w); }
void MolduraExtended::setHeight(double h) { Exibicao::definirAltura(this, h); }
double MolduraExtended::scaleX() const { return Exibicao::escalaX(this); }
double MolduraExtended::scaleY() const { return Exibicao::escalaY(this); }
// The current scale of the other axis is passed back in, so only one axis changes.
void MolduraExtended::setScaleX(double s) { Exibicao::definirEscala(this, s, scaleY()); }
void MolduraExtended::setScaleY(double s) { Exibicao::definirEscala(this, scaleX(), s); }
void MolduraExtended::setEscala(double s) { Exibicao::definirEscala(this, s, s); }

namespace {
// Checks the direct children, then searches depth first, so a name deep under the first child
// beats a shallower one under the second. Items that are not QGraphicsObjects cannot match, but
// their children are still searched.
QGraphicsObject *buscar(const QGraphicsItem *raiz, const QString &nome, bool profundo)
{
    const auto filhos = raiz->childItems();
    for (QGraphicsItem *f : filhos) {
        QGraphicsObject *o = f->toGraphicsObject();
        if (o && o->objectName() == nome)
            return o;
    }
    if (!profundo)
        return nullptr;
    for (QGraphicsItem *f : filhos) {
        if (QGraphicsObject *o = buscar(f, nome, true))
            return o;
    }
    return nullptr;
}
} // namespace

QGraphicsObject *MolduraExtended::filhoPorNome(const QString &nome) const
{
    if (QGraphicsObject *o = buscar(this, nome, false))
        return o;
    return buscar(this, nome, true);
}

void MolduraExtended::remover(QGraphicsItem *filho)
{
    if (filho && filho->parentItem() == this)
        Exibicao::desanexar(filho);
}

void MolduraExtended::trazerParaFrente(QGraphicsItem *filho)
{
    if (!filho || filho->parentItem() != this)
        return;
    // Re-parenting appends the child to the end of the stacking order.
    filho->setParentItem(nullptr);
    // Setting the parent it already has would do nothing, hence the detour through null. The end
    // of the order is on top only among siblings of equal z value.
    filho->setParentItem(this);
}

int MolduraExtended::totalQuadros() const
{
    int n = 1;
    for (const auto &p : m_quadrosObjetos)
        n = qMax(n, p.first);
    for (const auto &p : m_quadrosItens)
        n = qMax(n, p.first);
    return n;
}

// A child with another parent is moved here first. Its visibility is set at once: one given to
// frame 2 while frame 1 is current is hidden.
void MolduraExtended::noQuadro(int quadro, QGraphicsItem *filho)
{
    if (!filho)
        return;
    if (filho->parentItem() != this)
        filho->setParentItem(this);
    if (QGraphicsObject *o = filho->toGraphicsObject())
        m_quadrosObjetos.append({quadro, QPointer<QGraphicsObject>(o)});
    else
        m_quadrosItens.append({quadro, filho});
    filho->setVisible(quadro == m_quadro);
}

// Numbers below 1 become 1, but there is no upper bound: past totalQuadros() the numbered children
// still here are hidden.
void MolduraExtended::irParaQuadro(int quadro)
{
    m_quadro = qMax(1, quadro);
    aplicarQuadro();
}

void MolduraExtended::aplicarQuadro()
{
    // An object deleted meanwhile reads as null in its QPointer and is skipped.
    for (const auto &p : m_quadrosObjetos) {
        if (p.second)
            p.second->setVisible(p.first == m_quadro);
    }
    for (const auto &p : m_quadrosItens) {
        if (p.second->parentItem() == this)
            p.second->setVisible(p.first == m_quadro);
    }
}

namespace {
double larguraRef(const QGraphicsItem *base, double padrao) { return base ? Exibicao::largura(base) : padrao; }
double alturaRef(const QGraphicsItem *base, double padrao) { return base ? Exibicao::altura(base) : padrao; }
} // namespace

// Takes xOriginal as a share of 1000: 250 against a base 800 wide gives x = 200. Repeated calls do
// not accumulate, since xOriginal stays unchanged.
void MolduraExtended::posicionarHorizontal(const QGraphicsItem *base)
{
    setX(xOriginal / 1000.0 * larguraRef(base, Exibicao::metricas.appSize.width()));
}

void MolduraExtended::posicionarVertical(const QGraphicsItem *base)
{
    setY(yOriginal / 563.0 * alturaRef(base, Exibicao::metricas.appSize.height()));
}

// An object 200 wide in a base 800 wide lands at x = 300. With posicionar, y is also recomputed
// from yOriginal; otherwise it keeps its value.
void MolduraExtended::centralizarHorizontal(const QGraphicsItem *base, bool posicionar)
{
    setX(larguraRef(base, Exibicao::metricas.fullW) / 2 - width() / 2);
    if (posicionar)
        posicionarVertical(base);
}

void MolduraExtended::centralizarVertical(const QGraphicsItem *base, bool posicionar)
{
    setY(alturaRef(base, Exibicao::metricas.fullH) / 2 - height() / 2);
    if (posicionar)
        posicionarHorizontal(base);
}

void MolduraExtended::centralizar(const QGraphicsItem *base)
{
    centralizarVertical(base);
    centralizarHorizontal(base);
}

void MolduraExtended::posicionarTopo() { setY(0); }
void MolduraExtended::posicionarEsquerda() { setX(0); }

void MolduraExtended::posicionarBaixo(const QGraphicsItem *base)
{
    setY(alturaRef(base, Exibicao::metricas.appSize.height()) - height());
}

void MolduraExtended::posicionarDireita(const QGraphicsItem *base)
{
    setX(larguraRef(base, Exibicao::metricas.appSize.width()) - width());
}

void MolduraExtended::posicionarEsquerdaTopo()
{
    posicionarEsquerda();
    posicionarTopo();
}

void MolduraExtended::posicionarEsquerdaBaixo(const QGraphicsItem *base)
{
    posicionarEsquerda();
    posicionarBaixo(base);
}

void MolduraExtended::posicionarDireitaTopo(const QGraphicsItem *base)
{
    posicionarDireita(base);
    posicionarTopo();
}

void MolduraExtended::posicionarDireitaBaixo(const QGraphicsItem *base)
{
    posicionarDireita(base);
    posicionarBaixo(base);
}

// The position is copied unconverted, in the coordinates of the target's parent.
void MolduraExtended::copiarPosicao(const QGraphicsItem *alvo)
{
    if (alvo)
        setPos(alvo->pos());
}

void MolduraExtended::copiarTamanho(const QGraphicsItem *alvo)
{
    if (!alvo)
        return;
    setWidth(Exibicao::largura(alvo));
    setHeight(Exibicao::altura(alvo));
}

void MolduraExtended::copiarPosicaoTamanho(const QGraphicsItem *alvo)
{
    copiarPosicao(alvo);
    copiarTamanho(alvo);
}
