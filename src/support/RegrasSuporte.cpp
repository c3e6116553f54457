/*
 * Turns the JSON values of the support replies into Conversa and Mensagem records. lerConversas
 * parses a whole reply and passes each element to conversaDe; that function and mensagemDe send
 * flags, dates and photo names through the rules defined here. Nothing is kept between calls, so
 * the order of calls does not matter. A flag or date of an unexpected kind spoils just its own
 * field (false or an empty text), while a reply of the wrong shape yields no list.
 */
#include "support/RegrasSuporte.h"

#include "shell/Resposta.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// Plain ASCII comparison: QChar::isDigit would also accept the digits of other scripts.
bool isDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
} // namespace

bool RegrasSuporte::flag(const QJsonValue &valor)
{
    switch (valor.type()) {
    case QJsonValue::String:
        return valor.toString() == QLatin1String("1");
    case QJsonValue::Double:
        return valor.toDouble() == 1.0;
    case QJsonValue::Bool:
        return valor.toBool();
    default:
        return false;
    }
}

QString RegrasSuporte::tratarData(const QString &texto)
{
    if (texto.size() < 10)
        return QString(QLatin1String(""));
    for (int i = 0; i < 10; ++i) {
        const bool separador = i == 4 || i == 7;
        // The form is checked, not the calendar: 2024-99-99 passes and becomes 99/99/2024.
        if (separador ? texto.at(i) != QLatin1Char('-') : !isDigito(texto.at(i)))
            return QString(QLatin1String(""));
    }
    // dd/mm/yyyy, made in one piece (a long conversation reads two dates per message).
    QString data(10, Qt::Uninitialized);
    QChar *d = data.data();
    const QChar *t = texto.constData();
    // Source indexes of day, month and year, with -1 for a slash: "2024-03-08 10:15" gives
    // 08/03/2024. The ten entries fill the ten uninitialised characters exactly.
    for (int i : {8, 9, -1, 5, 6, -1, 0, 1, 2, 3})
        *d++ = i < 0 ? QLatin1Char('/') : t[i];
    return data;
}

QString RegrasSuporte::tratarData(const QJsonValue &valor)
{
    if (!valor.isString())
        return QString(QLatin1String(""));
    return tratarData(valor.toString());
}

bool RegrasSuporte::isFotoVazia(const QString &foto) { return foto.isEmpty() || foto == QLatin1String("null"); }

namespace {
QString foto(const QJsonObject &o, const QString &chave)
{
    const QString nome = Resposta::texto(o, chave);
    return RegrasSuporte::isFotoVazia(nome) ? QString(QLatin1String("")) : nome;
}
} // namespace

Conversa RegrasSuporte::conversaDe(const QJsonObject &o)
{
    Conversa c;
    c.id = Resposta::inteiro(o, QStringLiteral("Id"));
    c.nome = Resposta::texto(o, QStringLiteral("Nome"));
    c.ativo = flag(o.value(QStringLiteral("Ativo")));
    c.dataCriacao = tratarData(o.value(QStringLiteral("DataCriacao")));
    c.temMensagemParaLer = flag(o.value(QStringLiteral("TemMensagemParaLer")));
    return c;
}

Mensagem RegrasSuporte::mensagemDe(const QJsonObject &o)
{
    Mensagem m;
    m.id = Resposta::inteiro(o, QStringLiteral("Id"));
    m.ticketConversaId = Resposta::inteiro(o, QStringLiteral("TicketConversaId"));
    m.texto = Resposta::texto(o, QStringLiteral("Texto"));
    m.proprietario = Resposta::inteiro(o, QStringLiteral("Proprietario"));
    m.dataCriacao = tratarData(o.value(QStringLiteral("DataCriacao")));
    m.dataLeitura = tratarData(o.value(QStringLiteral("DataLeitura")));
    m.Foto1 = foto(o, QStringLiteral("Foto1"));
    m.Foto2 = foto(o, QStringLiteral("Foto2"));
    m.Foto3 = foto(o, QStringLiteral("Foto3"));
    return m;
}

std::optional<std::vector<Conversa>> RegrasSuporte::lerConversas(const QByteArray &resposta)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    // "[]" passes here and gives an empty list, which callers must tell apart from none.
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    std::vector<Conversa> lista;
    const QJsonArray a = doc.array();
    lista.reserve(std::size_t(a.size()));
    for (const QJsonValue &v : a) {
        if (!v.isObject())
            return std::nullopt;
        lista.push_back(conversaDe(v.toObject()));
    }
    return lista;
}
