#include "passeio/Passeio.h"

#include "account/Login.h"
#include "catalogue/BomSlot.h"
#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/ProdutoTela.h"
#include "data/LeitorCatalogo.h"
#include "data/Produto.h"
#include "passeio/GaleriaCatalogo.h"
#include "passeio/GaleriaDialogos.h"
#include "passeio/GaleriaImagens.h"
#include "passeio/GaleriaMenu.h"
#include "passeio/GaleriaScroll.h"
#include "passeio/PasseioAtualizacao.h"
#include "passeio/PasseioCadastro.h"
#include "passeio/PasseioCadastroEnvio.h"
#include "passeio/PasseioConta.h"
#include "passeio/PasseioConteudo.h"
#include "passeio/PasseioLiga.h"
#include "passeio/PasseioLogin.h"
#include "passeio/PasseioNoticias.h"
#include "passeio/PasseioObjetivos.h"
#include "passeio/PasseioPerfil.h"
#include "passeio/PasseioPlanograma.h"
#include "passeio/PasseioSuporte.h"
#include "passeio/PasseioVestuario.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "training/ObjetivosControle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QFile>
#include <QDir>
#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

MenuPrincipal *menuDoApp()
{
    App *a = app();
    return a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
}

ProdutoLista *listaDoApp()
{
    App *a = app();
    return a ? qobject_cast<ProdutoLista *>(a->tela("produtoLista")) : nullptr;
}

// The detail screen on top of the app's stack, when it is a shoe's page.
ProdutoTela *paginaDoApp()
{
    return App::telas.isEmpty() ? nullptr : qobject_cast<ProdutoTela *>(App::telas.last().data());
}

// The pictures that loaders read on worker threads, delivered before the picture.
void esperarImagens() { QThreadPool::globalInstance()->waitForDone(5000); }

// A shoe whose row shows whole at the top of the list, with photos to zoom and
// technologies to show; else the first row that shows.
ProdutoSlot *linhaParaAbrir(ProdutoLista *lista)
{
    ProdutoSlot *primeira = nullptr;
    const double topo = -lista->scroll()->getY();
    for (ProdutoSlot *l : lista->produtosLista) {
        if (!l->isAtivo() || l->y() < topo || l->y() + l->altura() > topo + lista->tamanhoLista())
            continue;
        if (!primeira)
            primeira = l;
        const Produto *p = l->produto();
        if (p && p->fotos.size() >= 2 && p->tecnologias.size() >= 2)
            return l;
    }
    return primeira;
}

} // namespace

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

bool Passeio::aguardar(const std::function<bool()> &condicao, int limiteMs)
{
    for (int t = 0; t <= limiteMs; t += 50) {
        if (condicao())
            return true;
        m_relogio->avancar(50);
    }
    return condicao();
}

bool Passeio::aguardarResposta(const std::function<bool()> &condicao, int limiteMs)
{
    const QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!condicao())
            QThread::msleep(2); // the peer's answer is on its way
    }
    return true;
}

void Passeio::tocar(QGraphicsItem *item, double x, double y)
{
    if (item)
        m_palco->roteador()->tocar(item->mapToScene(QPointF(x, y)));
}

void Passeio::tocarNoCentro(QGraphicsItem *item)
{
    if (item)
        m_palco->roteador()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
}

bool Passeio::capturar(const QString &nome)
{
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("%1-%2.png").arg(++m_numero, 2, 10, QLatin1Char('0')).arg(nome));
    const bool ok = m_palco->capturar().save(arquivo);
    if (!ok)
        qCWarning(logShell) << "captura não gravada:" << arquivo;
    return ok;
}

MolduraExtended *Passeio::mostrarPagina(MolduraExtended *pagina)
{
    m_palco->raiz()->adicionar(pagina);
    Exibicao::definirEscala(pagina, Main::appScale * Main::escala);
    pagina->setY(Main::notchHeight);
    return pagina;
}

