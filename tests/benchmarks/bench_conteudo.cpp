// The content lists (videos, trends, news, sponsored athletes, technologies) with 50 and 5,000 records:
// the first opening with its first paint in a fresh process, and a drag that brings new
// rows in, the two sizes alternated in one run. Run by hand in the Release build:
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_conteudo [rounds]
#include "AberturaBench.h"

#include "content/NoticiasLista.h"
#include "content/Patrocinados.h"
#include "content/TecnologiaLista.h"
#include "content/TendenciaLista.h"
#include "data/Noticia.h"
#include "data/Patrocinado.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Video.h"
#include "shell/App.h"

namespace {

void gerar(const QString &tipo, int total)
{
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

template<class Lista>
void abrirLista(Palco &palco)
{
    auto *lista = palco.raiz()->adicionar(new Lista());
    lista->iniciar();
}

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
    else
        abrirLista<PatrocinadosLista>(palco);
}

} // namespace

int main(int argc, char **argv)
{
    if (AberturaBench::filho(argc, argv, abrir))
        return 0;
    QCoreApplication app(argc, argv);
    const int rodadas = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    AberturaBench::cabecalho();
    for (const char *tipo : {"videos", "tendencias", "noticias", "patrocinados", "tecnologias"})
        AberturaBench::medir(app.applicationFilePath(), QString::fromLatin1(tipo), 50, 5000, rodadas);
    return 0;
}
