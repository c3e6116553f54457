/*
 * Builds the page of one backpack by stacking bars from top to bottom on the shared PaginaCatalogo
 * part. iniciar stores the index in quem, and the hooks the shared part calls look the backpack up
 * again through it. The bars share the running position acumulado, so their order in the code is
 * their order on the page.
 */
#include "catalogue/MochilaTela.h"

#include "catalogue/LookTela.h"
#include "catalogue/MochilaLista.h"
#include "catalogue/ProdutoSlot.h"
#include "Componentes/TouchSheet.h"
#include "data/Mochila.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/RegistroAnalytics.h"
#include "training/ObjetivosControle.h"
#include "ui/ZoomTela.h"

namespace {
// Gives null outside the list, which covers quem at its initial -1; the hooks below then answer
// null or an empty list.
Mochila *mochilaEm(int i)
{
    return i >= 0 && std::size_t(i) < App::mochilas.size() ? &App::mochilas[std::size_t(i)] : nullptr;
}
} // namespace

MochilaTela::MochilaTela(double x, double y)
    : MochilaTelaBase(x, y)
    , PaginaCatalogo(this)
{
    setObjectName(QStringLiteral("mochilaTela"));
}

MochilaTela::~MochilaTela() = default;

// fecharLook clears the pointer at once, so this turns false before the deferred deletion happens.
bool MochilaTela::isLookVisible() const { return lookTela != nullptr; }

bool MochilaTela::isZoomVisible() const { return zoomTela != nullptr; }

ItemBase *MochilaTela::itemPagina() const { return mochilaEm(quem); }

const QList<Look> *MochilaTela::looksPagina() const
{
    const Mochila *m = mochilaEm(quem);
    return m ? &m->looks : nullptr;
}

QList<std::int32_t> MochilaTela::relacionadosPagina() const
{
    const Mochila *m = mochilaEm(quem);
    return m ? m->vestuarios : QList<std::int32_t>();
}

void MochilaTela::iniciar(int id)
{
    Mochila *item = mochilaEm(id);
    // A bad index leaves the page unbuilt and quem unchanged.
    if (!item)
        return;
    Mochila &m = *item;
    // Set before any bar is built, because barraLooks, barraRelacionados and terminar reach the
    // backpack through quem.
    quem = id;
    comecar(m.nome);
    App::setarEventoAnalytics(EventoAnalytics::mochila(m.nome));

    barraLooks();
    // Each bar only with something to show; "R$ " only in front of a price.
    QString preco = m.preco;
    // Works on a copy, so the stored price keeps its point: "199.90" is shown as "R$ 199,90".
    preco.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!preco.isEmpty()) {
        barra(QStringLiteral("_tarjaPreco"), QStringLiteral("_precoIcone"), QStringLiteral("_tituloPreco"), QStringLiteral("R$"),
              QStringLiteral("PREÇO"), QStringLiteral("_preco"), QStringLiteral("R$ ") + preco);
        // barra only draws; the caller moves acumulado on by 64 + 8 = 72.
        acumulado += ALTURA_BARRA + 8;
    }
    if (!m.tamanho.isEmpty()) {
        barra(QStringLiteral("_tarjaNumeracao"), QStringLiteral("_tamanhoIcone"), QStringLiteral("_tituloNumeracao"),
              QStringLiteral("#"), QStringLiteral("TAMANHO"), QStringLiteral("_numeracao"), m.tamanho);
        acumulado += ALTURA_BARRA + 8;
    }
    if (!m.capacidade.isEmpty()) {
        barra(QStringLiteral("_tarjaTecnologia"), QStringLiteral("_capacidadeIcone"), QStringLiteral("_tituloTecnologias"),
              QStringLiteral("L"), QStringLiteral("CAPACIDADE"), QStringLiteral("_capacidade"), m.capacidade);
        acumulado += ALTURA_BARRA + 8;
    }
    // No step is added here, because barraHtml advances acumulado itself by the measured text
    // height.
    if (!m.material.isEmpty())
        barraHtml(QStringLiteral("_tarjaDetalhes"), QStringLiteral("_materialIcone"), QStringLiteral("_tituloDetalhes"),
                  QStringLiteral("M"), QStringLiteral("MATERIAL"), QStringLiteral("_material"), m.material);
    if (!m.fabricacao.isEmpty()) {
        barra(QStringLiteral("_tarjaFabricacao"), QStringLiteral("_fabricacaoIcone"), QStringLiteral("_tituloFabricacao"),
              QStringLiteral("F"), QStringLiteral("ORIGEM"), QStringLiteral("_fabricacao"), m.fabricacao);
        acumulado += ALTURA_BARRA + 8;
    }
    barraVideo(m.video);
    barraDescricao(m.descricao);
    barraRelacionados();
    // Comes after the last bar, since the backdrop is sized from the final acumulado.
    terminar();

    // The visit, once per opening.
    ObjetivosControle::verificar(Areas::MOCHILA, QString::number(m.id));
    // Starts the tap listeners, which the building steps leave off.
    reiniciar();
}

void MochilaTela::alternarFavoritoPagina()
{
    Mochila *m = mochilaEm(quem);
    if (!m)
        return;
    m->favorito = !m->favorito;
    App::updateFavoritosMochila(m->id);
    // The list may be gone (the QPointer is then null) or have no row for this backpack; the
    // favourite is already stored by then.
    if (MochilaLista *lista = MochilaLista::_instance)
        if (MochilaSlot *l = lista->linhaDaMochila(quem))
            l->updateEstrela();
}

void MochilaTela::abrirRelacionado(int indice)
{
    emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_VESTUARIO, indice));
}
