/*
 * Lists two sets of technologies under two tabs, with the rows of both created at the start in one
 * holder. Changing tab creates and deletes nothing: `selecionarAba` sets the sector,
 * `updatePosicao` flags and stacks the matching rows, and `updateStateLista` shows those near the
 * window. A press is remembered until its release, and a release on the same row decodes the row's
 * name into a sector and an index and emits them. Pausing drops the row listeners, which
 * `reiniciar` puts back, while the tab listeners stay until `limpar`.
 */
#include "content/TecnologiaLista.h"

#include "content/ConteudoComum.h"
#include "content/TecnologiaSlot.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/PecasLinhas.h"

#include <algorithm>

using namespace ConteudoComum;
using namespace PecasLinhas;

namespace {
// Row names are written with these prefixes in `iniciar` and read back in `onSoltar`: "link3" is
// index 3 of the first vector, "vest3" index 3 of the second. Neither may be the start of the
// other.
const QString LINK = QStringLiteral("link");
const QString VEST = QStringLiteral("vest");
} // namespace

TecnologiaLista::TecnologiaLista()
{
    setObjectName(QStringLiteral("tecnologiaLista"));
    // The latest list built takes this place; being a QPointer, it turns null when that list is
    // destroyed.
    _instance = this;
}

TecnologiaLista::~TecnologiaLista()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void TecnologiaLista::iniciar()
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    // 1.
    setor = TecnologiaTelaBase::PRODUTO;

    // 2. The tabs, side by side with a gap of 2 in the middle.
    adicionar(Forma::retangulo(0, Y_ABAS, w, ALTURA_ABA, Tema::CINZA_LINHA), QStringLiteral("_fundoAbas"));
    // With a width of 640 each tab is 319 wide and the second starts at 321, which leaves 319 to
    // 321 open and ends exactly at 640.
    const double larguraAba = w / 2 - 1;
    m_aba0 = adicionar(Forma::retangulo(0, 0, larguraAba, ALTURA_ABA, Tema::BRANCO), QStringLiteral("_aba0"));
    m_aba0->setPos(0, Y_ABAS);
    m_aba1 = adicionar(Forma::retangulo(0, 0, larguraAba, ALTURA_ABA, Tema::BRANCO), QStringLiteral("_aba1"));
    m_aba1->setPos(larguraAba + 2, Y_ABAS);
    m_titulo0 = adicionar(ArteCatalogo::texto(QStringLiteral("CALÇADOS"), 24, true, QColor::fromRgb(COR_SELECIONADA)),
                          QStringLiteral("_titulo0"));
    m_titulo1 = adicionar(ArteCatalogo::texto(QStringLiteral("VESTUÁRIO"), 24, true, QColor::fromRgb(COR_SELECIONADA)),
                          QStringLiteral("_titulo1"));
    // The captions are centred from the tabs' own x, so the tabs must be in place before this
    // loop.
    for (auto [aba, titulo] : {std::pair{m_aba0, m_titulo0}, std::pair{m_aba1, m_titulo1}}) {
        titulo->setPos(aba->x() + (larguraAba - titulo->boundingRect().width()) / 2,
                       Y_ABAS + (ALTURA_ABA - titulo->boundingRect().height()) / 2);
    }
    m_titulo1->setOpacity(0.5);

    // 3 and 4. The rows of both tabs, then the scroller sized to them.
    const double topo = Y_ABAS + ALTURA_ABA;
    // The tabs end at 71.65 + 70 = 141.65, so a height of 960 leaves a window of 818.35.
    tamanhoLista = h - topo;
    m_holder = new ListaLinhas();
    m_holder->setObjectName(QStringLiteral("_holder"));
    // A transparent strip that gives the holder content at its origin and across the full width,
    // even with no row on the stage.
    m_holder->adicionar(Forma::retangulo(0, 0, w, 1, Qt::transparent), QStringLiteral("_origem"));
    double fim = 0;
    auto criarLinhas = [this, &fim](const std::vector<Tecnologia> &vetor, const QString &setorLinhas, const QString &prefixo) {
        for (std::size_t i = 0; i < vetor.size(); ++i) {
            // Off the stage until it shows: a drag then moves only the rows on show.
            auto *linha = m_holder->tomar(new TecnologiaSlot(), prefixo + QString::number(i));
            linha->iniciar(vetor[i], setorLinhas);
            // Rows are 118 high and 116 apart, so each covers the last 2 units of the one before.
            // Both sets start at 0, hence the maximum in `fim`: with 10 and 3 rows it is 9 * 116 +
            // 118 = 1162, not the sum of the two.
            linha->setY(double(i) * (linha->altura() - 2));
            fim = std::max(fim, linha->y() + linha->altura());
            linha->updateState(0, tamanhoLista);
            tecnologiasLista << linha;
        }
    };
    criarLinhas(App::tecnologias, TecnologiaTelaBase::PRODUTO, LINK);
    criarLinhas(App::tecnologiasVestuario, TecnologiaTelaBase::VESTUARIO, VEST);
    // The rows off the stage are not in the holder's limits: it spans both tabs' rows, as
    // they did, for the scroller.
    m_holder->estender(0, fim);
    m_scroll = adicionar(new ScrollVertical(0, topo), QStringLiteral("_scroll"));
    m_scroll->setPos(0, topo);
    m_scroll->criar(w, tamanhoLista, m_holder, true, true, this);

    // 5.
    updateStateLista();
    updatePosicao();
    // 6.
    m_over = criarDestaque(m_holder);
    // 7.
    reiniciar();
    // 8.
    if (isTecnologiaVestuario) {
        selecionarAba(TecnologiaTelaBase::VESTUARIO);
        ObjetivosControle::verificar(Areas::TECNOLOGIA_VESTUARIO);
    } else {
        selecionarAba(TecnologiaTelaBase::PRODUTO);
        ObjetivosControle::verificar(Areas::TECNOLOGIA);
    }
    // The request counts for one opening: the next `iniciar` starts on the first tab unless it is
    // set again.
    isTecnologiaVestuario = false;
}

