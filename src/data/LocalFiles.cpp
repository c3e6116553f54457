/*
 * Stores and loads small text, XML and JSON files under a relative name that must first pass
 * isAceito. Reads go through lerBruto, which prefers the private copy to the installed one; ler
 * and lerJsonObject then decode its bytes and hand its failure states on unchanged. Writes and
 * deletions touch the private root only, and both writers replace the whole file through
 * gravarAtomico. No file content is kept between calls, so each read looks at the disk afresh.
 */
#include "data/LocalFiles.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUrl>

#include <pugixml.hpp>

#include <sstream>

namespace {
using Estado = LocalFiles::Estado;

// A folder counts as absent here, just like a path that does not exist.
bool isArquivo(const QString &caminho) { return QFileInfo(caminho).isFile(); }

// Nullopt means unreadable, which keeps that case apart from an empty file, whose array is merely
// empty.
std::optional<QByteArray> lerBytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = f.readAll();
    // readAll returns whatever it got before an error, so without this test a partly read file
    // would pass for a whole one.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// Limits what a numeric reference may name: 9 (a tab) passes, while 0, the surrogates 0xD800 to
// 0xDFFF, 0xFFFE and 0xFFFF do not.
bool isCaractereXml(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// The XML reader keeps an "&" that begins no reference as a plain character, which XML
// does not allow: every "&" outside comments, CDATA sections, processing instructions and
// declarations must begin one of the five predefined entities or a character reference.
bool isReferenciasBemFormadas(const QByteArray &t)
{
    static const QRegularExpression referencia(
        QStringLiteral("^&(?:(lt|gt|amp|apos|quot)|#([0-9]+)|#x([0-9A-Fa-f]+));"));
    const QByteArrayView v(t);
    // Steps over a section that opens at i, leaving i just past its end, or at -1 when it is never
    // closed. The search starts after the opening mark, so the dashes of "<!-->" do not also serve
    // as the closing ones.
    const auto pular = [&](qsizetype &i, const char *inicio, const char *fim) {
        if (!v.sliced(i).startsWith(inicio))
            return false;
        const qsizetype j = t.indexOf(fim, i + qsizetype(qstrlen(inicio)));
        i = j < 0 ? -1 : j + qsizetype(qstrlen(fim));
        return true;
    };
    qsizetype i = 0;
    while (i >= 0 && i < t.size()) {
        if (t[i] == '<') {
            if (pular(i, "<!--", "-->") || pular(i, "<![CDATA[", "]]>") || pular(i, "<?", "?>")) {
                if (i < 0)
                    return false;
                continue;
            }
            if (v.sliced(i).startsWith("<!")) { // a document type declaration, brackets nested
                int profundidade = 0;
                qsizetype j = i + 2;
                // A ">" within brackets ends an inner declaration only: in <!DOCTYPE a [<!ENTITY b
                // "c">]> the first is passed at depth 1 and the second, at depth 0, ends the scan.
                for (; j < t.size(); ++j) {
                    if (t[j] == '[')
                        ++profundidade;
                    else if (t[j] == ']')
                        --profundidade;
                    else if (t[j] == '>' && profundidade <= 0)
                        break;
                }
                if (j >= t.size())
                    return false;
                i = j + 1;
                continue;
            }
            // Only the "<" of an ordinary tag is skipped, so references in its attribute values
            // are checked too.
            ++i;
            continue;
        }
        if (t[i] == '&') {
            // Latin-1 gives one character per byte, so the matched length can be added to the byte
            // index i.
            const QString resto = QString::fromLatin1(t.mid(i, 16));
            const auto m = referencia.match(resto);
            if (!m.hasMatch())
                return false;
            if (m.capturedLength(1) == 0) {
                bool ok = false;
                const uint c = m.capturedLength(2) > 0 ? m.captured(2).toUInt(&ok, 10)
                                                       : m.captured(3).toUInt(&ok, 16);
                // toUInt clears ok when the number overflows. "&#38;" gives 38, which passes, and
                // i then moves on by 5.
                if (!ok || !isCaractereXml(c))
                    return false;
            }
            i += m.capturedLength(0);
            continue;
        }
        ++i;
    }
    return i >= 0;
}

// The parser's trim option covers plain text but not CDATA, so trimming here gives both kinds the
// same treatment.
QString textoDoNo(const pugi::xml_node &no)
{
    return QString::fromUtf8(no.value()).trimmed();
}

bool isTexto(const pugi::xml_node &no)
{
    return no.type() == pugi::node_pcdata || no.type() == pugi::node_cdata;
}

// XML content in text form: a text alone, or the one element at the top.
LocalFiles::Texto conteudoXml(const QByteArray &bytes)
{
    LocalFiles::Texto r;
    r.estado = Estado::Invalido;
    if (!isReferenciasBemFormadas(bytes))
        return r;
    pugi::xml_document doc;
    // parse_fragment lets text stand at the top with no element around it, and makes an empty file
    // parse as empty content instead of an error.
    const auto lido = doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                                      pugi::parse_default | pugi::parse_fragment | pugi::parse_trim_pcdata,
                                      pugi::encoding_utf8);
    if (!lido)
        return r;

    QStringList textos;
    QList<pugi::xml_node> elementos;
    for (pugi::xml_node no : doc.children()) {
        if (isTexto(no)) {
            const QString t = textoDoNo(no);
            if (!t.isEmpty())
                textos.append(t);
        } else if (no.type() == pugi::node_element) {
            elementos.append(no);
        }
    }
    if (elementos.isEmpty()) {
        r.estado = Estado::Ok;
        // Runs split by a comment are joined with nothing between them: " a <!--x--> b " gives
        // "ab".
        r.texto = textos.join(QString());
        return r;
    }
    // Text beside an element, or a second element, has no single text form and stays Invalido.
    if (elementos.size() > 1 || !textos.isEmpty())
        return r;

    const pugi::xml_node elemento = elementos.first();
    bool soTexto = true;
    QString conteudo;
    for (pugi::xml_node filho : elemento.children()) {
        if (filho.type() == pugi::node_element) {
            soTexto = false;
            break;
        }
        if (isTexto(filho))
            conteudo += textoDoNo(filho);
    }
    r.estado = Estado::Ok;
    // An element without child elements gives its text alone, losing its tag and attributes: <a
    // b="1"> x </a> gives "x", and <a/> gives an empty text that is still Ok.
    if (soTexto) {
        r.texto = conteudo;
        return r;
    }
    std::ostringstream saida;
    // Raw format adds no indentation or line breaks, so the serialised text gains no white space
    // that the parsed nodes lack.
    elemento.print(saida, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    r.texto = QString::fromStdString(saida.str());
    return r;
}

QString url(const QString &caminho) { return QUrl::fromLocalFile(caminho).toString(); }

// A file name may come from a data file or a server: only a relative path of bare names
// is joined to a root. Anything else is logged and treated as a missing file.
bool isAceito(const QString &arquivo)
{
    if (Armazenamento::isCaminhoSimples(arquivo))
        return true;
    qCWarning(logDados) << "LocalFiles: nome de arquivo recusado";
    return false;
}
} // namespace

bool LocalFiles::salvar(const QString &arquivo, const QString &texto)
{
    if (!isAceito(arquivo))
        return false;
    const QString caminho = Armazenamento::emPrivado(arquivo);
    SemBackup::marcar(caminho);
    QString erro;
    if (Armazenamento::gravarAtomico(caminho, texto.toUtf8(), &erro))
        return true;
    qCWarning(logDados).noquote() << "LocalFiles: não foi possível salvar" << arquivo << "-" << erro;
    return false;
}

bool LocalFiles::append(const QString &arquivo, const QString &texto)
{
    if (!isAceito(arquivo))
        return false;
    const QString caminho = Armazenamento::emPrivado(arquivo);
    SemBackup::marcar(caminho);
    QByteArray bytes;
    if (isArquivo(caminho)) {
        const auto anterior = lerBytes(caminho);
        // Going on with empty bytes would replace the old file with the new text alone, so an
        // unreadable file stops the append; a missing one simply starts empty.
        if (!anterior) {
            qCWarning(logDados).noquote() << "LocalFiles: não foi possível ler" << arquivo << "para acrescentar";
            return false;
        }
        bytes = *anterior;
    }
    bytes += texto.toUtf8();
    QString erro;
    if (Armazenamento::gravarAtomico(caminho, bytes, &erro))
        return true;
    qCWarning(logDados).noquote() << "LocalFiles: não foi possível acrescentar a" << arquivo << "-" << erro;
    return false;
}

// A refused name comes back as Ausente, the default state. The installed copy stands in only when
// there is no stored file: a stored one that cannot be read gives Falha, without falling back.
LocalFiles::Bytes LocalFiles::lerBruto(const QString &arquivo)
{
    if (!isAceito(arquivo))
        return {};
    QString caminho = Armazenamento::emPrivado(arquivo);
    if (!isArquivo(caminho))
        caminho = Armazenamento::emInstalacao(arquivo);
    if (!isArquivo(caminho))
        return {};
    auto lidos = lerBytes(caminho);
    if (!lidos) {
        qCWarning(logDados).noquote() << "LocalFiles: não foi possível ler" << arquivo;
        return {Estado::Falha, QByteArray()};
    }
    return {Estado::Ok, std::move(*lidos)};
}

LocalFiles::Texto LocalFiles::ler(const QString &arquivo, bool isXML)
{
    const Bytes lido = lerBruto(arquivo);
    if (!lido.isOk())
        return {lido.estado, QString()};
    // Plain text is neither checked nor trimmed; bytes that are not valid UTF-8 become replacement
    // characters.
    if (!isXML)
        return {Estado::Ok, QString::fromUtf8(lido.bytes)};
    Texto r = conteudoXml(lido.bytes);
    if (r.estado == Estado::Invalido)
        qCWarning(logDados).noquote() << "LocalFiles:" << arquivo << "não é XML bem formado";
    return r;
}

LocalFiles::Json LocalFiles::lerJsonObject(const QString &arquivo)
{
    // The bytes go to the parser as they are: a detour through QString would replace bad
    // UTF-8 and could turn an escape the parser reads into one it refuses.
    const Bytes lido = lerBruto(arquivo);
    if (!lido.isOk())
        return {lido.estado, QJsonValue()};
    return decodificar(lido.bytes);
}

// True means that no stored file is left, whether or not there was one. Later reads of the same
// name then find the installed copy, if there is one.
bool LocalFiles::excluir(const QString &arquivo)
{
    if (!isAceito(arquivo))
        return true; // names no stored file
    const QString caminho = Armazenamento::emPrivado(arquivo);
    if (!isArquivo(caminho))
        return true;
    if (QFile::remove(caminho))
        return true;
    qCWarning(logDados).noquote() << "LocalFiles: não foi possível excluir" << arquivo;
    return false;
}

// False does not mean that ler will fail, since an installed file may still answer.
bool LocalFiles::isExiste(const QString &arquivo)
{
    return isAceito(arquivo) && isArquivo(Armazenamento::emPrivado(arquivo));
}

QString LocalFiles::codificar(const QJsonArray &valor)
{
    return QString::fromUtf8(QJsonDocument(valor).toJson(QJsonDocument::Compact));
}

QString LocalFiles::codificarObjeto(const QJsonObject &valor)
{
    return QString::fromUtf8(QJsonDocument(valor).toJson(QJsonDocument::Compact));
}

LocalFiles::Json LocalFiles::decodificar(const QString &valor)
{
    return decodificar(valor.toUtf8());
}

LocalFiles::Json LocalFiles::decodificar(const QByteArray &utf8)
{
    // QJsonDocument reads only arrays and objects at the top; a value of any kind is the
    // one element of an array around it.
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson("[" + utf8 + "]", &erro);
    // The size test refuses what only the added brackets make valid: empty input becomes "[]" with
    // no element, and "1,2" becomes "[1,2]" with two.
    if (erro.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return {Estado::Invalido, QJsonValue()};
    return {Estado::Ok, doc.array().first()};
}

// The installed file wins here, the reverse of the order in lerBruto, so for a name present in
// both roots the URL and the read content come from different files. The storage URL is given
// without checking that the file exists.
QString LocalFiles::obterCaminho(const QString &caminho)
{
    if (!isAceito(caminho))
        return QString();
    const QString instalado = Armazenamento::emInstalacao(caminho);
    return url(isArquivo(instalado) ? instalado : Armazenamento::emPrivado(caminho));
}

QString LocalFiles::obterCaminhoStorage(const QString &caminho)
{
    if (!isAceito(caminho))
        return QString();
    return url(Armazenamento::emPrivado(caminho));
}
