/*
 * Converts between the registration form's texts and the server's user record, in both directions.
 * ler splits a stored record into form texts, using partesDaData for dates and celularExibido for
 * the phone. registro builds the record to send from the form's values. The two incluir functions
 * widen the pick-lists so that stored values outside them can still be selected. Nothing here
 * keeps state between calls.
 */
#include "account/RegistroCadastro.h"

#include <QDate>
#include <QJsonValue>
#include <QRegularExpression>

namespace RegistroCadastro {

namespace {
QString sem(QString texto, std::initializer_list<QChar> tirar)
{
    for (QChar c : tirar)
        texto.remove(c);
    return texto;
}

// An absent or null key is empty text; numbers are read as the server wrote them.
QString acertaNull(const QJsonObject &o, const char *chave) { return Resposta::texto(o, QString::fromLatin1(chave)); }
} // namespace

// "(11) 987654321" becomes "11987654321". The placeholder is compared as a whole text before any
// character is removed.
QString celularEnviado(const QString &campo)
{
    if (campo == PLACEHOLDER_CELULAR)
        return QString();
    return sem(campo, {u'(', u')', u' '});
}

Variaveis registro(const Valores &v, int versaoApp)
{
    Variaveis r;
    r.adicionar(QStringLiteral("Id"), v.alterar ? QString::number(v.id) : QString());
    // On an edit the CPF and Login keys are still sent, with empty values, while TermoUsoVersao
    // below is left out altogether.
    r.adicionar(QStringLiteral("CPF"), v.alterar ? QString() : sem(v.cpf, {u'.', u'-'}));
    r.adicionar(QStringLiteral("Login"), v.alterar ? QString() : v.login);
    if (!v.alterar)
        r.adicionar(QStringLiteral("TermoUsoVersao"), v.versaoTermo);
    r.adicionar(QStringLiteral("Foto"), v.foto);
    r.adicionar(QStringLiteral("Nome"), v.nome);
    r.adicionar(QStringLiteral("Email"), v.email);
    r.adicionar(QStringLiteral("Celular"), celularEnviado(v.celular));
    r.adicionar(QStringLiteral("NomeRede"), v.rede);
    r.adicionar(QStringLiteral("Calcado"), v.calcado);
    r.adicionar(QStringLiteral("Manequim"), v.manequim);
    // The form has no admission day, so the first of the month is sent: "03" and "2020" give
    // "01/03/2020". Dates go out as day/month/year, although ler receives them as year-month-day.
    r.adicionar(QStringLiteral("DataAdmissao"), QStringLiteral("01/") + v.mes + u'/' + v.ano);
    r.adicionar(QStringLiteral("DataNascimento"), v.diaNasc + u'/' + v.mesNasc + u'/' + v.anoNasc);
    r.adicionar(QStringLiteral("Cep"), v.cep);
    r.adicionar(QStringLiteral("Endereco"), v.rua);
    r.adicionar(QStringLiteral("Numero"), v.numero);
    r.adicionar(QStringLiteral("Complemento"), v.complemento);
    r.adicionar(QStringLiteral("Bairro"), v.bairro);
    r.adicionar(QStringLiteral("Estado"), v.estado);
    r.adicionar(QStringLiteral("Cidade"), v.cidade);
    // An empty code leaves the key out just as "VL" does, so no blank type is sent.
    if (!v.alterar && !v.tipoCodigo.isEmpty() && v.tipoCodigo != QLatin1String("VL"))
        r.adicionar(QStringLiteral("TipoUsuarioPretendido"), v.tipoCodigo);
    r.adicionar(QStringLiteral("Senha"), v.senha);
    r.adicionar(QStringLiteral("versao_app"), versaoApp);
    return r;
}

QString celularExibido(const QString &celular)
{
    const QString c = sem(celular, {u'-'});
    // Nine characters or fewer are taken as a number without area code: "98765-4321" becomes "(XX)
    // 987654321", and "11987654321" becomes "(11) 987654321".
    if (c.size() <= 9)
        return QStringLiteral("(XX) ") + c;
    return u'(' + c.left(2) + QStringLiteral(") ") + c.mid(2);
}

void incluirCalcado(QStringList &calcados, const QString &calcado)
{
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]+$"));
    // The duplicate test compares texts, so a size already listed in the same spelling is not
    // added twice.
    if (!inteiro.match(calcado).hasMatch() || calcados.contains(calcado))
        return;
    bool ok = false;
    const int n = calcado.toInt(&ok);
    if (!ok)
        return; // beyond int range
    // Stops at the first entry that is not smaller. With a list from "33" to "48", "32" goes to
    // the front and "50" to the end, so an ordered list stays ordered.
    qsizetype i = 0;
    while (i < calcados.size() && calcados.at(i).toInt() < n)
        ++i;
    calcados.insert(i, calcado);
}

