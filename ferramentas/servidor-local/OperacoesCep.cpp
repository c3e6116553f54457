#include "Servidor.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

// The postal-code lookup of the stand-in, on its own path: GET /cep/ws/<8 digits>/json/
// answers a small table in the form the app reads (uf, localidade, logradouro, bairro);
// any other code or path is 404.
namespace {
struct Endereco {
    const char *cep;
    const char *uf;
    const char *localidade;
    const char *logradouro;
    const char *bairro;
};
// The third city is written in another case than the city files (the app takes it).
constexpr Endereco TABELA[] = {
    {"01310100", "SP", "São Paulo", "Avenida Paulista", "Bela Vista"},
    {"70040010", "DF", "Brasília", "Setor Bancário Sul", "Asa Sul"},
    {"20040020", "RJ", "rio de janeiro", "Avenida Rio Branco", "Centro"},
    {"88010400", "SC", "Florianópolis", "Rua Felipe Schmidt", "Centro"},
};
} // namespace

QHttpServerResponse responderCep(const QString &caminho)
{
    static const QRegularExpression forma(QStringLiteral("^/cep/ws/(\\d{8})/json/?$"));
    const auto m = forma.match(caminho);
    if (m.hasMatch()) {
        for (const Endereco &e : TABELA) {
            if (m.captured(1) == QLatin1String(e.cep)) {
                const QJsonObject o{{"cep", QString::fromLatin1(e.cep).insert(5, QLatin1Char('-'))},
                                    {"uf", QString::fromUtf8(e.uf)},
                                    {"localidade", QString::fromUtf8(e.localidade)},
                                    {"logradouro", QString::fromUtf8(e.logradouro)},
                                    {"bairro", QString::fromUtf8(e.bairro)},
                                    {"complemento", ""}};
                return QHttpServerResponse("application/json", QJsonDocument(o).toJson(QJsonDocument::Compact));
            }
        }
    }
    return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
}
