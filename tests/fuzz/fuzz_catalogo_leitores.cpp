// The per-file catalogue readers: one data file, parsed as the loader parses it; every list
// element the file holds goes through its reader, so each seed file exercises its own.
#include "Fuzz.h"

#include "data/LeitorXML.h"
#include "data/LeitoresCatalogo.h"

#include <pugixml.hpp>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    QByteArray bytes = Fuzz::bytes(dados, tamanho);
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
