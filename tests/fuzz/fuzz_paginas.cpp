// The page file "construtor.json": the pages it gives, written back as a page file, give
// the same pages again; and the numeric id test holds for every page read.
#include "Fuzz.h"

#include "content/ArquivoPaginas.h"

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

bool igual(const ModuloPagina &a, const ModuloPagina &b)
{
    return a.tipo == b.tipo && a.texto == b.texto && a.titulo == b.titulo && a.link == b.link &&
           a.fotos == b.fotos && a.isBanner == b.isBanner && a.estatica == b.estatica;
}

bool igual(const PaginaArquivo &a, const PaginaArquivo &b)
{
    if (a.id != b.id || a.titulo != b.titulo || a.subtitulo != b.subtitulo || a.categoria != b.categoria ||
        a.produtos != b.produtos || a.publico != b.publico || a.novidade != b.novidade || a.area != b.area ||
        a.modulos.size() != b.modulos.size())
        return false;
    for (qsizetype i = 0; i < a.modulos.size(); ++i)
        if (!igual(a.modulos[i], b.modulos[i]))
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QList<PaginaArquivo> paginas = ArquivoPaginas::decodificar(Fuzz::bytes(dados, tamanho));
    for (const PaginaArquivo &p : paginas) {
        for (long long n : {0LL, 1LL, -1LL, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()})
            p.isId(n);
        p.isParaTipo(QStringLiteral("VL"));
    }
    const QList<PaginaArquivo> de_novo = ArquivoPaginas::decodificar(escrever(paginas));
    FUZZ_VERIFICAR(de_novo.size() == paginas.size());
    for (qsizetype i = 0; i < paginas.size(); ++i)
        FUZZ_VERIFICAR(igual(de_novo[i], paginas[i]));
    return 0;
}
