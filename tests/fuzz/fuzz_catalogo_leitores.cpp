// The per-file catalogue readers: one data file, parsed as the loader parses it; every list
// element the file holds goes through its reader, so each seed file exercises its own, and
// every node of the document reads in line as the XML library gives it. The product file's
// batches (LeitorXML::Lotes), cut small, must give the whole document's items whenever
// they are taken, and the shoes read from them (which share the lists that recur) the
// shoes read from the whole document. A batch the strict reader takes must parse with
// pugixml into the same tree.
#include "../comum/ArvoreEstrita.h"
#include "Fuzz.h"

#include "data/LeitorXML.h"
#include "data/LeitoresCatalogo.h"

#include <pugixml.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Each item as pugixml writes it back.
std::vector<std::string> descrever(const pugi::xml_node &pai)
{
    std::vector<std::string> r;
    for (const pugi::xml_node &n : pai.children("produto")) {
        std::ostringstream s;
        n.print(s, "", pugi::format_raw);
        r.push_back(s.str());
    }
    return r;
}

void compararLotes(const QByteArray &original, qsizetype porLote)
{
    const std::optional<LeitorXML::Lotes> lotes = LeitorXML::Lotes::dividir(original, "produtos", "produto", porLote);
    if (!lotes)
        return;
    std::vector<std::string> lidos;
    std::vector<char> analisado, estrito;
    LeitorXML::Estrito arvore;
    for (std::size_t k = 0; k < lotes->tamanho(); ++k) {
        pugi::xml_document documento;
        const bool tomado = lotes->abrir(k, arvore, estrito);
        const pugi::xml_node lote = lotes->abrir(k, documento, analisado);
        if (tomado) {
            std::string onde;
            FUZZ_VERIFICAR(lote && ArvoreEstrita::mesmosFilhos(lote, arvore.raiz(), onde));
        }
        if (!lote)
            return; // read whole
        for (std::string &item : descrever(lote))
            lidos.push_back(std::move(item));
    }
    QByteArray copia(original.constData(), original.size());
    pugi::xml_document inteiro;
    const pugi::xml_node lista = LeitorXML::abrirLista(copia, inteiro, "produtos", nullptr);
    FUZZ_VERIFICAR(lista);
    FUZZ_VERIFICAR(lidos == descrever(lista));
}

// Every field of a shoe that the reader fills.
QString descrever(const Produto &p)
{
    QStringList d = {QString::number(p.id), p.nome, p.descricao, p.video, QString::number(p.bom_id),
                     QString::number(p.linha_id), p.ocasiao, p.numeracao, p.preco,
                     QString::number(p.precoNumber, 'g', 17), p.pertenceLinhaTRV, p.publico, p.novidade, p.peso,
                     p.pisada, p.tags, p.fotos.join(QLatin1Char('|'))};
    for (const Detalhe &x : p.detalhes)
        d << x.nome() << x.texto();
    for (const auto *lista : {&p.tecnologias, &p.produtos}) {
        d << QStringLiteral("#");
        for (std::int32_t i : *lista)
            d << QString::number(i);
    }
    return d.join(QLatin1Char('\n'));
}

void compararProdutos(const QByteArray &original, qsizetype porLote)
{
    const auto passa = [](const QString &) { return true; };
    QByteArray bytes(original.constData(), original.size());
    LeitoresCatalogo::Relato relatoLotes, relato;
    QString erro;
    const std::vector<Produto> lidos = LeitoresCatalogo::produtos(bytes, passa, relatoLotes, &erro, {}, porLote);
    QByteArray copia(original.constData(), original.size());
    pugi::xml_document inteiro;
    const std::vector<Produto> esperados =
        LeitoresCatalogo::produtos(LeitorXML::abrirLista(copia, inteiro, "produtos", nullptr), passa, relato);
    FUZZ_VERIFICAR(lidos.size() == esperados.size());
    for (std::size_t i = 0; i < lidos.size(); ++i)
        FUZZ_VERIFICAR(descrever(lidos[i]) == descrever(esperados[i]));
    FUZZ_VERIFICAR(relatoLotes.containersAusentes == relato.containersAusentes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    QByteArray bytes = Fuzz::bytes(dados, tamanho);
    const qsizetype porLote = tamanho > 0 ? 1 + dados[0] % 200 : 1;
    compararLotes(bytes, porLote);
    compararProdutos(bytes, porLote);
    pugi::xml_document documento;
    QString erro;
    // "produtos" is only a name to open the document with; every list is looked up below.
    LeitorXML::abrirLista(bytes, documento, "produtos", &erro);
    const pugi::xml_node raiz = documento.document_element();
    if (!raiz)
        return 0;
    namespace L = LeitoresCatalogo;
    const L::TestePublico passa = [](const QString &publico) { return publico.contains(QLatin1String("VL")); };
    L::Relato relato;
    if (auto l = raiz.child("tecnologias"))
        L::tecnologias(l, QStringLiteral("arquivos/tecnologia/"));
    if (auto l = raiz.child("linhas"))
        L::linhas(l);
    if (auto l = raiz.child("favoritos"))
        L::favoritos(l);
    if (auto l = raiz.child("categorias"))
        L::categorias(l);
    if (auto l = raiz.child("partes"))
        L::partes(l);
    if (auto l = raiz.child("historias"))
        L::historias(l);
    if (auto l = raiz.child("assuntos"))
        L::assuntos(l);
    if (auto l = raiz.child("bompraque"))
        L::bons(l);
    if (auto l = raiz.child("banners"))
        L::banners(l, passa);
    if (auto l = raiz.child("videos"))
        L::videos(l, [](std::int32_t id) { return QString::number(id); }, relato);
    if (auto l = raiz.child("modulos"))
        L::modulos(l);
    if (auto l = raiz.child("vestuarios"))
        L::vestuarios(l, passa, relato);
    if (auto l = raiz.child("mochilas"))
        L::mochilas(l, passa, relato);
    if (auto l = raiz.child("tendencias"))
        L::tendencias(l, relato);
    if (auto l = raiz.child("produtos"))
        L::produtos(l, passa, relato);
    return 0;
}
