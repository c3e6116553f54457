#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// The file form shared by the support subsystem's queue and cache files: the app's XML
// header (declaration naming ISO-8859-1, bytes in UTF-8, CRLF, tabs), and the reading and
// setting aside of such files.
namespace ArquivoSuporte {

// "<?xml ...?>CRLF<raiz xmlns:xsi=... xmlns:xsd=...>CRLF\t<lista>" ... and its closing.
QByteArray abertura(const char *raiz, const char *lista);
QByteArray fechamento(const char *raiz, const char *lista);

// Text escaped for element content so that a reader gives it back exactly: "&", "<" and
// ">" as entities, and CR and the other control characters (an XML reader turns a raw CR
// into LF) as character references. Tab and LF stay as they are.
QByteArray escapar(const QString &texto);
void escapar(QByteArray &saida, QStringView texto); // appended to `saida`

// One child line: three tabs, <nome>valor</nome>, CRLF.
QByteArray elemento(const char *nome, const QByteArray &valor);
// The same appended to `saida`; `elementoTexto` with a text escaped as `escapar` does.
void elemento(QByteArray &saida, const char *nome, QByteArrayView valor);
void elementoTexto(QByteArray &saida, const char *nome, QStringView texto);
// A decimal number's line.
void elementoNumero(QByteArray &saida, const char *nome, qint64 valor);

// The id of the user logged in now as the prefix of the per-user files, or none.
std::optional<QString> prefixoUsuario();

enum class Leitura { Ausente, Ok, Ilegivel };

// Reads `caminho` as UTF-8 whatever its declaration says, with the blanks of every value
// kept. On Ok, `lista` is the first element `nomeLista` under the root.
Leitura ler(const QString &caminho, pugi::xml_document &documento, const char *nomeLista, pugi::xml_node &lista);

// A file that cannot be read is moved aside under a name of its own (never written over)
// so nothing of it is lost; the new path, or "" when even that failed.
QString separar(const QString &caminho);

// The text of a child element, exactly as stored.
QString texto(const pugi::xml_node &no, const char *nome);
// A decimal child (blanks around it allowed); 0 when it is not a 32-bit number.
std::int32_t inteiro(const pugi::xml_node &no, const char *nome);

// A list file's bytes: the header, one "\t\t<item>" block per record (its child lines,
// which `linhas(saida, registro)` appends), the closing. `reserva`, when the caller can
// guess it, is the room set aside for the bytes at once (a long list grows in fewer steps).
template<typename T, typename F>
QByteArray escreverLista(const char *raiz, const char *lista, const char *item, const std::vector<T> &registros, F linhas,
                         qsizetype reserva = 0)
{
    const QByteArray abre = QByteArray("\t\t<") + item + ">\r\n";
    const QByteArray fecha = QByteArray("\t\t</") + item + ">\r\n";
    QByteArray x = abertura(raiz, lista);
    x.reserve(reserva);
    for (const T &r : registros) {
        x += abre;
        linhas(x, r);
        x += fecha;
    }
    return x + fechamento(raiz, lista);
}

// The records of a list file, one per `item` element read by `ler`; none when the file is
// missing or cannot be read.
template<typename T, typename F>
std::optional<std::vector<T>> lerLista(const QString &caminho, const char *lista, const char *item, F lerRegistro)
{
    pugi::xml_document doc;
    pugi::xml_node no;
    if (ler(caminho, doc, lista, no) != Leitura::Ok)
        return std::nullopt;
    std::vector<T> saida;
    for (const pugi::xml_node &filho : no.children(item))
        saida.push_back(lerRegistro(filho));
    return saida;
}

// Writes a cache or queue file atomically; a failure leaves a log line that starts with
// `rotulo`. Safe on any thread.
bool gravar(const QString &caminho, const QByteArray &bytes, const char *rotulo);
// gravar, and marks the file against device backups (on the app's thread).
bool gravarSemBackup(const QString &caminho, const QByteArray &bytes, const char *rotulo);

} // namespace ArquivoSuporte
