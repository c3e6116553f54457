#pragma once

#include <QByteArray>
#include <QString>

#include <pugixml.hpp>

#include <cstdint>
#include <optional>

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

// One child line: three tabs, <nome>valor</nome>, CRLF.
QByteArray elemento(const char *nome, const QByteArray &valor);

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

} // namespace ArquivoSuporte
