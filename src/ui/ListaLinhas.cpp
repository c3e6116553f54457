#include "ui/ListaLinhas.h"

#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "ui/SlotBase.h"

#include <algorithm>
#include <cmath>

namespace {
// A row on show: not hidden by the culling, whether or not its screen is hidden now (a
// screen culls its list again before it shows itself again).
bool mostrada(const SlotBase *linha) { return linha->isVisibleTo(linha->parentItem()); }
} // namespace

ListaLinhas::ListaLinhas() = default;

ListaLinhas::~ListaLinhas()
{
    // The rows off the stage are not children: they go here; the others with the holder.
    std::vector<SlotBase *> fora;
    for (SlotBase *l : m_linhas) {
        l->m_lista = nullptr;
        if (l->parentItem() != this)
            fora.push_back(l);
    }
    for (SlotBase *l : fora)
        delete l;
}

void ListaLinhas::receber(SlotBase *linha, const QString &nome)
{
    linha->setObjectName(nome);
    linha->setVisible(false);
    linha->m_lista = this;
    linha->m_avulsa = true;
    linha->m_ordem = std::min(m_entregues++, (1 << 24) - 1);
    linha->setFlag(ItemSendsGeometryChanges);
    m_linhas.push_back(linha); // indexed by the next culling
}

void ListaLinhas::estender(double topo, double fim)
{
    if (!m_extensao) {
        m_extensao = adicionar(new Forma(), QStringLiteral("_extensao"));
        Roteador::setMouseEnabled(m_extensao, false);
    }
    QPainterPath caminho;
    if (fim > topo)
        caminho.addRect(0, topo, 1, fim - topo);
    m_extensao->setCaminho(caminho);
}

void ListaLinhas::elevar(SlotBase *linha)
{
    if (!linha->m_avulsa || linha->m_lista != this)
        return;
    linha->m_ordem = std::min(m_entregues++, (1 << 24) - 1);
    if (linha->parentItem() == this)
        linha->setZValue(std::ldexp(double(linha->m_ordem), -24));
}

void ListaLinhas::acomodar(SlotBase *linha)
{
    if (!linha->m_avulsa)
        return;
    const bool noPalco = linha->parentItem() == this;
    if (mostrada(linha) == noPalco)
        return;
    m_acomodando = true;
    if (noPalco) {
        Exibicao::desanexar(linha);
    } else {
        // Within [0, 1), growing: the rows stack in their order whenever they join.
        linha->setZValue(std::ldexp(double(linha->m_ordem), -24));
        linha->setParentItem(this);
    }
    m_acomodando = false;
}

QVariant ListaLinhas::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (m_acomodando) {
        // A row handed over joins or leaves the stage: still the same row.
    } else if (mudanca == ItemChildAddedChange) {
        auto *filho = valor.value<QGraphicsItem *>();
        QGraphicsObject *o = filho ? filho->toGraphicsObject() : nullptr;
        if (auto *linha = qobject_cast<SlotBase *>(o)) {
            linha->m_lista = this;
            linha->setFlag(ItemSendsGeometryChanges);
            m_linhas.push_back(linha);
            m_sujo = true;
        } else if (filho) {
            (m_linhas.empty() ? m_outrosAntes : m_outrosDepois).push_back(filho);
        }
    } else if (mudanca == ItemChildRemovedChange) {
        // The child may be half destroyed: only its address is used.
        auto *filho = valor.value<QGraphicsItem *>();
        auto tirar = [filho](auto &v) {
            auto it = std::find(v.begin(), v.end(), filho);
            if (it == v.end())
                return false;
            v.erase(it);
            return true;
        };
        auto it = std::find_if(m_linhas.begin(), m_linhas.end(),
                               [filho](SlotBase *l) { return static_cast<QGraphicsItem *>(l) == filho; });
        if (it != m_linhas.end()) {
            (*it)->m_lista = nullptr;
            m_linhas.erase(it);
            m_sujo = true;
        } else if (!tirar(m_outrosAntes)) {
            tirar(m_outrosDepois);
        }
    }
    return MolduraExtended::itemChange(mudanca, valor);
}

