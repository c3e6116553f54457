// The profile hub's replies: the level reply and its cache "perfil_<id>.json" (read as the
// hub reads it at opening; the bar's fill stays within 0 to 100), and the photo upload reply.
#include "Fuzz.h"

#include "account/Login.h"
#include "account/MeuPerfilRelatorioControle.h"
#include "account/Perfil.h"
#include "account/UploaderFotoCadastro.h"
#include "plataforma/Armazenamento.h"

#include <QJsonDocument>

namespace {
void conferir(const std::optional<Perfil> &p)
{
    if (!p)
        return;
    const double v = p->porcentagem();
    FUZZ_VERIFICAR(v >= 0 && v <= 100);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    LoginObject l;
    l.id = 1;
    Login::login = l;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    const std::optional<Perfil> direto = Perfil::deResposta(doc.object());
    conferir(direto);

    Fuzz::gravar(Armazenamento::emPrivado(MeuPerfilRelatorioControle::arquivoCache(1)), bytes);
    MeuPerfilRelatorioControle::perfil.reset();
    MeuPerfilRelatorioControle::lerPerfil();
    conferir(MeuPerfilRelatorioControle::perfil);
    // The cache holds what the reply held: a readable object gives the same record.
    if (doc.isObject())
        FUZZ_VERIFICAR(MeuPerfilRelatorioControle::perfil.has_value() == direto.has_value());

    UploaderFotoCadastro::isSucesso(bytes);
    return 0;
}
