#include "Servidor.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

// The objectives and points-code operations of the stand-in server, from the seed's
// "objetivos" block; every demo account gets the same objectives, with its own state kept
// in memory (dados()["estadoObjetivos"][<user id>]):
//
// - objetivoservice/nao_realizado_por_usuario (AppUsuarioId, versao_app): the open
//   objectives ("objetivos_ativos"; DataLimite is the server's clock plus DiasPrazo days, in
//   UTC with a final "Z", so one seeded objective has already passed), the concluded ones
//   (seeded ones and those the user registered) and the medals, each with Retornado 0 the
//   first time the user fetches it and 1 afterwards.
// - objetivoservice/registrar (AppUsuarioId, versao_app, ObjetivosIds as
//   [{"ObjetivoId":"123"}]): the ids become concluded for that user; {"done":"success"}, or
//   {"done":"error"} for an unreadable request.
// - cartao/utilizar (AppUsuarioId, codigo, versao_app): the seeded code's reply, one code
//   per "done" value; any other code is {"done":"error"} with its own text.
namespace {

QHttpServerResponse json(const QJsonObject &o)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QJsonObject erro() { return QJsonObject{{QStringLiteral("done"), QStringLiteral("error")}}; }

// The user id of a request, or none.
std::optional<qint64> usuario(const Servidor::Pedido &p)
{
    bool ok = false;
    const qint64 id = p.campo(QStringLiteral("AppUsuarioId")).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QJsonObject estado(Servidor &s, qint64 id)
{
    return s.dados().value(QStringLiteral("estadoObjetivos")).toObject().value(QString::number(id)).toObject();
}

void gravarEstado(Servidor &s, qint64 id, const QJsonObject &e)
{
    QJsonObject todos = s.dados().value(QStringLiteral("estadoObjetivos")).toObject();
    todos.insert(QString::number(id), e);
    s.dados().insert(QStringLiteral("estadoObjetivos"), todos);
}

// A seeded objective as the app reads it: DiasPrazo becomes DataLimite.
QJsonObject objetivo(const QJsonObject &semente)
{
    QJsonObject o = semente;
    const int dias = o.take(QStringLiteral("DiasPrazo")).toInt();
    o.insert(QStringLiteral("DataLimite"),
             QDateTime::currentDateTimeUtc().addDays(dias).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss'Z'")));
    return o;
}

} // namespace

void registrarObjetivos(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("objetivoservice/nao_realizado_por_usuario"),
                               [](const Servidor::Pedido &p, Servidor &s) {
        const auto id = usuario(p);
        if (!id)
            return json(erro());
        const QJsonObject semente = s.dados().value(QStringLiteral("objetivos")).toObject();
        QJsonObject e = estado(s, *id);
        const QJsonArray feitos = e.value(QStringLiteral("concluidos")).toArray();
        QJsonArray ativos, concluidos;
        for (const QJsonValue &v : semente.value(QStringLiteral("abertos")).toArray()) {
            const QJsonObject o = objetivo(v.toObject());
            (feitos.contains(o.value(QStringLiteral("Id"))) ? concluidos : ativos).append(o);
        }
        for (const QJsonValue &v : semente.value(QStringLiteral("concluidos")).toArray())
            concluidos.append(objetivo(v.toObject()));
        QJsonArray retornadas = e.value(QStringLiteral("medalhasRetornadas")).toArray();
        QJsonArray medalhas;
        for (const QJsonValue &v : semente.value(QStringLiteral("medalhas")).toArray()) {
            QJsonObject m = v.toObject();
            const QJsonValue mid = m.value(QStringLiteral("Id"));
            m.insert(QStringLiteral("Retornado"), retornadas.contains(mid) ? 1 : 0);
            if (!retornadas.contains(mid))
                retornadas.append(mid);
            medalhas.append(m);
        }
        e.insert(QStringLiteral("medalhasRetornadas"), retornadas);
        gravarEstado(s, *id, e);
        return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("success")},
                                {QStringLiteral("objetivos_ativos"), ativos},
                                {QStringLiteral("objetivos_concluidos"), concluidos},
                                {QStringLiteral("medalhas"), medalhas}});
    });

    servidor.adicionarOperacao(QStringLiteral("objetivoservice/registrar"), [](const Servidor::Pedido &p, Servidor &s) {
        const auto id = usuario(p);
        const QJsonDocument ids = QJsonDocument::fromJson(p.campo(QStringLiteral("ObjetivosIds")).toUtf8());
        if (!id || !ids.isArray())
            return json(erro());
        QJsonObject e = estado(s, *id);
        QJsonArray feitos = e.value(QStringLiteral("concluidos")).toArray();
        for (const QJsonValue &v : ids.array()) {
            bool ok = false;
            const int oid = v.toObject().value(QStringLiteral("ObjetivoId")).toString().toInt(&ok);
            if (ok && !feitos.contains(oid))
                feitos.append(oid);
        }
        e.insert(QStringLiteral("concluidos"), feitos);
        gravarEstado(s, *id, e);
        return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("success")}});
    });

    servidor.adicionarOperacao(QStringLiteral("cartao/utilizar"), [](const Servidor::Pedido &p, Servidor &s) {
        if (!usuario(p))
            return json(erro());
        const QJsonObject codigos =
            s.dados().value(QStringLiteral("objetivos")).toObject().value(QStringLiteral("codigos")).toObject();
        const QJsonValue r = codigos.value(p.campo(QStringLiteral("codigo")));
        if (r.isObject())
            return json(r.toObject());
        return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("error")},
                                {QStringLiteral("resposta"), QStringLiteral("Código não encontrado.")}});
    });
}
