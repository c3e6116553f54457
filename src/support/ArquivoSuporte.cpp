/*
 * Builds, stores and reads back the XML list files of the support code. For writing, escreverLista
 * wraps the child lines made by the elemento functions between abertura and fechamento, and gravar
 * puts the finished bytes on disk. For reading, ler parses a file and hands over its list node,
 * from which texto and inteiro take the values of each record. Its result keeps a missing file
 * apart from an unreadable one, which separar can then move out of the way.
 */
#include "support/ArquivoSuporte.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

// The names go in unescaped, so they must be valid XML names, and fechamento needs the same pair
// for the tags to match.
QByteArray ArquivoSuporte::abertura(const char *raiz, const char *lista)
{
    QByteArray x;
    x += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    x += QByteArray("<") + raiz
         + " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n";
    x += QByteArray("\t<") + lista + ">\r\n";
    return x;
}

QByteArray ArquivoSuporte::fechamento(const char *raiz, const char *lista)
{
    return QByteArray("\t</") + lista + ">\r\n</" + raiz + ">";
}

QByteArray ArquivoSuporte::escapar(const QString &texto)
{
    QByteArray saida;
    escapar(saida, texto);
    return saida;
}

void ArquivoSuporte::escapar(QByteArray &saida, QStringView texto)
{
    // Every character that needs a reference is ASCII: the runs of other ASCII characters
    // go over as they are, the runs of the others through UTF-8 (such a run ends at an
    // ASCII character, so it never cuts a surrogate pair).
    const char16_t *p = texto.utf16();
    const char16_t *const fim = p + texto.size();
    // Each pass copies a non-ASCII run, then a plain ASCII run, then at most one character as a
    // reference. "é<b" gives the two UTF-8 bytes of é, an empty ASCII run and "&lt;"; the next
    // pass copies "b".
    while (p != fim) {
        const char16_t *inicio = p;
        while (p != fim && *p >= 0x80)
            ++p;
        if (p != inicio)
            saida += QStringView(inicio, p).toUtf8();
        inicio = p;
        while (p != fim && *p < 0x80 && *p != '&' && *p != '<' && *p != '>' && (*p >= 0x20 || *p == '\t' || *p == '\n'))
            ++p;
        if (p != inicio) {
            const qsizetype antes = saida.size();
            saida.resize(antes + (p - inicio));
            std::transform(inicio, p, saida.data() + antes, [](char16_t c) { return char(c); });
        }
        // The ASCII run stopped at the end or at a non-ASCII character, which the outer loop
        // handles. Anything else needs a reference, and stepping past it keeps the loop moving; a
        // CR becomes "&#13;".
        if (p == fim || *p >= 0x80)
            continue;
        const char16_t c = *p++;
        if (c == '&')
            saida += "&amp;";
        else if (c == '<')
            saida += "&lt;";
        else if (c == '>')
            saida += "&gt;";
        else
            saida += "&#" + QByteArray::number(int(c)) + ';';
    }
}

// The value is inserted as it stands, so text that may hold markup must go through escapar first
// or use elementoTexto.
QByteArray ArquivoSuporte::elemento(const char *nome, const QByteArray &valor)
{
    QByteArray x;
    elemento(x, nome, valor);
    return x;
}

namespace {
// Appends the bytes of `partes` in one step (the list files are written a line at a time).
void juntar(QByteArray &saida, std::initializer_list<QByteArrayView> partes)
{
    qsizetype total = 0;
    for (QByteArrayView p : partes)
        total += p.size();
    const qsizetype inicio = saida.size();
    // Growing may move the buffer, so no part may point into saida itself, and the write pointer
    // is taken only afterwards.
    saida.resize(inicio + total);
    char *d = saida.data() + inicio;
    for (QByteArrayView p : partes) {
        if (p.isEmpty())
            continue; // an empty value's bytes may be a null pointer
        std::memcpy(d, p.data(), std::size_t(p.size()));
        d += p.size();
    }
}
} // namespace

