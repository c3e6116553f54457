/*
 * Fills one apparel page from top to bottom and answers the hooks of the shared page code.
 * `iniciar` stores the item's index in `quem`, and the hooks look the item up again from that
 * index instead of keeping a pointer. The price, size and technology blocks push the running
 * height `acumulado` down themselves, so their order in the code is their order on screen. A
 * technology picture carries its catalogue index in its object name, which is how a tap finds its
 * way back to the record.
 */
#include "catalogue/VestuarioTela.h"

#include "catalogue/LookTela.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioLista.h"
#include "Componentes/TouchSheet.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/TecnologiaThumb.h"
#include "ui/ZoomTela.h"

namespace {
// Null for an index outside the list, so callers test the pointer. The sign is checked first
// because a negative index would turn huge in the unsigned cast. The pointer goes into the vector
// itself and lasts only until that vector reallocates.
Vestuario *vestuarioEm(int i)
{
    return i >= 0 && std::size_t(i) < App::vestuarios.size() ? &App::vestuarios[std::size_t(i)] : nullptr;
}
} // namespace

VestuarioTela::VestuarioTela(double x, double y)
    : VestuarioTelaBase(x, y)
    , PaginaCatalogo(this)
{
    setObjectName(QStringLiteral("vestuarioTela"));
}

VestuarioTela::~VestuarioTela() = default;

int VestuarioTela::indiceTecnologia(const std::vector<Tecnologia> &vetor, std::int32_t id)
{
    for (std::size_t i = 0; i < vetor.size(); ++i)
        if (vetor[i].id == id)
            return int(i);
    return -1;
}

bool VestuarioTela::isZoomVisible() const { return zoomTela != nullptr; }

bool VestuarioTela::isLookVisible() const { return lookTela != nullptr; }

ItemBase *VestuarioTela::itemPagina() const { return vestuarioEm(quem); }

// Points at the list inside the item, not at a copy; null when `quem` names no item.
const QList<Look> *VestuarioTela::looksPagina() const
{
    const Vestuario *v = vestuarioEm(quem);
    return v ? &v->looks : nullptr;
}

QList<std::int32_t> VestuarioTela::relacionadosPagina() const
{
    const Vestuario *v = vestuarioEm(quem);
    return v ? v->vestuario : QList<std::int32_t>();
}

