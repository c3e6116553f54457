#include "data/LeitorXML.h"

#include "data/Conversao.h"

#include <cstring>
#include <string>

namespace {

const QString &textoVazio()
{
    static const QString vazio = QStringLiteral("");
    return vazio;
}

} // namespace

// The usual cases below take as few steps as they can (the type of an empty node is
// node_null).

QString LeitorXML::texto(const pugi::xml_node &elemento)
{
    No filho = No(elemento).primeiroFilho();
    const pugi::xml_node_type tipo = filho.tipo();
    if (tipo == pugi::node_null)
        return textoVazio();

    // The usual case: one CDATA section or one run of plain character data.
    if (!filho.proximo()) {
        if (tipo == pugi::node_cdata) {
            const char *v = filho.valor();
            return *v ? QString::fromUtf8(v) : textoVazio();
        }
        if (tipo == pugi::node_pcdata) {
            const std::string_view v = detalhe::aparado(filho.valor(), {});
            return v.empty() ? textoVazio() : QString::fromUtf8(v.data(), qsizetype(v.size()));
        }
        return textoVazio();
    }

    std::string junto;
    for (; filho; filho = filho.proximo()) {
        if (filho.tipo() == pugi::node_cdata) {
            junto += filho.valor();
        } else if (filho.tipo() == pugi::node_pcdata) {
            junto += detalhe::aparado(filho.valor(), {});
        }
    }
    return QString::fromUtf8(junto.data(), qsizetype(junto.size()));
}

std::int32_t LeitorXML::inteiroLento(const pugi::xml_node &elemento)
{
    const No filho = No(elemento).primeiroFilho();
    const pugi::xml_node_type tipo = filho.tipo();
    if ((tipo == pugi::node_cdata || tipo == pugi::node_pcdata) && !filho.proximo())
        return Conversao::inteiroUtf8(filho.valor());
    return Conversao::inteiro(texto(elemento));
}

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
    if (ultimo < inicio)
        return std::nullopt;
    const qsizetype fim = ultimo + qsizetype(fecha.size());

    // The file without its items, one empty item in their place.
    const std::string vazio = abre + "/>";
    QByteArray esqueleto;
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
    if (!unico || unico.name() != esqueleto.constData() + inicio + 1 || unico.next_sibling(item))
        return std::nullopt;

    Lotes r;
    r.m_bytes = &bytes;
    r.m_item = item;
    r.m_cortes.push_back(inicio);
    for (qsizetype alvo = inicio + std::max<qsizetype>(bytesPorLote, 1); alvo < fim;) {
        const qsizetype corte = inicioDoItem(bytes, abre, alvo, fim);
        if (corte < 0)
            break;
        r.m_cortes.push_back(corte);
        alvo = corte + std::max<qsizetype>(bytesPorLote, 1);
    }
    r.m_cortes.push_back(fim);
    return r;
}

pugi::xml_node LeitorXML::Lotes::abrir(std::size_t k, pugi::xml_document &documento, std::vector<char> &copia) const
{
    const char *ini = m_bytes->constData() + m_cortes[k];
    const std::size_t tamanho = std::size_t(m_cortes[k + 1] - m_cortes[k]);
    // A parse ends at a NUL byte: the whole file, whose list would then be left open, does
    // not parse, while a batch could end early unnoticed. Such a file is read whole.
    if (std::memchr(ini, 0, tamanho))
        return {};
    // A document type shows up as a node, so that it is refused like any other non-item:
    // the whole file would not allow one inside the list.
    copia.resize(tamanho + FOLGA);
    std::memcpy(copia.data(), ini, tamanho);
    if (!documento.load_buffer_inplace(copia.data(), tamanho,
                                       pugi::parse_default | pugi::parse_fragment | pugi::parse_doctype,
                                       pugi::encoding_utf8))
        return {};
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
    if (!no && erro)
        *erro = QStringLiteral("sem o elemento %1").arg(QString::fromUtf8(lista));
    return no;
}
