/*
 * Turns the bytes of an XML list file into nodes, either whole (abrirLista) or in batches (Lotes).
 * dividir only chooses offsets; copiar then gives a batch its own writable copy, which one of the
 * two abrir overloads parses, through pugixml or through the strict reader Estrito. Both parse in
 * place, so names and values point into the copy and last only while it stays unchanged. A refusal
 * is a result, not an error: the strict reader's leads to pugixml, and a batch's leads to reading
 * the whole file. Opening a batch changes nothing in Lotes, so threads share only what they read.
 */
#include "data/LeitorXML.h"

#include "data/Conversao.h"

#include <cstring>
#include <string>

const QString &LeitorXML::detalhe::textoVazio()
{
    // A local static is initialised once even when several threads arrive together, which matters
    // because batches may be read in parallel.
    static const QString vazio = QStringLiteral("");
    return vazio;
}

// Kept out of the header, so that its templates do not need Conversao.h.
std::int32_t LeitorXML::detalhe::inteiro(const char *utf8) { return Conversao::inteiroUtf8(utf8); }
std::int32_t LeitorXML::detalhe::inteiro(const QString &texto) { return Conversao::inteiro(texto); }

namespace {

// Where `marca` ("<item") begins a start tag of that name at or after `de` and before
// `ate`, or -1.
qsizetype inicioDoItem(const QByteArray &bytes, const std::string &marca, qsizetype de, qsizetype ate)
{
    const QByteArrayView procura(marca.data(), qsizetype(marca.size()));
    while (de < ate) {
        const qsizetype i = QByteArrayView(bytes).indexOf(procura, de);
        if (i < 0 || i >= ate)
            return -1;
        const qsizetype depois = i + procura.size();
        // The mark "<item" also begins "<items>", so the byte after it must end the name. A mark
        // at the very end of the bytes has no such byte and does not count.
        if (depois < bytes.size()) {
            const char c = bytes.at(depois);
            if (c == '>' || c == '/' || LeitorXML::detalhe::isBranco(c))
                return i;
        }
        de = i + 1;
    }
    return -1;
}

} // namespace

std::optional<LeitorXML::Lotes> LeitorXML::Lotes::dividir(const QByteArray &bytes, const char *lista, const char *item,
                                                          qsizetype bytesPorLote)
{
    // Where the items seem to be; pugixml judges below whether they are.
    const std::string abre = std::string("<") + item;
    const std::string fecha = std::string("</") + item + ">";
    const qsizetype inicio = inicioDoItem(bytes, abre, 0, bytes.size());
    if (inicio < 0)
        return std::nullopt;
    const qsizetype ultimo = QByteArrayView(bytes).lastIndexOf(QByteArrayView(fecha.data(), qsizetype(fecha.size())));
    // With no closing tag at all (every item written "<item/>") ultimo is -1, and the file is left
    // to be read whole.
    if (ultimo < inicio)
        return std::nullopt;
    const qsizetype fim = ultimo + qsizetype(fecha.size());

    // The file without its items, one empty item in their place.
    const std::string vazio = abre + "/>";
    QByteArray esqueleto;
    // The exact final size, so the three appends need one allocation.
    esqueleto.reserve(inicio + qsizetype(vazio.size()) + bytes.size() - fim);
    esqueleto.append(bytes.constData(), inicio);
    esqueleto.append(vazio.data(), qsizetype(vazio.size()));
    esqueleto.append(bytes.constData() + fim, bytes.size() - fim);
    pugi::xml_document documento;
    if (!documento.load_buffer_inplace(esqueleto.data(), std::size_t(esqueleto.size()), pugi::parse_default,
                                       pugi::encoding_utf8))
        return std::nullopt;
    const pugi::xml_node no = documento.document_element().child(lista);
    const pugi::xml_node unico = no.child(item);
    // In-place parsing leaves names pointing into esqueleto, so comparing addresses, not text,
    // proves that the item found is the one put at `inicio` (its name starts one byte later, after
    // "<"). A first mark inside a comment or in another list fails here, and so does a further
    // item after the last closing tag.
    if (!unico || unico.name() != esqueleto.constData() + inicio + 1 || unico.next_sibling(item))
        return std::nullopt;

    Lotes r;
    r.m_bytes = &bytes;
    r.m_item = item;
    r.m_cortes.push_back(inicio);
    // With inicio 40 and batches of 100 bytes, the first cut is the first item start at or after
    // 140; if that is 155, the next search starts at 255. The minimum of 1 keeps the search
    // moving: with 0 it would find the same cut again without end.
    for (qsizetype alvo = inicio + std::max<qsizetype>(bytesPorLote, 1); alvo < fim;) {
        // The mark found may be mere text inside a CDATA section. The batch before it then ends in
        // an open section, and abrir refuses it.
        const qsizetype corte = inicioDoItem(bytes, abre, alvo, fim);
        if (corte < 0)
            break;
        r.m_cortes.push_back(corte);
        alvo = corte + std::max<qsizetype>(bytesPorLote, 1);
    }
    // The closing offset makes m_cortes[k + 1] valid for the last batch too. White space between
    // two items falls to the batch of the first one.
    r.m_cortes.push_back(fim);
    return r;
}

