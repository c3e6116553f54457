/*
 * Lays the stored medals out as a grid of cells inside a holder that a vertical scroll carries.
 * iniciar fills the holder, builds the scroll around it, and updateStateLista hands the scroll's
 * position to the cells. The scroll is held by a QPointer, so reiniciar, pausar and
 * updateStateLista do nothing before iniciar or after limpar. limpar deletes the cells, then the
 * scroll and the holder; the destructor covers those last two for a screen that was not cleared.
 */
#include "training/MedalhaTela.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"

#include <QTextDocument>

#include <cmath>

// ---- The cell ---------------------------------------------------------------------------

MedalhaSlot::MedalhaSlot()
{
    m_fundo = adicionar(Forma::arredondado(0, 0, LARGURA, ALTURA, 12, Tema::BRANCO), QStringLiteral("_fundo"));
    m_fundo->setCaneta(QPen(Tema::CINZA_LINHA, 2));
    m_badge = adicionar(new ThumbObjetivo(), QStringLiteral("_badge"));
    // Measured after setCaneta because the outline's stroke counts in the box: about 222 wide,
    // which gives a badge side of about 164.
    const double lado = m_fundo->boundingRect().width() * 0.74;
    m_badge->setWidth(lado);
    m_badge->setHeight(lado);
    m_badge->setPos((LARGURA - lado) / 2, 5);
    ArteCatalogo::ignorarToque(m_badge);
    m_caixa = adicionar(new Forma(), QStringLiteral("_caixaTitulo"));
    m_caixa->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    QFont f(Tema::FAMILIA);
    f.setPixelSize(22);
    f.setBold(true);
    m_titulo = new Texto(QString(), f, Tema::TEXTO, m_caixa);
    m_titulo->setObjectName(QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(LARGURA - 16);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_preco = adicionar(ArteCatalogo::texto(QString(), 20, false, Tema::AZUL_ACAO), QStringLiteral("_preco"));
    ArteCatalogo::ignorarToque(m_caixa);
    ArteCatalogo::ignorarToque(m_preco);
    ArteCatalogo::ignorarToque(m_fundo);
}

void MedalhaSlot::iniciarSlot(const Objetivo &obj, SlotGrupo *)
{
    objetivo = obj;
    m_titulo->setText(obj.tituloTexto());
    // A document 30 high gives a box of 35 placed at y 187.5. A longer name stops at
    // ALTURA_MAX_TITULO and the box clips the rest.
    const double altura = std::min(m_titulo->document()->size().height() + 5, ALTURA_MAX_TITULO);
    QPainterPath p;
    p.addRect(0, 0, LARGURA - 16, altura);
    m_caixa->setCaminho(p);
    m_caixa->setPos(8, LINHA_TITULO - altura / 2);
    m_preco->setText(QString::number(obj.pontos) + QStringLiteral(" pontos"));
    // Centring needs the new text's width, so this must follow setText.
    m_preco->setPos((LARGURA - m_preco->boundingRect().width()) / 2, ALTURA - 40);
}

// Uses the record that iniciarSlot stored, so it must run after it. Clearing first lets the same
// cell be configured again.
void MedalhaSlot::lerImagem()
{
    m_badge->limpar();
    m_badge->configurar(objetivo);
}

void MedalhaSlot::updateState(double yScroll, double tamanhoLista) { mostrarNaMargem(yScroll, tamanhoLista, 350); }

void MedalhaSlot::limpar() { m_badge->limpar(); }

// ---- The screen -------------------------------------------------------------------------

int MedalhaTela::colunas(double largura) { return std::max(1, int(std::floor(largura / MedalhaSlot::LARGURA))); }

// Splits the width the columns leave over into equal gaps, one before each column and one after
// the last. A width of 720 holds 3 columns and leaves 60, so 4 gaps of 15. Below 220 there is
// still one column, and the negative remainder becomes 0.
double MedalhaTela::espaco(double largura)
{
    const int c = colunas(largura);
    return std::max(0.0, (largura - c * MedalhaSlot::LARGURA) / (c + 1));
}

MedalhaTela::MedalhaTela()
{
    setObjectName(QStringLiteral("medalhaTela"));
    const double w = Main::fullW;
    m_fundoBranco = adicionar(Forma::retangulo(0, Y_LISTA, w, Main::fullH - Y_LISTA, Tema::BRANCO), QStringLiteral("fundoBrancoMC"));
    m_mensagem = adicionar(ArteCatalogo::texto(SEM_MEDALHAS, 24, true, Tema::CINZA_TEXTO), QStringLiteral("_mensagem"));
    m_mensagem->setLarguraTexto(w - 40);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
    m_mensagem->setPos(20, Y_LISTA + 72);
    m_mensagem->setVisible(false);
}

MedalhaTela::~MedalhaTela()
{
    // After limpar both pointers are null, so nothing is destroyed twice.
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void MedalhaTela::iniciar()
{
    App::setarEventoAnalytics(EventoAnalytics(QStringLiteral("Medalhas"), QStringLiteral("verificar")));
    const double w = Main::fullW;
    m_tamanhoLista = Main::fullH - Y_LISTA;
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    ObjetivosControle::lerObjetivos();
    // With no medals the scroll is still built below, around an empty holder, so the other methods
    // work the same way.
    if (ObjetivosControle::medalhas.isEmpty()) {
        m_mensagem->setVisible(true);
    } else {
        const int c = colunas(w);
        const double gap = espaco(w);
        for (int i = 0; i < ObjetivosControle::medalhas.size(); ++i) {
            auto *cel = new MedalhaSlot();
            cel->setObjectName(QStringLiteral("link%1").arg(i));
            cel->iniciarSlot(ObjetivosControle::medalhas[i]);
            cel->lerImagem();
            cel->setParentItem(m_holder);
            // Cells fill row by row. With 3 columns and a gap of 15, cell 4 is in column 1 of row
            // 1: x = 15 + 235 = 250, y = 50 + 270 = 320.
            cel->setPos(gap + (i % c) * (MedalhaSlot::LARGURA + gap), 50 + (i / c) * MedalhaSlot::ALTURA);
            medalhasLista << cel;
        }
    }
    m_scroll = new ScrollVertical(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_LISTA);
    // Keeps the message drawn over the list. stackBefore works between siblings, so the parent
    // must be set first.
    m_scroll->stackBefore(m_mensagem);
    m_scroll->criar(w, m_tamanhoLista, m_holder, false, true, this);
    // Needs the position of a scroll already created, hence after criar.
    updateStateLista();
    m_scroll->iniciar();
}

void MedalhaTela::reiniciar()
{
    if (m_scroll)
        m_scroll->iniciar();
}

void MedalhaTela::pausar()
{
    if (m_scroll)
        m_scroll->pausar();
}

void MedalhaTela::updateStateLista()
{
    if (!m_scroll)
        return;
    for (MedalhaSlot *c : std::as_const(medalhasLista))
        c->updateState(m_scroll->getY(), m_tamanhoLista);
}

void MedalhaTela::limpar()
{
    // The cells are children of the holder, which would delete them with itself. Deleting them
    // first and emptying the list leaves no pointer to a dead cell.
    for (MedalhaSlot *c : std::as_const(medalhasLista)) {
        c->limpar();
        delete c;
    }
    medalhasLista.clear();
    if (m_scroll)
        m_scroll->destroy();
    delete m_scroll.data();
    delete m_holder.data();
    Utilidades::limparMemoria();
}
