/*
 * Shows the news and sponsored-athlete screens with records made up on the spot. The first step
 * calls preencher, which draws three pictures and fills App::noticias and App::patrocinados; the
 * later steps open pages over those records, and the last closing function empties both vectors.
 * Taps are given in an item's own coordinates, and topo finds the page that a tap has just opened.
 * The steps depend on their order, because the records and the open list come from the ones
 * before.
 */
#include "passeio/PasseioNoticias.h"

#include "content/NoticiasLista.h"
#include "content/NoticiaTela.h"
#include "content/Patrocinados.h"
#include "data/Patrocinado.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "passeio/Passeio.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

// Blocks until the global thread pool is idle, or for five seconds; work still running then is
// left to go on.
void esperarImagens() { QThreadPool::globalInstance()->waitForDone(5000); }

void tocar(QGraphicsItem *item, double x, double y)
{
    if (Roteador *r = Roteador::atual(); r && item)
        r->tocar(item->mapToScene(QPointF(x, y)));
}

// Writes a PNG of w by h pixels into private storage, shaded diagonally from colour a at the top
// left to b at the bottom right.
void desenhar(const QString &relativo, int w, int h, QColor a, QColor b)
{
    const QString caminho = Armazenamento::emPrivado(relativo);
    // QImage::save does not create folders, so the path is made first.
    QDir().mkpath(QFileInfo(caminho).path());
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    // The painter must let go of the image before it is saved.
    p.end();
    img.save(caminho, "PNG");
}

// Replaces the contents of both vectors. The file names drawn here have to match the ones put in
// imagem and logo below, or the records point at pictures that do not exist.
void preencher()
{
    desenhar(QStringLiteral("arquivos/noticia/passeio-noticia.png"), 640, 320, QColor(0x0B205A), QColor(0x0066CC));
    desenhar(QStringLiteral("arquivos/patrocinado/passeio-atleta.png"), 600, 400, QColor(0x1D2636), QColor(0x2E9E5B));
    desenhar(QStringLiteral("arquivos/patrocinado/passeio-logo.png"), 300, 100, QColor(0xD93A3A), QColor(0xF2B01E));
    QList<std::int32_t> sapatos, tecs;
    // Takes the first three shoes and the first five technologies, or fewer when fewer are loaded:
    // two shoes give two ids, and an empty catalogue leaves the news without links to it.
    for (std::size_t i = 0; i < App::produtos.size() && i < 3; ++i)
        sapatos << App::produtos[i].id;
    for (std::size_t i = 0; i < App::tecnologias.size() && i < 5; ++i)
        tecs << App::tecnologias[i].id;
    // The table mixes the cases a list has to deal with: one item without a category, one
    // inactive, and a category that comes back after another has come between, as the last item
    // returns to "Lançamentos" after "Eventos".
    const struct {
        const char *nome, *categoria;
        bool ativo;
    } itens[] = {
        {"Trevanta abre a temporada de corridas de rua", "", true},
        {"Nova linha de amortecimento chega às lojas", "Lançamentos", true},
        {"Cores de verão para a linha de treino", "Lançamentos", true},
        {"Item retirado do ar", "Lançamentos", false},
        {"Maratona do Rio terá ponto de apoio da marca", "Eventos", true},
        {"Edição limitada para colecionadores", "Lançamentos", true},
    };
    // Emptied first, so that a second call does not double the items.
    App::noticias.clear();
    int id = 1;
    // Ids run from 1 to 6 in table order, and each link ends in its item's id. The inactive item
    // takes a number too.
    for (const auto &i : itens) {
        Noticia n;
        n.id = id++;
        n.nome = QString::fromUtf8(i.nome);
        n.categoria = QString::fromUtf8(i.categoria);
        n.ativo = i.ativo;
        n.imagem = QStringLiteral("passeio-noticia.png");
        n.descricao = QStringLiteral("<p>A marca apresentou hoje <b>novidades</b> para quem corre todos os dias.</p>"
                                     "<p>Os modelos chegam às lojas no próximo mês.</p>");
        n.link = QStringLiteral("https://exemplo.com.br/noticias/%1").arg(n.id);
        n.produtos = sapatos;
        n.tecnologias = tecs;
        App::noticias.push_back(n);
    }
    App::patrocinados.clear();
    // The two athletes are opposite cases: the first has both pictures and a video address with
    // blanks around it, the second has no picture and a video made of blanks only.
    Patrocinado a;
    a.id = 1;
    a.nome = QStringLiteral("Marina Couto");
    a.logo = QStringLiteral("passeio-logo.png");
    a.imagem = QStringLiteral("passeio-atleta.png");
    a.descricao = QStringLiteral("<p>Corredora de montanha, campeã brasileira de trail em 2025.</p>");
    a.video = QStringLiteral(" https://exemplo.com.br/videos/marina ");
    App::patrocinados.push_back(a);
    Patrocinado b;
    b.id = 2;
    b.nome = QStringLiteral("Rafael Teles");
    b.descricao = QStringLiteral("<p>Velocista, recordista sul-americano dos 200 m.</p>");
    b.video = QStringLiteral("   ");
    App::patrocinados.push_back(b);
}