void Passeio::adicionarGaleria(const QString &nome, std::function<MolduraExtended *()> montar, int esperaMs)
{
    auto pagina = std::make_shared<QPointer<MolduraExtended>>();
    adicionar({nome, [pagina, montar = std::move(montar)] { *pagina = montar(); }, esperaMs,
               [pagina] { delete pagina->data(); }});
}

bool Passeio::lerCatalogoDeExemplo()
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return false;
    const QString privadoAntes = Armazenamento::privado();
    const auto loginAntes = Login::login;
    const QString destino = pasta.path() + QStringLiteral("/arquivos/xml");
    QDir().mkpath(destino);
    const QDir origem(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml")));
    for (const QString &nome : origem.entryList(QDir::Files))
        QFile::copy(origem.filePath(nome), destino + QLatin1Char('/') + nome);

    Armazenamento::definirPrivado(pasta.path());
    LoginObject vendedor;
    vendedor.nome = QStringLiteral("galeria");
    vendedor.tipo = QStringLiteral("VL");
    Login::login = vendedor;
    LeitorCatalogo leitor;
    bool fim = false;
    QObject::connect(&leitor, &LeitorCatalogo::leituraTerminada, [&fim] { fim = true; });
    leitor.iniciarSequenciaLeituraXML();
    for (int i = 0; i < 100000 && !fim; ++i)
        QCoreApplication::processEvents();
    Login::login = loginAntes;
    Armazenamento::definirPrivado(privadoAntes);
    if (!fim)
        qCWarning(logShell) << "passeio: catálogo de exemplo não lido";
    return fim;
}

void Passeio::montarRoteiro()
{
    // The real roads first, on the app as a user finds it; the galleries after them, each
    // page above App and gone after its picture. Every road after the first begins on a
    // clean main menu, whatever the road before it left open.
    adicionarEstradaPrincipal();
    estrada([](Passeio &p) { p.adicionarCaminhoCalcados(); });
    // The placards of the first login's fetch and of the shoe list's objective come up
    // some seconds after them: their road comes next.
    estrada(adicionarCaminhoObjetivos);
    estrada(adicionarCaminhoLiga);
    estrada(PasseioVestuario::adicionarPassos);
    estrada(PasseioVestuario::adicionarPassosMochilas);
    estrada(PasseioVestuario::adicionarPassosBusca);
    estrada(PasseioAtualizacao::adicionarPassos);
    estrada(PasseioPlanograma::adicionarPassos);
    estrada(PasseioConteudo::adicionarPassos);
    estrada(PasseioNoticias::adicionarPassos);
    estrada(PasseioPerfil::adicionarPassos);
    // The last roads log other demo accounts in: demo.fv accepts the newer terms on the
    // account road before it shows the support screens of a user without conversations.
    estrada(PasseioSuporte::adicionarPassos);
    estrada(PasseioConta::adicionarPassos);
    estrada(PasseioSuporte::adicionarPassosOutraConta);
    estrada(PasseioCadastroEnvio::adicionarPassos);
    estrada([](Passeio &p) { p.adicionarGalerias(); });
}

void Passeio::estrada(const std::function<void(Passeio &)> &adicionarPassos)
{
    const std::size_t inicio = m_passos.size();
    adicionarPassos(*this);
    if (inicio < m_passos.size())
        m_passos[inicio].novaEstrada = true;
}

void Passeio::voltarAoMenu()
{
    App *a = app();
    if (!a)
        return;
    PasseioAtualizacao::ignorarAviso();
    a->onBarraHome();
    if (MenuPrincipal *m = menuDoApp()) {
        m->onRemoverBusca();
        if (m->isContexto())
            m->voltar(); // closes the context menu
        m->zerar();
    }
    esperar(300); // the search bar's slide and the menu's own animations end
    esperarImagens();
}

