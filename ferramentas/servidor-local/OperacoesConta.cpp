/*
 * Answers login and password recovery from the user records in the server's shared data, and
 * creates and checks the password digests those records hold. Both request handlers walk the
 * records afresh on each request, so users added or edited in memory count at once. Login hands
 * the stored digest object to SenhaConta::conferir, which derives a key from the typed password
 * and compares it with the stored one. SenhaConta::proteger makes digests in the same form, so the
 * two must change together.
 */
#include "OperacoesConta.h"

#include "Servidor.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QUrl>

Q_LOGGING_CATEGORY(logServidorConta, "servidor-local.conta")

namespace {
// Written into each new digest and required by conferir; a digest carrying another name is
// refused.
const QString ALGORITMO = QStringLiteral("pbkdf2-sha256");
// Applies to new digests only. conferir reads the count stored in the digest, so changing this
// leaves existing passwords valid.
constexpr int ITERACOES = 100000;
// In bytes, so 64 hexadecimal digits in the record. Changing it makes conferir refuse the digests
// already stored.
constexpr int TAMANHO_HASH = 32;

QByteArray derivar(const QString &senha, const QByteArray &sal, int iteracoes)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, senha.toUtf8(), sal, iteracoes,
                                              TAMANHO_HASH);
}

// Compares in a time that does not depend on where the first difference lies.
bool iguais(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Gathers the differing bits of every byte pair without leaving the loop early; it stays 0
    // only when all bytes match.
    unsigned char diferenca = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diferenca |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diferenca == 0;
}

// Lets a record hold a value as text or as a number: both "1" and 1 give "1". Other kinds, a
// missing value included, give an empty text.
QString texto(const QJsonValue &v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toInteger());
    return QString();
}

// Makes a typed CPF comparable with a stored one whatever the punctuation: "123.456.789-09" gives
// "12345678909". Only ASCII digits are kept.
QString soDigitos(const QString &s)
{
    QString d;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9')
            d += c;
    }
    return d;
}

QJsonArray usuarios(Servidor &s) { return s.dados().value(QStringLiteral("usuarios")).toArray(); }

QHttpServerResponse variaveis(const QByteArray &corpo)
{
    return QHttpServerResponse("application/x-www-form-urlencoded", corpo);
}

// POST autenticar_usuario: Login, Senha, versao_app. A JSON object: without `Id` when the
// login name or the password is wrong; `Status` "0" for a suspended account; `travas`, the
// versions of the app that may no longer be used.
QHttpServerResponse autenticar(const Servidor::Pedido &pedido, Servidor &s)
{
    QJsonObject resposta;
    resposta.insert(QStringLiteral("travas"), s.dados().value(QStringLiteral("travas")).toArray());
    const QString nome = pedido.campo(QStringLiteral("Login"));
    for (const QJsonValue &v : usuarios(s)) {
        const QJsonObject u = v.toObject();
        if (u.value(QStringLiteral("Login")).toString() != nome)
            continue;
        // The first record with this exact login name decides: a wrong password ends the search
        // and falls through to the refusal below.
        if (!SenhaConta::conferir(u.value(QStringLiteral("Senha")).toObject(), pedido.campo(QStringLiteral("Senha"))))
            break;
        resposta.insert(QStringLiteral("Id"), u.value(QStringLiteral("Id")));
        resposta.insert(QStringLiteral("Status"), texto(u.value(QStringLiteral("Status"))));
        resposta.insert(QStringLiteral("Nome"), u.value(QStringLiteral("Nome")));
        resposta.insert(QStringLiteral("TipoUsuario"), u.value(QStringLiteral("TipoUsuario")));
        resposta.insert(QStringLiteral("Foto"), u.value(QStringLiteral("Foto")));
        qCDebug(logServidorConta, "login aceito: usuário %lld", qint64(u.value(QStringLiteral("Id")).toInteger()));
        return QHttpServerResponse(resposta);
    }
    qCDebug(logServidorConta, "login recusado");
    // A refusal is told by the missing Id; Status "1" keeps it from reading as a suspended
    // account.
    resposta.insert(QStringLiteral("Status"), QStringLiteral("1"));
    return QHttpServerResponse(resposta);
}

// POST recuperar_senha: Email or CPF (as typed), versao_app. URL-encoded `done`: "success"
// when the e-mail address is a user's, the user's e-mail address when the CPF is, "error"
// when neither is known.
QHttpServerResponse recuperar(const Servidor::Pedido &pedido, Servidor &s)
{
    const bool porEmail = pedido.campos.contains(QStringLiteral("Email"));
    const QString email = pedido.campo(QStringLiteral("Email")).trimmed();
    const QString cpf = soDigitos(pedido.campo(QStringLiteral("CPF")));
    for (const QJsonValue &v : usuarios(s)) {
        const QJsonObject u = v.toObject();
        const QString seuEmail = u.value(QStringLiteral("Email")).toString();
        // The presence of the Email field picks the search, so a CPF sent along with it is
        // ignored. The checks for a non-empty address and for 11 digits keep blank input from
        // matching a record that lacks the value.
        const bool achou = porEmail ? (!email.isEmpty() && seuEmail.compare(email, Qt::CaseInsensitive) == 0)
                                    : (cpf.size() == 11 && soDigitos(u.value(QStringLiteral("CPF")).toString()) == cpf);
        if (!achou)
            continue;
        qCDebug(logServidorConta, "dados de acesso enviados: usuário %lld", qint64(u.value(QStringLiteral("Id")).toInteger()));
        // Encoding keeps the address intact inside the URL-encoded reply: "a@b" is sent as
        // "done=a%40b".
        return variaveis(porEmail ? QByteArrayLiteral("done=success")
                                  : "done=" + QUrl::toPercentEncoding(seuEmail));
    }
    return variaveis(QByteArrayLiteral("done=error"));
}
} // namespace

namespace SenhaConta {

QJsonObject proteger(const QString &senha)
{
    QByteArray sal(16, Qt::Uninitialized);
    // Fills the 16 bytes as four 32-bit words; the salt size must stay a multiple of 4, or its
    // last bytes would be left uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(sal.data()), sal.size() / 4);
    return QJsonObject{{QStringLiteral("algoritmo"), ALGORITMO},
                       {QStringLiteral("iteracoes"), ITERACOES},
                       {QStringLiteral("sal"), QString::fromLatin1(sal.toHex())},
                       {QStringLiteral("hash"), QString::fromLatin1(derivar(senha, sal, ITERACOES).toHex())}};
}

bool conferir(const QJsonObject &digest, const QString &senha)
{
    if (digest.value(QStringLiteral("algoritmo")).toString() != ALGORITMO)
        return false;
    const int iteracoes = digest.value(QStringLiteral("iteracoes")).toInt();
    const QByteArray sal = QByteArray::fromHex(digest.value(QStringLiteral("sal")).toString().toLatin1());
    const QByteArray hash = QByteArray::fromHex(digest.value(QStringLiteral("hash")).toString().toLatin1());
    // A missing or non-numeric count reads as 0 and missing texts as empty, so an incomplete
    // digest ends here, before any derivation.
    if (iteracoes < 1 || sal.isEmpty() || hash.size() != TAMANHO_HASH)
        return false;
    return iguais(derivar(senha, sal, iteracoes), hash);
}

} // namespace SenhaConta

void registrarConta(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("autenticar_usuario"), autenticar);
    servidor.adicionarOperacao(QStringLiteral("recuperar_senha"), recuperar);
}