void ArquivoSuporte::elemento(QByteArray &saida, const char *nome, QByteArrayView valor)
{
    const QByteArrayView n(nome);
    juntar(saida, {"\t\t\t<", n, ">", valor, "</", n, ">\r\n"});
}

void ArquivoSuporte::elementoNumero(QByteArray &saida, const char *nome, qint64 valor)
{
    // A qint64 takes at most 20 characters with its sign, so the conversion always fits. to_chars
    // writes no terminator; the length comes from r.ptr.
    char digitos[24];
    const auto r = std::to_chars(std::begin(digitos), std::end(digitos), valor);
    elemento(saida, nome, QByteArrayView(digitos, r.ptr - digitos));
}

void ArquivoSuporte::elementoTexto(QByteArray &saida, const char *nome, QStringView texto)
{
    const QByteArrayView n(nome);
    // Written around the text in two steps because its escaped length is not known beforehand.
    juntar(saida, {"\t\t\t<", n, ">"});
    escapar(saida, texto);
    juntar(saida, {"</", n, ">\r\n"});
}

std::optional<QString> ArquivoSuporte::prefixoUsuario()
{
    if (!Login::login)
        return std::nullopt;
    return QString::number(Login::login->id);
}

ArquivoSuporte::Leitura ArquivoSuporte::ler(const QString &caminho, pugi::xml_document &documento,
                                           const char *nomeLista, pugi::xml_node &lista)
{
    // A directory at this path also counts as Ausente, not as unreadable.
    if (!QFileInfo(caminho).isFile())
        return Leitura::Ausente;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return Leitura::Ilegivel;
    const QByteArray bytes = f.readAll();
    // parse_ws_pcdata keeps values made only of blanks, which the default options drop.
    // load_buffer works on its own copy, so bytes may go away on return, but lista points into
    // documento and must not outlive it.
    const auto r = documento.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                         pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!r)
        return Leitura::Ilegivel;
    // Well-formed XML without the expected list also ends as Ilegivel; an empty list element is
    // Ok.
    lista = documento.document_element().child(nomeLista);
    return lista ? Leitura::Ok : Leitura::Ilegivel;
}

QString ArquivoSuporte::separar(const QString &caminho)
{
    const QString base = caminho + QStringLiteral(".ilegivel-")
                         + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    QString destino = base;
    // If the millisecond stamp is already taken, "-1", "-2" and so on are tried. QFile::rename
    // also refuses an existing target.
    for (int n = 1; QFileInfo::exists(destino); ++n)
        destino = base + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(caminho, destino)) {
        qCWarning(logSuporte) << "não foi possível pôr de lado o arquivo ilegível" << QFileInfo(caminho).fileName();
        return QString();
    }
    qCWarning(logSuporte) << "arquivo ilegível posto de lado como" << QFileInfo(destino).fileName();
    return destino;
}

QString ArquivoSuporte::texto(const pugi::xml_node &no, const char *nome)
{
    // pugixml gives an empty text for a missing child, so absent and empty elements look the same
    // to the caller.
    return QString::fromUtf8(no.child(nome).text().get());
}

std::int32_t ArquivoSuporte::inteiro(const pugi::xml_node &no, const char *nome)
{
    bool ok = false;
    // " 12 " gives 12, while "12a" and 3000000000 both give 0, which cannot be told from a stored
    // 0.
    const int n = texto(no, nome).trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

bool ArquivoSuporte::gravar(const QString &caminho, const QByteArray &bytes, const char *rotulo)
{
    QString erro;
    const bool ok = Armazenamento::gravarAtomico(caminho, bytes, &erro);
    if (!ok)
        qCWarning(logSuporte) << rotulo << "não foi possível gravar" << erro;
    return ok;
}

bool ArquivoSuporte::gravarSemBackup(const QString &caminho, const QByteArray &bytes, const char *rotulo)
{
    const bool ok = gravar(caminho, bytes, rotulo);
    // Comes after the write so that a new file exists by then, and runs even when the write
    // failed; the result reports the write alone.
    SemBackup::marcar(caminho);
    return ok;
}