void Passeio::adicionarEstradaPrincipal()
{
    // Fresh storage: the first run prepares the data files under its busy box; the copy is
    // held (its one worker kept busy) until the box has been pictured.
    auto espera = std::make_shared<QSemaphore>();
    auto threads = std::make_shared<int>(QThreadPool::globalInstance()->maxThreadCount());
    adicionar({QStringLiteral("preloader"), [espera] {
                   QThreadPool::globalInstance()->setMaxThreadCount(1);
                   QThreadPool::globalInstance()->start([espera] { espera->acquire(); });
               }, 0});
    adicionar({QStringLiteral("preparando-arquivos"), [this] {
                   aguardar([] { return app() && app()->filhoPorNome(QStringLiteral("loading")); });
               }, 300, [espera, threads] {
                   espera->release();
                   QThreadPool::globalInstance()->waitForDone();
                   QThreadPool::globalInstance()->setMaxThreadCount(*threads);
               }});
    // No stored login: the app's login screen.
    adicionar({QStringLiteral("tela-login"), [this] {
                   aguardar([] { return app() && app()->login; });
               }, 500});
    // A demo account of the stand-in server typed into it.
    adicionar({QStringLiteral("login-demo"), [] {
                   Login *l = app() ? app()->login.data() : nullptr;
                   if (!l)
                       return;
                   PasseioLogin::digitar(l->filho<CampoTexto>(QStringLiteral("_usuario")), QStringLiteral("demo.vl"));
                   PasseioLogin::digitar(l->filho<CampoTexto>(QStringLiteral("_senha")), QStringLiteral("demo123"));
               }, 300});
    // "Entrar": the request goes to the stand-in server under the box "Verificando...".
    adicionar({QStringLiteral("login-verificando"), [] {
                   if (App *a = app(); a && a->login)
                       PasseioLogin::tocar(a->login, QStringLiteral("_botao"));
               }, 0});
    // The server accepts the account: the login screen goes, the catalogue is read and its
    // end builds the main menu (its banner still on its way).
    adicionar({QStringLiteral("catalogo-lido"), [this] {
                   App *a = app();
                   if (!a)
                       return;
                   if (!aguardarResposta([a] { return !a->login && a->menuPrincipal; }))
                       qCWarning(logShell) << "passeio: a conta de demonstração não entrou (servidor local?)";
               }, 0});
    // The main menu with its first banner, under the first check's update offer, which
    // is ignored after the picture.
    adicionar({QStringLiteral("menu"), [this] {
                   aguardar([] { return app() && app()->menuPrincipal && app()->menuPrincipal->isVisible(); });
                   PasseioAtualizacao::esperarAviso(*this);
                   // The objectives fetch of the menu's creation ends here, so that its medal
                   // placards come before the one the shoe road completes, whatever the load.
                   if (!aguardarResposta([] { return !ObjetivosControle::isBuscando(); }))
                       qCWarning(logShell) << "passeio: os objetivos não chegaram (servidor local?)";
                   esperarImagens();
               }, 1500, [] { PasseioAtualizacao::ignorarAviso(); }});
}

