// The user record of the profile edit (dados_usuario) as the form is filled from it, and
// the save record built back from those texts: every text of the record reaches the save
// record unchanged, the phone in its field's shape, and the record survives its own
// encoding.
#include "Fuzz.h"

#include "account/RegistroCadastro.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QJsonDocument doc = QJsonDocument::fromJson(Fuzz::bytes(dados, tamanho));
    const RegistroCadastro::Dados d = RegistroCadastro::ler(doc.object());
    FUZZ_VERIFICAR(d.celular.startsWith(u'(') && !d.celular.contains(u'-'));
    FUZZ_VERIFICAR(d.ano.size() <= 4 && d.anoNasc.size() <= 4);

    RegistroCadastro::Valores v;
    v.alterar = true;
    v.id = d.id.toLongLong();
    v.nome = d.nome;
    v.email = d.email;
    v.celular = d.celular;
    v.rede = d.rede;
    v.cep = d.cep;
    v.rua = d.rua;
    v.numero = d.numero;
    v.complemento = d.complemento;
    v.bairro = d.bairro;
    v.estado = d.estado;
    v.cidade = d.cidade;
    v.foto = d.foto;
    v.mes = d.mes;
    v.ano = d.ano;
    const Variaveis registro = RegistroCadastro::registro(v, 63);
    FUZZ_VERIFICAR(registro.valor(QStringLiteral("Nome")) == d.nome);
    FUZZ_VERIFICAR(registro.valor(QStringLiteral("Cidade")) == d.cidade);
    FUZZ_VERIFICAR(registro.valor(QStringLiteral("CPF")).isEmpty());
    FUZZ_VERIFICAR(!registro.contem(QStringLiteral("TermoUsoVersao")));
    const std::optional<Variaveis> relido = Variaveis::decodificar(registro.codificar());
    FUZZ_VERIFICAR(relido.has_value());
    // Texts holding unpaired surrogates cannot survive UTF-8; everything else comes back.
    bool valido = true;
    for (const auto &[nome, valor] : registro.pares())
        valido = valido && valor.toUtf8() == QString::fromUtf8(valor.toUtf8()).toUtf8() && QString::fromUtf8(valor.toUtf8()) == valor;
    if (valido)
        FUZZ_VERIFICAR(*relido == registro);
    return 0;
}
