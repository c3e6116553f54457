/*
 * Builds the profile page as one scrolling column, the report above its rows, and turns touches
 * into menuEvento with a screen id. iniciar creates the content and then calls reiniciar, which
 * refreshes the report and registers the touch listeners; pausar drops them until the next
 * reiniciar, and limpar destroys the content. A press remembers its row in m_pressionada, and the
 * release emits if it falls on that same row.
 */
#include "account/MeuPerfil.h"

#include "Componentes/ScrollVertical.h"
#include "account/MeuPerfilRelatorio.h"
#include "account/MeuPerfilSlot.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/Utilidades.h"
#include "ui/ArteUi.h"

namespace {
struct Linha {
    QString titulo;
    QString subtitulo;
};
// Same order and length as idsLinhas: iniciar pairs the two lists by index, so a row added to one
// needs its counterpart in the other.
const QList<Linha> &linhas()
{
    static const QList<Linha> l{{QStringLiteral("DADOS PESSOAIS"), QStringLiteral("ALTERAÇÃO NO CADASTRO")},
                                {QStringLiteral("OBJETIVOS"), QStringLiteral("GANHE PONTOS")},
                                {QStringLiteral("MEDALHAS"), QStringLiteral("SUAS CONQUISTAS")},
                                {QStringLiteral("CÓDIGO"), QStringLiteral("INSIRA CÓDIGO RECEBIDO")}};
    return l;
}
} // namespace

const QStringList &MeuPerfil::idsLinhas()
{
    static const QStringList ids{MenuPrincipal::MENU_MEU_PERFIL_DADOS_PESSOAIS, MenuPrincipal::MENU_MEU_PERFIL_OBJETIVOS,
                                 MenuPrincipal::MENU_MEU_PERFIL_MEDALHAS, MenuPrincipal::MENU_MEU_PERFIL_CODIGO};
    return ids;
}

MeuPerfil::MeuPerfil(double x, double y)
    : MeuPerfilBase(x, y)
{
}

MeuPerfil::~MeuPerfil() { desarmar(); }

MeuPerfilRelatorio *MeuPerfil::relatorio() const { return m_relatorio; }
ScrollVertical *MeuPerfil::scroll() const { return m_scroll; }

void MeuPerfil::iniciar()
{
    const double w = Main::fullW;
    m_holder = new MolduraExtended;
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_relatorio = m_holder->adicionar(new MeuPerfilRelatorio, QStringLiteral("_relatorio"));
    connect(m_relatorio, &MeuPerfilRelatorio::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::ABRIR_JANELA_FOTO)
            emit menuEvento(MenuPrincipal::MENU_MEU_PERFIL_DADOS_PESSOAIS);
    });
    double y = MeuPerfilRelatorio::ALTURA;
    for (int i = 0; i < linhas().size(); ++i) {
        auto *slot = m_holder->adicionar(new MeuPerfilSlot, idsLinhas().at(i));
        slot->iniciar(linhas().at(i).titulo, linhas().at(i).subtitulo);
        slot->setPos(0, y);
        ArteUi::cacheComoBitmap(slot);
        y += MeuPerfilSlot::ALTURA;
        m_linhas << slot;
    }
    // One highlight serves all the rows. It is their sibling inside m_holder, so it can take a
    // row's pos() unchanged.
    m_destaque = m_holder->adicionar(Forma::retangulo(0, 0, w, MeuPerfilSlot::ALTURA, Tema::DESTAQUE_TOQUE),
                                     QStringLiteral("_destaque"));
    m_destaque->setVisible(false);
    ArteUi::semToque(m_destaque);

    adicionar(Forma::retangulo(0, TOPO, w, Main::fullH - TOPO, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    m_scroll = adicionar(new ScrollVertical(0, TOPO), QStringLiteral("_scroll"));
    m_scroll->setPos(0, TOPO);
    m_scroll->criar(w, Main::fullH - TOPO, m_holder, true, false);

    reiniciar();

    // Copied and cleared before the emit, so the id is used up even when out of range, and a
    // handler that reads it finds -1. An id of 2 picks index 1, the objectives row.
    const int id = idAbrirAutomatico;
    idAbrirAutomatico = -1;
    if (id >= 1 && id <= 4)
        emit menuEvento(idsLinhas().at(id - 1));
}

void MeuPerfil::reiniciar()
{
    // Without a report the page is not built, so there is nothing to refresh or listen to.
    if (!m_relatorio)
        return;
    m_relatorio->updateImage();
    m_relatorio->onReload();
    armar();
    if (m_scroll)
        m_scroll->iniciar();
}

void MeuPerfil::pausar()
{
    desarmar();
    if (m_destaque)
        m_destaque->setVisible(false);
    if (m_scroll)
        m_scroll->pausar();
}

void MeuPerfil::limpar()
{
    desarmar();
    // The report drops its listener and callback while it still exists; the deletes below come
    // after.
    if (m_relatorio)
        m_relatorio->limpar();
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    // m_holder is a QPointer: if deleting the scroll already took the holder with it, this is null
    // and the delete does nothing.
    delete m_holder.data();
    m_linhas.clear();
    Utilidades::limparMemoria();
}

bool MeuPerfil::isDestaqueVisivel() const { return m_destaque && m_destaque->isVisible(); }

MeuPerfilSlot *MeuPerfil::linhaEm(QGraphicsObject *alvo) const
{
    // The touched item may lie deep inside a row, so the search climbs its parents. A touch on the
    // report matches no row and gives null.
    for (QGraphicsItem *i = alvo; i; i = i->parentItem()) {
        for (const auto &l : m_linhas) {
            if (l && l.data() == i)
                return l;
        }
    }
    return nullptr;
}

void MeuPerfil::armar()
{
    // Dropping the old listeners first keeps repeated calls to reiniciar from answering one touch
    // twice.
    desarmar();
    Roteador *r = Roteador::atual();
    if (!r || !m_holder)
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) {
        m_pressionada = linhaEm(e.alvo);
        if (m_pressionada) {
            m_destaque->setPos(m_pressionada->pos());
            m_destaque->setVisible(true);
        }
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) { m_destaque->setVisible(false); });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) {
        m_destaque->setVisible(false);
        MeuPerfilSlot *linha = linhaEm(e.alvo);
        const bool mesma = linha && linha == m_pressionada;
        // Cleared before the emit, which comes last because its handler may leave this page.
        m_pressionada = nullptr;
        if (mesma)
            emit menuEvento(linha->objectName());
    });
}

void MeuPerfil::desarmar()
{
    m_ouvintes.limpar();
}
