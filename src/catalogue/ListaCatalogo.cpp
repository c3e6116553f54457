/*
 * Runs a catalogue list for its owner Tela, leaving what the items are to a PerfilLista. The
 * constructor lays the fixed pieces, iniciar builds the search bar, rows and combo, reiniciar and
 * pausar switch the input on and off, and limpar frees what was built. A combo choice goes to
 * updateListaPorCategoria, a search or the popup's OK to onBuscar; both mark rows active or not
 * and hand over to restaurar, which stacks the active rows of m_ordem and returns to the top.
 * Filtering rebuilds no rows. A tap on a row hides the owner and emits abrir with the item's
 * index.
 */
#include "catalogue/ListaCatalogo.h"

#include "catalogue/BomSlot.h"
#include "catalogue/BuscarWindow.h"
#include "catalogue/PopupFiltro.h"
#include "catalogue/ProdutoSlot.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Tela.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/PecasLinhas.h"
#include "ui/SlotGrupo.h"

using PecasLinhas::filhoDe;

// The order of adding is the order of stacking: band, notice, mask, popup from the bottom up.
// iniciar later slips the scroller under the notice, the search bar under the mask and the combo
// between mask and popup, so the mask covers the list and the bar but neither menu.
ListaCatalogo::ListaCatalogo(Tela *dono, PerfilLista *perfil, QList<EntradaCombo> &filtragemLista_)
    : QObject(dono)
    , filtragemLista(filtragemLista_)
    , m_dono(dono)
    , m_perfil(perfil)
{
    const double w = Main::fullW;
    const double h = Main::fullH;

    auto *fundo = dono->adicionar(Forma::retangulo(0, Y_LISTA, w, h - Y_LISTA, Tema::CINZA_FUNDO), QStringLiteral("_fundoLista"));
    Roteador::setMouseEnabled(fundo, false);

    m_tarja = dono->adicionar(Forma::retangulo(0, Y_BANDA, w, Y_LISTA - Y_BANDA, Tema::AZUL_MARINHO), QStringLiteral("_tarja"));
    Roteador::setMouseEnabled(m_tarja, false);
    QPainterPath seta;
    seta.moveTo(24, Y_BANDA + 40);
    seta.lineTo(36, Y_BANDA + 54);
    seta.lineTo(48, Y_BANDA + 40);
    m_seta = dono->adicionar(ArteCatalogo::icone(seta, Tema::BRANCO, 4), QStringLiteral("_seta"));
    m_titulo = dono->adicionar(ArteCatalogo::texto(QString(), 30, true, Tema::BRANCO), QStringLiteral("_titulo"));
    m_titulo->setPos(64, Y_BANDA + 26);
    m_botao = dono->adicionar(Forma::retangulo(0, Y_BANDA, w - BuscarWindow::LARGURA_FECHADA, Y_LISTA - Y_BANDA,
                                               QColor(255, 255, 255, 1)),
                              QStringLiteral("_botao"));

    auto *aviso = dono->adicionar(new MolduraExtended(), QStringLiteral("_semResultado"));
    auto *tAviso = aviso->adicionar(ArteCatalogo::texto(perfil->textoSemResultado(), 26, true, Tema::CINZA_TEXTO));
    auto *tDica = aviso->adicionar(ArteCatalogo::texto(QStringLiteral("Tente outra busca ou revise os filtros."), 20, false,
                                                       Tema::CINZA_TEXTO));
    tAviso->setPos((w - tAviso->boundingRect().width()) / 2, 0);
    tDica->setPos((w - tDica->boundingRect().width()) / 2, 40);
    aviso->setY(Y_LISTA + 60);
    ArteCatalogo::ignorarToque(aviso);
    m_semResultado = aviso;

    m_mascara = dono->adicionar(Forma::retangulo(0, 0, w, h, Tema::MASCARA), QStringLiteral("_mascara"));
    m_mascara->setVisible(false);

    m_popup = dono->adicionar(perfil->criarPopup(), QStringLiteral("_popupFiltro"));
    m_popup->setPos((w - m_popup->width()) / 2, (h - m_popup->height()) / 2);
    m_popup->setVisible(false);
}

