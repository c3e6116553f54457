#include "data/LeitorXML.h"

#include "data/Conversao.h"

#include <cstring>
#include <string>

namespace {

bool isBrancoXml(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void aparado(const char *s, const char *&ini, const char *&fim)
{
    ini = s;
    fim = s + std::strlen(s);
    while (ini < fim && isBrancoXml(*ini))
        ++ini;
    while (fim > ini && isBrancoXml(*(fim - 1)))
        --fim;
}

const QString &textoVazio()
{
    static const QString vazio = QStringLiteral("");
    return vazio;
}

} // namespace

QString LeitorXML::texto(const pugi::xml_node &elemento)
{
    pugi::xml_node filho = elemento.first_child();
    if (!filho)
        return textoVazio();

    // The usual case: one CDATA section or one run of plain character data.
    if (!filho.next_sibling()) {
        if (filho.type() == pugi::node_cdata) {
            const char *v = filho.value();
            return *v ? QString::fromUtf8(v) : textoVazio();
        }
        if (filho.type() == pugi::node_pcdata) {
            const char *ini, *fim;
            aparado(filho.value(), ini, fim);
            return fim > ini ? QString::fromUtf8(ini, fim - ini) : textoVazio();
        }
        return textoVazio();
    }

    std::string junto;
    for (; filho; filho = filho.next_sibling()) {
        if (filho.type() == pugi::node_cdata) {
            junto += filho.value();
        } else if (filho.type() == pugi::node_pcdata) {
            const char *ini, *fim;
            aparado(filho.value(), ini, fim);
            junto.append(ini, std::size_t(fim - ini));
        }
    }
    return QString::fromUtf8(junto.data(), qsizetype(junto.size()));
}

std::int32_t LeitorXML::inteiro(const pugi::xml_node &elemento)
{
    const pugi::xml_node filho = elemento.first_child();
    if (filho && !filho.next_sibling()
        && (filho.type() == pugi::node_cdata || filho.type() == pugi::node_pcdata))
        return Conversao::inteiroUtf8(filho.value());
    return Conversao::inteiro(texto(elemento));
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