std::optional<std::size_t> LeitorXML::Lotes::copiar(std::size_t k, std::vector<char> &copia) const
{
    const char *ini = m_bytes->constData() + m_cortes[k];
    const std::size_t tamanho = std::size_t(m_cortes[k + 1] - m_cortes[k]);
    // A parse ends at a NUL byte: the whole file, whose list would then be left open, does
    // not parse, while a batch could end early unnoticed. Such a file is read whole.
    if (std::memchr(ini, 0, tamanho))
        return std::nullopt;
    // The strict reader writes a NUL just past the batch, and names and texts near its end may be
    // read a word at a time; the slack gives room for both.
    copia.resize(tamanho + FOLGA);
    std::memcpy(copia.data(), ini, tamanho);
    return tamanho;
}

pugi::xml_node LeitorXML::Lotes::abrir(std::size_t k, pugi::xml_document &documento, std::vector<char> &copia) const
{
    const std::optional<std::size_t> tamanho = copiar(k, copia);
    if (!tamanho)
        return {};
    // A document type shows up as a node, so that it is refused like any other non-item:
    // the whole file would not allow one inside the list.
    if (!documento.load_buffer_inplace(copia.data(), *tamanho,
                                       pugi::parse_default | pugi::parse_fragment | pugi::parse_doctype,
                                       pugi::encoding_utf8))
        return {};
    // parse_default already drops comments and white space between items. What can still turn up
    // beside the items, such as loose text, a CDATA section or another element, makes the batch
    // refused.
    for (pugi::xml_node n = documento.first_child(); n; n = n.next_sibling())
        if (n.type() != pugi::node_element || std::strcmp(n.name(), m_item) != 0)
            return {};
    return documento;
}

