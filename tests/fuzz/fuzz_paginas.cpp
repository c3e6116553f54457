// The page file "construtor.json": where the direct reader takes the text, it gives the
// JSON tree's pages record by record (on the hosts' path and on `decodificar`'s); the
// pages it gives, written back as a page file, give the same pages again; and the numeric
// id test holds for every page read.
#include "Fuzz.h"

#include "content/ArquivoPaginas.h"
#include "data/LocalFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace {
QJsonArray lista(const QStringList &textos) { return QJsonArray::fromStringList(textos); }

QJsonObject escrever(const ModuloPagina &m)
{
    return QJsonObject{{"tipo", m.tipo},       {"texto", m.texto},       {"titulo", m.titulo},
                       {"link", m.link},       {"fotos", lista(m.fotos)}, {"isBanner", m.isBanner},
                       {"estatica", m.estatica}};
}

QByteArray escrever(const QList<PaginaArquivo> &paginas)
{
    QJsonArray a;
    for (const PaginaArquivo &p : paginas) {
        QJsonArray modulos;
        for (const ModuloPagina &m : p.modulos)
            modulos << escrever(m);
        a << QJsonObject{{"id", p.id},
                         {"titulo", p.titulo},
                         {"subtitulo", p.subtitulo},
                         {"categoria", p.categoria},
                         {"produtos", lista(p.produtos)},
                         {"publico", p.publico},
                         {"novidade", p.novidade},
                         {"area", p.area},
                         {"modulos", modulos}};
    }
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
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
    if (const auto direto = ArquivoPaginas::lerDireto(bytes)) {
        const LocalFiles::Json j = LocalFiles::decodificar(bytes);
        FUZZ_VERIFICAR(j.isOk() && j.valor.isArray());
        FUZZ_VERIFICAR(ArquivoPaginas::deValor(j.valor) == *direto);
        QJsonParseError erro{};
        const QJsonDocument d = QJsonDocument::fromJson(bytes, &erro);
        FUZZ_VERIFICAR(erro.error == QJsonParseError::NoError && d.isArray());
        FUZZ_VERIFICAR(ArquivoPaginas::deValor(d.array()) == *direto);
    }
    const QList<PaginaArquivo> paginas = ArquivoPaginas::decodificar(bytes);
    for (const PaginaArquivo &p : paginas) {
        for (long long n : {0LL, 1LL, -1LL, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()})
            p.isId(n);
        p.isParaTipo(QStringLiteral("VL"));
    }
    const QList<PaginaArquivo> de_novo = ArquivoPaginas::decodificar(escrever(paginas));
    FUZZ_VERIFICAR(de_novo == paginas);
    return 0;
}
