// The login reply, read as the login screen reads it: the record it gives is stored in
// login.xml, and reading the file back gives a record (always) and the same record (for
// texts the XML form carries as they are: no carriage return, no other control character).
#include "Fuzz.h"
#include "FuzzLogin.h"

#include "account/Login.h"
#include "shell/App.h"
#include "shell/Resposta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
bool cabeNoXml(const QString &t)
{
    for (const QChar c : t)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(Fuzz::bytes(dados, tamanho), &falha);
    if (falha.error != QJsonParseError::NoError || !doc.isObject())
        return 0;
    const QJsonObject r = doc.object();
    if (Resposta::texto(r, QStringLiteral("Id")).isEmpty()
        || Resposta::texto(r, QStringLiteral("Status")) == QLatin1String("0"))
        return 0;
    const int trava = App::isVersaoTravada(r.value(QStringLiteral("travas")));
    if (trava >= 0) {
        const QJsonArray travas = r.value(QStringLiteral("travas")).toArray();
        FUZZ_VERIFICAR(trava < travas.size());
        Resposta::texto(travas.at(trava).toObject(), QStringLiteral("Texto"));
        return 0;
    }
    LoginObject novo;
    novo.nome = QStringLiteral("usuário & <nome>");
    novo.id = Resposta::inteiro(r, QStringLiteral("Id"));
    novo.tipo = Resposta::texto(r, QStringLiteral("TipoUsuario"));
    if (novo.tipo.isEmpty())
        novo.tipo = QStringLiteral("VL");
    novo.foto = Resposta::texto(r, QStringLiteral("Foto"));
    novo.contador = 1;
    Login::login = novo;
    Login::salvarLogin();
    Login::login.reset();
    Login::getLogin();
    FUZZ_VERIFICAR(Login::login.has_value());
    if (cabeNoXml(novo.tipo) && cabeNoXml(novo.foto))
        FUZZ_VERIFICAR(mesmoLogin(*Login::login, novo));
    Login::login.reset();
    Login::deletarLogin();
    return 0;
}
