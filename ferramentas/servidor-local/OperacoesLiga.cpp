#include "Servidor.h"

#include <QJsonArray>
#include <QJsonDocument>

// The league operations of the stand-in server, from the seed's "liga" block:
//
// - liga/get_campeonatos_usuario_particicou_e_abertos_v3 (AppUsuarioId, versao_app): the
//   seeded championships in seed order under "campeonatos" and "usuario" with LigaBloqueada
//   1 for the user types listed in "bloqueados" (0 otherwise); {"done":"error"} for a request
//   without a numeric user id.
// - liga/get_ranking_default (AppUsuarioId, CampeonatoId): the seeded "ranking" for every
//   championship and, as the user's own entry, the ranking entry whose name is the user's
//   (its place counted from 1), else place 0.
// - liga/get_partidas_nao_jogadas_v3 (AppUsuarioId, CampeonatoId): the seeded matches of the
//   championship ("partidas"[<id>]) but those the user sent answers for, with the regulation;
//   the empty text for a championship without matches.
// - liga/salvar_resposta_partida (resultado, a JSON array of answers): keeps them in
//   dados()["respostasQuiz"] and answers done=success (URL-encoded), or done=error when the
//   text is not a JSON array.
namespace {

QHttpServerResponse json(const QJsonObject &o)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"), QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QString tipoDoUsuario(Servidor &s, qint64 id)
{
    for (const QJsonValue &v : s.dados().value(QStringLiteral("usuarios")).toArray())
        if (v.toObject().value(QStringLiteral("Id")).toInteger() == id)
            return v.toObject().value(QStringLiteral("TipoUsuario")).toString();
    return {};
}

} // namespace

void registrarLiga(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("liga/get_campeonatos_usuario_particicou_e_abertos_v3"),
                               [](const Servidor::Pedido &p, Servidor &s) {
        bool ok = false;
        const qint64 id = p.campo(QStringLiteral("AppUsuarioId")).toLongLong(&ok);
        if (!ok)
            return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("error")}});
        const QJsonObject liga = s.dados().value(QStringLiteral("liga")).toObject();
        const bool bloqueado = liga.value(QStringLiteral("bloqueados")).toArray().contains(tipoDoUsuario(s, id));
        return json(QJsonObject{{QStringLiteral("usuario"), QJsonObject{{QStringLiteral("Id"), id},
                                                                         {QStringLiteral("LigaBloqueada"), bloqueado ? 1 : 0}}},
                                {QStringLiteral("campeonatos"), liga.value(QStringLiteral("campeonatos")).toArray()}});
    });

    servidor.adicionarOperacao(QStringLiteral("liga/get_ranking_default"), [](const Servidor::Pedido &p, Servidor &s) {
        bool ok = false;
        const qint64 id = p.campo(QStringLiteral("AppUsuarioId")).toLongLong(&ok);
        if (!ok)
            return json(QJsonObject{{QStringLiteral("done"), QStringLiteral("error")}});
        QString nome;
        for (const QJsonValue &v : s.dados().value(QStringLiteral("usuarios")).toArray())
            if (v.toObject().value(QStringLiteral("Id")).toInteger() == id)
                nome = v.toObject().value(QStringLiteral("Nome")).toString();
        const QJsonArray ranking = s.dados().value(QStringLiteral("liga")).toObject().value(QStringLiteral("ranking")).toArray();
        QJsonObject proprio{{QStringLiteral("posicao"), 0}, {QStringLiteral("medalha"), QString()},
                            {QStringLiteral("total_questoes"), 0}, {QStringLiteral("acertos"), 0}, {QStringLiteral("tempo"), 0}};
        for (int i = 0; i < ranking.size(); ++i) {
            const QJsonObject e = ranking[i].toObject();
            if (!nome.isEmpty() && e.value(QStringLiteral("nome")).toString() == nome) {
                proprio = e;
                proprio.remove(QStringLiteral("nome"));
                proprio.insert(QStringLiteral("posicao"), i + 1);
            }
        }
        return json(QJsonObject{{QStringLiteral("posicao_usuario"), proprio}, {QStringLiteral("ranking"), ranking}});
    });

    servidor.adicionarOperacao(QStringLiteral("liga/get_partidas_nao_jogadas_v3"), [](const Servidor::Pedido &p, Servidor &s) {
        const QString usuario = p.campo(QStringLiteral("AppUsuarioId"));
        const QString id = p.campo(QStringLiteral("CampeonatoId"));
        const QJsonObject c = s.dados().value(QStringLiteral("liga")).toObject().value(QStringLiteral("partidas")).toObject()
                                  .value(id).toObject();
        if (c.isEmpty())
            return QHttpServerResponse(QByteArrayLiteral("text/plain"), QByteArray());
        QJsonArray partidas;
        const QJsonArray respostas = s.dados().value(QStringLiteral("respostasQuiz")).toArray();
        for (const QJsonValue &v : c.value(QStringLiteral("partidas")).toArray()) {
            const qint64 pid = v.toObject().value(QStringLiteral("Id")).toInteger();
            bool jogada = false;
            for (const QJsonValue &r : respostas) {
                const QJsonObject o = r.toObject();
                jogada = jogada || (QString::number(o.value(QStringLiteral("AppUsuarioId")).toInteger()) == usuario
                                    && QString::number(o.value(QStringLiteral("CampeonatoId")).toInteger()) == id
                                    && o.value(QStringLiteral("PartidaId")).toInteger() == pid);
            }
            if (!jogada)
                partidas.append(v);
        }
        return json(QJsonObject{{QStringLiteral("campeonato"), QJsonObject{{QStringLiteral("Id"), id.toLongLong()},
                                                                            {QStringLiteral("Regulamento"), c.value(QStringLiteral("Regulamento"))}}},
                                {QStringLiteral("partidas"), partidas}});
    });

    servidor.adicionarOperacao(QStringLiteral("liga/salvar_resposta_partida"), [](const Servidor::Pedido &p, Servidor &s) {
        const QJsonDocument d = QJsonDocument::fromJson(p.campo(QStringLiteral("resultado")).toUtf8());
        if (!d.isArray())
            return QHttpServerResponse(QByteArrayLiteral("application/x-www-form-urlencoded"), QByteArrayLiteral("done=error"));
        QJsonArray todas = s.dados().value(QStringLiteral("respostasQuiz")).toArray();
        for (const QJsonValue &v : d.array())
            todas.append(v);
        s.dados().insert(QStringLiteral("respostasQuiz"), todas);
        return QHttpServerResponse(QByteArrayLiteral("application/x-www-form-urlencoded"), QByteArrayLiteral("done=success"));
    });
}
