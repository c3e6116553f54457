/*
 * Answers two service operations through handlers that registrarPerfil hands to a Servidor, which
 * calls them with the parsed Pedido and itself. The level report reads the user records in dados()
 * and leaves them unchanged. The photo upload parses the raw multipart body, because campos stays
 * empty for that content type, and puts the bytes in uploadsEmMemoria(), where servirArquivo finds
 * them.
 */
#include "Servidor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

// The profile operations of the stand-in server: the level report (nivelservice/usuario)
// from the seeded users' points, and the profile photo upload (upload_foto_usuario).
namespace {

struct Nivel {
    int id;
    const char *nome;
    int de;
    int ate;
};
// The levels of the stand-in: the upper bound of one is the lower bound of the next.
constexpr Nivel NIVEIS[] = {{1, "Bronze", 0, 100}, {2, "Prata", 100, 250}, {3, "Ouro", 250, 500}, {4, "Diamante", 500, 1000}};

QHttpServerResponse json(const QJsonObject &o)
{
    return QHttpServerResponse("application/json", QJsonDocument(o).toJson(QJsonDocument::Compact));
}

QHttpServerResponse nivelUsuario(const Servidor::Pedido &pedido, Servidor &s)
{
    // An id that does not parse leaves ok false, which skips every user, so the reply is the same
    // empty object as for an unknown one.
    bool ok = false;
    const int id = pedido.campo(QStringLiteral("AppUsuarioId")).toInt(&ok);
    const QJsonArray usuarios = s.dados().value(QStringLiteral("usuarios")).toArray();
    for (const QJsonValue &v : usuarios) {
        const QJsonObject u = v.toObject();
        if (!ok || u.value(QStringLiteral("Id")).toInt() != id)
            continue;
        const int pontos = u.value(QStringLiteral("Pontos")).toInt();
        // Keeps the last level whose lower bound is reached, so NIVEIS must stay in ascending
        // order. 250 points pass 0, 100 and 250 but not 500, giving Ouro; 1200 stay in Diamante
        // although its ate is 1000.
        Nivel n = NIVEIS[0];
        for (const Nivel &candidato : NIVEIS) {
            if (pontos >= candidato.de)
                n = candidato;
        }
        QJsonObject r{{"Id", id},
                      {"Nome", u.value(QStringLiteral("Nome"))},
                      {"Pontos", pontos},
                      {"NivelId", n.id},
                      {"NivelNome", QString::fromUtf8(n.nome)},
                      {"NivelPontosDe", n.de},
                      {"NivelPontosAte", n.ate},
                      {"Foto", u.value(QStringLiteral("Foto"))}};
        return json(QJsonObject{{"usuario", r}});
    }
    return json(QJsonObject{}); // an unknown user: no "usuario"
}

// The boundary of a multipart/form-data content type.
QByteArray limite(const QByteArray &tipo)
{
    static const QRegularExpression re(QStringLiteral("boundary=\"?([^\";]+)\"?"));
    const auto m = re.match(QString::fromLatin1(tipo));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

struct Parte {
    QByteArray nome;
    QByteArray arquivo;
    QByteArray dados;
};

QList<Parte> lerPartes(const QByteArray &corpo, const QByteArray &fronteira)
{
    QList<Parte> partes;
    const QByteArray separador = "--" + fronteira;
    qsizetype pos = corpo.indexOf(separador);
    while (pos >= 0) {
        pos += separador.size();
        // Two dashes right after the separator mark the closing delimiter.
        if (corpo.mid(pos, 2) == "--")
            break;
        if (corpo.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype fimCabecalho = corpo.indexOf("\r\n\r\n", pos);
        // The line break before a separator belongs to the delimiter, so it is searched for too
        // and stays out of the part's bytes.
        const qsizetype proximo = corpo.indexOf("\r\n" + separador, pos);
        // A part cut short ends the parsing, but the parts read before it are still returned.
        if (fimCabecalho < 0 || proximo < 0 || fimCabecalho > proximo)
            break;
        Parte p;
        const QByteArray cabecalhos = corpo.mid(pos, fimCabecalho - pos);
        // The leading [; ] keeps this from matching the tail of filename=.
        static const QRegularExpression nome(QStringLiteral("[; ]name=\"([^\"]*)\""));
        static const QRegularExpression arquivo(QStringLiteral("filename=\"([^\"]*)\""));
        const QString c = QString::fromUtf8(cabecalhos);
        p.nome = nome.match(c).captured(1).toUtf8();
        p.arquivo = arquivo.match(c).captured(1).toUtf8();
        // The 4 skips the blank line: with fimCabecalho 50 and proximo 154, the data is 100 bytes
        // from 54.
        p.dados = corpo.mid(fimCabecalho + 4, proximo - fimCabecalho - 4);
        partes << p;
        // Lands on the separator itself, past its line break, as the top of the loop expects.
        pos = proximo + 2;
    }
    return partes;
}

bool isNomeSimples(const QString &n)
{
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/'))
        && !n.contains(QLatin1Char('\\')) && !n.contains(QChar(0));
}

QHttpServerResponse uploadFoto(const Servidor::Pedido &pedido, Servidor &s)
{
    const QJsonObject falha{{"success", "false"}};
    if (!pedido.bruto || pedido.metodo != QHttpServerRequest::Method::Post)
        return json(falha);
    const QByteArray fronteira = limite(pedido.bruto->value("Content-Type"));
    // With no boundary the separator would be a bare "--", which can occur inside the data.
    if (fronteira.isEmpty())
        return json(falha);
    for (const Parte &p : lerPartes(pedido.bruto->body(), fronteira)) {
        const QString nome = QString::fromUtf8(p.arquivo);
        // The first part that qualifies ends the upload; a photo sent again under the same name
        // replaces the stored one.
        if (p.nome == SERVIDOR_CAMPO_FOTO && isNomeSimples(nome) && !p.dados.isEmpty()) {
            s.uploadsEmMemoria().insert(QStringLiteral("usuario/") + nome, p.dados);
            return json(QJsonObject{{"success", "true"}});
        }
    }
    return json(falha);
}

} // namespace

void registrarPerfil(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("nivelservice/usuario"), nivelUsuario);
    servidor.adicionarOperacao(QStringLiteral("upload_foto_usuario"), uploadFoto);
}
