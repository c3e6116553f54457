/*
 * Makes catalogue rows that hold plain texts until they come near the visible window, then draw
 * themselves and load one photo. A subclass stores its index or values and fills the texts through
 * preencher; later updateState calls construir and carregarFoto, and aoCarregar places the
 * finished picture. The subclasses supply the photo path and, for rows with a star, its state
 * through virtual methods. Because filling and building happen at different times, both end in
 * aplicarTextos, which works from the stored texts.
 */
#include "catalogue/ProdutoSlot.h"

#include "data/Mochila.h"
#include "data/Produto.h"
#include "data/Vestuario.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/LeitorImagem.h"
#include "ui/SlotGrupo.h"

#include <QStringBuilder>

#include <cmath>

namespace {
constexpr double X_TEXTO = 135;
constexpr double MARGEM_DIREITA = 15;

// Draws every piece of a row from a cached bitmap of its own.
void cachear(QGraphicsItem *item)
{
    // Reaches every descendant but leaves the item passed in uncached. Items added later are
    // missed, so it has to run again for them.
    for (QGraphicsItem *f : item->childItems()) {
        f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        cachear(f);
    }
}
} // namespace

SlotItem::SlotItem(bool comEstrela, bool comNovidade)
    : m_comEstrela(comEstrela)
    , m_comNovidade(comNovidade)
    , m_largura(Main::fullW)
{
}

SlotItem::~SlotItem() = default;

QRectF SlotItem::boundingRect() const
{
    // Once built, the row paints nothing of its own and its children carry the bounds.
    return m_construida ? QRectF() : QRectF(0, 0, m_largura, m_altura);
}

