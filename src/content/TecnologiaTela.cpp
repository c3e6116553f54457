/*
 * Shows one technology: logo, name, highlight picture, description, video link and a fold of
 * related products. `iniciar` creates the pieces and starts the pictures, but the final positions
 * wait for `layout`, because the description goes below a picture whose height is unknown until it
 * is read. `quem` and `setor` together identify the record, and `tecnologia()` looks it up anew on
 * each use. The other overrides answer `PaginaConteudo`: which rows to build, which address to
 * open and what a tap on a row does.
 */
#include "content/TecnologiaTela.h"

#include "data/ItemBase.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/PecasLinhas.h"

using namespace ConteudoComum;
using namespace PecasLinhas;

namespace {
bool carrega(const ItemBase &item, std::int32_t id) { return item.tecnologias.contains(id); }
} // namespace

TecnologiaTela::TecnologiaTela()
    : PaginaConteudo(this)
{
    setObjectName(QStringLiteral("tecnologiaTela"));
}

TecnologiaTela::~TecnologiaTela() = default;

// `quem` is a position in the vector, not the record's id: with 5 records, -1 and 5 both give
// null. The pointer leads into the shared vector, so writes through it change the application's
// data, and it must not be kept across a change of that vector's size.
Tecnologia *TecnologiaTela::tecnologia() const
{
    std::vector<Tecnologia> &v = setor == VESTUARIO ? App::tecnologiasVestuario : App::tecnologias;
    return quem >= 0 && std::size_t(quem) < v.size() ? &v[std::size_t(quem)] : nullptr;
}

// Uses the same test as `construirRelacionados`, so the fold is offered exactly when at least one
// row would be built.
bool TecnologiaTela::temRelacionados() const
{
    const Tecnologia *t = tecnologia();
    if (!t)
        return false;
    if (setor == VESTUARIO)
        return std::any_of(App::vestuarios.begin(), App::vestuarios.end(), [t](const Vestuario &v) { return carrega(v, t->id); });
    return std::any_of(App::produtos.begin(), App::produtos.end(), [t](const Produto &p) { return carrega(p, t->id); });
}

void TecnologiaTela::iniciar(int id, const QString &setor_)
{
    quem = id;
    // Any value other than VESTUARIO is taken as PRODUTO. Both fields must be set before
    // `tecnologia()` is called below.
    setor = setor_ == VESTUARIO ? VESTUARIO : PRODUTO;
    const Tecnologia *t = tecnologia();
    criarMoldura(QStringLiteral("ASSISTIR AO VÍDEO"),
                 setor == VESTUARIO ? QStringLiteral("VESTUÁRIO RELACIONADO") : QStringLiteral("CALÇADOS RELACIONADOS"));
    // With no record the page still gets its frame, scroller and input, but reports no visit and
    // no analytics event.
    if (!t) {
        criarScroll(true);
        reiniciar();
        return;
    }
    const double w = Main::fullW;
    // 1. The visit.
    ObjetivosControle::verificar(setor == VESTUARIO ? Areas::TECNOLOGIA_VESTUARIO : Areas::TECNOLOGIA,
                                 QString::number(t->id));
    // 2. The heading, and the analytics event.
    auto *branco = m_holder->adicionar(Forma::retangulo(0, 0, w, 10, Tema::BRANCO), QStringLiteral("_fundoTitulo"));
    // Puts the white backing behind the siblings left at the default z of 0.
    branco->setZValue(-0.5);
    Roteador::setMouseEnabled(branco, false);
    m_titulo = m_holder->adicionar(ArteCatalogo::texto(QString(), 30, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    // Centring needs a width to work in: w - 40 placed at x 20 leaves 20 on each side.
    m_titulo->setLarguraTexto(w - 40);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setText(t->nome);
    m_titulo->setPos(20, 105);
    eventoAnalytics(EventoAnalytics::tecnologia(t->nome));
    // 3. The description, plain text.
    m_descricao = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::BRANCO), QStringLiteral("_descricao"));
    m_descricao->setLarguraTexto(w - 5);
    m_descricao->setText(t->descricao);
    // 4. The logo.
    const QString pasta = setor == VESTUARIO ? QStringLiteral("arquivos/tecnologia_vestuario/")
                                             : QStringLiteral("arquivos/tecnologia/");
    m_logo = m_holder->adicionar(new LeitorImagem(), QStringLiteral("_logo"));
    // At a width of 640 the logo starts at 285. It ends at y 90, which leaves 15 above the title.
    m_logo->setPos((w - 70) / 2, 20);
    Roteador::setMouseEnabled(m_logo, false);
    connect(m_logo, &LeitorImagem::terminou, this, [this] {
        if (m_logo)
            m_logo->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    });
    if (!t->logo.isEmpty())
        m_logo->lerImagem(Utilidades::obterCaminhoLocal(pasta + t->logo), 70, 70);
    // 6. Hidden until the layout.
    m_titulo->setVisible(false);
    m_descricao->setVisible(false);
    // 5 and 7. The highlight picture, then the layout whichever way it ends.
    m_destaque = m_holder->adicionar(new LeitorImagem(), QStringLiteral("_destaque"));
    Roteador::setMouseEnabled(m_destaque, false);
    connect(m_destaque, &LeitorImagem::terminou, this, [this](const LeitorImagemEvent &e) {
        if (!m_destaque)
            return;
        // The first result ends the wait: with both signals cut, a later one cannot move the
        // picture again.
        disconnect(m_destaque, nullptr, this, nullptr);
        // Scales to the full width and keeps the proportions: 800 by 400 on a width of 640 becomes
        // 320 high. A width of 0 would divide by zero, so such a picture keeps its size.
        if (e.width > 0) {
            m_destaque->setWidth(Main::fullW);
            m_destaque->setHeight(e.height * Main::fullW / e.width);
        }
        m_destaque->setPos(0, m_titulo->y() + m_titulo->boundingRect().height() + 8);
        m_destaque->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        layout();
    });
    connect(m_destaque, &LeitorImagem::erro, this, [this] {
        if (m_destaque)
            LeitorImagem::descartar(m_destaque);
        // Null is how `layout` learns there is no picture, and it then measures from the title
        // instead.
        m_destaque = nullptr;
        layout();
    });
    // `layout` is reached only through the two signals above, so the read is started even when the
    // record names no picture, and only after both are connected.
    m_destaque->lerImagem(t->destaque.isEmpty() ? QString() : Utilidades::obterCaminhoLocal(pasta + t->destaque));
    reiniciar();
}

