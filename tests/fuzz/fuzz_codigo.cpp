// The points-code reply: what its popup says. A reply that is not a JSON object, or whose
// "done" is none of the known ones, shows the problem text and leaves the screen open.
#include "Fuzz.h"

#include "training/CodigoTela.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    const QString texto = QString::fromUtf8(bytes);
    const CodigoTela::Resultado r = CodigoTela::lerResposta(texto);
    const QJsonDocument doc = QJsonDocument::fromJson(texto.toUtf8());
    const QString done = doc.object().value(QStringLiteral("done")).toString();
    if (r.sairAoFechar)
        FUZZ_VERIFICAR(done == QLatin1String("success"));
    if (!doc.isObject())
        FUZZ_VERIFICAR(!r.sairAoFechar && r.texto == CodigoTela::TEXTO_PROBLEMA);
    return 0;
}
