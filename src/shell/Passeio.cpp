/*
 * Plays a script of steps over the running app and saves a numbered picture for each one.
 * montarRoteiro queues the steps in order and executar runs them: action, wait, picture, clean-up.
 * Waits advance the virtual clock m_relogio, while work in the thread pool is waited for
 * separately. Steps hand objects to each other through shared pointers captured in their lambdas,
 * so a step may depend on the state left by the one before it.
 */
#include "shell/Passeio.h"

#include "account/PasseioLogin.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "account/Login.h"
#include "shell/GaleriaMenu.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "ui/GaleriaDialogos.h"
#include "ui/GaleriaImagens.h"
#include "ui/GaleriaScroll.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSemaphore>
#include <QThreadPool>

Passeio::Passeio(Palco *palco, QString pasta)
    : m_palco(palco)
    , m_pasta(std::move(pasta))
    , m_relogio(std::make_unique<RelogioVirtual>())
{
    QDir().mkpath(m_pasta);
}

Passeio::~Passeio() = default;

void Passeio::adicionar(Passo passo) { m_passos.push_back(std::move(passo)); }

void Passeio::esperar(int ms) { m_relogio->avancar(ms); }

// Tests the condition, advancing the clock 50 ms after each failure, and tests once more at the
// end. With limiteMs 100 it tests at 0, 50, 100 and finally 150. The steps here ignore a false
// result, so their picture is taken even after a timeout.
bool Passeio::aguardar(const std::function<bool()> &condicao, int limiteMs)
{
    for (int t = 0; t <= limiteMs; t += 50) {
        if (condicao())
            return true;
        m_relogio->avancar(50);
    }
    return condicao();
}

bool Passeio::capturar(const QString &nome)
{
    // The counter rises before the save, so a failed picture still uses up its number. With
    // m_numero at 4, the name "app" gives 05-app.png.
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("%1-%2.png").arg(++m_numero, 2, 10, QLatin1Char('0')).arg(nome));
    const bool ok = m_palco->capturar().save(arquivo);
    if (!ok)
        qCWarning(logShell) << "captura não gravada:" << arquivo;
    return ok;
}

MolduraExtended *Passeio::mostrarPagina(MolduraExtended *pagina)
{
    m_palco->raiz()->adicionar(pagina);
    // The page hangs from the stage root, outside App, so it does not inherit App's scale and has
    // to be moved below the notch here.
    Exibicao::definirEscala(pagina, Main::appScale * Main::escala);
    pagina->setY(Main::notchHeight);
    return pagina;
}

void Passeio::adicionarGaleria(const QString &nome, std::function<MolduraExtended *()> montar, int esperaMs)
{
    // The page does not exist until the action runs, so action and clean-up share this holder. If
    // the page is destroyed earlier the QPointer turns null, and deleting null does nothing.
    auto pagina = std::make_shared<QPointer<MolduraExtended>>();
    adicionar({nome, [pagina, montar = std::move(montar)] { *pagina = montar(); }, esperaMs,
               [pagina] { delete pagina->data(); }});
}

