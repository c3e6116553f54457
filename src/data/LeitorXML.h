#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// Access to the values of the catalogue's XML files.
namespace LeitorXML {

// A node of a parsed document, with the few steps the readers take through it.
class No {
public:
    No() = default;
    No(const pugi::xml_node &no) : m_no(no) {}
    operator pugi::xml_node() const { return m_no; }

    explicit operator bool() const { return bool(m_no); }
    No primeiroFilho() const { return m_no.first_child(); }
    No proximo() const { return m_no.next_sibling(); }
    No pai() const { return m_no.parent(); }
    pugi::xml_node_type tipo() const { return m_no.type(); }
    // The name and the value, "" when there is none.
    const char *nome() const { return m_no.name(); }
    const char *valor() const { return m_no.value(); }
    // The value of the first attribute `nome`, "" when there is none.
    const char *atributo(const char *nome) const { return m_no.attribute(nome).value(); }
    // Where the node's name (an element) or value (text) lies in the parsed bytes; -1
    // when not known.
    std::ptrdiff_t deslocamento() const { return m_no.offset_debug(); }

private:
    pugi::xml_node m_no;
};

class NoEstrito;

// A batch of items read by a strict reader of the plain XML the product files are made
// of: elements with simple attributes, character data and CDATA sections, with white
// space between them. The tree it makes is the one pugixml makes of the same bytes
// (parse_default, as a fragment), node for node; whatever else the bytes hold (entities,
// comments, processing instructions, a document type, a carriage return inside a text,
// names beyond ASCII, anything malformed) it does not take, and pugixml reads them.
class Estrito {
public:
    // Parses the `tamanho` bytes at `bytes` in place (names and values end where a NUL is
    // written; bytes[tamanho] must be writable): whether they are taken, as a run of
    // elements named `item` and white space. They must outlive the tree's use.
    bool analisar(char *bytes, std::size_t tamanho, const char *item);
    // The node whose children are the items; valid after a batch is taken.
    NoEstrito raiz() const;

private:
    friend class NoEstrito;
    struct Dado {
        const char *nome = "";
        const char *valor = "";
        std::uint32_t primeiro = 0, ultimo = 0, proximo = 0, pai = 0; // 0: none
        std::uint32_t atributos = 0, nAtributos = 0;
        pugi::xml_node_type tipo = pugi::node_null;
    };
    struct Atributo {
        const char *nome, *valor;
    };
    std::uint32_t novo(std::uint32_t pai, pugi::xml_node_type tipo, const char *nome, const char *valor);
    bool ler(char *bytes, std::size_t tamanho);

    // Node 0 stands for none (its links lead to itself); node 1 is the root.
    std::vector<Dado> m_nos = std::vector<Dado>(2);
    std::uint32_t m_usados = 2;
    std::vector<Atributo> m_atributos;
    const char *m_base = nullptr;
};

// A node of an Estrito tree, with the same steps as No.
class NoEstrito {
public:
    NoEstrito() = default;

    explicit operator bool() const { return m_i != 0; }
    NoEstrito primeiroFilho() const { return {m_arvore, dado().primeiro}; }
    NoEstrito proximo() const { return {m_arvore, dado().proximo}; }
    NoEstrito pai() const { return {m_arvore, dado().pai}; }
    pugi::xml_node_type tipo() const { return dado().tipo; }
    const char *nome() const { return dado().nome; }
    const char *valor() const { return dado().valor; }
    const char *atributo(const char *nome) const
    {
        const Estrito::Dado &d = dado();
        for (std::uint32_t k = 0; k < d.nAtributos; ++k) {
            const Estrito::Atributo &a = m_arvore->m_atributos[d.atributos + k];
            if (std::strcmp(a.nome, nome) == 0)
                return a.valor;
        }
        return "";
    }
    std::ptrdiff_t deslocamento() const
    {
        const Estrito::Dado &d = dado();
        switch (d.tipo) {
        case pugi::node_null:
            return -1;
        case pugi::node_document:
            return 0;
        case pugi::node_element:
            return d.nome - m_arvore->m_base;
        default:
            return d.valor - m_arvore->m_base;
        }
    }

private:
    friend class Estrito;
    NoEstrito(const Estrito *arvore, std::uint32_t i) : m_arvore(arvore), m_i(i) {}
    const Estrito::Dado &dado() const { return m_arvore->m_nos[m_i]; }

