// Times the full catalogue reading against the bare XML parse of the same files.
//
//   bench_catalogo PASTA [REPETICOES] [TIPO]
//
// PASTA holds the data files (directly or under arquivos/xml/), for example a large
// generated catalogue. The full reading is the loader's from start to its end signal,
// files read from disk and records built; the bare parse is pugixml's parse of the same
// bytes already in memory, nothing built. Medians of REPETICOES runs (10 by default), user
// type TIPO ("VL" by default). Built with the tests, run by hand; use a Release build for
// figures worth comparing.

#include "CatalogoTeste.h"

#include "data/LeitorCatalogo.h"
#include "data/Produto.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "shell/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <pugixml.hpp>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <vector>

namespace {

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
#ifdef __GLIBC__
    // Freed memory stays with the process for both sides: otherwise the allocator's moving
    // thresholds decide, from what ran before, whether a parse finds its memory ready or
    // faults it in again.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
    QCoreApplication app(argc, argv);
    QTextStream saida(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        saida << "uso: bench_catalogo PASTA [REPETICOES] [TIPO]\n";
        return 2;
    }
    QString origem = args.at(1);
    if (QDir(origem + QStringLiteral("/arquivos/xml")).exists())
        origem += QStringLiteral("/arquivos/xml");
    const int repeticoes = args.size() > 2 ? std::max(1, args.at(2).toInt()) : 10;
    const QString tipo = args.size() > 3 ? args.at(3) : QStringLiteral("VL");

    QTemporaryDir raiz;
    Armazenamento::definirPrivado(raiz.filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(raiz.filePath(QStringLiteral("documentos")));
    if (!CatalogoTeste::instalar(origem)) {
        saida << "não foi possível copiar os arquivos de " << origem << "\n";
        return 1;
    }
    CatalogoTeste::entrarComo(tipo);

    // The files of one reading, in the loader's order, as bytes in memory.
    const QString produto = tipo == QStringLiteral("FV") ? XMLS::PRODUTOS_RESTRITOS : XMLS::PRODUTOS;
    const QStringList arquivos = {
        XMLS::TECNOLOGIAS, XMLS::TECNOLOGIAS_VESTUARIO, XMLS::LINHAS, XMLS::FAVORITOS,
        XMLS::FAVORITOS_VESTUARIO, XMLS::FAVORITOS_MOCHILA, XMLS::CATEGORIA, XMLS::PARTES,
        XMLS::HISTORIA, XMLS::ASSUNTO, XMLS::BOM, XMLS::BANNER, XMLS::VIDEOS, XMLS::MODULOS,
        XMLS::VESTUARIO, XMLS::MOCHILA, XMLS::TENDENCIAS, produto,
    };
    std::vector<QByteArray> bytes;
    qint64 total = 0;
    for (const QString &nome : arquivos) {
        QFile f(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome));
        bytes.push_back(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
        total += bytes.back().size();
    }

    std::vector<double> leitura, analise;
    for (int i = 0; i <= repeticoes; ++i) {
        CatalogoTeste::zerar();
        LeitorCatalogo leitor;
        QElapsedTimer t;
        t.start();
        leitor.iniciarSequenciaLeituraXML();
        if (!CatalogoTeste::esperarFim(leitor, 1000000)) {
            saida << "a leitura não terminou\n";
            return 1;
        }
        const double ms = double(t.nsecsElapsed()) / 1e6;

        t.restart();
        for (const QByteArray &b : bytes) {
            pugi::xml_document doc;
            doc.load_buffer(b.constData(), std::size_t(b.size()), pugi::parse_default, pugi::encoding_utf8);
        }
        const double msAnalise = double(t.nsecsElapsed()) / 1e6;
        if (i > 0) { // the first round warms the caches
            leitura.push_back(ms);
            analise.push_back(msAnalise);
        }
    }

    const double l = mediana(leitura), a = mediana(analise);
    saida << "arquivos: " << arquivos.size() << ", " << total << " bytes, tipo " << tipo
          << ", " << App::produtos.size() << " tênis carregados\n";
    saida << "leitura completa (mediana de " << repeticoes << "): " << QString::number(l, 'f', 2) << " ms\n";
    saida << "análise XML pura (mediana de " << repeticoes << "): " << QString::number(a, 'f', 2) << " ms\n";
    saida << "razão: " << QString::number(a > 0 ? l / a : 0, 'f', 2) << "\n";
    return 0;
}
