#include "OperacoesConta.h"
#include "Servidor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

// The account-check operations of the stand-in server: the user's record (dados_usuario),
// the terms of use (get_termouso) and atualizar_usuario, which takes both the acceptance
// of a terms version (Id and TermoUsoVersao) and the profile edit's save record (Id, Nome
// and the rest; an empty CPF and login, which stay as they were).
namespace {

constexpr int TERMO_ATUAL = 3;
const char *const TEXTO_TERMO =
    "<p><b>Termo de uso da Pontaria Trevanta, versão 3</b></p>"
    "<p>Ao usar o aplicativo você concorda com estes termos e com a política de privacidade da Trevanta.</p>"
    "<p>Os pontos dos treinamentos e campeonatos não têm valor em dinheiro.</p>";

QHttpServerResponse json(const QJsonObject &o)
{
    return QHttpServerResponse("application/json", QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QHttpServerResponse dadosUsuario(const Servidor::Pedido &pedido, Servidor &s)
{
    const QJsonArray usuarios = s.dados().value(QStringLiteral("usuarios")).toArray();
    for (const QJsonValue &v : usuarios) {
        QJsonObject u = v.toObject();
        if (u.value(QStringLiteral("Login")).toString() != pedido.resto)
            continue;
        u.remove(QStringLiteral("Senha")); // never answered, not even as a digest
        return json(u);
    }
    return json(QJsonObject{});
}

QHttpServerResponse termoUso(const Servidor::Pedido &pedido, Servidor &)
{
    if (pedido.resto.trimmed().toInt() == TERMO_ATUAL)
        return json(QJsonObject{});
    return json(QJsonObject{{"Versao", TERMO_ATUAL}, {"Texto", QString::fromUtf8(TEXTO_TERMO)}});
}

QHttpServerResponse atualizarUsuario(const Servidor::Pedido &pedido, Servidor &s)
{
    bool ok = false;
    const int id = pedido.campo(QStringLiteral("Id")).toInt(&ok);
    QJsonArray usuarios = s.dados().value(QStringLiteral("usuarios")).toArray();
    for (qsizetype i = 0; ok && i < usuarios.size(); ++i) {
        QJsonObject u = usuarios.at(i).toObject();
        if (u.value(QStringLiteral("Id")).toInt() != id)
            continue;
        if (pedido.campos.contains(QStringLiteral("TermoUsoVersao")))
            u.insert(QStringLiteral("TermoUsoVersao"), pedido.campo(QStringLiteral("TermoUsoVersao")).toInt());
        if (pedido.campos.contains(QStringLiteral("Nome")))
            aplicarCadastro(u, pedido);
        usuarios[i] = u;
        s.dados().insert(QStringLiteral("usuarios"), usuarios);
        return QHttpServerResponse("application/x-www-form-urlencoded", QByteArray("done=success"));
    }
    return QHttpServerResponse("application/x-www-form-urlencoded", QByteArray("done=error"));
}

} // namespace

void registrarContaStatus(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("dados_usuario"), dadosUsuario);
    servidor.adicionarOperacao(QStringLiteral("get_termouso"), termoUso);
    servidor.adicionarOperacao(QStringLiteral("atualizar_usuario"), atualizarUsuario);
}
