/*
 * Builds the whole app on a virtual stage before a test and dismantles it afterwards, and turns
 * item positions into taps on the stage's router. The taps and lookups go through the stage and
 * app that `montarApp` creates, so they need it to have returned true.
 */
#include "TesteComApp.h"

#include "CatalogoTeste.h"

#include "plataforma/Exibicao.h"
#include "shell/BarraNavegacao.h"
#include "shell/FabricasTelas.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"

#include <QCoreApplication>
#include <QTest>
#include <QThreadPool>

void TesteComApp::definirTela()
{
    Main::fullW = W;
    Main::fullH = H;
    Main::isPhone = true;
}

bool TesteComApp::montarApp()
{
    m_estado.emplace();
    m_ambiente = std::make_unique<AmbienteTemporario>();
    m_relogio = std::make_unique<RelogioVirtual>();
    m_palco = std::make_unique<Palco>(QSize(W, H));
    // Returning here leaves `m_app` null; `desmontarApp` still works, since deleting null does
    // nothing.
    if (!CatalogoTeste::lerCatalogoEmbalado())
        return false;
    App::fabricas = FabricasTelas::registradas();
    App::telas.clear();
    m_app = new App;
    m_palco->raiz()->adicionar(m_app.data());
    m_app->criarMenuPrincipal();
    return true;
}

void TesteComApp::desmontarApp()
{
    // The app goes while its stage still exists; the QPointer then reads null.
    delete m_app.data();
    App::telas.clear();
    descartar();
    m_palco.reset();
    // Pool work ends first, then the events it posted to this thread are delivered, while the
    // clock and catalogue still exist.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    m_relogio.reset();
    CatalogoTeste::zerar();
    m_estado.reset();
    m_ambiente.reset();
}

void TesteComApp::tocar(QGraphicsItem *item, QPointF local) { m_palco->roteador()->tocar(item->mapToScene(local)); }

void TesteComApp::tocarNoCentro(QGraphicsObject *item) { tocar(item, Exibicao::limitesLocais(item).center()); }

MenuPrincipal *TesteComApp::menu() const { return qobject_cast<MenuPrincipal *>(m_app->menuPrincipal.data()); }

BarraNavegacao *TesteComApp::barra() const { return qobject_cast<BarraNavegacao *>(m_app->barraNavegacao.data()); }

// Sent explicitly because processEvents alone can leave deleteLater objects alive when no event
// loop is running.
void TesteComApp::descartar() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void TesteComApp::voltar()
{
    tocarNoCentro(barra()->filho<QGraphicsObject>(QStringLiteral("_voltarBTN")));
    descartar();
}

void TesteComApp::home()
{
    tocarNoCentro(barra()->filho<QGraphicsObject>(QStringLiteral("_homeBTN")));
    descartar();
}

void TesteComApp::tocarMenu(const QString &id)
{
    MenuPrincipalSlot *l = menu()->linha(id);
    // On failure QVERIFY leaves only this helper: no tap is sent, and the calling test runs on,
    // already marked failed.
    QVERIFY(l && l->isVisible());
    tocar(l, QPointF(300, MenuPrincipalSlot::ALTURA / 2));
}
