// The reply helpers: form-encoded variables (decode, and encode then decode gives back the
// same), every JSON value read as text and as an integer, the version locks of a reply,
// and a value put into a path as one segment (never a separator, decodes back to itself).
#include "Fuzz.h"

#include "shell/App.h"
#include "shell/Resposta.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
void percorrer(const QJsonValue &v, int profundidade)
{
    Resposta::texto(v);
    Resposta::inteiro(v, -1);
    App::isVersaoTravada(v);
    if (profundidade > 16)
        return;
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) {
            Resposta::texto(o, it.key());
            Resposta::inteiro(o, it.key());
            percorrer(it.value(), profundidade + 1);
        }
    } else if (v.isArray()) {
        for (const QJsonValue &e : v.toArray())
            percorrer(e, profundidade + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);

    if (const auto variaveis = Variaveis::decodificar(bytes)) {
        const auto de_novo = Variaveis::decodificar(variaveis->codificar());
        FUZZ_VERIFICAR(de_novo && *de_novo == *variaveis);
    }

    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject())
        percorrer(doc.object(), 0);
    else if (doc.isArray())
        percorrer(doc.array(), 0);

    const QString valor = QString::fromUtf8(bytes);
    const QString segmento = Resposta::segmento(valor);
    FUZZ_VERIFICAR(!segmento.contains(QLatin1Char('/')) && !segmento.contains(QLatin1Char('?'))
                   && !segmento.contains(QLatin1Char('#')));
    FUZZ_VERIFICAR(QByteArray::fromPercentEncoding(segmento.toLatin1()) == valor.toUtf8());
    return 0;
}
