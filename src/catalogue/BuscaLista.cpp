/*
 * Shows the hits of a search word among the shoes, clothes and backpacks held in App, as a
 * scrolling list of up to four groups with a banner after the last row. iniciar builds the holder
 * and the scroller, buscar fills them, and novaBusca empties and refills them when the search bar
 * reports a new word. Touches are heard on the holder and traced back to a row or the banner.
 * Opening a hit pauses and hides the screen but keeps its rows, so reiniciar can bring the input
 * back without a new search.
 */
#include "catalogue/BuscaLista.h"

#include "catalogue/BuscaTexto.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioTela.h"
#include "data/Mochila.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"
#include "plataforma/Arte.h"
#include "plataforma/EventoGenerico.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/BotaoEnciclopedia.h"
#include "ui/PecasLinhas.h"
#include "ui/PopupBusca.h"
#include "ui/SlotGrupo.h"

#include <QStringBuilder>

#include <charconv>

using PecasLinhas::filhoDe;

namespace {
// A broad search names and fills thousands of rows at once: each name in one allocation.
QString nomeLinha(int indice)
{
    // The letters take 4 places and an int at most 11, so 16 are enough and to_chars cannot fail:
    // index 12 gives link12.
    char nome[16] = {'l', 'i', 'n', 'k'};
    const char *fim = std::to_chars(nome + 4, nome + sizeof nome, indice).ptr;
    return QString::fromLatin1(nome, fim - nome);
}
} // namespace

BuscaLista::BuscaLista()
{
    setObjectName(QStringLiteral("buscaLista"));
    _instance = this;
    const double w = Main::fullW;
    auto *fundo = adicionar(Forma::retangulo(0, Y_LISTA, w, Main::fullH - Y_LISTA, Tema::CINZA_FUNDO), QStringLiteral("_fundoLista"));
    Roteador::setMouseEnabled(fundo, false);
    m_tarja = adicionar(Forma::retangulo(0, Y_BANDA, w, Y_LISTA - Y_BANDA, Tema::AZUL_MARINHO), QStringLiteral("_tarja"));
    auto *aviso = adicionar(new MolduraExtended(), QStringLiteral("_semResultado"));
    auto *t1 = aviso->adicionar(ArteCatalogo::texto(QStringLiteral("Nenhum resultado encontrado."), 26, true, Tema::CINZA_TEXTO));
    auto *t2 = aviso->adicionar(ArteCatalogo::texto(QStringLiteral("Tente outra palavra."), 20, false, Tema::CINZA_TEXTO));
    t1->setPos((w - t1->boundingRect().width()) / 2, 0);
    t2->setPos((w - t2->boundingRect().width()) / 2, 40);
    aviso->setY(Y_LISTA + 60);
    ArteCatalogo::ignorarToque(aviso);
    m_semResultado = aviso;
}

BuscaLista::~BuscaLista()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void BuscaLista::iniciar()
{
    const double w = Main::fullW;
    m_semResultado->setVisible(false);
    Roteador::setMouseEnabled(m_tarja, false);
    tamanhoLista = Main::fullH - Y_LISTA;
    // Holder and scroller must exist before buscar, which hands the rows to the one and the group
    // headers to the other.
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_scroll = new ScrollVerticalGroup(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_LISTA);
    // stackBefore works between siblings, so the parent is set first; the notice then lies above
    // the list.
    m_scroll->stackBefore(m_semResultado);

    m_banner = m_holder->adicionar(new BotaoEnciclopedia(QStringLiteral("MAIS INFORMAÇÕES AQUI"),
                                                         QStringLiteral("ENCICLOPÉDIA TREVANTA")),
                                   QStringLiteral("_enciclopedia"));
    m_banner->setVisible(false);
    buscar(PopupBusca::textoDigitado.toLower());
    // The highlight lies above the rows and takes no input, so it cannot catch the release meant
    // for the row under it.
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    m_over->setZValue(2);
    Roteador::setMouseEnabled(m_over, false);
    m_scroll->criar(w, tamanhoLista, m_holder, true, true, this);
    reiniciar();

    // The screen's own bar, open for the whole life of the screen.
    m_busca = adicionar(new PopupBusca(PopupBusca::MODO_TELA_BUSCA, false), QStringLiteral("_busca"));
    m_busca->setPos(0, Y_BANDA);
    m_busca->setZValue(5);
    connect(m_busca, &PopupBusca::evento, this, [this](const EventoGenerico &e) {
        if (e.type == EventoGenerico::COMPLETE)
            novaBusca();
        else if (e.type == EventoGenerico::CANCEL)
            onRemoverBusca();
    });
    m_busca->setText(PopupBusca::textoDigitado);
}

