#include "Servidor.h"

#include <QJsonArray>
#include <QRegularExpression>

// The registration checks of the stand-in server: whether a CPF (verifica_cpf/<11 digits>)
// or a login name (verifica_login//<name>) is already taken. Both answer URL-encoded
// variables: done=success when taken, done=error otherwise.
namespace {

QHttpServerResponse variaveis(bool tomado)
{
    return QHttpServerResponse("application/x-www-form-urlencoded",
                               tomado ? QByteArray("done=success") : QByteArray("done=error"));
}

QString digitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("\\D"))); }

QHttpServerResponse verificaCpf(const Servidor::Pedido &pedido, Servidor &s)
{
    const QString cpf = digitos(pedido.resto);
    if (cpf.size() != 11)
        return variaveis(false);
    for (const QJsonValue &v : s.dados().value(QStringLiteral("usuarios")).toArray()) {
        if (digitos(v.toObject().value(QStringLiteral("CPF")).toString()) == cpf)
            return variaveis(true);
    }
    return variaveis(false);
}

QHttpServerResponse verificaLogin(const Servidor::Pedido &pedido, Servidor &s)
{
    // The path carries an empty segment before the name: "verifica_login//<name>".
    QString nome = pedido.resto;
    if (nome.startsWith(QLatin1Char('/')))
        nome.remove(0, 1);
    if (nome.isEmpty())
        return variaveis(false);
    for (const QJsonValue &v : s.dados().value(QStringLiteral("usuarios")).toArray()) {
        if (v.toObject().value(QStringLiteral("Login")).toString().compare(nome, Qt::CaseInsensitive) == 0)
            return variaveis(true);
    }
    return variaveis(false);
}

} // namespace

void registrarCadastro(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("verifica_cpf"), verificaCpf);
    servidor.adicionarOperacao(QStringLiteral("verifica_login"), verificaLogin);
}
