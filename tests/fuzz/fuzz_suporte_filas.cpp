// The two support queues of the user logged in: the unsent messages "<id>_nao_enviadas.xml"
// (what it gives, written back, reads back the same) and the photo uploads "<id>_enviar.xml"
// (a photo queued after what the file holds keeps every entry before it). A file that cannot
// be read is set aside; what was set aside is cleared after each input.
#include "Fuzz.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "support/TicketTela.h"
#include "support/Uploader.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
bool isGuardavel(const QString &s) { return s.isValidUtf16() && !s.contains(QChar(0)); }

bool igual(const Mensagem &a, const Mensagem &b)
{
    return a.ticketConversaId == b.ticketConversaId && a.proprietario == b.proprietario && a.texto == b.texto &&
           a.Foto1 == b.Foto1 && a.Foto2 == b.Foto2 && a.Foto3 == b.Foto3;
}

bool igual(const ArquivoEnviar &a, const ArquivoEnviar &b) { return a.id == b.id && a.nome == b.nome && a.thumb == b.thumb; }

void limparSeparados(const QString &pasta)
{
    QDir d(pasta);
    for (const QString &n : d.entryList({QStringLiteral("*.ilegivel-*")}, QDir::Files))
        d.remove(n);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    LoginObject l;
    l.id = 1;
    l.nome = QStringLiteral("fuzz");
    Login::login = l;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);

    const QString fila = Armazenamento::emPrivado(QStringLiteral("1_nao_enviadas.xml"));
    Fuzz::gravar(fila, bytes);
    TicketTela::lerMensagensNaoEnviadas();
    const QList<Mensagem> lidas = TicketTela::mensagensNaoEnviadas;
    const bool guardavel = std::all_of(lidas.begin(), lidas.end(), [](const Mensagem &m) {
        return isGuardavel(m.texto) && isGuardavel(m.Foto1) && isGuardavel(m.Foto2) && isGuardavel(m.Foto3);
    });
    if (guardavel) {
        TicketTela::gravaNaoEnviadaXML();
        TicketTela::lerMensagensNaoEnviadas();
        const QList<Mensagem> &de_novo = TicketTela::mensagensNaoEnviadas;
        FUZZ_VERIFICAR(std::equal(lidas.begin(), lidas.end(), de_novo.begin(), de_novo.end(),
                                  [](const Mensagem &a, const Mensagem &b) { return igual(a, b); }));
    }
    limparSeparados(Armazenamento::emPrivado(QString()));

    Fuzz::gravar(Uploader::caminhoFila(), bytes);
    Uploader::gravarNoXML(QStringLiteral("a.jpg"), 1);
    const QList<ArquivoEnviar> antes = Uploader::arquivos;
    FUZZ_VERIFICAR(!antes.isEmpty() && antes.last().nome == QStringLiteral("a.jpg"));
    if (std::all_of(antes.begin(), antes.end(), [](const ArquivoEnviar &a) { return isGuardavel(a.nome); })) {
        Uploader::gravarNoXML(QStringLiteral("b.jpg"), 2);
        const QList<ArquivoEnviar> &depois = Uploader::arquivos;
        FUZZ_VERIFICAR(depois.size() == antes.size() + 1);
        for (qsizetype i = 0; i < antes.size(); ++i)
            FUZZ_VERIFICAR(igual(depois[i], antes[i]));
    }
    limparSeparados(QFileInfo(Uploader::caminhoFila()).absolutePath());
    return 0;
}