bool BuscaLista::combina(const Produto &p, const QString &agulha)
{
    // One matching field is enough, and the first hit ends the search, so the order of the tests
    // affects the time taken but not the answer.
    auto contem = [&agulha](const QString &t) { return BuscaTexto::contem(t, agulha); };
    if (contem(p.nome) || contem(p.tags))
        return true;
    for (const Detalhe &d : p.detalhes)
        if (contem(d.nome()))
            return true;
    for (const Detalhe &d : p.detalhes)
        if (contem(d.texto()))
            return true;
    if (contem(p.descricao) || contem(p.linha))
        return true;
    for (std::int32_t t : p.tecnologias) {
        // Technologies are stored as ids but searched by name; an id with a negative index has no
        // entry to read and is passed over.
        const int k = ProdutoLista::buscarTecnologia(t);
        if (k >= 0 && contem(App::tecnologias[std::size_t(k)].nome))
            return true;
    }
    return false;
}

bool BuscaLista::combina(const Vestuario &v, const QString &agulha)
{
    auto contem = [&agulha](const QString &t) { return BuscaTexto::contem(t, agulha); };
    if (contem(v.nome) || contem(v.tags) || contem(v.detalhes) || contem(v.descricao) || contem(v.linha))
        return true;
    for (std::int32_t t : v.tecnologias) {
        const int k = VestuarioTela::indiceTecnologia(App::tecnologiasVestuario, t);
        if (k >= 0 && contem(App::tecnologiasVestuario[std::size_t(k)].nome))
            return true;
    }
    return false;
}

bool BuscaLista::combina(const Mochila &m, const QString &agulha)
{
    auto contem = [&agulha](const QString &t) { return BuscaTexto::contem(t, agulha); };
    // Not the capacity, origin or line.
    return contem(m.nome) || contem(m.tags) || contem(m.material) || contem(m.descricao) || contem(m.tamanho);
}

void BuscaLista::buscar(const QString &agulha)
{
    // Expects an empty list: positions count from 0 and rows are appended to produtosLista, so
    // novaBusca releases the old ones first.
    double acumulado = 0;
    // A group: its header on its first hit, then a row for each hit, made while the item's
    // texts are still at hand (`preencher` fills it from the item).
    auto grupo = [&](const QString &titulo, const auto &vetor, auto &&pertence, auto &&preencher) {
        SlotGrupo *cabecalho = nullptr;
        for (std::size_t i = 0; i < vetor.size(); ++i) {
            if (!pertence(vetor[i]) || !combina(vetor[i], agulha))
                continue;
            // Made on the first hit, so a group without hits leaves no header and takes no height.
            if (!cabecalho) {
                cabecalho = new SlotGrupo(titulo, acumulado, COR_GRUPO);
                m_scroll->addGrupo(cabecalho);
                acumulado += SlotGrupo::grupoHeight;
            }
            auto *l = new ItemSlot();
            preencher(l, vetor[i], cabecalho);
            l->setY(acumulado);
            // The name carries the item's index in its source vector, not the row's place in the
            // list, so a shoe and a backpack can both be link3.
            m_holder->tomar(l, nomeLinha(int(i)));
            // Each row overlaps the one before it by 2: a row 120 high at 50 puts the next at 168.
            acumulado += l->altura() - 2;
            produtosLista << l;
        }
    };
    const auto todos = [](const auto &) { return true; };
    const auto daLinha = [](QStringView linhaTrv) { return [linhaTrv](const Produto &p) { return p.pertenceLinhaTRV == linhaTrv; }; };
    const auto calcado = [](bool isTRV) {
        return [isTRV](ItemSlot *l, const Produto &p, SlotGrupo *g) {
            l->iniciarItem(p.id, ItemSlot::TIPO_CALCADO, p.nome, p.linha, QLatin1StringView("arquivos/produto/"), p.fotos,
                           p.preco, p.novidade, g, isTRV);
        };
    };
    // pertenceLinhaTRV splits the shoes over two passes of the same vector: N goes to the first
    // group and S to the second. A shoe with another value is in neither.
    grupo(GRUPO_TREVANTA, App::produtos, daLinha(u"N"), calcado(false));
    grupo(GRUPO_TRV, App::produtos, daLinha(u"S"), calcado(true));
    grupo(GRUPO_VESTUARIO, App::vestuarios, todos, [](ItemSlot *l, const Vestuario &v, SlotGrupo *g) {
        l->iniciarItem(v.id, ItemSlot::TIPO_VESTUARIO, v.nome, v.linha, QLatin1StringView("arquivos/vestuario/"), v.fotos,
                       v.preco, v.novidade, g, false);
    });
    // Backpacks pass their capacity where the other kinds pass the line, and a fixed N for
    // novidade.
    grupo(GRUPO_MOCHILA, App::mochilas, todos, [](ItemSlot *l, const Mochila &m, SlotGrupo *g) {
        l->iniciarItem(m.id, ItemSlot::TIPO_MOCHILA, m.nome, m.capacidade, QLatin1StringView("arquivos/mochila/"), m.fotos,
                       m.preco, QStringLiteral("N"), g, false);
    });
    m_semResultado->setVisible(produtosLista.isEmpty());
    m_banner->setVisible(!produtosLista.isEmpty());
    m_banner->setY(acumulado);
    // The rows wait off the stage until they show: the holder spans them for the scroller.
    m_holder->estender(produtosLista.isEmpty() ? 0 : produtosLista.first()->y(), acumulado);
    updateStateLista();
}