    static const Estrito VAZIO;
    const Estrito *m_arvore = &VAZIO;
    std::uint32_t m_i = 0;
};

inline NoEstrito Estrito::raiz() const { return {this, 1}; }

// The node type the readers step with, for a node of either kind.
inline No no(const pugi::xml_node &n) { return n; }
inline No no(const No &n) { return n; }
inline const NoEstrito &no(const NoEstrito &n) { return n; }

namespace detalhe {

const QString &textoVazio();
std::int32_t inteiro(const char *utf8);     // Conversao::inteiroUtf8
std::int32_t inteiro(const QString &texto); // Conversao::inteiro

// The length of the text `s`; a word at a time when it lies in `legivel`, which then holds
// its NUL and the bytes of the word that holds it (a buffer and its slack).
inline std::size_t comprimento(const char *s, std::string_view legivel)
{
    const auto inicio = reinterpret_cast<std::uintptr_t>(legivel.data());
    const auto fim = inicio + legivel.size();
    const auto em = reinterpret_cast<std::uintptr_t>(s);
    if constexpr (std::endian::native == std::endian::little) {
        if (em >= inicio && em < fim) {
            for (std::size_t n = 0; fim - (em + n) >= 8; n += 8) {
                std::uint64_t w;
                std::memcpy(&w, s + n, sizeof w);
                // The lowest byte that is 0 sets the lowest mark.
                if (const std::uint64_t zero = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull)
                    return n + std::size_t(std::countr_zero(zero) / 8);
            }
        }
    }
    return std::strlen(s);
}

// XML's white space: a space, a tab, a carriage return, a line feed (one test of a bit).
inline bool isBranco(char c)
{
    const auto u = static_cast<unsigned char>(c);
    constexpr std::uint64_t BRANCOS = 1ull << ' ' | 1ull << '\t' | 1ull << '\r' | 1ull << '\n';
    return u <= ' ' && (BRANCOS >> u & 1);
}

// `s` without the white space at its two ends.
inline std::string_view aparado(const char *s, std::string_view legivel)
{
    const char *ini = s, *fim = s + comprimento(s, legivel);
    while (ini < fim && isBranco(*ini))
        ++ini;
    while (fim > ini && isBranco(*(fim - 1)))
        --fim;
    return std::string_view(ini, std::size_t(fim - ini));
}

} // namespace detalhe

// The character data of an element: a CDATA section exactly as written, plain character
// data without the white space at its two ends. A missing element gives the empty text.
// The usual cases take as few steps as they can (the type of an empty node is node_null).
template <class E>
QString texto(const E &elemento)
{
    auto filho = no(elemento).primeiroFilho();
    const pugi::xml_node_type tipo = filho.tipo();
    if (tipo == pugi::node_null)
        return detalhe::textoVazio();

    // The usual case: one CDATA section or one run of plain character data.
    if (!filho.proximo()) {
        if (tipo == pugi::node_cdata) {
            const char *v = filho.valor();
            return *v ? QString::fromUtf8(v) : detalhe::textoVazio();
        }
        if (tipo == pugi::node_pcdata) {
            const std::string_view v = detalhe::aparado(filho.valor(), {});
            return v.empty() ? detalhe::textoVazio() : QString::fromUtf8(v.data(), qsizetype(v.size()));
        }
        return detalhe::textoVazio();
    }

    std::string junto;
    for (; filho; filho = filho.proximo()) {
        if (filho.tipo() == pugi::node_cdata)
            junto += filho.valor();
        else if (filho.tipo() == pugi::node_pcdata)
            junto += detalhe::aparado(filho.valor(), {});
    }
    return QString::fromUtf8(junto.data(), qsizetype(junto.size()));
}

// The same text as UTF-8 bytes in the document, when it is one piece there (a single CDATA
// section or run of character data, or nothing); none when texto() has to join pieces.
// `legivel`: where the document lies with some slack after it, when known (the text is
// then measured a word at a time).
template <class E>
std::optional<std::string_view> utf8(const E &elemento, std::string_view legivel = {})
{
    const auto filho = no(elemento).primeiroFilho();
    const pugi::xml_node_type tipo = filho.tipo();
    if (tipo == pugi::node_null)
        return std::string_view("");
    if (filho.proximo())
        return std::nullopt;
    if (tipo == pugi::node_cdata)
        return std::string_view(filho.valor(), detalhe::comprimento(filho.valor(), legivel));
    if (tipo == pugi::node_pcdata)
        return detalhe::aparado(filho.valor(), legivel);
    return std::string_view("");
}

// texto() read as an integer (Conversao::inteiro), without building a text when the
// element holds one run of ASCII character data; the usual id, up to nine digits and
// nothing else, in line.
template <class E>
std::int32_t inteiroLento(const E &elemento)
{
    const auto filho = no(elemento).primeiroFilho();
    const pugi::xml_node_type tipo = filho.tipo();
    if ((tipo == pugi::node_cdata || tipo == pugi::node_pcdata) && !filho.proximo())
        return detalhe::inteiro(filho.valor());
    return detalhe::inteiro(texto(elemento));
}
template <class E>
std::int32_t inteiro(const E &elemento)
{
    const auto filho = no(elemento).primeiroFilho();
    const pugi::xml_node_type tipo = filho.tipo();
    if ((tipo == pugi::node_cdata || tipo == pugi::node_pcdata) && !filho.proximo()) {
        const char *v = filho.valor();
        std::int32_t r = 0;
        std::size_t n = 0;
        for (; n < 9 && v[n] >= '0' && v[n] <= '9'; ++n)
            r = r * 10 + (v[n] - '0');
        if (n > 0 && v[n] == 0) // a tenth digit (or anything else) takes the full reading
            return r;
    }
    return inteiroLento(elemento);
}

// Whether two names are the same; they are short and usually are, so they are compared in
// line rather than through a call.
inline bool mesmoNome(const char *a, const char *b)
{
    for (; *a == *b; ++a, ++b)
        if (!*a)
            return true;
    return false;
}

// The first child of `no` named `nome` (as pugi::xml_node::child), and the next sibling of
// `no` of that name (as next_sibling); `nome` is not empty.
namespace detalhe {
// `f`, or the first sibling after it, named `nome`.
template <class N>
N chamado(N f, const char *nome)
{
    while (f && !mesmoNome(f.nome(), nome))
        f = f.proximo();
    return f;
}
} // namespace detalhe
template <class E>
auto filho(const E &e, const char *nome)
{
    return detalhe::chamado(no(e).primeiroFilho(), nome);
}
template <class E>
auto proximo(const E &e, const char *nome)
{
    return detalhe::chamado(no(e).proximo(), nome);
}

// The children of `no` named `nome`, in order (as pugi::xml_node::children(nome)); `nome`
// is not empty.
template <class N>
class Chamados {
public:
    template <class E>
    Chamados(const E &pai, const char *nome) : m_primeiro(filho(pai, nome)), m_nome(nome) {}

