// The whole loader: the packaged catalogue in storage with the input in place of the files
// whose list it holds (of the product file when it holds none), read to the end for a "VL"
// or an "FV" user; read again with the shoes read ahead as the app's start reads them, which
// leaves the same shoes and search words.
#include "Fuzz.h"

#include "account/Login.h"
#include "data/LeitorCatalogo.h"
#include "data/Produto.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "shell/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <optional>

#include <pugixml.hpp>

namespace {
QHash<QString, QByteArray> g_originais; // file name -> packaged bytes

QString emArmazenamento(const QString &nome) { return Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome); }

// The files whose list element is `lista`.
QStringList arquivosDaLista(const QByteArray &lista)
{
    static const QHash<QByteArray, QStringList> mapa = {
        {"tecnologias", {XMLS::TECNOLOGIAS, XMLS::TECNOLOGIAS_VESTUARIO}},
        {"linhas", {XMLS::LINHAS}},
        {"favoritos", {XMLS::FAVORITOS, XMLS::FAVORITOS_VESTUARIO, XMLS::FAVORITOS_MOCHILA}},
        {"categorias", {XMLS::CATEGORIA}},
        {"partes", {XMLS::PARTES}},
        {"historias", {XMLS::HISTORIA}},
        {"assuntos", {XMLS::ASSUNTO}},
        {"bompraque", {XMLS::BOM}},
        {"banners", {XMLS::BANNER}},
        {"videos", {XMLS::VIDEOS}},
        {"modulos", {XMLS::MODULOS}},
        {"vestuarios", {XMLS::VESTUARIO}},
        {"mochilas", {XMLS::MOCHILA}},
        {"tendencias", {XMLS::TENDENCIAS}},
        {"produtos", {XMLS::PRODUTOS, XMLS::PRODUTOS_RESTRITOS}},
    };
    return mapa.value(lista);
}

// One whole reading (the shoes read ahead first with `antecipar`): the shoes and search
// words it left, the catalogue emptied after.
QStringList lerTudo(bool antecipar)
{
    std::optional<LeitorCatalogo::Antecipacao> antecipacao;
    if (antecipar) {
        Login::salvarLogin();
        antecipacao.emplace();
    }
    LeitorCatalogo leitor;
    bool terminou = false;
    QObject::connect(&leitor, &LeitorCatalogo::leituraTerminada, &leitor, [&terminou] { terminou = true; });
    leitor.iniciarSequenciaLeituraXML();
    for (int voltas = 0; !terminou && voltas < 10000; ++voltas)
        QCoreApplication::processEvents();
    FUZZ_VERIFICAR(terminou); // a broken file never stops the reading
    FUZZ_VERIFICAR(!leitor.isLendo());
    QStringList r = App::tags.palavras();
    for (const Produto &p : App::produtos)
        r << QString::number(p.id) + p.nome + p.linha + p.publico + p.tags + QString::number(p.cor)
                 + (p.favorito ? u'*' : u'-');
    LeitorCatalogo::esvaziarCatalogo();
    App::tags = ConjuntoTags();
    return r;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    const QDir origem(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml")));
    for (const QString &nome : origem.entryList(QDir::Files)) {
        QFile f(origem.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            Fuzz::falhar("ler o catálogo embalado", __FILE__, __LINE__);
        g_originais.insert(nome, f.readAll());
        Fuzz::gravar(emArmazenamento(nome), g_originais.value(nome));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    QStringList trocados;
    {
        pugi::xml_document d;
        if (d.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8)) {
            for (const pugi::xml_node &filho : d.document_element().children())
                trocados += arquivosDaLista(QByteArray(filho.name()));
        }
    }
    if (trocados.isEmpty())
        trocados = {XMLS::PRODUTOS, XMLS::PRODUTOS_RESTRITOS};
    trocados.removeDuplicates();
    for (const QString &nome : trocados)
        Fuzz::gravar(emArmazenamento(nome), bytes);

    LoginObject login;
    login.nome = QStringLiteral("fuzz");
    login.tipo = tamanho % 2 ? QStringLiteral("FV") : QStringLiteral("VL");
    Login::login = login;
    const QStringList lido = lerTudo(false);
    FUZZ_VERIFICAR(lerTudo(true) == lido);

    for (const QString &nome : trocados)
        Fuzz::gravar(emArmazenamento(nome), g_originais.value(nome));
    Login::login.reset();
    Login::deletarLogin();
    return 0;
}
