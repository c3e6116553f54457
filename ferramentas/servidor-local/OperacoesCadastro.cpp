#include "OperacoesConta.h"
#include "Servidor.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(logServidorCadastro, "servidor-local.cadastro")

// The registration operations of the stand-in server: whether a CPF (verifica_cpf/<11
// digits>) or a login name (verifica_login//<name>) is already taken, and the saving of a
// new user (salvar_usuario) and of a profile edit (atualizar_usuario, with the acceptance
// of the terms in OperacoesContaStatus.cpp). All answer URL-encoded variables: for the
// checks done=success when taken, for the saves when saved; done=error otherwise.
//
// New users and edits live in the server's memory only; a password is kept as its salted
// digest (SenhaConta), never in the clear.
namespace {

QHttpServerResponse variaveis(bool tomado)
{
    return QHttpServerResponse("application/x-www-form-urlencoded",
                               tomado ? QByteArray("done=success") : QByteArray("done=error"));
}

QString digitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("\\D"))); }

bool cpfTomado(Servidor &s, const QString &cpf)
{
    for (const QJsonValue &v : s.dados().value(QStringLiteral("usuarios")).toArray()) {
        if (digitos(v.toObject().value(QStringLiteral("CPF")).toString()) == cpf)
            return true;
    }
    return false;
}

bool loginTomado(Servidor &s, const QString &nome)
{
    for (const QJsonValue &v : s.dados().value(QStringLiteral("usuarios")).toArray()) {
        if (v.toObject().value(QStringLiteral("Login")).toString().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QHttpServerResponse verificaCpf(const Servidor::Pedido &pedido, Servidor &s)
{
    const QString cpf = digitos(pedido.resto);
    return variaveis(cpf.size() == 11 && cpfTomado(s, cpf));
}

QHttpServerResponse verificaLogin(const Servidor::Pedido &pedido, Servidor &s)
{
    // The path carries an empty segment before the name: "verifica_login//<name>".
    QString nome = pedido.resto;
    if (nome.startsWith(QLatin1Char('/')))
        nome.remove(0, 1);
    return variaveis(!nome.isEmpty() && loginTomado(s, nome));
}

// "dd/mm/yyyy" as the app sends it, kept as the record answers it: "yyyy-mm-dd". Anything
// else is no date.
QJsonValue data(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral("^(\\d{2})/(\\d{2})/(\\d{4})$"));
    const auto m = forma.match(texto);
    if (!m.hasMatch())
        return QJsonValue(QJsonValue::Null);
    return m.captured(3) + u'-' + m.captured(2) + u'-' + m.captured(1);
}

// The CPF written as the seed writes it: "000.000.000-00".
QString cpfFormatado(const QString &d) { return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9); }

// POST salvar_usuario: the save record of a new registration. Refused when the CPF is not
// 11 digits or already taken, the login name is taken or shorter than 5 characters, or the
// password is shorter than 5.
QHttpServerResponse salvarUsuario(const Servidor::Pedido &pedido, Servidor &s)
{
    const QString cpf = digitos(pedido.campo(QStringLiteral("CPF")));
    const QString nome = pedido.campo(QStringLiteral("Login"));
    const QString senha = pedido.campo(QStringLiteral("Senha"));
    if (cpf.size() != 11 || cpfTomado(s, cpf) || nome.trimmed().size() < 5 || loginTomado(s, nome)
        || senha.trimmed().size() < 5) {
        qCDebug(logServidorCadastro) << "salvar_usuario: recusado";
        return variaveis(false);
    }
    QJsonArray usuarios = s.dados().value(QStringLiteral("usuarios")).toArray();
    qint64 id = 100;
    for (const QJsonValue &v : usuarios)
        id = qMax(id, v.toObject().value(QStringLiteral("Id")).toInteger());
    ++id;

    QJsonObject u{{QStringLiteral("Id"), id},
                  {QStringLiteral("Login"), nome},
                  {QStringLiteral("CPF"), cpfFormatado(cpf)},
                  {QStringLiteral("TipoUsuario"), QStringLiteral("VL")},
                  {QStringLiteral("Pontos"), 0},
                  {QStringLiteral("TermoUsoVersao"), pedido.campo(QStringLiteral("TermoUsoVersao")).toInt()},
                  {QStringLiteral("Status"), QStringLiteral("1")}};
    // The type asked for waits for the brand's approval; the user starts as a seller.
    if (pedido.campos.contains(QStringLiteral("TipoUsuarioPretendido")))
        u.insert(QStringLiteral("TipoUsuarioPretendido"), pedido.campo(QStringLiteral("TipoUsuarioPretendido")));
    aplicarCadastro(u, pedido);
    usuarios.append(u);
    s.dados().insert(QStringLiteral("usuarios"), usuarios);
    qCDebug(logServidorCadastro, "salvar_usuario: usuário %lld criado", qint64(id));
    return variaveis(true);
}

} // namespace

void aplicarCadastro(QJsonObject &u, const Servidor::Pedido &pedido)
{
    static const char *const TEXTOS[] = {"Foto",   "Nome",   "Email",       "Celular", "NomeRede", "Calcado", "Manequim",
                                         "Cep",    "Endereco", "Numero",    "Complemento", "Bairro", "Estado", "Cidade"};
    for (const char *chave : TEXTOS) {
        const QString nome = QString::fromLatin1(chave);
        if (pedido.campos.contains(nome))
            u.insert(nome, pedido.campo(nome));
    }
    for (const char *chave : {"DataAdmissao", "DataNascimento"}) {
        const QString nome = QString::fromLatin1(chave);
        if (!pedido.campos.contains(nome))
            continue;
        const QJsonValue d = data(pedido.campo(nome));
        if (d.isNull())
            u.remove(nome);
        else
            u.insert(nome, d);
    }
    const QString senha = pedido.campo(QStringLiteral("Senha"));
    if (!senha.isEmpty())
        u.insert(QStringLiteral("Senha"), SenhaConta::proteger(senha));
}

void registrarCadastro(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("verifica_cpf"), verificaCpf);
    servidor.adicionarOperacao(QStringLiteral("verifica_login"), verificaLogin);
    servidor.adicionarOperacao(QStringLiteral("salvar_usuario"), salvarUsuario);
}