void BuscaLista::liberarLinhas()
{
    // The last first: the holder lets go of each at once.
    for (auto it = produtosLista.crbegin(); it != produtosLista.crend(); ++it) {
        (*it)->limpar();
        delete *it;
    }
    // Without this the list would keep pointers to deleted rows, and the next search would count
    // them as hits.
    produtosLista.clear();
}

void BuscaLista::novaBusca()
{
    if (!m_scroll)
        return;
    // Rows go before the headers, as each was filled with a pointer to its header. The scroll
    // position is reset before buscar, because that ends by updating the visible rows from it.
    liberarLinhas();
    m_scroll->limparGrupos();
    m_scroll->setarPosicao(0);
    buscar(PopupBusca::textoDigitado.toLower());
    m_scroll->iniciar(); // the new content's height
}

void BuscaLista::reiniciar()
{
    // Undoes pausar but does not show the screen again, so after onSoltar has hidden it the caller
    // must do that too.
    armar();
    if (m_scroll)
        m_scroll->iniciar();
    updateStateLista();
}

void BuscaLista::armar()
{
    Roteador *r = Roteador::atual();
    // A filled m_ouvintes means that the listeners are in place, so a second call does not make
    // each touch count double.
    if (!r || !m_holder || !m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    // A move turns the press into a possible drag, so the highlight goes.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
}

void BuscaLista::desarmar()
{
    // The ids returned by ouvir are the handle for removal; clearing them afterwards lets armar
    // register again.
    if (Roteador *r = Roteador::atual())
        for (int id : std::as_const(m_ouvintes))
            r->remover(id);
    m_ouvintes.clear();
}

void BuscaLista::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

void BuscaLista::onRemoverBusca()
{
    if (!m_busca)
        return;
    // Cut first, so nothing the bar sends while closing comes back here. m_busca is null before
    // the removal, so a later call, such as the one in limpar, returns at once.
    disconnect(m_busca, nullptr, this, nullptr);
    m_busca->limpar();
    PopupBusca *b = m_busca;
    m_busca = nullptr;
    remover(b);
    b->deleteLater(); // the cancel comes from the bar's own button
}

void BuscaLista::limpar()
{
    onRemoverBusca();
    // Listeners go while the holder they were set on still exists.
    desarmar();
    liberarLinhas();
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

void BuscaLista::updateStateLista()
{
    // Both the scroll position and the visible height are needed to tell which rows show.
    if (m_scroll && m_holder)
        m_holder->atualizar(m_scroll->getY(), tamanhoLista);
}

void BuscaLista::onPressionar(EventoToque &e)
{
    QGraphicsItem *f = filhoDe(e.alvo, m_holder);
    // Only a row or the banner lights up; a press on anything else under the holder is ignored.
    if (!f || !m_over || (f != m_banner && !qobject_cast<ItemSlot *>(f->toGraphicsObject())))
        return;
    QPainterPath caixa;
    const QRectF r = f == m_banner ? m_banner->boundingRect().united(m_banner->childrenBoundingRect())
                                   : QRectF(0, 0, Main::fullW, static_cast<ItemSlot *>(f->toGraphicsObject())->altura());
    // The highlight spans the full width and takes only its height from the touched piece: the
    // banner together with its children, or the row's altura.
    caixa.addRect(0, 0, Main::fullW, r.height());
    m_over->setCaminho(caixa);
    m_over->setPos(0, f->y());
    m_over->setVisible(true);
}

void BuscaLista::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    QGraphicsItem *f = filhoDe(e.alvo, m_holder);
    if (!f)
        return;
    if (f == m_banner) {
        // The banner only passes the request on; the list is neither paused nor hidden here.
        emit menuEvento(MenuPrincipal::MENU_CONHECIMENTOS_ENCICLOPEDIA);
        return;
    }
    auto *l = qobject_cast<ItemSlot *>(f->toGraphicsObject());
    if (!l)
        return;
    // Whatever is neither a shoe nor clothing opens as a backpack.
    const QString tipo = l->tipo == ItemSlot::TIPO_CALCADO     ? ProdutoListaEvent::ABRIR_TENIS
        : l->tipo == ItemSlot::TIPO_VESTUARIO                  ? ProdutoListaEvent::ABRIR_VESTUARIO
                                                               : ProdutoListaEvent::ABRIR_MOCHILA;
    const ProdutoListaEvent evento(tipo, l->id, l->isTRV);
    // Pausing and hiding come before the signal, so a receiver that opens another screen finds
    // this one already out of the way. The signal needs this-> because the local evento hides its
    // name.
    pausar();
    setVisible(false);
    emit this->evento(evento);
}
