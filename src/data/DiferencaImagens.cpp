/*
 * Collects the image names that a data file mentions, compares them with the names on the device,
 * and checks the outer shape of a new data file. nomesDe walks XML by the row that tabela() holds
 * for the file, or hands parsed JSON to nomesDeJson; both pass every name through tomar. The
 * resulting list is what comparar takes as its web side, with folder listings such as those of
 * listar as the local side. A missing container makes the whole file Invalido instead of
 * shortening the list, since comparar would take each absent name as one to delete. The two lookup
 * tables are the only state and do not change once built.
 */
#include "data/DiferencaImagens.h"

#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "shell/Utilidades.h"

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <pugixml.hpp>

namespace {

// How the names of one file are found: its folder, its list and record elements, and what
// each record holds.
enum class Forma { Fotos, FotosELooks, Campos };

// One row of the walk: `lista` is sought under the document element and `registro` inside it. The
// pointers refer to string literals, so a row owns no text.
struct Linha {
    const char *pasta;
    const char *lista;
    const char *registro;
    Forma forma;
    std::vector<const char *> campos; // for Campos
};

const QHash<QString, Linha> &tabela()
{
    // XMLS::CONSTRUTOR has no row because it is JSON; pastaDe and nomesDe handle it before they
    // look here. Both product files give the same folder, which is why arquivosDa can return more
    // than one file.
    static const QHash<QString, Linha> t = {
        {XMLS::PRODUTOS_RESTRITOS, {"produto", "produtos", "produto", Forma::Fotos, {}}},
        {XMLS::PRODUTOS, {"produto", "produtos", "produto", Forma::Fotos, {}}},
        {XMLS::TENDENCIAS, {"tendencia", "tendencias", "tendencia", Forma::Fotos, {}}},
        {XMLS::MOCHILA, {"mochila", "mochilas", "mochila", Forma::FotosELooks, {}}},
        {XMLS::VESTUARIO, {"vestuario", "vestuarios", "vestuario", Forma::FotosELooks, {}}},
        {XMLS::TECNOLOGIAS, {"tecnologia", "tecnologias", "tecnologia", Forma::Campos, {"LogoUrl", "ImagemUrl", "DestaqueUrl"}}},
        {XMLS::TECNOLOGIAS_VESTUARIO,
         {"tecnologia_vestuario", "tecnologias", "tecnologia", Forma::Campos, {"LogoUrl", "ImagemUrl", "DestaqueUrl"}}},
        {XMLS::PARTES, {"parte_tenis", "partes", "parte", Forma::Campos, {"ImagemUrl"}}},
        {XMLS::BOM, {"bom", "bompraque", "bom", Forma::Campos, {"LogoUrl"}}},
        {XMLS::BANNER, {"banner", "banners", "banner", Forma::Campos, {"ImagemUrl"}}},
        {XMLS::VIDEOS, {"video", "videos", "video", Forma::Campos, {"ImagemUrl"}}},
    };
    return t;
}

// The list element of every XML data file the app reads.
const QHash<QString, const char *> &listas()
{
    // This table also covers files that name no images, such as XMLS::LINHAS, so that
    // isArquivoValido can check them too.
    static const QHash<QString, const char *> l = {
        {XMLS::PRODUTOS, "produtos"}, {XMLS::PRODUTOS_RESTRITOS, "produtos"}, {XMLS::VESTUARIO, "vestuarios"},
        {XMLS::TECNOLOGIAS, "tecnologias"}, {XMLS::TECNOLOGIAS_VESTUARIO, "tecnologias"}, {XMLS::LINHAS, "linhas"},
        {XMLS::FAVORITOS, "favoritos"}, {XMLS::FAVORITOS_VESTUARIO, "favoritos"}, {XMLS::FAVORITOS_MOCHILA, "favoritos"},
        {XMLS::BOM, "bompraque"}, {XMLS::BANNER, "banners"}, {XMLS::VIDEOS, "videos"}, {XMLS::MODULOS, "modulos"},
        {XMLS::HISTORIA, "historias"}, {XMLS::CATEGORIA, "categorias"}, {XMLS::MOCHILA, "mochilas"},
        {XMLS::QUIZ, "quizzes"}, {XMLS::TENDENCIAS, "tendencias"}, {XMLS::PARTES, "partes"}, {XMLS::ASSUNTO, "assuntos"},
    };
    return l;
}

// The character data of a leaf exactly as written: every text and CDATA run, untrimmed.
QString bruto(const pugi::xml_node &elemento)
{
    // The runs are joined as bytes and decoded once: "a<![CDATA[b]]>" gives "ab". A null node has
    // no children and gives an empty text, which tomar drops, so callers need not test for a
    // missing element.
    QByteArray b;
    for (pugi::xml_node n = elemento.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            b += n.value();
    return QString::fromUtf8(b);
}

void tomar(QStringList &nomes, const QString &nome)
{
    // Blank names are dropped before the name check, so an empty field is not logged as refused.
    // Trimming serves only this test; the name is kept as written because comparar matches exact
    // texts. A refused name is skipped without making the file invalid.
    if (Utilidades::trim(nome).isEmpty())
        return;
    if (!Armazenamento::isNomeSimples(nome)) {
        qCDebug(logDados) << "atualização: nome de imagem recusado (não é um nome simples)";
        return;
    }
    nomes << nome;
}

// Every `foto` of the record's first `fotos`; false when it has none.
bool fotos(const pugi::xml_node &registro, QStringList &nomes)
{
    const pugi::xml_node f = registro.child("fotos");
    // Only a missing `fotos` fails; an empty one is accepted and adds no names.
    if (!f)
        return false;
    for (const pugi::xml_node foto : f.children("foto"))
        tomar(nomes, bruto(foto));
    return true;
}

bool looks(const pugi::xml_node &registro, QStringList &nomes)
{
    const pugi::xml_node ls = registro.child("looks");
    if (!ls)
        return false;
    for (const pugi::xml_node look : ls.children("look")) {
        tomar(nomes, bruto(look.child("fotoUrl")));
        const pugi::xml_node pontos = look.child("pontos");
        // Each look must have `pontos`, even if empty, whereas a missing `fotoUrl` is tolerated.
        // Names added before this return stay in the list, but nomesDe then discards that list.
        if (!pontos)
            return false;
        for (const pugi::xml_node ponto : pontos.children("ponto"))
            tomar(nomes, bruto(ponto.child("fotoUrl")));
    }
    return true;
}

DiferencaImagens::Nomes invalido(const QString &arquivo, const char *motivo)
{
    qCWarning(logDados).noquote() << "atualização:" << arquivo << "inválido:" << motivo;
    // The empty list matters: names gathered before the fault must not reach comparar as if they
    // were complete.
    return {DiferencaImagens::Estado::Invalido, {}};
}

} // namespace

QString DiferencaImagens::pastaDe(const QString &arquivo)
{
    if (arquivo == XMLS::CONSTRUTOR)
        return QStringLiteral("modulo");
    const auto i = tabela().constFind(arquivo);
    return i == tabela().cend() ? QString() : QString::fromLatin1(i->pasta);
}

QStringList DiferencaImagens::arquivosDa(const QString &pasta)
{
    QStringList arquivos;
    // Files without images also have an empty folder, so without this return an empty `pasta`
    // would match all of them.
    if (pasta.isEmpty())
        return arquivos;
    for (const QString &arquivo : XMLS::todos)
        if (pastaDe(arquivo) == pasta)
            arquivos << arquivo;
    return arquivos;
}

DiferencaImagens::Nomes DiferencaImagens::nomesDeJson(const QJsonValue &paginas)
{
    if (!paginas.isArray())
        return invalido(XMLS::CONSTRUTOR, "não é uma lista de páginas");
    Nomes r{Estado::Ok, {}};
    for (const QJsonValue &pagina : paginas.toArray()) {
        const QJsonValue modulos = pagina.toObject().value(QStringLiteral("modulos"));
        // A page that is not an object turns into an empty one here, so it fails this test and
        // invalidates the file.
        if (!modulos.isArray())
            return invalido(XMLS::CONSTRUTOR, "página sem modulos");
        for (const QJsonValue &modulo : modulos.toArray()) {
            const QJsonObject m = modulo.toObject();
            const QJsonValue tipo = m.value(QStringLiteral("tipo"));
            // A module of another type, or one that is not an object, is skipped, so it may lack
            // `fotos` without invalidating the file.
            if (tipo != QJsonValue(QStringLiteral("F")) && tipo != QJsonValue(QStringLiteral("DF")))
                continue;
            const QJsonValue lista = m.value(QStringLiteral("fotos"));
            if (!lista.isArray())
                return invalido(XMLS::CONSTRUTOR, "módulo de fotos sem fotos");
            for (const QJsonValue &foto : lista.toArray()) {
                // "taken as text": a number keeps its text form.
                QString nome;
                // The number 12 gives "12" and 0.1 gives "0.10000000000000001". Null, arrays and
                // objects leave the name empty, and tomar drops it.
                if (foto.isString())
                    nome = foto.toString();
                else if (foto.isDouble())
                    nome = QString::number(foto.toDouble(), 'g', 17);
                else if (foto.isBool())
                    nome = foto.toBool() ? QStringLiteral("true") : QStringLiteral("false");
                tomar(r.nomes, nome);
            }
        }
    }
    return r;
}

DiferencaImagens::Nomes DiferencaImagens::nomesDe(const QString &arquivo, const QByteArray &bytes)
{
    if (arquivo == XMLS::CONSTRUTOR) {
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
        if (erro.error != QJsonParseError::NoError)
            return invalido(arquivo, "não é JSON");
        // A JSON object at the top is passed on as it is, so that nomesDeJson rejects it with its
        // own reason.
        return nomesDeJson(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()));
    }
    const auto i = tabela().constFind(arquivo);
    // The bytes are not parsed on this path, so Ok says nothing about whether they are
    // well-formed.
    if (i == tabela().cend())
        return {Estado::Ok, {}};
    const Linha &linha = *i;
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
        return invalido(arquivo, "XML mal formado");
    const pugi::xml_node lista = doc.document_element().child(linha.lista);
    // A list element that is present but empty is valid and gives no names; comparar would then
    // list every stored image of the folder for deletion.
    if (!lista)
        return invalido(arquivo, "sem o elemento da lista");
    Nomes r{Estado::Ok, {}};
    for (const pugi::xml_node registro : lista.children(linha.registro)) {
        switch (linha.forma) {
        case Forma::Fotos:
            if (!fotos(registro, r.nomes))
                return invalido(arquivo, "registro sem fotos");
            break;
        case Forma::FotosELooks:
            if (!fotos(registro, r.nomes))
                return invalido(arquivo, "registro sem fotos");
            if (!looks(registro, r.nomes))
                return invalido(arquivo, "registro sem looks ou look sem pontos");
            break;
        case Forma::Campos:
            // A missing field is not an error here, unlike a missing container in the other two
            // forms.
            for (const char *campo : linha.campos)
                tomar(r.nomes, bruto(registro.child(campo)));
            break;
        }
    }
    return r;
}

