// The messages of a support conversation: the server's reply (the cache written from it
// reads back the same) and the message cache "<user>_<conversation>_conversas.xml" itself
// (what it gives, written back, gives the same again).
#include "Fuzz.h"

#include "plataforma/Armazenamento.h"
#include "support/ConversaTela.h"

#include <algorithm>

namespace {
QStringList textos(const Mensagem &m)
{
    return {m.texto, m.dataCriacao, m.dataLeitura, m.Foto1, m.Foto2, m.Foto3};
}

bool igual(const Mensagem &a, const Mensagem &b)
{
    return a.id == b.id && a.ticketConversaId == b.ticketConversaId && a.proprietario == b.proprietario &&
           textos(a) == textos(b);
}

bool iguais(const std::vector<Mensagem> &a, const std::vector<Mensagem> &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Mensagem &x, const Mensagem &y) { return igual(x, y); });
}

// Texts a file can hold: well-formed UTF-16 without NUL; and no CR, which an XML reader
// turns into a line feed inside the message's CDATA.
bool isGuardavel(const std::vector<Mensagem> &lista)
{
    return std::all_of(lista.begin(), lista.end(), [](const Mensagem &m) {
        const QStringList t = textos(m);
        return std::all_of(t.begin(), t.end(), [](const QString &s) {
            return s.isValidUtf16() && !s.contains(QChar(0)) && !s.contains(QLatin1Char('\r'));
        });
    });
}

std::optional<std::vector<Mensagem>> releitura(const std::vector<Mensagem> &lista)
{
    const QString caminho = Armazenamento::emPrivado(QStringLiteral("releitura_mensagens.xml"));
    Fuzz::gravar(caminho, ConversaTela::xmlMensagens(lista));
    return ConversaTela::lerXmlMensagens(caminho);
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

    if (const auto resposta = ConversaTela::lerResposta(bytes); resposta && isGuardavel(*resposta)) {
        const auto cache = releitura(*resposta);
        FUZZ_VERIFICAR(cache && iguais(*cache, *resposta));
        std::vector<Mensagem> juntas = *resposta;
        ConversaTela::juntar(juntas, *resposta);
        FUZZ_VERIFICAR(juntas.size() == resposta->size()); // every id is held already
    }

    const QString caminho = Armazenamento::emPrivado(QStringLiteral("1_2_conversas.xml"));
    Fuzz::gravar(caminho, bytes);
    if (const auto cache = ConversaTela::lerXmlMensagens(caminho); cache && isGuardavel(*cache)) {
        const auto de_novo = releitura(*cache);
        FUZZ_VERIFICAR(de_novo && iguais(*de_novo, *cache));
    }
    return 0;
}
