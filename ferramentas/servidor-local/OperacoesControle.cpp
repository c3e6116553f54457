#include "Servidor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QXmlStreamReader>

// The operations the app's controller calls on every activation and for the content check:
//
// - atualizar_acesso: takes the access report (AppUsuarioId, Contador, UltimoAcesso,
//   versao_app) and answers {"done":"success"} when AppUsuarioId is a number, else
//   {"done":"fail"}; the reply carries the list "travas" of the seed (or of dados(), which
//   a test may change) when there is one. Each report is kept in dados()["acessos"].
// - xml_update_data: the table of the content folder xml/: one {"Modulo", "UpdateId"} per
//   file of that folder but modulos.xml, by name; the token is the one xml/modulos.xml
//   gives the file, else the first 13 hexadecimal digits of the file's SHA-1. Then every
//   other entry of xml/modulos.xml, in its order: the server publishes its whole table,
//   while the folder needs to hold only the files that changed.
namespace {

QList<QPair<QString, QString>> tokensDaTabela(const QString &arquivo)
{
    QList<QPair<QString, QString>> tokens;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return tokens;
    QXmlStreamReader xml(&f);
    QString nome, token;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("modulo")) {
                nome.clear();
                token.clear();
            } else if (xml.name() == QLatin1String("nome")) {
                nome = xml.readElementText();
            } else if (xml.name() == QLatin1String("UpdateId")) {
                token = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("modulo") && !nome.isEmpty()) {
            tokens.append({nome, token});
        }
    }
    return tokens;
}

QHttpServerResponse json(const QJsonValue &v)
{
    const QByteArray corpo = v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    return QHttpServerResponse(QByteArrayLiteral("application/json"), corpo);
}

} // namespace

void registrarControle(Servidor &servidor)
{
    servidor.adicionarOperacao(QStringLiteral("atualizar_acesso"), [](const Servidor::Pedido &p, Servidor &s) {
        bool ok = false;
        p.campo(QStringLiteral("AppUsuarioId")).toLongLong(&ok);
        QJsonObject resposta{{QStringLiteral("done"), ok ? QStringLiteral("success") : QStringLiteral("fail")}};
        if (ok) {
            QJsonArray acessos = s.dados().value(QStringLiteral("acessos")).toArray();
            QJsonObject registro;
            for (auto i = p.campos.cbegin(); i != p.campos.cend(); ++i)
                registro.insert(i.key(), i.value());
            acessos.append(registro);
            s.dados().insert(QStringLiteral("acessos"), acessos);
        }
        const QJsonValue travas = s.dados().value(QStringLiteral("travas"));
        if (travas.isArray())
            resposta.insert(QStringLiteral("travas"), travas);
        return json(resposta);
    });

    servidor.adicionarOperacao(QStringLiteral("xml_update_data"), [](const Servidor::Pedido &, Servidor &s) {
        const QDir pasta(s.pastaDados() + QStringLiteral("/xml"));
        const QList<QPair<QString, QString>> lista = tokensDaTabela(pasta.filePath(QStringLiteral("modulos.xml")));
        QHash<QString, QString> tokens;
        for (const auto &[nome, token] : lista)
            if (!tokens.contains(nome))
                tokens.insert(nome, token);
        QJsonArray tabela;
        const QStringList arquivos = pasta.entryList(QDir::Files, QDir::Name);
        for (const QString &nome : arquivos) {
            if (nome == QLatin1String("modulos.xml"))
                continue;
            QString token = tokens.value(nome);
            if (token.isEmpty()) {
                QFile f(pasta.filePath(nome));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                token = QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex().left(13));
            }
            tabela.append(QJsonObject{{QStringLiteral("Modulo"), nome}, {QStringLiteral("UpdateId"), token}});
        }
        for (const auto &[nome, token] : lista)
            if (!arquivos.contains(nome))
                tabela.append(QJsonObject{{QStringLiteral("Modulo"), nome}, {QStringLiteral("UpdateId"), token}});
        return json(tabela);
    });
}
