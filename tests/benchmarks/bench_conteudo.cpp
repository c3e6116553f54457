// The content lists (videos, trends, news, sponsored athletes, technologies, the
// encyclopedia) with 50 and 5,000 records: the first opening with its first paint in a
// fresh process, and a drag that brings new rows in, the two sizes alternated in one run.
// Run by hand in the Release build (a list's name measures only that list):
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_conteudo [rounds] [list]
#include "AberturaBench.h"

#include "account/Login.h"
#include "content/EnciclopediaMenu.h"
#include "content/NoticiasLista.h"
#include "content/Patrocinados.h"
#include "content/TecnologiaLista.h"
#include "content/TendenciaLista.h"
#include "data/Noticia.h"
#include "data/Patrocinado.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/LocalFiles.h"
#include "data/Video.h"
#include "plataforma/Armazenamento.h"
#include "shell/App.h"

#include <QTemporaryDir>

namespace {

// The encyclopedia's pages file: every page for the user's type, 20 to a category.
void gerarEnciclopedia(int total)
{
    auto *raiz = new QTemporaryDir; // lives as long as the child run
    Armazenamento::definirPrivado(raiz->filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(raiz->filePath(QStringLiteral("documentos")));
    // The login's type has to equal the "publico" written into each page below ("VL"), which is
    // what makes every page one for this user.
    LoginObject l;
    l.id = 101;
    l.tipo = QStringLiteral("VL");
    Login::login = l;
    QStringList paginas;
    // Ids and titles count from 1, categories from 0 by whole division: with 50 pages, i = 0 to 19
    // fall in category 0, 20 to 39 in 1, and the last ten in 2. Every seventh page from the first
    // is marked new, 8 of the 50.
    for (int i = 0; i < total; ++i)
        paginas << QStringLiteral("{\"id\":\"%1\",\"titulo\":\"Registro de treino número %1\",\"subtitulo\":\"Um subtítulo\","
                                  "\"categoria\":\"Categoria %2\",\"publico\":\"VL\",\"area\":\"enciclopedia\","
                                  "\"novidade\":%3,\"produtos\":[],\"modulos\":[{\"tipo\":\"TC\",\"texto\":\"Texto\"}]}")
                       .arg(i + 1)
                       .arg(i / 20)
                       .arg(i % 7 == 0 ? QStringLiteral("true") : QStringLiteral("false"));
    // The joined objects need the surrounding brackets to form one JSON array. A failed save ends
    // the child with status 1 before abrir() reaches inicio(), so no opening is measured without
    // its data.
    if (!LocalFiles::salvar(QStringLiteral("arquivos/xml/construtor.json"), QLatin1Char('[') + paginas.join(QLatin1Char(',')) + QLatin1Char(']')))
        std::exit(1);
}

// Fills the App list behind one screen directly in memory; only the encyclopedia goes through a
// file. A name that matches no branch yields sponsored athletes, the same fallback as in abrir(),
// so a new type needs a branch in both.
void gerar(const QString &tipo, int total)
{
    if (tipo == QLatin1String("enciclopedia")) {
        gerarEnciclopedia(total);
        return;
    }
    for (int i = 0; i < total; ++i) {
        const QString nome = QStringLiteral("Registro de treino número %1").arg(i);
        const QString categoria = QStringLiteral("Categoria %1").arg(i / 20);
        if (tipo == QLatin1String("videos")) {
            Video v;
            v.id = i + 1;
            v.nome = nome;
            v.categoria = categoria;
            v.novidade = i % 7 == 0 ? QStringLiteral("S") : QStringLiteral("N");
            App::videos.push_back(v);
        } else if (tipo == QLatin1String("tendencias")) {
            Tendencia t;
            t.id = i + 1;
            t.titulo = nome;
            t.nomeCategoria = categoria;
            App::tendencias.push_back(t);
        } else if (tipo == QLatin1String("noticias")) {
            Noticia n;
            n.id = i + 1;
            n.nome = nome;
            n.categoria = categoria;
            App::noticias.push_back(n);
        } else if (tipo == QLatin1String("tecnologias")) {
            Tecnologia t;
            t.id = i + 1;
            t.nome = nome;
            t.subtitulo = categoria;
            t.novidade = i % 7 == 0 ? QStringLiteral("S") : QStringLiteral("N");
            App::tecnologias.push_back(t);
            // The clothing list stops at 20 records whatever the total, so between the 50 and
            // 5,000 runs only the main list grows.
            if (i < 20)
                App::tecnologiasVestuario.push_back(t);
        } else {
            Patrocinado p;
            p.id = i + 1;
            p.nome = nome;
            App::patrocinados.push_back(p);
        }
    }
}

// The screen is left open on return, since the first paint and the drag still need it.
template<class Lista>
void abrirLista(Palco &palco)
{
    auto *lista = palco.raiz()->adicionar(new Lista());
    lista->iniciar();
}

// The child's side of a measurement, called back by AberturaBench::filho. The records are made
// before inicio() and the screen after it, which keeps the cost of generating data ahead of that
// mark.
void abrir(Palco &palco, const QString &tipo, int total, const std::function<void()> &inicio)
{
    gerar(tipo, total);
    inicio();
    if (tipo == QLatin1String("videos"))
        abrirLista<VideosLista>(palco);
    else if (tipo == QLatin1String("tendencias"))
        abrirLista<TendenciaLista>(palco);
    else if (tipo == QLatin1String("tecnologias"))
        abrirLista<TecnologiaLista>(palco);
    else if (tipo == QLatin1String("noticias"))
        abrirLista<NoticiasLista>(palco);
    else if (tipo == QLatin1String("enciclopedia"))
        abrirLista<EnciclopediaMenu>(palco);
    else
        abrirLista<PatrocinadosLista>(palco);
}

} // namespace

int main(int argc, char **argv)
{
    // The child branch must come before the QCoreApplication below: Qt allows one application
    // object per process, and a child that paints screens needs more than the core one.
    if (AberturaBench::filho(argc, argv, abrir))
        return 0;
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and is raised to 1 round, so a list's name has to
    // come second, after the rounds, as in "5 videos".
    const int rodadas = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    AberturaBench::cabecalho();
    const QString so = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const char *tipo : {"videos", "tendencias", "noticias", "patrocinados", "tecnologias", "enciclopedia"})
        if (so.isEmpty() || so == QLatin1String(tipo))
            AberturaBench::medir(app.applicationFilePath(), QString::fromLatin1(tipo), 50, 5000, rodadas);
    return 0;
}
