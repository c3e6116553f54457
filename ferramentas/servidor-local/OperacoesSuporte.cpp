#include "Servidor.h"

#include <QDateTime>

#include <algorithm>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

// The support operations of the stand-in server, answered from dados()["conversas"] and
// dados()["mensagens"] (seeded from semente.json):
//
// - ticket_buscar_conversas/<id>: the user's conversations, in creation order, as a JSON
//   array of {Id, Nome, Ativo, DataCriacao, TemMensagemParaLer}.
// - ticket_criar_conversa (AppUsuarioId, Nome, AssuntoId): a new open conversation;
//   {"Id": n}, or {"erro": ...} without a user id.
// - ticket_cadastrar_mensagem (mensagens, a JSON array): stores every message and answers
//   "done=success"; with dados()["recusarMensagens"] true, or a field that is not such an
//   array, "done=fail" and nothing is stored. A conversation seeded with "RecusarEnvios": n
//   refuses (the same way) the first n sends that carry one of its messages.
// - upload_ticket_mensagem_foto: a multipart body with one file part; the file is kept in
//   memory, served as uploads/ticket_mensagem/<file name> (a bare name only), and the reply
//   is exactly "done=success"; anything else gets "done=fail".
// - ticket_obter_mensagem/<conversa>/<início>: the conversation's messages, in order, as a
//   JSON array of {Id, TicketConversaId, Texto, Proprietario, DataCriacao, DataLeitura, Foto1,
//   Foto2, Foto3}.
// - ticket_fechar_conversa/<conversa>: closes it ("done=success"); a conversation seeded with
//   "FalhaAoFechar" answers "done=erro".
// - atualizar_usuario (Id, SO, Token, versao_app): the device token is kept in
//   dados()["tokens"] (never logged) and the reply is "done=success".
namespace {

QHttpServerResponse texto(const QByteArray &corpo) { return QHttpServerResponse(QByteArrayLiteral("text/plain"), corpo); }

QHttpServerResponse json(const QJsonDocument &d)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), d.toJson(QJsonDocument::Compact));
}