void incluirAnoNasc(QList<int> &anos, const Dados &dados)
{
    // The parts are joined again and parsed as a strict date, so empty or malformed parts give an
    // invalid date and leave the list alone.
    const QDate data = QDate::fromString(dados.anoNasc + u'-' + dados.mesNasc + u'-' + dados.diaNasc,
                                         QStringLiteral("yyyy-MM-dd"));
    // The last entry must be the oldest year. If it is 1950, a birth year of 1940 is appended,
    // while 1960 changes nothing. An empty list stays empty.
    if (data.isValid() && !anos.isEmpty() && data.year() < anos.last())
        anos.append(data.year());
}

Data partesDaData(const QString &data)
{
    Data d;
    d.ano = data.left(4);
    const qsizetype primeiro = data.indexOf(u'-');
    const qsizetype ultimo = data.lastIndexOf(u'-');
    // Without a hyphen there is no month or day to cut out, so these stay empty. For "2020-03-15"
    // the hyphens are at 4 and 7, which gives the month "03" and the day "15".
    if (primeiro < 0)
        return d;
    d.mes = data.mid(primeiro + 1, ultimo - primeiro - 1);
    d.dia = data.mid(ultimo + 1);
    return d;
}

Dados ler(const QJsonObject &u)
{
    Dados d;
    d.id = acertaNull(u, "Id");
    d.nome = acertaNull(u, "Nome");
    d.cpf = acertaNull(u, "CPF");
    d.email = acertaNull(u, "Email");
    d.celular = celularExibido(acertaNull(u, "Celular"));
    d.rede = acertaNull(u, "NomeRede");
    d.cep = acertaNull(u, "Cep");
    d.rua = acertaNull(u, "Endereco");
    d.numero = acertaNull(u, "Numero");
    d.complemento = acertaNull(u, "Complemento");
    d.bairro = acertaNull(u, "Bairro");
    d.estado = acertaNull(u, "Estado");
    d.cidade = acertaNull(u, "Cidade");
    d.tipo = acertaNull(u, "TipoUsuario");
    d.calcado = acertaNull(u, "Calcado");
    d.manequim = acertaNull(u, "Manequim");
    const Data admissao = partesDaData(acertaNull(u, "DataAdmissao"));
    d.mes = admissao.mes;
    d.ano = admissao.ano;
    // The raw value is examined here because acertaNull would turn a missing date into empty text
    // and hide the need for the default. An empty text is not null, so it takes the other branch
    // and gives empty parts.
    const QJsonValue nascimento = u.value(QStringLiteral("DataNascimento"));
    if (nascimento.isUndefined() || nascimento.isNull()) {
        d.diaNasc = QStringLiteral("01");
        d.mesNasc = QStringLiteral("01");
        d.anoNasc = QStringLiteral("1980");
    } else {
        const Data n = partesDaData(Resposta::texto(nascimento));
        d.diaNasc = n.dia;
        d.mesNasc = n.mes;
        d.anoNasc = n.ano;
    }
    d.login = acertaNull(u, "Login");
    d.foto = acertaNull(u, "Foto");
    return d;
}

} // namespace RegistroCadastro
