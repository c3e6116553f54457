#pragma once

// What every fuzz target shares: one QCoreApplication, the three storage roots in a fresh
// temporary folder (the installation folder stays the source tree, for arquivos/), the
// app's log silenced, and a check that aborts with its condition (a finding).
//
//     extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) { Fuzz::iniciar(argc, argv); return 0; }
//     extern "C" int LLVMFuzzerTestOneInput(const uint8_t *d, size_t n)
//     {
//         const QByteArray bytes = Fuzz::bytes(d, n);
//         ...
//         FUZZ_VERIFICAR(lido == escrito); // a property: write then read gives back the same
//         return 0;
//     }

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

void iniciar(int *argc, char ***argv);
QByteArray bytes(const uint8_t *dados, size_t tamanho);
// Writes `bytes` to `caminho` (folders created), replacing it.
void gravar(const QString &caminho, const QByteArray &bytes);
[[noreturn]] void falhar(const char *condicao, const char *arquivo, int linha);

} // namespace Fuzz

#define FUZZ_VERIFICAR(condicao)                                                                   \
    do {                                                                                           \
        if (!(condicao))                                                                           \
            Fuzz::falhar(#condicao, __FILE__, __LINE__);                                           \
    } while (0)
