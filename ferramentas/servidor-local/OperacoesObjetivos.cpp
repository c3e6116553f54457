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
//   [{"ObjetivoId":"123"}]): the ids become concluded for that user, and each open objective
//   concluded now adds its Pontos to the user's points; {"done":"success"}, or
//   {"done":"error"} for an unreadable request.
// - cartao/utilizar (AppUsuarioId, codigo, versao_app): the seeded code's reply, one code
//   per "done" value; any other code is {"done":"error"} with its own text. A code seeded
//   with "Pontos" adds them to the user's points each time it answers "success".
//
// The points are those of the user's record in "usuarios", which the level report
// (nivelservice/usuario) reads, so MEU PERFIL shows what the codes and objectives gave.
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

// Adds points to the record of a user in "usuarios"; nothing for an id without one.
void creditar(Servidor &s, qint64 id, int pontos)
{
    if (pontos <= 0)
        return;
    QJsonArray usuarios = s.dados().value(QStringLiteral("usuarios")).toArray();
    for (qsizetype i = 0; i < usuarios.size(); ++i) {
        QJsonObject u = usuarios.at(i).toObject();
        if (u.value(QStringLiteral("Id")).toInteger() != id)
            continue;
        u.insert(QStringLiteral("Pontos"), u.value(QStringLiteral("Pontos")).toInt() + pontos);
        usuarios.replace(i, u);
        s.dados().insert(QStringLiteral("usuarios"), usuarios);
        return;
    }
}

// The points of a seeded open objective; 0 for any other id.
int pontosDoObjetivo(Servidor &s, int id)
{
    const QJsonObject semente = s.dados().value(QStringLiteral("objetivos")).toObject();
    for (const QJsonValue &v : semente.value(QStringLiteral("abertos")).toArray()) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("Id")).toInt() == id)
            return o.value(QStringLiteral("Pontos")).toInt();
    }
    return 0;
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
        int pontos = 0;
        for (const QJsonValue &v : ids.array()) {
            bool ok = false;
            const int oid = v.toObject().value(QStringLiteral("ObjetivoId")).toString().toInt(&ok);
            if (ok && !feitos.contains(oid)) {
                feitos.append(oid);
                pontos += pontosDoObjetivo(s, oid);
            }
        }
        e.insert(QStringLiteral("concluidos"), feitos);
        gravarEstado(s, *id, e);
        creditar(s, *id, pontos);
        return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("success")}});
    });

    servidor.adicionarOperacao(QStringLiteral("cartao/utilizar"), [](const Servidor::Pedido &p, Servidor &s) {
        const auto id = usuario(p);
        if (!id)
            return json(erro());
        const QJsonObject codigos =
            s.dados().value(QStringLiteral("objetivos")).toObject().value(QStringLiteral("codigos")).toObject();
        const QJsonValue v = codigos.value(p.campo(QStringLiteral("codigo")));
        if (v.isObject()) {
            QJsonObject r = v.toObject();
            const int pontos = r.take(QStringLiteral("Pontos")).toInt(); // the seed's, not the reply's
            if (r.value(QStringLiteral("done")).toString() == QLatin1String("success"))
                creditar(s, *id, pontos);
            return json(r);
        }
        return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("error")},
                                {QStringLiteral("resposta"), QStringLiteral("Código não encontrado.")}});
    });
}
