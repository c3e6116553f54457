/*
 * Runs the shared body of a content page: a link bar, a fold bar and the related rows under it, in
 * one holder that a vertical scroller moves. criarMoldura has to come first, then criarScroll and
 * armar in either order, as each starts the scroller if the other has already run. Touches on the
 * holder reach onPressionar and onSoltar, which compare the pressed child with the released one
 * before acting. Page-specific steps are left to calls such as abrirItem, enderecoLink and
 * soltarOutro.
 */
#include "content/PaginaConteudo.h"

#include "data/Produto.h"
#include "data/Vestuario.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/PecasLinhas.h"

using namespace ConteudoComum;
using namespace PecasLinhas;

PaginaConteudo::PaginaConteudo(MolduraExtended *tela)
    : m_tela(tela)
{
}

PaginaConteudo::~PaginaConteudo()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(m_tela);
    if (scroll)
        scroll->destroy();
    delete m_holder.data();
}

void PaginaConteudo::criarMoldura(const QString &legendaLink, const QString &legendaDobra)
{
    const double w = Main::fullW;
    tamanhoLista = Main::fullH - 72;
    auto *fundo = m_tela->adicionar(Forma::retangulo(0, 72, w, tamanhoLista, Tema::PAGINA_ESCURA), QStringLiteral("_fundo"));
    Roteador::setMouseEnabled(fundo, false);
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_holder->setParentItem(m_tela);
    m_holder->setPos(0, 72);
    m_tarjaPreta = m_holder->adicionar(Forma::retangulo(0, 0, w, 1, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_tarjaPreta->setZValue(-1);
    Roteador::setMouseEnabled(m_tarjaPreta, false);
    m_link.criar(m_holder, QStringLiteral("_tarjaVideo"), QStringLiteral("_iconeVideo"), QStringLiteral("_tituloVideo"),
                 QStringLiteral("_botaoVideo"), legendaLink, false);
    m_dobra.criar(m_holder, QStringLiteral("_tarja"), QStringLiteral("_seta"), QStringLiteral("_tituloBotao"),
                  QStringLiteral("_botao"), legendaDobra, true);
    // dobrar flips the arrow by sign, so the starting scale is kept to restore it exactly.
    escalaSeta = m_dobra.seta->scaleY();
    m_over = criarDestaque(m_holder);
}

void PaginaConteudo::criarScroll(bool impedir)
{
    if (scroll || !m_holder)
        return;
    scroll = m_tela->adicionar(new ScrollVertical(0, 72), QStringLiteral("_scroll"));
    scroll->setPos(0, 72);
    // The scroller now carries the 72 offset, so the holder gives it up.
    m_holder->setPos(0, 0);
    scroll->criar(Main::fullW, tamanhoLista, m_holder, impedir, true, m_tela);
    if (!m_ouvintes.isEmpty())
        scroll->iniciar();
}

void PaginaConteudo::armar()
{
    Roteador *r = Roteador::atual();
    // A filled m_ouvintes means already armed; a second pass would register the handlers twice and
    // act on one tap twice.
    if (!r || !m_holder || !m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, m_tela, [this](EventoToque &e) { onPressionar(e); });
    // Movement only drops the highlight; m_pressionado stays, so a release on the same child still
    // counts as a tap here.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, m_tela, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, m_tela, [this](EventoToque &e) { onSoltar(e); });
    if (scroll)
        scroll->iniciar();
}

void PaginaConteudo::desarmar()
{
    m_ouvintes.limpar();
    if (scroll)
        scroll->pausar();
}

void PaginaConteudo::redesenharEstrelas()
{
    for (SlotItem *l : std::as_const(produtosLista))
        l->updateEstrela();
}

void PaginaConteudo::liberar()
{
    // Listeners go first so that no touch reaches rows being deleted; the list is emptied below
    // because its pointers dangle after the loop.
    desarmar();
    for (SlotItem *l : std::as_const(produtosLista)) {
        l->limpar();
        delete l;
    }
    produtosLista.clear();
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

void PaginaConteudo::updateStateLista()
{
    if (!scroll)
        return;
    if (m_holder)
        m_holder->atualizar(scroll->getY(), tamanhoLista);
}

void PaginaConteudo::dobrar()
{
    // Both directions start from hidden rows at 0; opening then places them again, building them
    // only if there are none yet.
    for (SlotItem *l : std::as_const(produtosLista)) {
        l->desativar();
        l->setVisible(false);
        l->setY(0);
    }
    if (isAberto) {
        m_dobra.seta->setScaleY(escalaSeta);
        isAberto = false;
    } else {
        m_dobra.seta->setScaleY(-escalaSeta);
        isAberto = true;
        if (produtosLista.isEmpty())
            construirRelacionados();
        // Neighbours overlap by 2: with the bar's base at 150 and rows 112 high, they start at
        // 160, 270 and 380.
        double y = m_dobra.base() + 10;
        for (SlotItem *l : std::as_const(produtosLista)) {
            l->ativar();
            l->setY(y);
            y += l->altura() - 2;
            l->updateState(scroll ? scroll->getY() : 0, tamanhoLista);
        }
    }
    aposDobrar();
}

void PaginaConteudo::saltar(double y)
{
    if (!scroll)
        return;
    scroll->travarLista();
    scroll->setarPosicao(alvoDoSalto(y, scroll->alturaConteudo(), tamanhoLista));
}

void PaginaConteudo::onPressionar(EventoToque &e)
{
    QGraphicsObject *peca = filhoDe(e.alvo, m_holder);
    // Recorded before the early returns, so a press on the star, which gets no highlight, can
    // still be matched on release.
    m_pressionado = peca;
    if (!peca || !e.alvo || e.alvo->objectName() == QLatin1String("_estrela"))
        return;
    if (pressionarOutro(peca) || !isDestaque())
        return;
    if (peca == m_dobra.botao) {
        destacar(m_over, m_dobra.tarja, Main::fullW, Barra::ALTURA);
    } else if (auto *linha = qobject_cast<SlotItem *>(peca)) {
        destacar(m_over, linha, Main::fullW, linha->altura());
    }
}

void PaginaConteudo::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    QGraphicsObject *peca = filhoDe(e.alvo, m_holder);
    // Compares children of the holder, so the finger may shift between parts of one row.
    const bool mesma = peca && peca == m_pressionado;
    m_pressionado = nullptr;
    if (!mesma || !e.alvo)
        return;
    auto *linha = qobject_cast<SlotItem *>(peca);
    if (linha && e.alvo->objectName() == QLatin1String("_estrela")) {
        const int i = linha->id;
        if (isVestuario()) {
            if (i < 0 || std::size_t(i) >= App::vestuarios.size())
                return;
            // The row's id is a position in the vector, while the update call takes the record's
            // own id.
            Vestuario &v = App::vestuarios[std::size_t(i)];
            v.favorito = !v.favorito;
            App::updateFavoritosVestuario(v.id);
        } else {
            if (i < 0 || std::size_t(i) >= App::produtos.size())
                return;
            Produto &p = App::produtos[std::size_t(i)];
            p.favorito = !p.favorito;
            App::updateFavoritos(p.id);
        }
        linha->updateEstrela();
        return;
    }
    if (peca == m_dobra.botao) {
        dobrar();
        // The jump follows the fold, as opening or closing can change the content height it is
        // worked out from.
        if (isSalto())
            saltar(m_dobra.y());
        return;
    }
    if (soltarOutro(peca))
        return;
    if (peca == m_link.botao) {
        // Anything but http, https, tel and mailto is refused (and logged) by the opener.
        AbridorUrl::abrir(enderecoLink());
        return;
    }
    if (linha) {
        // abrirItem gets the number in the row's name (link3 gives 3), not linha->id.
        const int i = indiceDoNome(linha->objectName(), QStringLiteral("link"));
        if (i >= 0)
            abrirItem(i);
    }
}