void VestuarioTela::iniciar(int id)
{
    // A bad index leaves before `quem` or the page is touched.
    Vestuario *item = vestuarioEm(id);
    if (!item)
        return;
    Vestuario &v = *item;
    const double w = Main::fullW;
    // Set before any bar is built, since `itemPagina`, `looksPagina` and `relacionadosPagina` all
    // read it.
    quem = id;
    totalThumbs = Main::isPhone ? 4 : 6;
    // Pictures and gaps together fill the width, with 24 units shared among the gaps: at width 640
    // with 4 columns, each picture is 154 and each gap 8, and 4 * 154 + 3 * 8 = 640.
    tamanhoThumb = (w - 24) / totalThumbs;
    espacoThumb = 24.0 / (totalThumbs - 1);
    // Measured after trimming, so details made only of blanks get no bar below.
    totalDetalhes = int(Utilidades::trim(v.detalhes).size());

    comecar(v.nome);
    App::setarEventoAnalytics(EventoAnalytics::vestuario(v.nome));

    barraLooks();
    // Price and size, also when empty.
    barra(QStringLiteral("_tarjaPreco"), QStringLiteral("_precoIcone"), QStringLiteral("_tituloPreco"), QStringLiteral("R$"),
          QStringLiteral("PREÇO"), QStringLiteral("_preco"), SlotItem::textoPreco(v.preco));
    acumulado += ALTURA_BARRA + 8;
    barra(QStringLiteral("_tarjaNumeracao"), QStringLiteral("_tamanhoIcone"), QStringLiteral("_tituloNumeracao"),
          QStringLiteral("#"), QStringLiteral("TAMANHO"), QStringLiteral("_numeracao"), v.tamanho);
    acumulado += ALTURA_BARRA + 8;

    // Technologies: an id that names no apparel technology gets no picture.
    QList<int> indices;
    for (std::int32_t t : std::as_const(v.tecnologias)) {
        const int k = indiceTecnologia(App::tecnologiasVestuario, t);
        if (k >= 0)
            indices << k;
    }
    // With no match the heading bar is left out too, and `acumulado` stays put.
    if (!indices.isEmpty()) {
        barra(QStringLiteral("_tarjaTecnologia"), QStringLiteral("_tecnologiaIcone"), QStringLiteral("_tituloTecnologias"),
              QStringLiteral("T"), QStringLiteral("TECNOLOGIAS"), QString(), QString());
        const double base = acumulado + ALTURA_BARRA;
        const double passo = tamanhoThumb + espacoThumb;
        for (int i = 0; i < indices.size(); ++i) {
            const Tecnologia &tec = App::tecnologiasVestuario[std::size_t(indices[i])];
            // The number in the name is the catalogue index, not the place in the grid;
            // `soltarProprio` parses it back.
            auto *thumb = m_holder->adicionar(new TecnologiaThumb(), QStringLiteral("tecnologia%1").arg(indices[i]));
            thumb->iniciar(QStringLiteral("arquivos/tecnologia_vestuario/") + tec.imagem);
            thumb->setWidth(tamanhoThumb);
            thumb->setHeight(tamanhoThumb);
            // Row by row: with 4 columns and a step of 162, picture 5 lands in column 1, row 1, at
            // x 162 and 162 below `base`.
            thumb->setPos(passo * (i % totalThumbs), base + passo * (i / totalThumbs));
            if (!tecnologiasTocaveis)
                ArteCatalogo::ignorarToque(thumb);
            tecnologias << thumb;
        }
        // Rounds up so that a part-filled row counts: 5 pictures in 4 columns give (5 + 3) / 4 = 2
        // rows.
        const int linhas = int((indices.size() + totalThumbs - 1) / totalThumbs);
        acumulado += ALTURA_BARRA + 4 + linhas * passo;
    }

    if (totalDetalhes > 0)
        barraHtml(QStringLiteral("_tarjaDetalhes"), QStringLiteral("_materialIcone"), QStringLiteral("_tituloDetalhes"),
                  QStringLiteral("i"), QStringLiteral("DETALHES"), QStringLiteral("_material"), v.detalhes);
    barraVideo(v.video);
    barraDescricao(v.descricao);
    barraRelacionados();
    terminar();

    // The visit, once per opening.
    ObjetivosControle::verificar(Areas::VESTUARIO, QString::number(v.id));
    reiniciar();
}

void VestuarioTela::limpar()
{
    // The list is emptied right after the deletes, so no pointer to a dead picture remains and a
    // second call finds nothing to delete.
    for (TecnologiaThumb *t : std::as_const(tecnologias)) {
        t->limpar();
        delete t;
    }
    tecnologias.clear();
    limparPagina();
}

void VestuarioTela::alternarFavoritoPagina()
{
    Vestuario *v = vestuarioEm(quem);
    if (!v)
        return;
    v->favorito = !v->favorito;
    // The favourites take the item's id, while the list row below is found by its index; the two
    // are not interchangeable.
    App::updateFavoritosVestuario(v->id);
    if (VestuarioLista *lista = VestuarioLista::_instance)
        if (VestuarioSlot *l = lista->linhaDoVestuario(quem))
            l->updateEstrela();
}

void VestuarioTela::abrirRelacionado(int indice)
{
    emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_VESTUARIO, indice));
}

void VestuarioTela::pressionarProprio(EventoToque &e)
{
    // The touched item is a child of the picture, so the name is looked for on its parent.
    QGraphicsObject *pai = e.alvo->parentObject();
    if (!pai || !pai->objectName().contains(QLatin1String("tecnologia")) || !m_over)
        return;
    QPainterPath caixa;
    caixa.addRect(0, 0, tamanhoThumb, tamanhoThumb);
    m_over->setCaminho(caixa);
    m_over->setPos(pai->pos());
    m_over->setVisible(true);
}

// False leaves the tap unhandled here; a null parent gives an empty name and ends the same way.
bool VestuarioTela::soltarProprio(const QString &nome, QGraphicsObject *pai)
{
    Q_UNUSED(nome);
    const QString nomePai = pai ? pai->objectName() : QString();
    if (!nomePai.contains(QLatin1String("tecnologia")))
        return false;
    // 10 is the length of "tecnologia", so "tecnologia7" gives 7.
    const int k = nomePai.mid(nomePai.indexOf(QLatin1String("tecnologia")) + 10).toInt();
    // Paused and hidden before the signal, so a directly connected slot already finds this page
    // out of the way.
    pausar();
    setVisible(false);
    emit eventoTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, k));
    return true;
}