QStringList DiferencaImagens::listar(const QString &pasta)
{
    const QDir d(pasta);
    if (!d.exists())
        return {};
    QStringList nomes;
    // QDir leaves hidden files out unless asked, so they are requested explicitly; subfolders are
    // not listed.
    for (const QString &n : d.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        if (Armazenamento::isNomeSimples(n))
            nomes << n;
    return nomes;
}

DiferencaImagens::Diferenca DiferencaImagens::comparar(const QString &pasta, const QStringList &nomesWeb,
                                                       const QStringList &instalados, const QStringList &armazenados)
{
    // With web names a, b, c, installed a and stored b, d, the result is to download c and delete
    // d. For a folder filled by several files, `nomesWeb` must hold the names of all of them, or
    // the images of the file left out land in `deletar`.
    Diferenca d;
    QSet<QString> locais(instalados.cbegin(), instalados.cend());
    for (const QString &n : armazenados)
        locais.insert(n);
    // The local set does not grow in this loop, so a missing name given twice is listed twice for
    // download.
    for (const QString &n : nomesWeb)
        if (!locais.contains(n))
            d.baixar.push_back(Arquivo{pasta, n});
    const QSet<QString> web(nomesWeb.cbegin(), nomesWeb.cend());
    for (const QString &n : armazenados)
        if (!web.contains(n))
            d.deletar.push_back(Arquivo{pasta, n});
    return d;
}

// Only the outer shape is tested, so a file can pass here and still be Invalido for nomesDe, for
// example when a product record has no `fotos`.
bool DiferencaImagens::isArquivoValido(const QString &arquivo, const QByteArray &bytes)
{
    if (arquivo == XMLS::CONSTRUTOR) {
        QJsonParseError erro;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &erro);
        return erro.error == QJsonParseError::NoError && doc.isArray();
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node raiz = doc.document_element();
    if (!raiz)
        return false;
    const auto i = listas().constFind(arquivo);
    // The list element must be a direct child of the root, as in nomesDe; a file without an entry
    // passes with any root.
    return i == listas().cend() || bool(raiz.child(*i));
}