void SlotItem::construir()
{
    if (m_construida)
        return;
    // boundingRect depends on m_construida, so Qt must be told before the flag changes; otherwise
    // the scene could keep stale bounds.
    prepareGeometryChange();
    m_construida = true;
    const double w = m_largura;
    fundo = adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    // The empty photo box.
    auto *caixa = adicionar(Forma::arredondado(X_FOTO, Y_FOTO, LADO_FOTO, LADO_FOTO, 8, Tema::CINZA_FUNDO),
                            QStringLiteral("_caixaFoto"));
    Roteador::setMouseEnabled(caixa, false);

    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    m_titulo->setPos(X_TEXTO, 12);
    m_subtitulo = adicionar(ArteCatalogo::texto(QString(), 19, false, Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    m_subtitulo->setPos(X_TEXTO, 46);
    m_preco = adicionar(ArteCatalogo::texto(QString(), 22, true, Tema::AZUL_ACAO), QStringLiteral("_preco"));
    m_preco->setPos(X_TEXTO, 76);

    if (m_comEstrela) {
        // A square of 0.4 of the background's height, 15 from the right edge, centred.
        const double lado = 0.4 * ALTURA;
        // The side is 0.4 * 120 = 48, so the star's top is at (120 - 48) / 2 = 36. On a row 640
        // wide its left edge is at 640 - 15 - 48 = 577.
        estrela = adicionar(ArteCatalogo::estrela(lado), QStringLiteral("_estrela"));
        estrela->setPos(w - MARGEM_DIREITA - lado, std::floor((ALTURA - lado) / 2));
    }
    if (m_comNovidade) {
        novidadeMC = adicionar(ArteCatalogo::novidade(), QStringLiteral("_novidade"));
        novidadeMC->setPos(w - novidadeMC->width(), 0);
        novidadeMC->setVisible(false);
    }
    // Must follow the star and the badge: the text width is taken from the star's position, and
    // the badge is shown or hidden here.
    aplicarTextos();
    updateEstrela();
    cachear(this);
}

Texto *SlotItem::titulo() const
{
    // Reading a text piece can change the row despite the const: it builds all the pieces, so the
    // pointer returned is set even for a row far from the window. subtitulo and preco do the same.
    const_cast<SlotItem *>(this)->construir();
    return m_titulo;
}

Texto *SlotItem::subtitulo() const
{
    const_cast<SlotItem *>(this)->construir();
    return m_subtitulo;
}

Texto *SlotItem::preco() const
{
    const_cast<SlotItem *>(this)->construir();
    return m_preco;
}

QString SlotItem::textoPreco(const QString &preco)
{
    QString t = preco;
    // "199.90" becomes "R$ 199,90". An empty price still gives "R$ ".
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return QStringLiteral("R$ ") + t;
}

void SlotItem::preencher(const QString &titulo, const QString &subtitulo, const QString &preco, bool novo)
{
    m_textoTitulo = titulo;
    m_textoSubtitulo = subtitulo;
    m_valorPreco = preco; // "R$ " and commas when the pieces are made
    m_novo = novo;
    // Before the build the values are only stored; afterwards a refill shows at once.
    if (m_construida)
        aplicarTextos();
}

void SlotItem::aplicarTextos()
{
    // Needs the pieces to exist. On a row 640 wide with a star at 577, texts end at 567 and get
    // 567 - 135 = 432; without a star they get 620 - 135 = 485.
    const double fim = estrela ? estrela->x() - 10 : m_largura - 20;
    const double largura = fim - X_TEXTO;
    ArteCatalogo::textoCortado(m_titulo, m_textoTitulo, largura);
    ArteCatalogo::textoCortado(m_subtitulo, m_textoSubtitulo, largura);
    ArteCatalogo::textoCortado(m_preco, textoPreco(m_valorPreco), largura);
    if (novidadeMC)
        novidadeMC->setVisible(m_novo);
}

void SlotItem::updateState(double yScroll, double tamanhoLista)
{
    // Can run on every scroll step: construir returns at once when the row is built, and
    // carregarFoto when the photo has been requested.
    if (mostrarNaMargem(yScroll, tamanhoLista, offset)) {
        construir();
        carregarFoto();
    }
}

void SlotItem::carregarFoto()
{
    if (m_fotoPedida)
        return;
    const QString caminho = caminhoFoto();
    // The row is not marked as asked, so a later updateState looks for a path again.
    if (caminho.isEmpty())
        return;
    m_fotoPedida = true; // once in the row's life, whatever the outcome
    m_imagem = adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    m_imagem->setPos(X_FOTO, Y_FOTO);
    // Connected before reading starts, so a signal sent during the call is not missed.
    connect(m_imagem, &LeitorImagem::terminou, this, &SlotItem::aoCarregar);
    // Stretched photos get their size up front; the others are read without one and fitted in
    // aoCarregar.
    if (isFotoEsticada())
        m_imagem->lerImagem(caminho, LADO_FOTO, LADO_FOTO);
    else
        m_imagem->lerImagem(caminho);
}

void SlotItem::aoCarregar(const LeitorImagemEvent &)
{
    if (!m_imagem)
        return;
    // Only the first result is handled; later signals from this reader are ignored.
    disconnect(m_imagem, nullptr, this, nullptr);
    if (!isFotoEsticada()) {
        // The longer side becomes 99, centred in the box.
        const double w0 = m_imagem->width();
        const double h0 = m_imagem->height();
        // A picture without a size is left as it is, which also avoids dividing by zero.
        if (w0 > 0 && h0 > 0) {
            double w, h;
            // A 200 by 100 picture becomes 99 by 49.5 and moves down by (99 - 49.5) / 2 = 24.75. A
            // square one takes the other branch and fills the box.
            if (w0 > h0) {
                w = LADO_FOTO;
                h = LADO_FOTO * h0 / w0;
            } else {
                h = LADO_FOTO;
                w = LADO_FOTO * w0 / h0;
            }
            m_imagem->setWidth(w);
            m_imagem->setHeight(h);
            m_imagem->setPos(X_FOTO + (LADO_FOTO - w) / 2, Y_FOTO + (LADO_FOTO - h) / 2);
        }
    }
    // The photo piece was added after construir had set the caching, so the pass is repeated.
    cachear(this);
}

void SlotItem::limpar()
{
    // m_fotoPedida stays true, so a cleared row does not load its photo again. Deleting the reader
    // empties the QPointer, and a second call skips this block.
    if (m_imagem) {
        disconnect(m_imagem, nullptr, this, nullptr);
        m_imagem->removerImagem();
        delete m_imagem.data();
    }
    grupoSlot = nullptr;
}

// ---- ProdutoSlot ------------------------------------------------------------------------

ProdutoSlot::ProdutoSlot()
    : SlotItem(true, true)
{
}

// Looked up on each call, so the row keeps no pointer that a change to the vector could leave
// dangling.
Produto *ProdutoSlot::produto() const
{
    if (id < 0 || std::size_t(id) >= App::produtos.size())
        return nullptr;
    return &App::produtos[std::size_t(id)];
}

void ProdutoSlot::iniciar(int id_, SlotGrupo *grupo)
{
    id = id_;
    grupoSlot = grupo;
    const Produto *p = produto();
    if (!p)
        return;
    preencher(p->nome, p->linha, p->preco, p->novidade == QLatin1String("S"));
    // Does nothing while the star is not built; construir calls it again then.
    updateEstrela();
}

void ProdutoSlot::updateEstrela()
{
    if (const Produto *p = produto(); p && estrela)
        estrela->irParaQuadro(p->favorito ? 1 : 2);
}

QString ProdutoSlot::caminhoFoto() const
{
    const Produto *p = produto();
    if (!p || p->fotos.isEmpty())
        return {};
    return Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/produto/") + p->fotos.first());
}

// ---- VestuarioSlot ----------------------------------------------------------------------

VestuarioSlot::VestuarioSlot()
    : SlotItem(true, true)
{
}

void VestuarioSlot::iniciar(int id_, SlotGrupo *grupo)
{
    id = id_;
    grupoSlot = grupo;
    // A bad index leaves the texts empty, but `id` is already stored, so updateEstrela and
    // caminhoFoto check the range themselves.
    if (id < 0 || std::size_t(id) >= App::vestuarios.size())
        return;
    const Vestuario &v = App::vestuarios[std::size_t(id)];
    preencher(v.nome, v.linha, v.preco, v.novidade == QLatin1String("S"));
    updateEstrela();
}

void VestuarioSlot::updateEstrela()
{
    if (id >= 0 && std::size_t(id) < App::vestuarios.size() && estrela)
        estrela->irParaQuadro(App::vestuarios[std::size_t(id)].favorito ? 1 : 2);
}

QString VestuarioSlot::caminhoFoto() const
{
    if (id < 0 || std::size_t(id) >= App::vestuarios.size() || App::vestuarios[std::size_t(id)].fotos.isEmpty())
        return {};
    return Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/vestuario/") + App::vestuarios[std::size_t(id)].fotos.first());
}

// ---- MochilaSlot ------------------------------------------------------------------------

MochilaSlot::MochilaSlot()
    : SlotItem(true, false)
{
}

// The group is not used, so grupoSlot stays null on backpack rows.
void MochilaSlot::iniciar(int id_, SlotGrupo *)
{
    id = id_;
    if (id < 0 || std::size_t(id) >= App::mochilas.size())
        return;
    const Mochila &m = App::mochilas[std::size_t(id)];
    preencher(m.nome, m.capacidade, m.preco, false);
    updateEstrela();
}

void MochilaSlot::updateEstrela()
{
    if (id >= 0 && std::size_t(id) < App::mochilas.size() && estrela)
        estrela->irParaQuadro(App::mochilas[std::size_t(id)].favorito ? 1 : 2);
}

QString MochilaSlot::caminhoFoto() const
{
    // The range test must come first: it stops the evaluation before the vector is indexed.
    if (id < 0 || std::size_t(id) >= App::mochilas.size() || App::mochilas[std::size_t(id)].fotos.isEmpty())
        return {};
    return Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/mochila/") + App::mochilas[std::size_t(id)].fotos.first());
}

// ---- ItemSlot ---------------------------------------------------------------------------

ItemSlot::ItemSlot()
    : SlotItem(false, true)
{
}

void ItemSlot::iniciarItem(int id_, const QString &tipo_, const QString &_titulo, const QString &_subtitulo,
                           QLatin1StringView pasta, const TextosAdiados &fotos, const QString &_preco,
                           const QString &_novidade, SlotGrupo *grupo, bool isTRV_)
{
    SlotBase::iniciar(id_, grupo);
    // Here `id` is only carried along; nothing in this class looks it up in a vector, so it need
    // not be an index.
    id = id_;
    grupoSlot = grupo;
    // Only a view is kept, so the folder's characters must outlive the row, as a string literal
    // does.
    m_pasta = pasta;
    m_fotos = fotos;
    tipo = tipo_;
    isTRV = isTRV_;
    preencher(_titulo, _subtitulo, _preco, _novidade == QLatin1String("S"));
}

QString ItemSlot::caminhoFoto() const
{
    // Nothing is put between folder and name, so the folder must bring its own closing slash.
    return m_fotos.isEmpty() ? QString() : Utilidades::obterCaminhoLocal(m_pasta % m_fotos.first());
}
