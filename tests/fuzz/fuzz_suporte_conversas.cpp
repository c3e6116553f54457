// The support conversation list: the server's reply (read, its unread sign, the cache
// written from it read back the same) and the cache file "<id>_conversas.xml" itself (what
// it gives, written back, gives the same again).
#include "Fuzz.h"

#include "plataforma/Armazenamento.h"
#include "support/RegrasSuporte.h"
#include "support/TicketTela.h"
#include "support/VerificadorMensagens.h"

#include <algorithm>

namespace {
bool igual(const Conversa &a, const Conversa &b)
{
    return a.id == b.id && a.nome == b.nome && a.ativo == b.ativo && a.dataCriacao == b.dataCriacao &&
           a.temMensagemParaLer == b.temMensagemParaLer;
}

bool iguais(const std::vector<Conversa> &a, const std::vector<Conversa> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Conversa &x, const Conversa &y) { return igual(x, y); });
}

// Texts a file can hold: well-formed UTF-16 without NUL (a file keeps no NUL character).
bool isGuardavel(const std::vector<Conversa> &lista)
{
    return std::all_of(lista.begin(), lista.end(), [](const Conversa &c) {
        return c.nome.isValidUtf16() && !c.nome.contains(QChar(0));
    });
}

std::optional<std::vector<Conversa>> releitura(const std::vector<Conversa> &lista)
{
    const QString caminho = Armazenamento::emPrivado(QStringLiteral("releitura_conversas.xml"));
    Fuzz::gravar(caminho, TicketTela::xmlConversas(lista));
    return TicketTela::lerXmlConversas(caminho);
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

    const auto resposta = RegrasSuporte::lerConversas(bytes);
    const auto naoLidas = VerificadorMensagens::temNaoLidas(bytes);
    if (resposta) {
        FUZZ_VERIFICAR(naoLidas.has_value());
        const bool alguma = std::any_of(resposta->begin(), resposta->end(), [](const Conversa &c) { return c.temMensagemParaLer; });
        FUZZ_VERIFICAR(*naoLidas == alguma);
        if (isGuardavel(*resposta)) {
            const auto cache = releitura(*resposta);
            FUZZ_VERIFICAR(cache && iguais(*cache, *resposta));
        }
    }

    const QString caminho = Armazenamento::emPrivado(QStringLiteral("1_conversas.xml"));
    Fuzz::gravar(caminho, bytes);
    if (const auto cache = TicketTela::lerXmlConversas(caminho); cache && isGuardavel(*cache)) {
        const auto de_novo = releitura(*cache);
        FUZZ_VERIFICAR(de_novo && iguais(*de_novo, *cache));
    }
    return 0;
}