// Covers a list dropped without limpar; after limpar the guarded pointers are null and only the
// router call has an effect.
ListaCatalogo::~ListaCatalogo()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    if (m_scrollCombo)
        m_scrollCombo->destroy();
    delete m_holder.data();
    delete m_holderCombo.data();
}

// To be called once: it adds rows, slots and connections without clearing earlier ones. The list
// takes no taps until reiniciar has armed it.
void ListaCatalogo::iniciar(bool abrirCombo)
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    m_semResultado->setVisible(false);
    m_popup->setVisible(false);
    connect(m_popup, &PopupFiltroBase::evento, this, [this](const BuscarWindowEvent &e) {
        if (e.type == BuscarWindowEvent::FILTRAGEM_OK)
            fecharPopup();
    });
    definirTitulo(QString());

    // The search bar, closed, level with the band.
    m_busca = new BuscarWindow();
    m_busca->setParentItem(m_dono);
    m_busca->setObjectName(QStringLiteral("_busca"));
    m_busca->setY(Y_BUSCA);
    m_busca->stackBefore(m_mascara);
    connect(m_busca, &BuscarWindow::evento, this, &ListaCatalogo::onBusca);

    // The rows in list order, a header wherever the line changes.
    m_tamanhoLista = h - Y_LISTA;
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_scroll = new ScrollVerticalGroup(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(m_dono);
    m_scroll->setPos(0, Y_LISTA);
    m_scroll->stackBefore(m_semResultado);
    QList<SlotGrupo *> grupos;
    double acumulado = 0;
    // Starts as "_" rather than empty, so that even a first item with an empty line gets its
    // header.
    QString linhaAnterior = QStringLiteral("_");
    SlotGrupo *grupo = nullptr;
    const bool cabecalhos = m_perfil->comCabecalhos();
    for (int i : m_perfil->itensListados()) {
        const QString linha = cabecalhos ? m_perfil->linhaDoItem(i) : QString();
        // Only neighbours are compared, and before upper-casing: lines A, A, B, A give three
        // headers, the last a second one for A.
        if (cabecalhos && linha != linhaAnterior) {
            grupo = new SlotGrupo(linha.toUpper(), acumulado, m_perfil->corDoItem(i));
            grupos << grupo;
            acumulado += SlotGrupo::grupoHeight;
            linhaAnterior = linha;
        }
        SlotItem *l = m_perfil->criarLinha(i, grupo);
        // onSoltar reads the item index back from this name: "link12" gives 12.
        l->setObjectName(QStringLiteral("link%1").arg(i));
        l->setParentItem(m_holder);
        l->setY(acumulado);
        // Rows overlap by 2: heights of 100 put them 98 apart.
        acumulado += l->altura() - 2;
        linhas << l;
    }
    m_ordem = linhas;
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    Roteador::setMouseEnabled(m_over, false);
    // Filled before the container is made, so that its bar is sized to the whole list.
    m_scroll->criar(w, m_tamanhoLista, m_holder, true, true, m_dono);
    for (SlotGrupo *g : std::as_const(grupos))
        m_scroll->addGrupo(g);
    m_holder->atualizar(m_scroll->getY(), m_tamanhoLista); // every row, once placed

    // The combo.
    filtragemLista = m_perfil->montarEntradas();
    m_mascara->setVisible(false);
    m_holderCombo = new MolduraExtended();
    m_holderCombo->setObjectName(QStringLiteral("_holderCombo"));
    for (int k = 0; k < filtragemLista.size(); ++k) {
        auto *slot = new BomSlot();
        slot->iniciar(k, filtragemLista[k].nome, filtragemLista[k].logo);
        // Here the number is the place in filtragemLista, not an item index.
        slot->setObjectName(QStringLiteral("link%1").arg(k));
        slot->setParentItem(m_holderCombo);
        slot->setY(k * (slot->height() - 2));
        m_combo << slot;
    }
    m_overBom = m_holderCombo->adicionar(new Forma(), QStringLiteral("_overBom"));
    m_overBom->setPincel(Tema::DESTAQUE_TOQUE);
    m_overBom->setVisible(false);
    Roteador::setMouseEnabled(m_overBom, false);
    // The combo grows with its entries up to the window's height and scrolls beyond it: with a
    // step of 90 and a height of 800, four entries take 360 and start at 220, while ten are held
    // to 800 and start at 0.
    const double alturaCombo = std::min(double(filtragemLista.size()) * PASSO_COMBO, h);
    m_scrollCombo = new ScrollVertical(0, (h - alturaCombo) / 2);
    m_scrollCombo->setObjectName(QStringLiteral("_combo"));
    m_scrollCombo->setParentItem(m_dono);
    m_scrollCombo->setPos(0, (h - alturaCombo) / 2);
    m_scrollCombo->stackBefore(m_popup);
    m_scrollCombo->criar(w, alturaCombo, m_holderCombo, true, false);
    m_scrollCombo->setVisible(false);
    if (abrirCombo)
        showMenu();
}