// The order matters. The scroll goes to 0 first because the culling reads its position; the sector
// is set before `updatePosicao`, which compares rows with it; and culling comes last because it
// needs the new positions.
void TecnologiaLista::selecionarAba(const QString &setor_)
{
    if (m_scroll)
        m_scroll->setarPosicao(0);
    setor = setor_;
    updatePosicao();
    updateStateLista();
    const bool primeira = setor == TecnologiaTelaBase::PRODUTO;
    Texto *escolhido = primeira ? m_titulo0 : m_titulo1;
    Texto *outro = primeira ? m_titulo1 : m_titulo0;
    // The captions are created together in `iniciar`, so testing one covers both.
    if (!escolhido)
        return;
    escolhido->setCor(QColor::fromRgb(COR_SELECIONADA));
    escolhido->setOpacity(1);
    outro->setCor(QColor::fromRgb(COR_OUTRA));
    outro->setOpacity(0.5);
}

// Only rows of the current sector advance `y`, so each tab keeps the order of its vector. With
// rows A and B of one sector and C of the other, selecting the second puts C at 0 and takes A and
// B out of the count through `naAba`.
void TecnologiaLista::updatePosicao()
{
    double y = 0;
    for (TecnologiaSlot *l : std::as_const(tecnologiasLista)) {
        l->naAba = l->setor == setor;
        if (l->naAba) {
            l->setY(y);
            y += l->altura() - 2;
        } else {
            l->setY(0);
        }
    }
    // The rows have moved or changed tab, so the holder is told before the next `atualizar`.
    if (m_holder)
        m_holder->invalidar();
}

void TecnologiaLista::updateStateLista()
{
    if (!m_scroll)
        return;
    if (m_holder)
        m_holder->atualizar(m_scroll->getY(), tamanhoLista);
}

void TecnologiaLista::reiniciar()
{
    armar();
    if (m_scroll)
        m_scroll->iniciar();
    // The rows of the other tab wait at 0, hidden: culling them by position would read
    // logos of rows that never show, so only the tab shown is culled.
    updateStateLista();
}

// Can be called repeatedly: each group is filled only while empty, so a `reiniciar` without a
// `pausar` before it does not register a listener twice.
void TecnologiaLista::armar()
{
    Roteador *r = Roteador::atual();
    if (!r || !m_holder)
        return;
    if (m_ouvintesAbas.isEmpty()) {
        m_ouvintesAbas << r->ouvir(m_aba0, Roteador::CLICK, this,
                                   [this](EventoToque &) { selecionarAba(TecnologiaTelaBase::PRODUTO); });
        m_ouvintesAbas << r->ouvir(m_aba1, Roteador::CLICK, this,
                                   [this](EventoToque &) { selecionarAba(TecnologiaTelaBase::VESTUARIO); });
    }
    if (!m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    // Moving hides the highlight but keeps the pressed row; whether the release counts is left to
    // `onSoltar`.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
}

void TecnologiaLista::desarmar() { m_ouvintes.limpar(); }

void TecnologiaLista::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

void TecnologiaLista::limpar()
{
    desarmar();
    m_ouvintesAbas.limpar();
    // `TecnologiaSlot::limpar` gives back the logo reader, which the slot's destructor does not
    // do, so it must come before the delete.
    for (TecnologiaSlot *l : std::as_const(tecnologiasLista)) {
        l->limpar();
        delete l;
    }
    tecnologiasLista.clear();
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

void TecnologiaLista::onPressionar(EventoToque &e)
{
    // The touch may land on a piece inside a row, so the target is traced to the holder's own
    // child. Anything that is not a row, such as `_origem`, gives null and clears the pressed row.
    auto *linha = qobject_cast<TecnologiaSlot *>(filhoDe(e.alvo, m_holder));
    m_pressionada = linha;
    if (linha)
        destacar(m_over, linha, Main::fullW, linha->altura());
}

void TecnologiaLista::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    auto *linha = qobject_cast<TecnologiaSlot *>(filhoDe(e.alvo, m_holder));
    // A release counts on the row that the same finger pressed.
    const bool mesma = linha && linha == m_pressionada;
    // Cleared before the outcome is known, so one press can serve one release at most.
    m_pressionada = nullptr;
    if (!mesma)
        return;
    const QString nome = linha->objectName();
    const bool vestuario = nome.startsWith(VEST);
    // "vest12" gives 12 and "link0" gives 0; a negative result means the name holds no index, and
    // the tap is dropped with the list still active.
    const int indice = indiceDoNome(nome, vestuario ? VEST : LINK);
    if (indice < 0)
        return;
    // The list is stopped and hidden before the event goes out, so whoever receives it finds the
    // list already out of the way.
    pausar();
    setVisible(false);
    emit evento(TecnologiaListaEvent(vestuario ? TecnologiaListaEvent::ABRIR_TECNOLOGIA_VESTUARIO
                                               : TecnologiaListaEvent::ABRIR_TECNOLOGIA,
                                     indice));
}
