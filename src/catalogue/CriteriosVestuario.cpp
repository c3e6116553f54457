/*
 * Decides which apparel items the list shows and which entries its combo offers. entradas makes
 * the ids that passaEntrada later takes back, so both must write a category id the same way, as a
 * plain decimal string. passaBusca is the other road to a selection: it tests the price before the
 * text and reads the fields to search from the popup's shared flags, so the same needle can give
 * different results between calls.
 */
#include "catalogue/CriteriosVestuario.h"

#include "catalogue/BuscaTexto.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/VestuarioTela.h"
#include "data/Bom.h"
#include "data/Tecnologia.h"
#include "data/Vestuario.h"
#include "shell/App.h"
#include "shell/Utilidades.h"

#include <QSet>

#include <algorithm>

namespace CriteriosVestuario {

QList<Entrada> entradasIniciais()
{
    return {{QStringLiteral("TODOS"), TODOS, QStringLiteral("todos.png")},
            {QStringLiteral("FAVORITOS"), FAVORITOS, QStringLiteral("favoritos.png")}};
}

QList<Entrada> entradas()
{
    QList<Entrada> lista = entradasIniciais();
    lista.append({QStringLiteral("MASCULINO"), MASCULINO, QStringLiteral("masculino.png")});
    lista.append({QStringLiteral("FEMININO"), FEMININO, QStringLiteral("feminino.png")});

    QList<Entrada> categorias;
    QSet<std::int32_t> vistos;
    for (const Vestuario &v : App::vestuarios) {
        if (vistos.contains(v.bom_id))
            continue;
        // Marked before the lookup, so an id found in no Bom is not looked up again.
        vistos.insert(v.bom_id);
        const auto b = std::find_if(App::bons.begin(), App::bons.end(), [&v](const Bom &x) { return x.id == v.bom_id; });
        if (b != App::bons.end())
            categorias.append({b->nome, QString::number(b->id), b->logo});
    }
    // QString's operator< compares UTF-16 code units, without locale.
    std::stable_sort(categorias.begin(), categorias.end(), [](const Entrada &a, const Entrada &b) { return a.nome < b.nome; });
    // In that order "É" (0x00C9) comes after "Z" (0x005A), and equal names stay in the order in
    // which their first items came.
    lista.append(categorias);
    return lista;
}

bool passaEntrada(const Vestuario &v, const QString &id)
{
    if (id == TODOS)
        return true;
    if (id == FAVORITOS)
        return App::favoritosVestuario.contains(v.id);
    if (id == MASCULINO)
        return v.sexo == QLatin1String("M");
    if (id == FEMININO)
        return v.sexo == QLatin1String("F");
    // Any other id is taken as a category: bom_id 7 matches "7".
    return QString::number(v.bom_id) == id;
}

bool testaPreco(double preco)
{
    return FaixasPreco::passa(preco, PopupFiltroVestuario::isLimite0, PopupFiltroVestuario::isLimite1,
                              PopupFiltroVestuario::isLimite2, PopupFiltroVestuario::isLimite3);
}

bool passaBusca(const Vestuario &v, const QString &agulha)
{
    if (!testaPreco(v.precoNumber))
        return false;
    // Trimming serves this test alone; the needle is then searched with its spaces, so "sol " does
    // not find a "sol" that ends a field.
    if (Utilidades::trim(agulha).isEmpty())
        return true;
    auto contem = [&agulha](const QString &campo) { return BuscaTexto::contem(campo, agulha); };
    if (PopupFiltroVestuario::isProduto && contem(v.nome))
        return true;
    if (PopupFiltroVestuario::isTag && contem(v.tags))
        return true;
    if (PopupFiltroVestuario::isDetalhes && contem(v.detalhes))
        return true;
    if (PopupFiltroVestuario::isDescritivo && contem(v.descricao))
        return true;
    if (PopupFiltroVestuario::isLinha && contem(v.linha))
        return true;
    if (PopupFiltroVestuario::isTecnologia) {
        for (std::int32_t t : v.tecnologias) {
            const int k = VestuarioTela::indiceTecnologia(App::tecnologiasVestuario, t);
            if (k >= 0 && contem(App::tecnologiasVestuario[std::size_t(k)].nome))
                return true;
        }
    }
    // Reached also when every field flag is off, so a needle that is not blank then finds nothing.
    return false;
}

} // namespace CriteriosVestuario