// m_textoTitulo keeps the whole text, as the shown one may be cut to end 10 before the closed
// search bar.
void ListaCatalogo::definirTitulo(const QString &texto)
{
    m_textoTitulo = texto;
    ArteCatalogo::textoCortado(m_titulo, texto, Main::fullW - BuscarWindow::LARGURA_FECHADA - m_titulo->x() - 10);
}

// Brings the list into use, the first time or after pausar. The stars are read again because a
// favourite may have changed while the list was out of use.
void ListaCatalogo::reiniciar()
{
    m_perfil->visitar();
    armar();
    if (m_scroll)
        m_scroll->iniciar();
    if (m_scrollCombo)
        m_scrollCombo->iniciar();
    for (SlotItem *l : std::as_const(linhas))
        l->updateEstrela();
    updateStateLista();
}

// A filled m_ouvintes means already armed; without that test a second reiniciar would register
// everything twice and each tap would act twice.
void ListaCatalogo::armar()
{
    Roteador *r = Roteador::atual();
    if (!r || !m_ouvintes.isEmpty() || !m_holder)
        return;
    m_ouvintes << r->ouvir(m_botao, Roteador::CLICK, this, [this](EventoToque &) { showMenu(); });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    // A move only takes the highlight off; m_linhaPressionada stays, so onSoltar still decides by
    // the row under the release.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
    if (m_holderCombo) {
        m_ouvintes << r->ouvir(m_holderCombo, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionarCombo(e); });
        m_ouvintes << r->ouvir(m_holderCombo, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
            if (m_overBom)
                m_overBom->setVisible(false);
        });
        m_ouvintes << r->ouvir(m_holderCombo, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltarCombo(e); });
    }
}

void ListaCatalogo::desarmar()
{
    if (Roteador *r = Roteador::atual())
        for (int id : std::as_const(m_ouvintes))
            r->remover(id);
    m_ouvintes.clear();
}

void ListaCatalogo::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
    if (m_scrollCombo)
        m_scrollCombo->pausar();
}

// The order matters: listeners go first so that no tap reaches freed rows, and the rows go before
// their parent holder, which would otherwise delete them and leave linhas pointing at freed
// objects. The popup goes too, and iniciar uses it without a test, so a cleared list must not be
// started again.
void ListaCatalogo::limpar()
{
    desarmar();
    for (SlotItem *l : std::as_const(linhas)) {
        l->limpar();
        delete l;
    }
    linhas.clear();
    m_ordem.clear();
    for (BomSlot *b : std::as_const(m_combo)) {
        b->limpar();
        delete b;
    }
    m_combo.clear();
    if (m_scroll)
        m_scroll->destroy();
    if (m_scrollCombo)
        m_scrollCombo->destroy();
    delete m_scroll.data();
    delete m_scrollCombo.data();
    delete m_holder.data();
    delete m_holderCombo.data();
    if (m_busca) {
        disconnect(m_busca, nullptr, this, nullptr);
        m_busca->limpar();
        delete m_busca.data();
    }
    if (m_popup) {
        disconnect(m_popup, nullptr, this, nullptr);
        m_popup->limpar();
        delete m_popup.data();
    }
    Utilidades::limparMemoria();
}

void ListaCatalogo::showMenu()
{
    if (!m_scrollCombo)
        return;
    m_mascara->setVisible(true);
    m_scrollCombo->setVisible(true);
}