pugi::xml_node LeitorXML::abrirLista(QByteArray &bytes, pugi::xml_document &documento,
                                     const char *lista, QString *erro)
{
    if (bytes.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("arquivo vazio");
        return {};
    }
    // data() detaches a shared QByteArray first, so the parse does not write into the bytes of
    // another holder.
    const pugi::xml_parse_result r = documento.load_buffer_inplace(
        bytes.data(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        if (erro)
            *erro = QStringLiteral("XML inválido (%1, posição %2)")
                        .arg(QString::fromUtf8(r.description()))
                        .arg(qint64(r.offset));
        return {};
    }
    const pugi::xml_node raiz = documento.document_element();
    const pugi::xml_node no = raiz.child(lista);
    // `erro` is written only on failure; after a success it keeps whatever it held before.
    if (!no && erro)
        *erro = QStringLiteral("sem o elemento %1").arg(QString::fromUtf8(lista));
    return no;
}

// The strict reader.

const LeitorXML::Estrito LeitorXML::NoEstrito::VAZIO;

namespace {

// The classes of bytes of a name the strict reader tells apart: its first byte, its other
// bytes (ASCII only; a name beyond it is left to pugixml).
struct Classes {
    enum : unsigned char { INICIO = 1, NOME = 2 };
    unsigned char de[256] = {};
    constexpr Classes()
    {
        for (unsigned c = 'a'; c <= 'z'; ++c)
            de[c] = de[c - 'a' + 'A'] = INICIO | NOME;
        de[unsigned('_')] = de[unsigned(':')] = INICIO | NOME;
        for (unsigned c = '0'; c <= '9'; ++c)
            de[c] = NOME;
        de[unsigned('-')] = de[unsigned('.')] = NOME;
    }
};
constexpr Classes CLASSES;

// The cast keeps bytes above 127 from becoming negative indexes where char is signed.
inline bool isInicioNome(char c) { return CLASSES.de[static_cast<unsigned char>(c)] & Classes::INICIO; }
inline bool isNome(char c) { return CLASSES.de[static_cast<unsigned char>(c)] & Classes::NOME; }

inline char *achar(char *de, char *ate, char c)
{
    return static_cast<char *>(std::memchr(de, c, std::size_t(ate - de)));
}

} // namespace

std::uint32_t LeitorXML::Estrito::novo(std::uint32_t pai, pugi::xml_node_type tipo, const char *nome, const char *valor)
{
    const std::uint32_t i = m_usados++;
    // Growing moves the nodes, so the references below are taken only after it. The vector doubles
    // and is not shrunk between batches, so a reused tree soon stops allocating.
    if (i == m_nos.size())
        m_nos.resize(m_nos.size() * 2);
    Dado &d = m_nos[i];
    // The slot may still hold a node of an earlier batch, whose links must not survive.
    d = Dado{};
    d.nome = nome;
    d.valor = valor;
    d.pai = pai;
    d.tipo = tipo;
    Dado &p = m_nos[pai];
    // Index 0 means no child yet, since node 0 is never linked as a child.
    if (p.ultimo)
        m_nos[p.ultimo].proximo = i;
    else
        p.primeiro = i;
    p.ultimo = i;
    return i;
}

bool LeitorXML::Estrito::analisar(char *bytes, std::size_t tamanho, const char *item)
{
    m_base = bytes;
    m_usados = 2;
    m_atributos.clear();
    m_nos[1] = Dado{};
    m_nos[1].tipo = pugi::node_document;
    if (!ler(bytes, tamanho))
        return false;
    for (NoEstrito n = raiz().primeiroFilho(); n; n = n.proximo())
        if (n.tipo() != pugi::node_element || std::strcmp(n.nome(), item) != 0)
            return false;
    return true;
}

// What pugixml does with the same bytes, as far as it is taken: an element's name ends
// where a NUL is written after it, and so does a text's value; white space alone between
// tags makes no node; plain character data keeps its white space.
bool LeitorXML::Estrito::ler(char *bytes, std::size_t tamanho)
{
    char *const fim = bytes + tamanho;
    *fim = 0;
    // `atual` is the innermost open element, or 1 outside all of them. The NUL just written at
    // `fim` is neither white space nor part of a name, so the scans below stop there without
    // testing bounds.
    std::uint32_t atual = 1;
    char *p = bytes;
    while (p < fim) {
        if (*p != '<') {
            char *q = p;
            while (detalhe::isBranco(*q))
                ++q;
            if (q == fim)
                break;
            if (*q != '<') {
                char *menor = achar(q, fim, '<');
                if (!menor)
                    return false; // text that no tag follows
                // Escapes and line ends would be changed by pugixml; text is only inside
                // an element.
                if (atual == 1 || achar(q, menor, '&') || achar(p, menor, '\r'))
                    return false;
                // The value starts at p, not q, so that leading white space is kept.
                novo(atual, pugi::node_pcdata, "", p);
                *menor = 0;
                q = menor;
            }
            p = q;
        }
        // After a text this "<" has already become the NUL that ends it, so it is passed over
        // without being tested again.
        ++p; // after "<"
        if (*p == '/') {
            if (atual == 1)
                return false;
            ++p;
            for (const char *nome = m_nos[atual].nome; *nome; ++nome, ++p)
                if (*p != *nome)
                    return false;
            // Refuses a longer name: "</cores>" does not close "cor".
            if (isNome(*p))
                return false;
            while (detalhe::isBranco(*p))
                ++p;
            if (*p != '>')
                return false;
            ++p;
            atual = m_nos[atual].pai;
        } else if (*p == '!') {
            if (atual == 1 || std::strncmp(p, "![CDATA[", 8) != 0)
                return false;
            char *valor = p + 8;
            char *q = valor;
            for (;;) {
                q = achar(q, fim, ']');
                if (!q || fim - q < 3)
                    return false;
                if (q[1] == ']' && q[2] == '>')
                    break;
                // One byte at a time, so that in "a]]]>" the second bracket starts the end mark
                // and the value is "a]".
                ++q;
            }
            if (achar(valor, q, '\r'))
                return false;
            novo(atual, pugi::node_cdata, "", valor);
            *q = 0;
            p = q + 3;
        } else {
            if (!isInicioNome(*p))
                return false;
            char *nome = p;
            while (isNome(*p))
                ++p;
            const std::uint32_t e = novo(atual, pugi::node_element, nome, "");
            // Saved first, because the NUL that ends the name overwrites the very byte ("/", ">"
            // or white space) that decides what follows.
            char c = *p;
            *p = 0;
            for (;;) {
                if (detalhe::isBranco(c)) {
                    do
                        ++p;
                    while (detalhe::isBranco(*p));
                    c = *p;
                    // White space before "/" or ">" is no attribute; the next turn judges c.
                    if (!isInicioNome(c))
                        continue;
                    // An attribute: name="value" or name='value', its value free of what
                    // pugixml would change (escapes, white space other than spaces).
                    char *atributo = p;
                    while (isNome(*p))
                        ++p;
                    // Its NUL waits until the value is accepted, since this byte may be the "="
                    // tested below.
                    char *fimNome = p;
                    while (detalhe::isBranco(*p))
                        ++p;
                    if (*p != '=')
                        return false;
                    ++p;
                    while (detalhe::isBranco(*p))
                        ++p;
                    const char aspa = *p;
                    if (aspa != '"' && aspa != '\'')
                        return false;
                    char *valor = ++p;
                    char *fimValor = achar(valor, fim, aspa);
                    if (!fimValor)
                        return false;
                    for (const char *v = valor; v < fimValor; ++v)
                        if (*v == '<' || *v == '&' || *v == '\t' || *v == '\n' || *v == '\r')
                            return false;
                    *fimNome = 0;
                    *fimValor = 0;
                    Dado &d = m_nos[e];
                    // An element's attributes are all added before another element is read, so
                    // they lie together and a first index and a count are enough.
                    if (!d.nAtributos)
                        d.atributos = std::uint32_t(m_atributos.size());
                    ++d.nAtributos;
                    m_atributos.push_back({atributo, valor});
                    p = fimValor + 1;
                    c = *p;
                    // Attributes need white space between them: a="1"b="2" is refused.
                    if (!detalhe::isBranco(c) && c != '/' && c != '>')
                        return false;
                } else if (c == '/') {
                    if (p[1] != '>')
                        return false;
                    // `atual` stays as it was, because an element closed at once takes no
                    // children.
                    p += 2;
                    break;
                } else if (c == '>') {
                    ++p;
                    atual = e;
                    break;
                } else {
                    return false;
                }
            }
        }
    }
    // An element still open means that the batch ended inside an item.
    return atual == 1;
}

// A refusal may leave NULs already written in `copia`; the pugixml overload starts from a new copy
// of the batch, so the same vector can be passed to it.
bool LeitorXML::Lotes::abrir(std::size_t k, Estrito &arvore, std::vector<char> &copia) const
{
    const std::optional<std::size_t> tamanho = copiar(k, copia);
    return tamanho && arvore.analisar(copia.data(), *tamanho, m_item);
}
