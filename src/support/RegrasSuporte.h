#pragma once

#include "support/Conversa.h"
#include "support/Mensagem.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>
#include <vector>

// How the support records are read from the server's values.
namespace RegrasSuporte {

// The flag rule: the value compared loosely with the text "1". The text "1", the number 1
// and true give true; anything else (other texts, other numbers, null, absent) false.
bool flag(const QJsonValue &valor);

// The date rule: a text that begins with yyyy-mm-dd becomes dd/mm/yyyy (whatever follows
// is ignored). An absent date (null, "null", empty) and a text that does not begin with
// that form (too short, other separators, not digits) become the empty text.
QString tratarData(const QJsonValue &valor);
QString tratarData(const QString &texto);

// A photo slot is empty when its text is empty, null or the four letters "null".
bool isFotoVazia(const QString &foto);

// The records from one server object (keys as the server names them). A photo slot
// that is empty by the rule above becomes "".
Conversa conversaDe(const QJsonObject &objeto);
Mensagem mensagemDe(const QJsonObject &objeto);

// A reply that must be a JSON array of objects: the conversations, in array order, or none
// when the text is not such an array (an element that is not an object makes it unreadable).
std::optional<std::vector<Conversa>> lerConversas(const QByteArray &resposta);

} // namespace RegrasSuporte
