// The account checks' replies: the user record of dados_usuario and the terms of
// get_termouso. Each reading depends on the JSON value only: the same object written out
// again reads the same.
#include "Fuzz.h"

#include "account/VerificacaoConta.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
// Two absent records are equal, and one absent against one present is not; fields are compared
// only when both exist.
bool iguais(const std::optional<VerificacaoConta::Conta> &a, const std::optional<VerificacaoConta::Conta> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    // The presence check above makes an empty a mean that b is empty too.
    return !a || (a->ativo == b->ativo && a->tipo == b->tipo && a->termoUso == b->termoUso &&
                  a->enderecoDesatualizado == b->enderecoDesatualizado);
}

bool iguais(const std::optional<VerificacaoConta::Termo> &a, const std::optional<VerificacaoConta::Termo> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    if (!a)
        return true;
    if (a->versao.has_value() != b->versao.has_value() || a->texto != b->texto)
        return false;
    // NaN never equals itself, so two NaN versions are matched explicitly; without that, two
    // identical readings would be reported as different.
    return !a->versao || *a->versao == *b->versao || (std::isnan(*a->versao) && std::isnan(*b->versao));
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
    const auto conta = VerificacaoConta::lerConta(bytes);
    const auto termo = VerificacaoConta::lerTermo(bytes);
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (!doc.isObject()) {
        // Valid JSON is not enough: [1] parses, but as an array, so both readers must return
        // nothing.
        FUZZ_VERIFICAR(!conta && !termo);
        return 0;
    }
    // Any object, even {}, must give terms; the account may still be absent, so it is only
    // compared below.
    FUZZ_VERIFICAR(termo.has_value());
    // Compact output drops the input's spacing, { "a" : 1 } becoming {"a":1}, so a reading that
    // leaned on the raw text would differ.
    const QByteArray outraVez = QJsonDocument(doc.object()).toJson(QJsonDocument::Compact);
    FUZZ_VERIFICAR(iguais(conta, VerificacaoConta::lerConta(outraVez)));
    FUZZ_VERIFICAR(iguais(termo, VerificacaoConta::lerTermo(outraVez)));
    return 0;
}