// The last entry of App::telas counts as the top page. The result is null when there are no pages
// or when the top one is of another type.
template<class T>
T *topo()
{
    return App::telas.isEmpty() ? nullptr : qobject_cast<T *>(App::telas.last().data());
}

} // namespace

void PasseioNoticias::adicionarPassos(Passeio &p)
{
    // The vectors are filled between going home and opening the list, so the records are there
    // when it opens.
    p.adicionar({QStringLiteral("noticias"), [] {
                     App *a = app();
                     if (!a)
                         return;
                     a->onBarraHome();
                     preencher();
                     a->onMenuPrincipalNoticias();
                 }, 6500}); // the notice of the step before slides away first
    p.adicionar({QStringLiteral("noticia-abertos"), [] {
                     NoticiasLista *l = NoticiasLista::_instance;
                     // The second row is the one opened, hence the minimum of two.
                     if (!l || l->linhas.size() < 2)
                         return;
                     tocar(l->linhas[1], 200, 50);
                     esperarImagens();
                     auto *t = topo<NoticiaTela>();
                     if (!t || !t->scroll)
                         return;
                     // Brings each fold's button into view before tapping it, at 200 below the
                     // top: a y of 900 scrolls to 700, while a y of 150 would give -50 and is held
                     // at 0. The y is read inside the loop, so the second button's place is taken
                     // after the first fold has been tapped. The casts give the braced list a
                     // single element type.
                     for (QGraphicsObject *b : {static_cast<QGraphicsObject *>(t->barraDobra().botao),
                                                static_cast<QGraphicsObject *>(t->barraTec().botao)}) {
                         t->scroll->setarPosicao(std::max(0.0, b->y() - 200));
                         tocar(b, 40, 20);
                     }
                     esperarImagens();
                 }, 500});
    p.adicionar({QStringLiteral("patrocinados"), [] {
                     App *a = app();
                     if (!a)
                         return;
                     a->onBarraHome();
                     a->onMenuPrincipalEnciclopediaMenu();
                     a->onAbrirPatrocinados();
                     esperarImagens();
                 }, 400});
    p.adicionar({QStringLiteral("patrocinado"), [] {
                     PatrocinadosLista *l = PatrocinadosLista::_instance;
                     // With no athlete listed the tap is skipped and the list stays on show.
                     if (l && !l->linhas.isEmpty())
                         tocar(l->linhas.first(), 200, 50);
                     esperarImagens();
                 }, 500,
                 [] {
                     // Home comes first, so the pages that show these records are left before the
                     // records go.
                     if (App *a = app())
                         a->onBarraHome();
                     App::noticias.clear();
                     App::patrocinados.clear();
                 }});
}