bool nomeSimples(const QString &n)
{
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/'))
           && !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

// The first part with a file name of a multipart/form-data body: its name and bytes.
bool lerArquivo(const QHttpServerRequest &r, QString &nome, QByteArray &dados)
{
    const QByteArray tipo = r.value("Content-Type");
    const QRegularExpression re(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto m = re.match(QString::fromLatin1(tipo));
    if (!tipo.startsWith("multipart/form-data") || !m.hasMatch())
        return false;
    const QByteArray limite = "--" + m.captured(1).toLatin1();
    const QByteArray corpo = r.body();
    qsizetype pos = corpo.indexOf(limite);
    while (pos >= 0) {
        const qsizetype inicio = pos + limite.size() + 2;
        const qsizetype proximo = corpo.indexOf("\r\n" + limite, inicio);
        if (proximo < 0)
            return false;
        const QByteArray parte = corpo.mid(inicio, proximo - inicio);
        const qsizetype fimCab = parte.indexOf("\r\n\r\n");
        if (fimCab >= 0) {
            const QByteArray cab = parte.left(fimCab);
            const QRegularExpression reNome(QStringLiteral("filename=\"([^\"]*)\""));
            const auto mn = reNome.match(QString::fromUtf8(cab));
            if (mn.hasMatch()) {
                nome = mn.captured(1);
                dados = parte.mid(fimCab + 4);
                return true;
            }
        }
        pos = proximo + 2;
    }
    return false;
}

} // namespace

void registrarSuporte(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("ticket_buscar_conversas"), [](const Servidor::Pedido &p, Servidor &s) {
        QJsonArray lista;
        for (const QJsonValue &v : s.dados().value(QStringLiteral("conversas")).toArray()) {
            const QJsonObject c = v.toObject();
            if (QString::number(c.value(QStringLiteral("AppUsuarioId")).toInt()) != p.resto)
                continue;
            lista.append(QJsonObject{{QStringLiteral("Id"), c.value(QStringLiteral("Id"))},
                                     {QStringLiteral("Nome"), c.value(QStringLiteral("Nome"))},
                                     {QStringLiteral("Ativo"), c.value(QStringLiteral("Ativo"))},
                                     {QStringLiteral("DataCriacao"), c.value(QStringLiteral("DataCriacao"))},
                                     {QStringLiteral("TemMensagemParaLer"), c.value(QStringLiteral("TemMensagemParaLer"))}});
        }
        return json(QJsonDocument(lista));
    });

    servidor.adicionarOperacao(QStringLiteral("ticket_criar_conversa"), [](const Servidor::Pedido &p, Servidor &s) {
        bool ok = false;
        const int usuario = p.campo(QStringLiteral("AppUsuarioId")).toInt(&ok);
        if (!ok)
            return json(QJsonDocument(QJsonObject{{QStringLiteral("erro"), QStringLiteral("usuário inválido")}}));
        QJsonArray conversas = s.dados().value(QStringLiteral("conversas")).toArray();
        int id = 0;
        for (const QJsonValue &v : conversas)
            id = std::max(id, v.toObject().value(QStringLiteral("Id")).toInt());
        ++id;
        conversas.append(QJsonObject{
            {QStringLiteral("Id"), id},
            {QStringLiteral("AppUsuarioId"), usuario},
            {QStringLiteral("Nome"), p.campo(QStringLiteral("Nome"))},
            {QStringLiteral("AssuntoId"), p.campo(QStringLiteral("AssuntoId")).toInt()},
            {QStringLiteral("Ativo"), QStringLiteral("1")},
            {QStringLiteral("DataCriacao"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
            {QStringLiteral("TemMensagemParaLer"), QStringLiteral("0")}});
        s.dados().insert(QStringLiteral("conversas"), conversas);
        return json(QJsonDocument(QJsonObject{{QStringLiteral("Id"), id}}));
    });

    servidor.adicionarOperacao(QStringLiteral("ticket_cadastrar_mensagem"), [](const Servidor::Pedido &p, Servidor &s) {
        const QJsonDocument d = QJsonDocument::fromJson(p.campo(QStringLiteral("mensagens")).toUtf8());
        if (s.dados().value(QStringLiteral("recusarMensagens")).toBool() || !d.isArray())
            return texto("done=fail");
        const QJsonArray enviadas = d.array();
        QJsonArray conversas = s.dados().value(QStringLiteral("conversas")).toArray();
        for (qsizetype i = 0; i < conversas.size(); ++i) {
            QJsonObject c = conversas.at(i).toObject();
            const int recusar = c.value(QStringLiteral("RecusarEnvios")).toInt();
            const bool dela = std::any_of(enviadas.begin(), enviadas.end(), [&c](const QJsonValue &v) {
                return v.toObject().value(QStringLiteral("TicketConversaId")).toVariant().toInt()
                       == c.value(QStringLiteral("Id")).toVariant().toInt();
            });
            if (recusar > 0 && dela) {
                c.insert(QStringLiteral("RecusarEnvios"), recusar - 1);
                conversas.replace(i, c);
                s.dados().insert(QStringLiteral("conversas"), conversas);
                return texto("done=fail");
            }
        }
        QJsonArray mensagens = s.dados().value(QStringLiteral("mensagens")).toArray();
        int id = 0;
        for (const QJsonValue &v : mensagens)
            id = std::max(id, v.toObject().value(QStringLiteral("Id")).toInt());
        const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        for (const QJsonValue &v : d.array()) {
            QJsonObject m = v.toObject();
            m.insert(QStringLiteral("Id"), ++id);
            m.insert(QStringLiteral("DataCriacao"), agora);
            m.insert(QStringLiteral("DataLeitura"), QJsonValue::Null);
            mensagens.append(m);
        }
        s.dados().insert(QStringLiteral("mensagens"), mensagens);
        return texto("done=success");
    });

    servidor.adicionarOperacao(QStringLiteral("upload_ticket_mensagem_foto"), [](const Servidor::Pedido &p, Servidor &s) {
        QString nome;
        QByteArray dados;
        if (!p.bruto || !lerArquivo(*p.bruto, nome, dados) || !nomeSimples(nome))
            return texto("done=fail");
        s.uploadsEmMemoria().insert(QStringLiteral("ticket_mensagem/") + nome, dados);
        return texto("done=success");
    });

    servidor.adicionarOperacao(QStringLiteral("ticket_obter_mensagem"), [](const Servidor::Pedido &p, Servidor &s) {
        const int conversa = p.resto.section(QLatin1Char('/'), 0, 0).toInt();
        QJsonArray lista;
        for (const QJsonValue &v : s.dados().value(QStringLiteral("mensagens")).toArray())
            if (v.toObject().value(QStringLiteral("TicketConversaId")).toInt() == conversa)
                lista.append(v);
        return json(QJsonDocument(lista));
    });

    servidor.adicionarOperacao(QStringLiteral("ticket_fechar_conversa"), [](const Servidor::Pedido &p, Servidor &s) {
        const int id = p.resto.toInt();
        QJsonArray conversas = s.dados().value(QStringLiteral("conversas")).toArray();
        for (qsizetype i = 0; i < conversas.size(); ++i) {
            QJsonObject c = conversas[i].toObject();
            if (c.value(QStringLiteral("Id")).toInt() != id)
                continue;
            if (c.value(QStringLiteral("FalhaAoFechar")).toBool())
                return texto("done=erro");
            c.insert(QStringLiteral("Ativo"), QStringLiteral("0"));
            conversas[i] = c;
            s.dados().insert(QStringLiteral("conversas"), conversas);
            return texto("done=success");
        }
        return texto("done=erro");
    });

    servidor.adicionarOperacao(QStringLiteral("atualizar_usuario"), [](const Servidor::Pedido &p, Servidor &s) {
        QJsonObject tokens = s.dados().value(QStringLiteral("tokens")).toObject();
        tokens.insert(p.campo(QStringLiteral("Id")),
                      QJsonObject{{QStringLiteral("SO"), p.campo(QStringLiteral("SO"))},
                                  {QStringLiteral("Token"), p.campo(QStringLiteral("Token"))},
                                  {QStringLiteral("versao_app"), p.campo(QStringLiteral("versao_app"))}});
        s.dados().insert(QStringLiteral("tokens"), tokens);
        return texto("done=success");
    });
}
