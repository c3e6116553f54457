/*
 * Shows the planogram hub and the two pages behind it. The hub turns each row into a tap that
 * sends the row's own name as a menu event. The two pages share one template engine, which picks a
 * page from the file, hands its modules to `Modulos` and waits for `completou` before the derived
 * class closes the layout in `colocar`. In all three screens the content lives in a holder driven
 * by a scroller, and the scroller is destroyed before the holder is deleted.
 */
#include "content/Planograma.h"

#include "account/Login.h"
#include "account/MeuPerfilSlot.h"
#include "content/ConteudoComum.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/PecasLinhas.h"

using namespace ConteudoComum;
using namespace PecasLinhas;

// ---- PlanogramaTela ----------------------------------------------------------------------

PlanogramaTela::PlanogramaTela(double x, double y)
    : PlanogramaTelaBase(x, y)
{
    setObjectName(QStringLiteral("planogramaTela"));
}

// The members are QPointers, so after `limpar` they are null and this neither destroys nor deletes
// a second time.
PlanogramaTela::~PlanogramaTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void PlanogramaTela::iniciar()
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    // 1 and 2: the rows by the areas the file holds, audience not applied.
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    objeto = ArquivoPaginas::ler();
    auto tem = [this](const QString &area) {
        return std::any_of(objeto.begin(), objeto.end(), [&area](const PaginaArquivo &p) { return p.area == area; });
    };
    if (tem(ArquivoPaginas::PLANOGRAMA_CONTEUDO))
        links << Link{QStringLiteral("CONTEÚDO"), QStringLiteral("O QUE É O PLANOGRAMA E COMO EXECUTAR"),
                      MenuPrincipal::MENU_PLANOGRAMA_CONTEUDO};
    if (tem(ArquivoPaginas::PLANOGRAMA_EXEMPLO))
        links << Link{QStringLiteral("EXEMPLOS"), QStringLiteral("ALGUNS MODELOS PARA INSPIRAÇÃO"),
                      MenuPrincipal::MENU_PLANOGRAMA_EXEMPLOS};
    // Added without a condition, so the hub has at least this row even when the file holds no
    // planogram page.
    links << Link{QStringLiteral("TREINE"), QStringLiteral("FAÇA VOCÊ OS PLANOGRAMAS"), MenuPrincipal::MENU_PLANOGRAMA_TREINE};
    adicionar(Forma::retangulo(0, Y_LISTA, w, h - Y_LISTA, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    // 4. Rows h - 2 apart, each then stretched to h + 2.
    for (int k = 0; k < links.size(); ++k) {
        // The id becomes the row's object name, which is the very string `reiniciar` emits when
        // the row is tapped.
        auto *linha = m_holder->adicionar(new MeuPerfilSlot(), links[k].id);
        linha->iniciar(links[k].titulo, links[k].subtitulo);
        // Read once, before the stretch, so that the step and the new height come from the same
        // number. With a height of 100 the rows sit at 0, 98 and 196 and are 102 tall, so
        // neighbours overlap by 4 and no gap shows between them.
        const double altura = linha->height();
        linha->setY(k * (altura - 2));
        linha->setHeight(altura + 2);
        // Qt repaints a device cache when the item is scaled but not when it is only moved, so
        // scrolling reuses the bitmaps.
        for (QGraphicsItem *f : linha->childItems())
            f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        linhas << linha;
    }
    // 5 and 3.
    m_over = criarDestaque(m_holder);
    m_scroll = adicionar(new ScrollVertical(0, Y_LISTA), QStringLiteral("_scroll"));
    m_scroll->setPos(0, Y_LISTA);
    m_scroll->criar(w, h - Y_LISTA, m_holder, true, false);
    // 6.
    reiniciar();
    // 7 and 8.
    const int automatico = idAbrirAutomatico;
    // Taken and reset before the signal goes out, so code that runs inside the emit already finds
    // -1. The emit comes last because a receiver may pause or leave this screen; values outside 1
    // to 3 send nothing.
    idAbrirAutomatico = -1;
    if (automatico == 1)
        emit menuEvento(MenuPrincipal::MENU_PLANOGRAMA_CONTEUDO);
    else if (automatico == 2)
        emit menuEvento(MenuPrincipal::MENU_PLANOGRAMA_EXEMPLOS);
    else if (automatico == 3)
        emit menuEvento(MenuPrincipal::MENU_PLANOGRAMA_TREINE);
}

// Runs at the end of `iniciar` and again on each return to the hub, so the area is reported each
// time and the touches dropped by `pausar` are armed again.
void PlanogramaTela::reiniciar()
{
    ObjetivosControle::verificar(Areas::PLANOGRAMA);
    m_toques.armar(this, m_holder, m_over, [](MeuPerfilSlot *l) { return l->height(); },
                   [this](MeuPerfilSlot *l) { emit menuEvento(l->objectName()); });
    if (m_scroll)
        m_scroll->iniciar();
}

void PlanogramaTela::desarmar() { m_toques.desarmar(); }

void PlanogramaTela::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

// Touches go first so that none reaches a row being deleted. A deleted row leaves its parent item,
// so deleting the holder later does not free it twice.
void PlanogramaTela::limpar()
{
    desarmar();
    qDeleteAll(linhas);
    linhas.clear();
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

// ---- the two pages -----------------------------------------------------------------------

template<class Base>
PaginaPlanograma<Base>::~PaginaPlanograma()
{
    // Drops the listeners registered with this page as their context, such as the button click
    // added by `PlanogramaConteudoTela::colocar`.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (scroll)
        scroll->destroy();
    delete m_holder.data();
}

template<class Base>
void PaginaPlanograma<Base>::iniciar()
{
    const double w = Main::fullW;
    // The window starts at y 72, so a screen 960 high leaves 888 for the list.
    tamanhoLista = Main::fullH - 72;
    // 1 and 2.
    objeto = ArquivoPaginas::ler();
    // Sends only the analytics event, once per `iniciar`; the visit is reported by `reiniciar`.
    // Both hooks are pure virtual here, so they must not be called from a constructor.
    eventoEVisita();
    // 3 and 4.
    auto *fundo = this->adicionar(Forma::retangulo(0, 72, w, tamanhoLista, FUNDO), QStringLiteral("_fundoTela"));
    Roteador::setMouseEnabled(fundo, false);
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    // A placeholder height: `colocar` stretches it to the real content. When no page matches,
    // `colocar` is not reached and it stays at 60. The holder owns it, so this raw pointer is
    // valid only as long as the holder.
    m_movieFinal = m_holder->adicionar(Forma::retangulo(0, 0, w, 60, FUNDO), QStringLiteral("movieFinal"));
    Roteador::setMouseEnabled(m_movieFinal, false);
    criarDestaque(m_holder);
    scroll = this->adicionar(new ScrollVertical(0, 72), QStringLiteral("_scroll"));
    scroll->setPos(0, 72);
    scroll->criar(w, tamanhoLista, m_holder, true, false);
    scroll->iniciar();
    // 5 and 6: the first page of the area for the user.
    const QString tipo = Login::login ? Login::login->tipo : QString();
    // File order decides. With a page of another area, then one for another audience, then two
    // that fit, the third is built and the fourth ignored.
    for (const PaginaArquivo &p : std::as_const(objeto)) {
        if (p.area != area() || !p.isParaTipo(tipo))
            continue;
        modulos = new Modulos(p.modulos, this, QRectF(0, 72, w, tamanhoLista));
        m_holder->adicionar(modulos.data(), QStringLiteral("_modulos"));
        modulos->setY(Main::PULO);
        // Connected before `construir`, so that a `completou` sent during that call is not missed.
        QObject::connect(modulos, &Modulos::completou, this, [this] { colocar(); });
        modulos->construir();
        break;
    }
    // 7.
    reiniciar();
}

template<class Base>
void PaginaPlanograma<Base>::reiniciar()
{
    visita();
    if (scroll)
        scroll->iniciar();
}

template<class Base>
void PaginaPlanograma<Base>::pausar()
{
    if (scroll)
        scroll->pausar();
}

template<class Base>
void PaginaPlanograma<Base>::limpar()
{
    // The modules sit inside the holder, so they are disposed of while it still exists; deleting
    // the holder below then deletes them.
    if (modulos)
        modulos->dispose();
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

// The template's bodies are in this source file, so other units can link only the bases
// instantiated here. A page on a new base needs its own line.
template class PaginaPlanograma<PlanogramaConteudoTelaBase>;
template class PaginaPlanograma<PlanogramaExemplosTelaBase>;

PlanogramaConteudoTela::PlanogramaConteudoTela() { setObjectName(QStringLiteral("planogramaConteudoTela")); }

void PlanogramaConteudoTela::eventoEVisita() { eventoAnalytics(EventoAnalytics::planogramaConteudo()); }

// The second argument tells the pages apart: "1" here, "2" for the examples, while the hub reports
// the area without one.
void PlanogramaConteudoTela::visita() { ObjetivosControle::verificar(Areas::PLANOGRAMA, QStringLiteral("1")); }

// Can run again for each `completou`: the button and its listener are made the first time, later
// calls only move them. With modules at 20 and 600 tall, the button goes to 620; if it is 100 tall
// the backing ends at 720.
void PlanogramaConteudoTela::colocar()
{
    if (!modulos)
        return;
    const double y = modulos->y() + modulos->extensao();
    if (!botaoEnciclopedia) {
        botaoEnciclopedia = new BotaoEnciclopedia(QStringLiteral("CLIQUE AQUI E TESTE SEUS"),
                                                  QStringLiteral("CONHECIMENTOS ADQUIRIDOS"), 0, 0, true);
        m_holder->adicionar(botaoEnciclopedia.data(), QStringLiteral("botaoEnciclopedia"));
        // The click is heard on the inner `_botao` piece, not on the whole button; without that
        // piece no listener is added.
        if (Roteador *r = Roteador::atual())
            if (auto *b = botaoEnciclopedia->filho<QGraphicsObject>(QStringLiteral("_botao")))
                r->ouvir(b, Roteador::CLICK, this,
                         [this](EventoToque &) { emit menuEvento(MenuPrincipal::MENU_CONHECIMENTOS_ENCICLOPEDIA); });
    }
    botaoEnciclopedia->setY(y);
    m_movieFinal->setCaminho(retangulo(0, 0, Main::fullW, y + botaoEnciclopedia->height()));
}

PlanogramaExemplosTela::PlanogramaExemplosTela() { setObjectName(QStringLiteral("planogramaExemplosTela")); }

void PlanogramaExemplosTela::eventoEVisita() { eventoAnalytics(EventoAnalytics::planogramaExemplos()); }

void PlanogramaExemplosTela::visita() { ObjetivosControle::verificar(Areas::PLANOGRAMA, QStringLiteral("2")); }

// Nothing follows the modules here, so modules at 20 and 600 tall give a backing of 620.
void PlanogramaExemplosTela::colocar()
{
    if (modulos)
        m_movieFinal->setCaminho(retangulo(0, 0, Main::fullW, modulos->y() + modulos->extensao()));
}
