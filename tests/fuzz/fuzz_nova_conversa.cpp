// The reply to a new support conversation: the id of the conversation created, only from a
// JSON object whose "Id" is a whole number within int range (a JSON number without a
// fraction, or a text of decimal digits with an optional leading "-").
#include "Fuzz.h"

#include "Componentes/ScrollVertical.h"
#include "support/NovaConversaWindow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>
#include <limits>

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
    const QJsonValue v = doc.isObject() ? doc.object().value(QStringLiteral("Id")) : QJsonValue(QJsonValue::Undefined);
    const auto noIntervalo = [](double d) {
        return d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max();
    };
    if (v.isDouble()) {
        const double d = v.toDouble();
        FUZZ_VERIFICAR(id.has_value() == (d == std::trunc(d) && noIntervalo(d)));
        if (id)
            FUZZ_VERIFICAR(double(*id) == d);
    } else if (v.isString() && QRegularExpression(QStringLiteral("^-?[0-9]+$")).match(v.toString()).hasMatch()) {
        bool ok = false;
        const qlonglong n = v.toString().toLongLong(&ok);
        FUZZ_VERIFICAR(id.has_value() == (ok && noIntervalo(double(n))));
        if (id)
            FUZZ_VERIFICAR(qlonglong(*id) == n);
    } else {
        FUZZ_VERIFICAR(!id.has_value());
    }
    return 0;
}