void ListaLinhas::esquecer(SlotBase *linha)
{
    // From the end: rows freed one by one from the last cost a step each.
    auto it = std::find(m_linhas.rbegin(), m_linhas.rend(), linha);
    if (it != m_linhas.rend())
        m_linhas.erase(std::next(it).base());
    m_sujo = true;
}

void ListaLinhas::reindexar()
{
    m_ativas.clear();
    m_ys.clear();
    m_mostradas.clear();
    m_ordenado = true;
    m_acima = m_abaixo = 0;
    m_indexadas = 0;
    indexar();
}

void ListaLinhas::indexar()
{
    for (std::size_t i = std::exchange(m_indexadas, m_linhas.size()); i < m_linhas.size(); ++i) {
        SlotBase *l = m_linhas[i];
        if (!l->isAtivo())
            continue;
        const double y = l->y();
        if (!m_ys.empty() && y < m_ys.back())
            m_ordenado = false;
        m_ativas.push_back(int(i));
        m_ys.push_back(y);
        const QRectF r = l->limitesLinha();
        m_acima = std::max(m_acima, -r.top());
        m_abaixo = std::max(m_abaixo, r.bottom());
    }
}

void ListaLinhas::passagemCompleta(double yScroll, double tamanhoLista)
{
    for (SlotBase *l : m_linhas) {
        if (l->isAtivo())
            l->updateState(yScroll, tamanhoLista);
        else if (mostrada(l))
            l->setVisible(false);
        acomodar(l);
    }
    m_mostradas.clear();
    for (std::size_t k = 0; k < m_ativas.size(); ++k)
        if (mostrada(ativa(k)))
            m_mostradas.push_back(k);
}

void ListaLinhas::atualizar(double yScroll, double tamanhoLista)
{
    if (m_sujo) {
        m_sujo = false;
        reindexar();
        passagemCompleta(yScroll, tamanhoLista);
        return;
    }
    indexar(); // the rows handed over since: hidden, off the stage, culled below when near
    if (!m_ordenado) {
        passagemCompleta(yScroll, tamanhoLista);
        return;
    }
    // Rows whose box comes within reach of the window (a tall row's margin grows with it);
    // the rows on show before that fell out of it hide themselves.
    const auto lo = std::size_t(std::lower_bound(m_ys.begin(), m_ys.end(), -ALCANCE - m_abaixo - yScroll) - m_ys.begin());
    const auto hi = std::size_t(
        std::lower_bound(m_ys.begin(), m_ys.end(), tamanhoLista + ALCANCE + m_acima - yScroll) - m_ys.begin());
    const std::vector<std::size_t> antes = std::exchange(m_mostradas, {});
    for (std::size_t k : antes)
        if (k < lo || k >= hi) {
            ativa(k)->updateState(yScroll, tamanhoLista);
            acomodar(ativa(k));
            if (mostrada(ativa(k))) // (a row of a hidden screen may not have hidden itself)
                m_mostradas.push_back(k);
        }
    for (std::size_t k = lo; k < hi; ++k) {
        SlotBase *l = ativa(k);
        l->updateState(yScroll, tamanhoLista);
        acomodar(l);
        if (mostrada(l))
            m_mostradas.push_back(k);
    }
}

bool ListaLinhas::filhosEm(const QPointF &local, Candidatos &filhos) const
{
    if (m_sujo || !m_ordenado)
        return false;
    for (QGraphicsItem *o : m_outrosAntes)
        filhos.append(o);
    // Rows whose pieces can reach the point (y - acima <= local y <= y + abaixo), with a
    // unit of slack: a row too many costs one more test, a row too few a missed tap.
    const auto lo = std::lower_bound(m_ys.begin(), m_ys.end(), local.y() - m_abaixo - 1) - m_ys.begin();
    const auto hi = std::upper_bound(m_ys.begin(), m_ys.end(), local.y() + m_acima + 1) - m_ys.begin();
    for (auto k = lo; k < hi; ++k)
        if (ativa(std::size_t(k))->parentItem() == this) // not a row waiting off the stage
            filhos.append(ativa(std::size_t(k)));
    for (QGraphicsItem *o : m_outrosDepois)
        filhos.append(o);
    return true;
}
