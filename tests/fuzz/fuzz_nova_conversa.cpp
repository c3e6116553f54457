// The reply to a new support conversation: the id of the conversation created, only from a
// JSON object that holds an "Id".
#include "Fuzz.h"

#include "Componentes/ScrollVertical.h"
#include "support/NovaConversaWindow.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString corpo = QString::fromUtf8(Fuzz::bytes(dados, tamanho));
    const std::optional<int> id = NovaConversaWindow::lerIdCriado(corpo);
    const QJsonDocument doc = QJsonDocument::fromJson(corpo.toUtf8());
    FUZZ_VERIFICAR(id.has_value() == (doc.isObject() && doc.object().contains(QStringLiteral("Id"))));
    return 0;
}