// Runs once, stacking each piece from the base of the one before. With a title ending at 145 and a
// picture from 153 to 473, the description starts at 481 and the white backing ends at 477;
// without the picture the description starts at 153.
void TecnologiaTela::layout()
{
    Tecnologia *t = tecnologia();
    if (m_layoutFeito || !t)
        return;
    m_layoutFeito = true;
    const double w = Main::fullW;
    const bool relacionados = temRelacionados();
    m_titulo->setVisible(true);
    m_descricao->setVisible(true);
    const double baseTitulo = m_titulo->y() + m_titulo->boundingRect().height();
    const double topoDescricao = (m_destaque ? m_destaque->y() + m_destaque->height() : baseTitulo) + 8;
    if (auto *branco = m_holder->filho<Forma>(QStringLiteral("_fundoTitulo")))
        branco->setCaminho(retangulo(0, 0, w, topoDescricao - 4));
    m_descricao->setPos(2, topoDescricao);
    const double baseDescricao = topoDescricao + m_descricao->boundingRect().height();
    // Trimmed in the shared record itself, so an address of blanks counts as none and
    // `enderecoLink` later returns the trimmed text.
    t->video = Utilidades::trim(t->video);
    double yDobra;
    if (t->video.isEmpty()) {
        m_link.mostrar(false);
        yDobra = baseDescricao + 10;
    } else {
        m_link.posicionar(baseDescricao + 10);
        m_link.mostrar(true);
        yDobra = m_link.base() + 10;
    }
    // Positioned even when it stays hidden, because its base sets where the dark strip ends.
    m_dobra.posicionar(yDobra);
    m_dobra.mostrar(relacionados);
    m_tarjaPreta->setCaminho(retangulo(0, 0, w, m_dobra.base()));
    criarScroll(true);
    // Folded in: the rows are not culled.
    if (scroll)
        scroll->monitorar = false;
}

// Rows are named by their index in the application's vector, not by their place in this list: if
// item 7 is the first related one, its row is "link7". That index is also what the row loads its
// data from.
void TecnologiaTela::construirRelacionados()
{
    const Tecnologia *t = tecnologia();
    if (!t)
        return;
    if (setor == VESTUARIO) {
        for (std::size_t i = 0; i < App::vestuarios.size(); ++i) {
            if (!carrega(App::vestuarios[i], t->id))
                continue;
            auto *l = m_holder->adicionar(new VestuarioSlot(), QStringLiteral("link%1").arg(i));
            l->iniciar(int(i));
            produtosLista << l;
        }
    } else {
        for (std::size_t i = 0; i < App::produtos.size(); ++i) {
            if (!carrega(App::produtos[i], t->id))
                continue;
            auto *l = m_holder->adicionar(new ProdutoSlot(), QStringLiteral("link%1").arg(i));
            l->iniciar(int(i));
            produtosLista << l;
        }
    }
}

// Culling follows the fold: on while it is open, off again once it closes.
void TecnologiaTela::aposDobrar()
{
    if (scroll)
        scroll->monitorar = isAberto;
}

QString TecnologiaTela::enderecoLink() const
{
    const Tecnologia *t = tecnologia();
    return t ? t->video : QString();
}

bool TecnologiaTela::pressionarOutro(QGraphicsObject *peca)
{
    // Apparel rows take no tap while no apparel page exists: no highlight either.
    return isVestuario() && !App::fabricas.vestuarioTela && qobject_cast<SlotItem *>(peca);
}

void TecnologiaTela::abrirItem(int indice)
{
    // The same condition as in `pressionarOutro`, so a row that shows no highlight also opens
    // nothing, and this page stays visible.
    if (isVestuario() && !App::fabricas.vestuarioTela)
        return;
    pausar();
    setVisible(false);
    emit evento(ProdutoListaEvent(isVestuario() ? ProdutoListaEvent::ABRIR_VESTUARIO : ProdutoListaEvent::ABRIR_TENIS,
                                  indice));
}

// `pausar` removes nothing, so on a return this runs with the input from the previous call still
// in place.
void TecnologiaTela::reiniciar()
{
    armar();
    redesenharEstrelas();
}

// The page keeps its input while hidden: nothing under it can be hit then.
void TecnologiaTela::pausar() {}

void TecnologiaTela::limpar() { liberar(); }