    struct Fim {};
    class Passo {
    public:
        Passo(N no, const char *nome) : m_no(no), m_nome(nome) {}
        N operator*() const { return m_no; }
        Passo &operator++()
        {
            m_no = proximo(m_no, m_nome);
            return *this;
        }
        bool operator!=(Fim) const { return bool(m_no); }

    private:
        N m_no;
        const char *m_nome;
    };
    Passo begin() const { return Passo(m_primeiro, m_nome); }
    Fim end() const { return {}; }

private:
    N m_primeiro;
    const char *m_nome;
};
template <class E>
Chamados(const E &, const char *) -> Chamados<std::decay_t<decltype(no(std::declval<const E &>()))>>;

// The value of the child `nome` of `item`.
template <class E>
QString valor(const E &item, const char *nome)
{
    return texto(filho(item, nome));
}

// The names Filhos looks for, in the order the files usually have them. A name of up to 23
// bytes is also kept as three words and the masks of its bytes and closing NUL, so that it
// can be compared a word at a time with a name whose next 24 bytes may be read.
template <std::size_t N>
class NomesFilhos {
public:
    explicit NomesFilhos(const std::array<const char *, N> &nomes) : m_nomes(nomes)
    {
        for (std::size_t i = 0; i < N; ++i) {
            const std::size_t n = std::strlen(nomes[i]) + 1;
            m_emPalavras[i] = n <= sizeof m_palavras[i];
            if (!m_emPalavras[i])
                continue;
            char palavras[sizeof m_palavras[i]] = {}, mascaras[sizeof m_palavras[i]] = {};
            std::memcpy(palavras, nomes[i], n);
            std::memset(mascaras, 0xFF, n);
            std::memcpy(m_palavras[i], palavras, sizeof palavras);
            std::memcpy(m_mascaras[i], mascaras, sizeof mascaras);
        }
    }
    const char *operator[](std::size_t i) const { return m_nomes[i]; }
    // Whether `nome` is name `i`; `palavras`: whether its next 24 bytes may be read.
    bool igual(const char *nome, std::size_t i, bool palavras) const
    {
        if (!palavras || !m_emPalavras[i])
            return mesmoNome(nome, m_nomes[i]);
        std::uint64_t diferenca = 0;
        for (std::size_t w = 0; w < 3; ++w) {
            std::uint64_t palavra;
            std::memcpy(&palavra, nome + 8 * w, sizeof palavra);
            diferenca |= (palavra ^ m_palavras[i][w]) & m_mascaras[i][w];
        }
        return diferenca == 0;
    }

private:
    std::array<const char *, N> m_nomes;
    std::uint64_t m_palavras[N][3], m_mascaras[N][3];
    bool m_emPalavras[N];
};

// The first child of each given name, found in one pass over the item's children; the
// names are listed in the order the files usually have them, which makes the pass cheap.
// `legivel`: where the document's names lie with room to be read a word at a time (its
// buffer and some bytes after), when known.
template <std::size_t N, class T = No>
class Filhos {
public:
    Filhos(const T &item, const NomesFilhos<N> &nomes, std::string_view legivel = {})
    {
        const auto inicio = reinterpret_cast<std::uintptr_t>(legivel.data());
        const auto fim = inicio + legivel.size();
        std::size_t esperado = 0;
        // The files keep only elements and text under an item (parse_default), and text has
        // an empty name, which matches none.
        for (T filho = item.primeiroFilho(); filho; filho = filho.proximo()) {
            const char *nome = filho.nome();
            const auto em = reinterpret_cast<std::uintptr_t>(nome);
            const bool palavras = em >= inicio && em < fim && fim - em >= 24;
            if (esperado < N && nomes.igual(nome, esperado, palavras)) {
                if (!m_nos[esperado])
                    m_nos[esperado] = filho;
                ++esperado;
                continue;
            }
            for (std::size_t i = 0; i < N; ++i) {
                if (mesmoNome(nome, nomes[i])) {
                    if (!m_nos[i])
                        m_nos[i] = filho;
                    esperado = i + 1;
                    break;
                }
            }
        }
    }
    T operator[](std::size_t i) const { return m_nos[i]; }
    QString texto(std::size_t i) const { return LeitorXML::texto(m_nos[i]); }
    std::int32_t inteiro(std::size_t i) const { return LeitorXML::inteiro(m_nos[i]); }

private:
    std::array<T, N> m_nos{};
};

// Parses `bytes` in place as UTF-8, whatever the declaration names (the files declare
// ISO-8859-1 but hold UTF-8). The bytes must outlive the document. On success returns the
// first element named `lista` under the root, whatever the root's name; otherwise an
// empty node, with the reason in `erro`.
pugi::xml_node abrirLista(QByteArray &bytes, pugi::xml_document &documento, const char *lista,
                          QString *erro);

// The items of a large list file read in batches, each parsed into a small document of its
// own, so that the batches can be read on several threads and each document stays small.
// The file is split at its items only when pugixml confirms what a parse of the whole file
// would give: the file without its items, with one empty item in their place, is well
// formed and that item is the only item directly in the list; and each batch (checked as
// it is opened) is a run of whole items and nothing else. Reading the batches then gives
// the same items as the whole document; a file that does not split so is read whole.
class Lotes {
public:
    // The batches of the items `item` of the first `lista` under the root of `bytes`, of
    // about `bytesPorLote` bytes each; none when the file is to be read whole. The bytes
    // are not changed and must outlive the batches.
    static std::optional<Lotes> dividir(const QByteArray &bytes, const char *lista, const char *item,
                                        qsizetype bytesPorLote);