bool ListaCatalogo::isComboVisible() const { return m_scrollCombo && m_scrollCombo->isVisible(); }

void ListaCatalogo::fecharCombo()
{
    m_mascara->setVisible(false);
    if (m_scrollCombo)
        m_scrollCombo->setVisible(false);
}

bool ListaCatalogo::isPopupVisible() const { return m_popup && m_popup->isVisible(); }

void ListaCatalogo::fecharPopup()
{
    m_mascara->setVisible(false);
    if (m_popup)
        m_popup->setVisible(false);
    // The field's current text is searched again under the new filter settings, even if its OK was
    // never tapped. This replaces a combo choice, as onBuscar tests every row afresh.
    onBuscar(m_busca ? m_busca->texto->text() : QString());
}

// A locked bar counts as not open, since fecharBusca cannot close it.
bool ListaCatalogo::isBuscaAberta() const { return m_busca && m_busca->isAberto && !m_busca->isTravado; }

void ListaCatalogo::fecharBusca()
{
    if (m_busca)
        m_busca->fecharBusca();
}

void ListaCatalogo::onBusca(const BuscarWindowEvent &e)
{
    if (e.type == BuscarWindowEvent::BUSCAR) {
        onBuscar(e.texto);
    } else if (e.type == BuscarWindowEvent::FILTRAR) {
        m_mascara->setVisible(true);
        if (m_popup) {
            m_popup->setVisible(true);
            m_popup->setZValue(1);
        }
    }
}

void ListaCatalogo::updateListaPorCategoria(int entrada)
{
    if (entrada < 0 || entrada >= filtragemLista.size())
        return;
    const QString id = filtragemLista[entrada].id;
    m_semResultado->setVisible(false);
    if (m_scroll)
        m_scroll->setarPosicao(0);
    const std::optional<QList<int>> ordem = m_perfil->ordemDaEntrada(id);
    m_ordem = linhas;
    if (ordem)
        m_ordem.clear();
    for (SlotItem *l : std::as_const(linhas)) {
        if (id == QLatin1String("todos")) {
            l->ativar();
            continue;
        }
        l->desativar();
        l->setY(0);
        if (!ordem && m_perfil->passaEntrada(l->id, id))
            l->ativar();
    }
    if (ordem) {
        for (int indice : *ordem) {
            // A null row drops items not listed and isAtivo drops repeats: 5, 2, 5 gives rows 5
            // and 2. That relies on the loop above having switched the rows off.
            if (SlotItem *l = linhaDoItem(indice); l && !l->isAtivo()) {
                l->ativar();
                m_ordem << l;
            }
        }
    }
    restaurar();
}

void ListaCatalogo::onBuscar(const QString &texto)
{
    m_semResultado->setVisible(false);
    const QString titulo = Utilidades::trim(texto.toUpper());
    definirTitulo(titulo.isEmpty() ? QStringLiteral("TODOS") : titulo);

    // Lower-cased but not trimmed, unlike the title: " Sol " is shown as "SOL" and searched as "
    // sol ".
    const QString agulha = texto.toLower();
    m_ordem = linhas;
    bool algum = false;
    for (SlotItem *l : std::as_const(linhas)) {
        l->desativar();
        l->setVisible(false);
        l->setY(0);
        if (m_perfil->passaBusca(l->id, agulha)) {
            l->ativar();
            algum = true;
        }
    }
    restaurar();
    m_semResultado->setVisible(!algum);
}

// Lays the active rows of m_ordem from 0, placing a header only for groups that still have a row.
// With headers 50 high and rows 100, two rows of one group and one of the next give header 0, rows
// 50 and 148, header 246, row 296.
void ListaCatalogo::restaurar()
{
    if (!m_scroll)
        return;
    m_scroll->zerarGrupo();
    double acumulado = 0;
    SlotGrupo *anterior = nullptr;
    bool primeiro = true;
    for (SlotItem *l : std::as_const(m_ordem)) {
        if (!l->isAtivo())
            continue;
        SlotGrupo *g = l->grupoSlot;
        if (g && (primeiro || g != anterior)) {
            g->setVisible(true);
            g->setY(acumulado);
            g->setYOrigial(acumulado);
            acumulado += SlotGrupo::grupoHeight;
        }
        anterior = g;
        primeiro = false;
        l->setY(acumulado);
        acumulado += l->altura() - 2;
    }
    // Only now do the rows have their new y. The refresh comes last because it reads the scroll
    // position that the line before it resets.
    m_holder->invalidar();
    m_scroll->setarPosicao(0);
    updateStateLista();
}

