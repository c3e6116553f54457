#include "data/LeitoresCatalogo.h"

#include "data/Conversao.h"
#include "data/LeitorXML.h"
#include "shell/Utilidades.h"

#include <QThread>
#include <QThreadPool>
#include <QVarLengthArray>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using LeitorXML::valor;

namespace LeitoresCatalogo {
namespace {

std::int32_t inteiro(const pugi::xml_node &item, const char *nome)
{
    return LeitorXML::inteiro(LeitorXML::filho(item, nome));
}

// A container of an item; one that is missing is counted and read as empty.
template <class E>
const E &container(const E &c, Relato &relato)
{
    if (!LeitorXML::no(c))
        ++relato.containersAusentes;
    return c;
}

pugi::xml_node container(const pugi::xml_node &item, const char *nome, Relato &relato)
{
    return container(pugi::xml_node(LeitorXML::filho(item, nome)), relato);
}

// An id list: one child per id, each converted to an integer.
QList<std::int32_t> ids(const pugi::xml_node &lista, const char *filho, Relato &relato)
{
    QVarLengthArray<std::int32_t, 16> lidos;
    for (const LeitorXML::No n : LeitorXML::Chamados(container(lista, relato), filho))
        lidos.append(LeitorXML::inteiro(n));
    return QList<std::int32_t>(lidos.begin(), lidos.end());
}

QList<std::int32_t> ids(const pugi::xml_node &item, const char *nome, const char *filho, Relato &relato)
{
    return ids(LeitorXML::filho(item, nome), filho, relato);
}

template <class E>
QStringList fotos(const E &lista, Relato &relato)
{
    QVarLengthArray<QString, 8> lidas;
    for (const auto n : LeitorXML::Chamados(container(lista, relato), "foto"))
        lidas.append(LeitorXML::texto(n));
    return QStringList(std::make_move_iterator(lidas.begin()), std::make_move_iterator(lidas.end()));
}

void preco(const QString &p, ItemBase &destino)
{
    destino.preco = Conversao::precoTexto(p);
    destino.precoNumber = Conversao::precoNumero(p);
}

QList<Look> looks(const pugi::xml_node &lista, Relato &relato)
{
    QList<Look> r;
    std::int32_t nivel = 0;
    for (const pugi::xml_node &n : container(lista, relato).children("look")) {
        Look look;
        look.fotoUrl = valor(n, "fotoUrl");
        for (const pugi::xml_node &p : container(n, "pontos", relato).children("ponto")) {
            Ponto ponto;
            ponto.fotoUrl = valor(p, "fotoUrl");
            ponto.texto = valor(p, "texto");
            ponto.x = Conversao::numero(valor(p, "x"));
            ponto.y = Conversao::numero(valor(p, "y"));
            ponto.nivel = nivel;
            look.pontos.append(ponto);
        }
        r.append(look);
        ++nivel;
    }
    return r;
}

} // namespace

std::vector<Tecnologia> tecnologias(const pugi::xml_node &lista, const QString &caminho)
{
    std::vector<Tecnologia> r;
    for (const pugi::xml_node &n : lista.children("tecnologia")) {
        Tecnologia t;
        t.id = inteiro(n, "Id");
        t.nome = valor(n, "Nome");
        t.subtitulo = valor(n, "Subtitulo");
        t.logo = valor(n, "LogoUrl");
        t.imagem = valor(n, "ImagemUrl");
        t.descricao = valor(n, "Descricao");
        t.video = valor(n, "VideoUrl");
        t.destaque = valor(n, "DestaqueUrl");
        t.novidade = valor(n, "Novidade");
        t.caminho = caminho;
        r.push_back(std::move(t));
    }
    return r;
}

std::vector<Linha> linhas(const pugi::xml_node &lista)
{
    std::vector<Linha> r;
    for (const pugi::xml_node &n : lista.children("linha")) {
        Linha l;
        l.id = inteiro(n, "Id");
        l.nome = valor(n, "Nome");
        l.cor = Conversao::cor(valor(n, "Cor"));
        r.push_back(std::move(l));
    }
    return r;
}

QList<std::int32_t> favoritos(const pugi::xml_node &lista)
{
    QList<std::int32_t> r;
    for (const pugi::xml_node &n : lista.children("favorito"))
        r.append(LeitorXML::inteiro(n));
    return r;
}

std::vector<Categoria> categorias(const pugi::xml_node &lista)
{
    std::vector<Categoria> r;
    for (const pugi::xml_node &n : lista.children("categoria")) {
        Categoria c;
        c.id = inteiro(n, "Id");
        c.nome = valor(n, "Nome");
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<Parte> partes(const pugi::xml_node &lista)
{
    std::vector<Parte> r;
    for (const pugi::xml_node &n : lista.children("parte")) {
        Parte p;
        p.id = inteiro(n, "Id");
        p.nome = valor(n, "Titulo");
        p.descricao = valor(n, "Texto");
        p.imagem = valor(n, "ImagemUrl");
        r.push_back(std::move(p));
    }
    return r;
}

std::vector<Historias> historias(const pugi::xml_node &lista)
{
    std::vector<Historias> r;
    for (const pugi::xml_node &n : lista.children("historia")) {
        Historias h;
        h.id = inteiro(n, "Id");
        h.titulo = valor(n, "Titulo");
        h.texto = valor(n, "Texto");
        r.push_back(std::move(h));
    }
    return r;
}

std::vector<Assunto> assuntos(const pugi::xml_node &lista)
{
    std::vector<Assunto> r;
    for (const pugi::xml_node &n : lista.children("assunto")) {
        Assunto a;
        a.id = inteiro(n, "Id");
        a.nome = valor(n, "Nome");
        r.push_back(std::move(a));
    }
    return r;
}

std::vector<Bom> bons(const pugi::xml_node &lista)
{
    std::vector<Bom> r;
    for (const pugi::xml_node &n : lista.children("bom")) {
        Bom b;
        b.id = inteiro(n, "Id");
        b.nome = valor(n, "Nome");
        b.logo = valor(n, "LogoUrl");
        r.push_back(std::move(b));
    }
    return r;
}

std::vector<Banner> banners(const pugi::xml_node &lista, const TestePublico &passa)
{
    std::vector<Banner> r;
    for (const pugi::xml_node &n : lista.children("banner")) {
        const QString publico = valor(n, "Publico");
        if (!passa(publico))
            continue;
        Banner b;
        b.id = inteiro(n, "Id");
        b.nome = valor(n, "Nome");
        b.imagem = valor(n, "ImagemUrl");
        b.publico = publico;
        b.tipo = valor(n, "TipoArea");
        b.valor = valor(n, "ValorArea");
        r.push_back(std::move(b));
    }
    return r;
}

std::vector<Video> videos(const pugi::xml_node &lista,
                          const std::function<QString(std::int32_t)> &nomeCategoria, Relato &relato)
{
    std::vector<Video> r;
    for (const pugi::xml_node &n : lista.children("video")) {
        Video v;
        v.id = inteiro(n, "Id");
        v.nome = valor(n, "Nome");
        v.imagem = valor(n, "ImagemUrl");
        v.link = valor(n, "Link");
        v.descricao = valor(n, "Descricao");
        v.categoria = nomeCategoria(inteiro(n, "CategoriaId"));
        v.novidade = valor(n, "Novidade");
        v.tecnologias = ids(n, "tecnologias", "tecnologia_id", relato);
        v.produtos = ids(n, "produtos", "produto_id", relato);
        r.push_back(std::move(v));
    }
    return r;
}

std::vector<Modulo> modulos(const pugi::xml_node &lista)
{
    std::vector<Modulo> r;
    for (const pugi::xml_node &n : lista.children("modulo")) {
        Modulo m;
        m.nome = valor(n, "nome");
        m.updateId = valor(n, "UpdateId");
        r.push_back(std::move(m));
    }
    return r;
}

std::vector<Vestuario> vestuarios(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato)
{
    enum { ID, NOME, DESCRICAO, VIDEO, BOM, LINHA, TAMANHO, PRECO, DETALHES, SEXO, PUBLICO,
           NOVIDADE, TECNOLOGIAS, TAGS, FOTOS, LOOKS, VESTUARIOS, TOTAL };
    static const LeitorXML::NomesFilhos<TOTAL> NOMES({
        "Id", "Nome", "Descricao", "VideoUrl", "BomId", "LinhaId", "Tamanho", "Preco", "detalhes",
        "Sexo", "Publico", "Novidade", "tecnologias", "tags", "fotos", "looks", "vestuarios"});
    std::vector<Vestuario> r;
    for (const pugi::xml_node &n : lista.children("vestuario")) {
        const LeitorXML::Filhos<TOTAL> f(n, NOMES);
        QString publico = f.texto(PUBLICO);
        if (!passa(publico))
            continue;
        Vestuario v;
        v.id = f.inteiro(ID);
        v.nome = f.texto(NOME);
        v.descricao = Utilidades::trim(f.texto(DESCRICAO));
        v.video = f.texto(VIDEO);
        v.bom_id = f.inteiro(BOM);
        v.linha_id = f.inteiro(LINHA);
        v.tamanho = f.texto(TAMANHO);
        preco(f.texto(PRECO), v);
        v.detalhes = Utilidades::trim(f.texto(DETALHES));
        v.sexo = f.texto(SEXO);
        v.publico = std::move(publico);
        v.novidade = f.texto(NOVIDADE);
        v.tecnologias = ids(f[TECNOLOGIAS], "tecnologia_id", relato);
        v.tags = f.texto(TAGS);
        v.fotos = fotos(f[FOTOS], relato);
        v.looks = looks(f[LOOKS], relato);
        v.vestuario = ids(f[VESTUARIOS], "vestuario_id", relato);
        r.push_back(std::move(v));
    }
    return r;
}

std::vector<Mochila> mochilas(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato)
{
    enum { ID, NOME, PRECO, TAMANHO, CAPACIDADE, MATERIAL, FABRICACAO, DESCRICAO, VIDEO, PUBLICO,
           FOTOS, TAGS, LOOKS, VESTUARIOS, TOTAL };
    static const LeitorXML::NomesFilhos<TOTAL> NOMES({
        "Id", "Nome", "Preco", "Tamanho", "Capacidade", "Material", "Fabricacao", "Descricao",
        "VideoUrl", "Publico", "fotos", "tags", "looks", "vestuarios"});
    std::vector<Mochila> r;
    for (const pugi::xml_node &n : lista.children("mochila")) {
        const LeitorXML::Filhos<TOTAL> f(n, NOMES);
        QString publico = f.texto(PUBLICO);
        if (!passa(publico))
            continue;
        Mochila m;
        m.id = f.inteiro(ID);
        m.nome = f.texto(NOME);
        preco(f.texto(PRECO), m);
        m.tamanho = f.texto(TAMANHO);
        m.capacidade = f.texto(CAPACIDADE);
        m.material = f.texto(MATERIAL);
        m.fabricacao = f.texto(FABRICACAO);
        m.descricao = Utilidades::trim(f.texto(DESCRICAO));
        m.video = f.texto(VIDEO);
        m.publico = std::move(publico);
        m.fotos = fotos(f[FOTOS], relato);
        m.tags = f.texto(TAGS);
        m.looks = looks(f[LOOKS], relato);
        m.vestuarios = ids(f[VESTUARIOS], "vestuario_id", relato);
        r.push_back(std::move(m));
    }
    return r;
}

std::vector<Tendencia> tendencias(const pugi::xml_node &lista, Relato &relato)
{
    std::vector<Tendencia> r;
    for (const pugi::xml_node &n : lista.children("tendencia")) {
        Tendencia t;
        t.id = inteiro(n, "Id");
        t.categoriaTendenciaId = inteiro(n, "CategoriaTendenciaId");
        t.titulo = valor(n, "Titulo");
        t.subTitulo = valor(n, "Subtitulo");
        t.TextoDestaque = valor(n, "TextoDestaque");
        t.TextoPrincipal = valor(n, "TextoPrincipal");
        t.linkPDF = valor(n, "LinkPdf");
        t.nomeCategoria = valor(n, "NomeCategoria");
        t.fotos = fotos(n.child("fotos"), relato);
        t.produtos = ids(n, "produtos", "produto_id", relato);
        r.push_back(std::move(t));
    }
    return r;
}

namespace {

inline std::uint64_t palavra8(const char *d)
{
    std::uint64_t w;
    std::memcpy(&w, d, sizeof w);
    return w;
}

inline std::uint32_t palavra4(const char *d)
{
    std::uint32_t w;
    std::memcpy(&w, d, sizeof w);
    return w;
}

// A quick hash of a key (a table slot, not a secret): eight bytes at a time, a long key in
// four independent lanes.
inline std::uint64_t espalhar(std::string_view chave)
{
    constexpr std::uint64_t M1 = 0xFF51AFD7ED558CCDull, M2 = 0xC4CEB9FE1A85EC53ull;
    const auto misturar = [](std::uint64_t h, std::uint64_t w) {
        h = (h ^ w) * M1;
        return h ^ (h >> 32);
    };
    const char *d = chave.data();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ chave.size();
    std::size_t i = 0;
    if (chave.size() >= 32) {
        std::uint64_t l[4] = {h, h ^ M1, h ^ M2, ~h};
        for (; i + 32 <= chave.size(); i += 32) {
            std::uint64_t w[4];
            std::memcpy(w, d + i, 32);
            for (int k = 0; k < 4; ++k)
                l[k] = misturar(l[k], w[k]);
        }
        h = misturar(misturar(misturar(l[0], l[1]), l[2]), l[3]);
    }
    // The words that remain but the last, then the last one to eight bytes, read as
    // overlapping words rather than byte by byte (the length is in `h` already).
    const std::size_t n = chave.size();
    for (; i + 8 < n; i += 8)
        h = misturar(h, palavra8(d + i));
    std::uint64_t resto = 0;
    if (n >= 8)
        resto = palavra8(d + n - 8);
    else if (n >= 4)
        resto = palavra4(d) | std::uint64_t(palavra4(d + n - 4)) << 32;
    else if (n > 0)
        resto = std::uint64_t(std::uint8_t(d[0])) | std::uint64_t(std::uint8_t(d[n / 2])) << 8
                | std::uint64_t(std::uint8_t(d[n - 1])) << 16;
    h = (h ^ resto) * M2;
    return h ^ (h >> 29);
}

// A key of one to eight bytes as a hash from which, given its length, the key can be told
// again: its bytes in a word (for four to eight, the first four and the last four, which
// cover them; for one to three, the first, the middle and the last), then mixed by steps
// that each lose nothing.
inline std::uint64_t curta(std::string_view chave)
{
    const char *d = chave.data();
    const std::size_t n = chave.size();
    std::uint64_t w;
    if (n >= 4)
        w = palavra4(d) | std::uint64_t(palavra4(d + n - 4)) << 32;
    else
        w = std::uint64_t(std::uint8_t(d[0])) | std::uint64_t(std::uint8_t(d[n / 2])) << 8
            | std::uint64_t(std::uint8_t(d[n - 1])) << 16;
    w *= 0x9E3779B97F4A7C15ull; // odd
    return w ^ (w >> 29);
}

// Whether `n` bytes at `a` and at `b` are equal; short runs (most keys) without a call.
inline bool iguais(const char *a, const char *b, std::size_t n)
{
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    if (n >= 8)
        return palavra8(a) == palavra8(b) && palavra8(a + n - 8) == palavra8(b + n - 8);
    if (n >= 4)
        return palavra4(a) == palavra4(b) && palavra4(a + n - 4) == palavra4(b + n - 4);
    for (std::size_t k = 0; k < n; ++k)
        if (a[k] != b[k])
            return false;
    return true;
}

// The values that many items repeat (audiences, flags, sizes, prices, detail titles and
// texts, tag texts, id lists, whole detail lists): a value met again is taken from a small
// table of the values met last, so that equal values share one value instead of each making
// its own. Empty keys, keys longer than the table's longest, and values that do not lie in
// the document as one piece are made each time.
template <class V>
class Repetidos {
public:
    // `casas`: the size of the table (a power of two), made at the first value; `longo`: the
    // longest key it keeps.
    explicit Repetidos(std::size_t casas, std::size_t longo = 160) : m_mascara(casas - 1), m_longo(longo) {}

    template <class Fazer>
    V obter(std::string_view chave, Fazer fazer)
    {
        if (chave.empty() || chave.size() > m_longo)
            return fazer();
        if (m_casas.empty())
            m_casas.resize(m_mascara + 1);
        // Each key has two places, so that two keys met in turn seldom keep taking one
        // place from each other; a new key takes the second when the first is taken. A key
        // of up to eight bytes is its own hash (curta() loses nothing of it), and is not kept.
        const bool palavra = chave.size() <= 8;
        const std::uint64_t h = palavra ? curta(chave) : espalhar(chave);
        Casa &primeira = m_casas[h & m_mascara];
        Casa &segunda = m_casas[(h >> 32) & m_mascara];
        for (Casa *c : {&primeira, &segunda})
            if (c->hash == h && c->tamanho == chave.size()
                && (palavra || iguais(m_chaves.data() + c->inicio, chave.data(), chave.size())))
                return c->valor;
        V v = fazer();
        Casa &casa = primeira.tamanho == std::size_t(-1) ? primeira : segunda;
        if (palavra || m_chaves.size() + chave.size() <= MAXIMO_CHAVES) {
            casa.hash = h;
            casa.inicio = m_chaves.size();
            casa.tamanho = chave.size();
            casa.valor = v;
            if (!palavra)
                m_chaves.append(chave);
        }
        return v;
    }

private:
    // The keys are kept one after the other; a table whose values keep changing stops
    // taking new ones.
    static constexpr std::size_t MAXIMO_CHAVES = 256 * 1024;
    struct Casa {
        std::uint64_t hash = 0;
        std::size_t inicio = 0;
        std::size_t tamanho = std::size_t(-1); // none yet
        V valor{};
    };
    std::size_t m_mascara;
    std::size_t m_longo;
    std::vector<Casa> m_casas;
    std::string m_chaves;
};

struct Preco {
    QString texto;
    double numero = 0;
};

// What one reader of shoes keeps between items, each table about the number of distinct
// values a catalogue has.
struct RepetidosProduto {
    Repetidos<QString> publico{8}, trv{8}, novidade{8}, video{32}, pisada{32}, peso{128}, ocasiao{128}, numeracao{64},
        titulo{64}, detalhe{512}, tags{1024};
    Repetidos<Preco> preco{512};
    // Keyed by the ids read, and by the raw bytes of the whole list.
    Repetidos<QList<std::int32_t>> tecnologias{64, 1024}, produtos{512, 1024};
    Repetidos<QList<Detalhe>> detalhes{512, 4096};
    std::string chave; // where those keys are put together
    // Where the descriptions and photo names are kept until they are first read.
    DepositoUtf8 adiados;
    // The bytes of the batch being read, as the file has them, and the copy parsed (with
    // its slack); empty when not known.
    std::string_view lote, legivel;
};

// fotos() kept as the names' bytes until they are first read, unless a name is in pieces.
template <class N>
TextosAdiados fotos(const N &lista, Relato &relato, DepositoUtf8 &deposito, std::string_view legivel)
{
    QVarLengthArray<std::string_view, 8> nomes;
    for (const auto n : LeitorXML::Chamados(container(lista, relato), "foto")) {
        const std::optional<std::string_view> nome = LeitorXML::utf8(n, legivel);
        if (!nome) {
            Relato contado; // this list is counted already
            return fotos(lista, contado);
        }
        nomes.append(*nome);
    }
    if (nomes.isEmpty())
        return TextosAdiados();
    return deposito.textos(nomes.data(), std::size_t(nomes.size()));
}

// The bytes of `lote` from where the element `e` starts to where the next node after it
// starts (or the batch ends): they hold the whole element, so that equal spans hold equal
// elements. None when the element's place in the batch is not known.
template <class N>
std::optional<std::string_view> bruto(const N &e, std::string_view lote)
{
    if (lote.empty())
        return std::nullopt;
    const std::ptrdiff_t nome = e.deslocamento(); // just after "<"
    if (nome < 1 || std::size_t(nome) > lote.size() || lote[std::size_t(nome) - 1] != '<')
        return std::nullopt;
    std::ptrdiff_t fim = std::ptrdiff_t(lote.size());
    for (N n = e; n; n = n.pai()) {
        if (const N proximo = n.proximo()) {
            fim = proximo.deslocamento();
            break;
        }
    }
    if (fim <= nome || std::size_t(fim) > lote.size())
        return std::nullopt;
    return lote.substr(std::size_t(nome) - 1, std::size_t(fim - nome + 1));
}

// texto() of an element, shared through `r` when it lies in the document as one piece.
template <class N>
QString texto(Repetidos<QString> &r, const N &e, std::string_view legivel)
{
    const std::optional<std::string_view> v = LeitorXML::utf8(e, legivel);
    if (!v || v->empty())
        return LeitorXML::texto(e);
    return r.obter(*v, [&v] { return QString::fromUtf8(v->data(), qsizetype(v->size())); });
}

// Appends a piece of a key, its length ahead, so that no two runs of pieces make one key.
void juntar(std::string &chave, std::string_view peca)
{
    const std::uint32_t tamanho = std::uint32_t(peca.size());
    chave.append(reinterpret_cast<const char *>(&tamanho), sizeof tamanho);
    chave.append(peca);
}

// ids() of a list, shared through `r`: keyed by the ids read.
template <class N>
QList<std::int32_t> ids(Repetidos<QList<std::int32_t>> &r, const N &lista, const char *filho, Relato &relato)
{
    QVarLengthArray<std::int32_t, 16> lidos;
    for (const auto n : LeitorXML::Chamados(container(lista, relato), filho))
        lidos.append(LeitorXML::inteiro(n));
    const std::string_view chave(reinterpret_cast<const char *>(lidos.data()),
                                 std::size_t(lidos.size()) * sizeof(std::int32_t));
    return r.obter(chave, [&lidos] { return QList<std::int32_t>(lidos.begin(), lidos.end()); });
}

// The details of a shoe's <detalhes>, the whole list shared through `rep`: keyed by the
// list's bytes in the batch, or else, when every text lies in the document as one piece, by
// the titles and texts after a NUL.
template <class N>
QList<Detalhe> detalhes(const N &lista, RepetidosProduto &rep)
{
    const auto fazer = [&lista, &rep] {
        QList<Detalhe> r;
        qsizetype total = 0;
        for (N d = LeitorXML::filho(lista, "detalhe"); d; d = LeitorXML::proximo(d, "detalhe"))
            ++total;
        if (total)
            r.reserve(total);
        for (const N d : LeitorXML::Chamados(lista, "detalhe")) {
            const char *titulo = d.atributo("titulo");
            r.append(Detalhe(rep.titulo.obter(titulo, [titulo] { return QString::fromUtf8(titulo); }),
                             texto(rep.detalhe, d, rep.legivel)));
        }
        return r;
    };
    if (const std::optional<std::string_view> b = bruto(lista, rep.lote))
        return rep.detalhes.obter(*b, fazer);
    rep.chave.assign(1, '\0');
    for (const N d : LeitorXML::Chamados(lista, "detalhe")) {
        const std::optional<std::string_view> t = LeitorXML::utf8(d, rep.legivel);
        if (!t)
            return fazer();
        juntar(rep.chave, d.atributo("titulo"));
        juntar(rep.chave, *t);
    }
    return rep.detalhes.obter(rep.chave, fazer);
}

// Appends to `destino` the shoe of one <produto> element, unless its audience does not
// pass; whether it did. `N`: the node type of the tree it lies in.
template <class N>
bool produto(const N &n, const TestePublico &passa, Relato &relato, RepetidosProduto &rep,
             std::vector<Produto> &destino)
{
    enum { ID, NOME, DESCRICAO, VIDEO, BOM, LINHA, OCASIAO, DE, ATE, PRECO, TRV, PUBLICO, NOVIDADE,
           PESO, PISADA, TECNOLOGIAS, TAGS, FOTOS, DETALHES, PRODUTOS, TOTAL };
    static const LeitorXML::NomesFilhos<TOTAL> NOMES({
        "Id", "Nome", "Descricao", "VideoUrl", "BomId", "LinhaId", "Ocasiao", "NumeracaoDe",
        "NumeracaoAte", "Preco", "PertenceLinhaTRV", "Publico", "Novidade", "Peso", "Pisada",
        "tecnologias", "tags", "fotos", "detalhes", "produtos"});
    static const QString A = QStringLiteral(" a ");
    const LeitorXML::Filhos<TOTAL, N> f(n, NOMES, rep.legivel);
    QString publico = texto(rep.publico, f[PUBLICO], rep.legivel);
    if (!passa(publico))
        return false;
    Produto &p = destino.emplace_back();
    p.id = f.inteiro(ID);
    p.nome = f.texto(NOME);
    const std::optional<std::string_view> descricao = LeitorXML::utf8(f[DESCRICAO], rep.legivel);
    if (descricao && !descricao->empty())
        p.descricao = rep.adiados.texto(*descricao);
    else
        p.descricao = Utilidades::trim(f.texto(DESCRICAO));
    p.video = texto(rep.video, f[VIDEO], rep.legivel);
    p.bom_id = f.inteiro(BOM);
    p.linha_id = f.inteiro(LINHA);
    const auto ocasiao = [&f] { return Utilidades::trim(f.texto(OCASIAO)); };
    const std::optional<std::string_view> ocasiaoBruta = LeitorXML::utf8(f[OCASIAO], rep.legivel);
    p.ocasiao = ocasiaoBruta ? rep.ocasiao.obter(*ocasiaoBruta, ocasiao) : ocasiao();
    const auto numeracao = [&f] { return f.texto(DE) + A + f.texto(ATE); };
    const std::optional<std::string_view> de = LeitorXML::utf8(f[DE], rep.legivel),
                                          ate = LeitorXML::utf8(f[ATE], rep.legivel);
    if (de && ate && de->size() < 64 && ate->size() < 64) {
        // The two sizes, the first one's length ahead so that no two pairs share a key.
        char chave[1 + 63 + 63];
        chave[0] = char(de->size());
        std::copy(ate->begin(), ate->end(), std::copy(de->begin(), de->end(), chave + 1));
        p.numeracao = rep.numeracao.obter(std::string_view(chave, 1 + de->size() + ate->size()), numeracao);
    } else {
        p.numeracao = numeracao();
    }
    const auto preco = [&f] {
        const QString t = f.texto(PRECO);
        return Preco{Conversao::precoTexto(t), Conversao::precoNumero(t)};
    };
    const std::optional<std::string_view> precoBruto = LeitorXML::utf8(f[PRECO], rep.legivel);
    const Preco pr = precoBruto ? rep.preco.obter(*precoBruto, preco) : preco();
    p.preco = pr.texto;
    p.precoNumber = pr.numero;
    p.pertenceLinhaTRV = texto(rep.trv, f[TRV], rep.legivel);
    p.publico = std::move(publico);
    p.novidade = texto(rep.novidade, f[NOVIDADE], rep.legivel);
    p.peso = texto(rep.peso, f[PESO], rep.legivel);
    p.pisada = texto(rep.pisada, f[PISADA], rep.legivel);
    p.tecnologias = ids(rep.tecnologias, f[TECNOLOGIAS], "tecnologia_id", relato);
    p.tags = texto(rep.tags, f[TAGS], rep.legivel);
    p.fotos = fotos(f[FOTOS], relato, rep.adiados, rep.legivel);
    if (!f[DETALHES])
        ++relato.containersAusentes;
    p.detalhes = detalhes(f[DETALHES], rep);
    p.produtos = ids(rep.produtos, f[PRODUTOS], "produto_id", relato);
    return true;
}

// The threads that build the records of a large file, apart from the app's other work.
QThreadPool &poolLeitura()
{
    static QThreadPool pool;
    static const bool configurado = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
        pool.setExpiryTimeout(2000);
        return true;
    }();
    (void)configurado;
    return pool;
}

// The shoes read by one thread: those of a slice of the items (or of the batches).
struct Fatia {
    std::size_t inicio = 0, fim = 0;
    std::vector<Produto> lidos;
    Relato relato;
    bool falhou = false;
};

// `total` units of work (items, or batches) in up to `fatias` consecutive slices, each read
// by `ler` (on a few threads when there are several), joined in order.
template <class Ler>
std::optional<std::vector<Produto>> lerEmFatias(std::size_t total, std::size_t fatias, Relato &relato, const Ler &ler)
{
    fatias = std::clamp<std::size_t>(fatias, 1, std::size_t(poolLeitura().maxThreadCount()));
    std::vector<Fatia> partes(fatias);
    for (std::size_t k = 0; k < fatias; ++k) {
        partes[k].inicio = total * k / fatias;
        partes[k].fim = total * (k + 1) / fatias;
    }
    if (fatias == 1)
        ler(partes[0]);
    else
        QtConcurrent::blockingMap(&poolLeitura(), partes, ler);
    std::size_t lidos = 0;
    for (const Fatia &f : partes) {
        if (f.falhou)
            return std::nullopt;
        lidos += f.lidos.size();
    }
    if (partes.size() == 1) {
        relato.containersAusentes += partes[0].relato.containersAusentes;
        return std::move(partes[0].lidos);
    }
    std::vector<Produto> r;
    r.reserve(lidos);
    for (Fatia &f : partes) {
        r.insert(r.end(), std::make_move_iterator(f.lidos.begin()), std::make_move_iterator(f.lidos.end()));
        relato.containersAusentes += f.relato.containersAusentes;
    }
    return r;
}

// The least a slice takes, of items of a document or of batches: below it one thread
// reads everything.
constexpr std::size_t ITENS_POR_FATIA = 256;
constexpr std::size_t LOTES_POR_FATIA = 8;

} // namespace

std::vector<Produto> produtos(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato,
                              const std::function<void(Produto &)> &completar)
{
    std::vector<pugi::xml_node> itens;
    for (const LeitorXML::No n : LeitorXML::Chamados(lista, "produto"))
        itens.push_back(n);
    // A large document is read in consecutive slices on a few threads; nobody writes it.
    const auto ler = [&itens, &passa, &completar](Fatia &fatia) {
        RepetidosProduto repetidos;
        fatia.lidos.reserve(fatia.fim - fatia.inicio);
        for (std::size_t i = fatia.inicio; i < fatia.fim; ++i)
            if (produto(LeitorXML::No(itens[i]), passa, fatia.relato, repetidos, fatia.lidos) && completar)
                completar(fatia.lidos.back());
    };
    return std::move(*lerEmFatias(itens.size(), itens.size() / ITENS_POR_FATIA, relato, ler));
}

std::vector<Produto> produtos(QByteArray &bytes, const TestePublico &passa, Relato &relato, QString *erro,
                              const std::function<void(Produto &)> &completar, qsizetype bytesPorLote)
{
    // A large file in batches, each parsed and read on one of a few threads.
    if (const std::optional<LeitorXML::Lotes> lotes = LeitorXML::Lotes::dividir(bytes, "produtos", "produto", bytesPorLote);
        lotes && lotes->tamanho() > 1) {
        const auto ler = [&lotes, &passa, &completar](Fatia &fatia) {
            RepetidosProduto repetidos;
            LeitorXML::Estrito arvore;
            pugi::xml_document documento;
            std::vector<char> copia;
            const auto lerItens = [&](const auto &lote) {
                repetidos.legivel = std::string_view(copia.data(), copia.size());
                for (const auto n : LeitorXML::Chamados(lote, "produto"))
                    if (produto(n, passa, fatia.relato, repetidos, fatia.lidos) && completar)
                        completar(fatia.lidos.back());
            };
            for (std::size_t k = fatia.inicio; k < fatia.fim && !fatia.falhou; ++k) {
                repetidos.lote = lotes->bytes(k);
                // The strict reader takes the usual batch; pugixml reads whatever it does not.
                if (lotes->abrir(k, arvore, copia)) {
                    lerItens(arvore.raiz());
                } else {
                    const pugi::xml_node lote = lotes->abrir(k, documento, copia);
                    fatia.falhou = !lote;
                    lerItens(lote);
                }
                // Room for the slice's shoes at the first batch's rate, so that the records
                // are not moved as the vector grows.
                if (k == fatia.inicio)
                    fatia.lidos.reserve(fatia.lidos.size() * (fatia.fim - fatia.inicio) * 5 / 4);
            }
        };
        Relato relatoLotes;
        if (std::optional<std::vector<Produto>> r =
                lerEmFatias(lotes->tamanho(), lotes->tamanho() / LOTES_POR_FATIA, relatoLotes, ler)) {
            relato.containersAusentes += relatoLotes.containersAusentes;
            return std::move(*r);
        }
    }
    // Otherwise the whole document, parsed in place.
    pugi::xml_document documento;
    const pugi::xml_node lista = LeitorXML::abrirLista(bytes, documento, "produtos", erro);
    return produtos(lista, passa, relato, completar);
}

} // namespace LeitoresCatalogo