    std::size_t tamanho() const { return m_cortes.size() - 1; }
    // The bytes of batch `k`, as the file has them.
    std::string_view bytes(std::size_t k) const
    {
        return std::string_view(m_bytes->constData() + m_cortes[k], std::size_t(m_cortes[k + 1] - m_cortes[k]));
    }

    // Parses batch `k` into `documento`, in place in `copia` (which must outlive the
    // document's use; FOLGA bytes after the batch's), and returns the node whose children
    // are its items; an empty node when the batch is not a run of whole items, and then the
    // file is to be read whole. Batches may be opened on several threads, each with its own
    // document and copy.
    static constexpr std::size_t FOLGA = 32;
    pugi::xml_node abrir(std::size_t k, pugi::xml_document &documento, std::vector<char> &copia) const;
    // Reads batch `k` with the strict reader instead, in place in `copia` as above: whether
    // it took the batch (its items are then the children of `arvore.raiz()`); if not, the
    // batch is to be opened as above.
    bool abrir(std::size_t k, Estrito &arvore, std::vector<char> &copia) const;

private:
    // Batch `k` copied into `copia` with FOLGA bytes after it: its size, or none when it
    // holds a NUL byte (the file is then to be read whole).
    std::optional<std::size_t> copiar(std::size_t k, std::vector<char> &copia) const;

    const QByteArray *m_bytes = nullptr;
    const char *m_item = nullptr;
    std::vector<qsizetype> m_cortes; // batch k is [m_cortes[k], m_cortes[k + 1])
};

} // namespace LeitorXML