void ListaCatalogo::updateStateLista()
{
    if (!m_scroll || !m_holder)
        return;
    // Active rows near the window show themselves; inactive rows are hidden.
    m_holder->atualizar(m_scroll->getY(), m_tamanhoLista);
}

// Linear search by id; null when the profile did not list the item.
SlotItem *ListaCatalogo::linhaDoItem(int indice) const
{
    for (SlotItem *l : linhas)
        if (l->id == indice)
            return l;
    return nullptr;
}

void ListaCatalogo::onPressionar(EventoToque &e)
{
    QGraphicsItem *f = filhoDe(e.alvo, m_holder);
    auto *linha = f ? qobject_cast<SlotItem *>(f->toGraphicsObject()) : nullptr;
    // Stored even when null, so a press off the rows cancels an earlier one.
    m_linhaPressionada = linha;
    if (!linha || !m_over)
        return;
    m_over->setCaminho(PecasLinhas::retangulo(0, 0, Main::fullW, linha->altura()));
    m_over->setPos(linha->pos());
    m_over->setVisible(true);
    m_over->setZValue(1);
}

void ListaCatalogo::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    QGraphicsItem *f = filhoDe(e.alvo, m_holder);
    auto *linha = f ? qobject_cast<SlotItem *>(f->toGraphicsObject()) : nullptr;
    // A release counts on the row that the same finger pressed (not after a press on a
    // header that slid onto a row).
    const bool mesma = linha && m_linhaPressionada == linha;
    // Cleared before any return, so a release without its own press opens nothing.
    m_linhaPressionada = nullptr;
    if (!mesma || !linha->objectName().startsWith(QLatin1String("link")))
        return;
    const int indice = linha->objectName().mid(4).toInt();
    // The star lies inside the row, so it is told apart by the touched item's name: the favourite
    // is toggled and the list stays on show.
    if (e.alvo && e.alvo->objectName() == QLatin1String("_estrela")) {
        m_perfil->alternarFavorito(indice);
        linha->updateEstrela();
        return;
    }
    // Input is off and the screen hidden before abrir is emitted, so whoever answers it finds the
    // list already at rest.
    m_dono->pausar();
    m_dono->setVisible(false);
    emit abrir(indice);
}

void ListaCatalogo::onPressionarCombo(EventoToque &e)
{
    QGraphicsItem *f = filhoDe(e.alvo, m_holderCombo);
    auto *slot = f ? qobject_cast<BomSlot *>(f->toGraphicsObject()) : nullptr;
    m_comboPressionado = slot;
    if (!slot || !m_overBom)
        return;
    m_overBom->setCaminho(PecasLinhas::retangulo(0, 0, Main::fullW, slot->height()));
    m_overBom->setPos(slot->pos());
    m_overBom->setVisible(true);
    m_overBom->setZValue(1);
}

void ListaCatalogo::onSoltarCombo(EventoToque &e)
{
    if (m_overBom)
        m_overBom->setVisible(false);
    QGraphicsItem *f = filhoDe(e.alvo, m_holderCombo);
    auto *slot = f ? qobject_cast<BomSlot *>(f->toGraphicsObject()) : nullptr;
    const bool mesmo = slot && m_comboPressionado == slot;
    m_comboPressionado = nullptr;
    // A release off the pressed slot leaves the combo open.
    if (!mesmo)
        return;
    const int entrada = slot->objectName().mid(4).toInt();
    fecharCombo();
    updateListaPorCategoria(entrada);
    // updateListaPorCategoria leaves the title alone, so it is set here, under the same range
    // test.
    if (entrada >= 0 && entrada < filtragemLista.size())
        definirTitulo(filtragemLista[entrada].nome);
}