void Passeio::adicionarCaminhoCalcados()
{
    // Menu -> "PRODUTOS" -> "CALÇADOS TREVANTA" -> the list -> a shoe -> zoom -> Back x3,
    // every step a tap on the app's own display objects.
    auto tocarMenu = [this](const QString &id) {
        if (MenuPrincipal *m = menuDoApp())
            if (MenuPrincipalSlot *l = m->linha(id))
                tocar(l, 300, MenuPrincipalSlot::ALTURA / 2);
    };
    auto voltar = [this] {
        App *a = app();
        if (a && a->barraNavegacao)
            tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_voltarBTN")));
    };
    adicionar({QStringLiteral("menu-produtos"), [tocarMenu] { tocarMenu(MenuPrincipal::MENU_PRODUTOS); }, 300});
    // The list opens on its category combo.
    adicionar({QStringLiteral("lista-categorias"), [tocarMenu] {
                   tocarMenu(MenuPrincipal::MENU_PRODUTOS_CALCADOS);
                   esperarImagens();
               }, 600});
    // "TODOS": every shoe under its coloured line header.
    adicionar({QStringLiteral("lista-calcados"), [this] {
                   ProdutoLista *l = listaDoApp();
                   if (!l || l->combo().isEmpty())
                       return;
                   BomSlot *todos = l->combo().first();
                   tocar(todos, 200, todos->height() / 2);
                   esperarImagens();
               }, 600});
    adicionar({QStringLiteral("tenis"), [this] {
                   ProdutoLista *l = listaDoApp();
                   if (ProdutoSlot *linha = l ? linhaParaAbrir(l) : nullptr)
                       tocar(linha, 200, linha->altura() / 2);
                   esperarImagens();
               }, 900});
    adicionar({QStringLiteral("tenis-zoom"), [this] {
                   if (ProdutoTela *t = paginaDoApp(); t && t->slider)
                       tocar(t->slider, t->slider->width() / 2, 100);
                   esperarImagens();
               }, 600});
    // With a mouse: three wheel notches over the photo enlarge it by 1.1 each.
    adicionar({QStringLiteral("tenis-zoom-roda"), [this] {
                   ProdutoTela *t = paginaDoApp();
                   if (!t || !t->zoomTela || !t->zoomTela->holder())
                       return;
                   const QPointF foto = t->zoomTela->holder()->scenePos();
                   for (int i = 0; i < 3; ++i)
                       m_palco->roteador()->rodar(foto, JanelaPalco::PASSO_ENTALHE);
               }, 300});
    // Back: the zoom closes; Back: the page goes and the list shows again; Back: the menu.
    adicionar({QStringLiteral("voltar-tenis"), [voltar] { voltar(); }, 300});
    adicionar({QStringLiteral("voltar-lista"), [voltar] {
                   voltar();
                   esperarImagens();
               }, 300});
    adicionar({QStringLiteral("voltar-menu"), [voltar] { voltar(); }, 300});
}

void Passeio::adicionarGalerias()
{
    // The component galleries: each page is put above App, scaled like it, for one picture.
    adicionarGaleria(QStringLiteral("galeria-imagens"), [this]() -> MolduraExtended * {
        auto *g = new GaleriaImagens();
        mostrarPagina(g);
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
    adicionar({QStringLiteral("menu-contexto"), [this, menu] {
                   if (!*menu)
                       return;
                   (*menu)->menu()->zerar();
                   (*menu)->menu()->mostrarIconeExclamacao(true);
                   (*menu)->abrirContexto(m_palco->roteador());
               }, 100});
    adicionar({QStringLiteral("menu-busca"), [this, menu] {
                   if (!*menu)
                       return;
                   (*menu)->menu()->voltar();
                   (*menu)->menu()->mostrarIconeExclamacao(false);
                   (*menu)->abrirBusca(m_palco->roteador(), QStringLiteral("ra"));
               }, 100});
    adicionar({QStringLiteral("menu-banner"), [menu] {
                   if (!*menu)
                       return;
                   (*menu)->menu()->onRemoverBusca();
               }, 7000, [menu] { delete menu->data(); }});

    // The login screen: its stages and the stand-in server's answer to a wrong password.
    PasseioLogin::adicionarPassos(*this);
    PasseioCadastro::adicionarPassos(*this);

    // The shoe list over the packaged catalogue, a coloured line header stuck to the top,
    // then a shoe's page (photos loaded on worker threads first).
    adicionarGaleria(QStringLiteral("catalogo-lista"), [this] {
        auto *p = mostrarPagina(GaleriaCatalogo::paginaLista());
        QThreadPool::globalInstance()->waitForDone(5000);
        return p;
    }, 600);
    adicionarGaleria(QStringLiteral("catalogo-tenis"), [this] {
        auto *p = mostrarPagina(GaleriaCatalogo::paginaTenis());
        QThreadPool::globalInstance()->waitForDone(5000);
        return p;
    }, 900);
}

int Passeio::executar()
{
    int falhas = 0;
    for (const Passo &p : m_passos) {
        if (p.novaEstrada)
            voltarAoMenu();
        if (p.acao)
            p.acao();
        if (p.esperaMs > 0)
            esperar(p.esperaMs);
        if (!capturar(p.nome))
            ++falhas;
        if (p.depois)
            p.depois();
    }
    return falhas;
}