void Passeio::montarRoteiro()
{
    // The first run prepares the data files under its busy box; the copy is held (its one
    // worker kept busy) until the box has been pictured.
    auto espera = std::make_shared<QSemaphore>();
    // Read now, before the first step lowers the limit to 1, so that the next step's clean-up can
    // restore it.
    auto threads = std::make_shared<int>(QThreadPool::globalInstance()->maxThreadCount());
    adicionar({QStringLiteral("preloader"), [espera] {
                   QThreadPool::globalInstance()->setMaxThreadCount(1);
                   // The semaphore starts empty, so this task blocks the only worker and later
                   // tasks queue behind it.
                   QThreadPool::globalInstance()->start([espera] { espera->acquire(); });
               }, 0});
    adicionar({QStringLiteral("preparando-arquivos"), [this] {
                   aguardar([] {
                       return Main::_instance && Main::_instance->app()
                           && Main::_instance->app()->filhoPorNome(QStringLiteral("loading"));
                   });
               }, 300, [espera, threads] {
                   // The release must come first: waitForDone would otherwise wait forever for the
                   // blocked task. The old thread limit returns once the queued work has finished.
                   espera->release();
                   QThreadPool::globalInstance()->waitForDone();
                   QThreadPool::globalInstance()->setMaxThreadCount(*threads);
               }});
    adicionar({QStringLiteral("app"), [this] {
                   aguardar([] {
                       App *app = Main::_instance ? Main::_instance->app() : nullptr;
                       return app && (app->login || app->menuPrincipal);
                   });
               }, 500});

    // The component galleries: each page is put above App, scaled like it, for one picture.
    adicionarGaleria(QStringLiteral("galeria-imagens"), [this]() -> MolduraExtended * {
        auto *g = new GaleriaImagens();
        mostrarPagina(g);
        // This blocks for up to 5 s until the pool is idle; only then does the clock advance until
        // the page reports itself ready, which the swipe below relies on.
        QThreadPool::globalInstance()->waitForDone(5000);
        aguardar([g] { return g->isPronta(); });
        g->deslizar(m_palco->roteador()); // the photo slider after one swipe
        return g;
    }, 900);
    adicionarGaleria(QStringLiteral("galeria-dialogos"), [this] { return mostrarPagina(GaleriaDialogos::paginaDialogos()); });
    adicionarGaleria(QStringLiteral("galeria-widgets"), [this] { return mostrarPagina(GaleriaDialogos::paginaWidgets()); });
    // A 500-row grouped list, its header stuck to the top.
    adicionarGaleria(QStringLiteral("galeria-scroll"), [this] { return mostrarPagina(new GaleriaScroll()); }, 100);

    // The main menu over the sample catalogue: both levels, the context menu, the search
    // bar with suggestions and the carousel on its second banner.
    auto menu = std::make_shared<QPointer<GaleriaMenu>>();
    // This page lives through five steps: it is created here and deleted after the banner picture.
    // The later steps check the pointer and do nothing if the page has gone.
    adicionar({QStringLiteral("menu-principal"), [this, menu] {
                   auto *g = new GaleriaMenu();
                   *menu = g;
                   mostrarPagina(g);
                   g->montar();
                   QThreadPool::globalInstance()->waitForDone(5000);
               }, 1500});
    adicionar({QStringLiteral("menu-conhecimentos"), [this, menu] {
                   if (*menu)
                       (*menu)->tocarLinha(m_palco->roteador(), MenuPrincipal::MENU_CONHECIMENTOS);
               }, 100});
    // zerar leaves the second level opened by the previous step, so the context menu is pictured
    // with the top level.
    adicionar({QStringLiteral("menu-contexto"), [this, menu] {
                   if (!*menu)
                       return;
                   (*menu)->menu()->zerar();
                   (*menu)->menu()->mostrarIconeExclamacao(true);
                   (*menu)->abrirContexto(m_palco->roteador());
               }, 100});
    // voltar closes the context menu left open by the previous step before the search starts.
    adicionar({QStringLiteral("menu-busca"), [this, menu] {
                   if (!*menu)
                       return;
                   (*menu)->menu()->voltar();
                   (*menu)->menu()->mostrarIconeExclamacao(false);
                   (*menu)->abrirBusca(m_palco->roteador(), QStringLiteral("ra"));
               }, 100});
    // With the search popup closed, the long wait gives the carousel time to move on before the
    // picture.
    adicionar({QStringLiteral("menu-banner"), [menu] {
                   if (!*menu)
                       return;
                   (*menu)->menu()->onRemoverBusca();
               }, 7000, [menu] { delete menu->data(); }});

    // The login screen: its stages and the stand-in server's answer to a wrong password.
    PasseioLogin::adicionarPassos(*this);
}

int Passeio::executar()
{
    int falhas = 0;
    for (const Passo &p : m_passos) {
        if (p.acao)
            p.acao();
        if (p.esperaMs > 0)
            esperar(p.esperaMs);
        // A failed picture is counted but does not stop the walk, and the step's clean-up still
        // runs. The result is 0 when every picture was saved.
        if (!capturar(p.nome))
            ++falhas;
        if (p.depois)
            p.depois();
    }
    return falhas;
}
