/*
 * Draws the rows of the conversation list and the row that starts a new conversation. A TicketSlot
 * begins hidden with nothing but its record; updateState or one of the piece accessors calls
 * construir, which makes the pieces once and lets preencher write the record into them. m_fundo
 * doubles as the sign that the pieces exist, so iniciarConversa refills a built row and merely
 * stores the record in an unbuilt one. NovaConversaBotao makes its pieces in the constructor and
 * gets its title and screen width from iniciar.
 */
#include "support/TicketSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"

#include <QPen>

namespace {
constexpr double LADO_ICONE = 40;
constexpr double LADO_SINAL = 18;

// A speech balloon: frame 1 the open conversation's icon.
MolduraExtended *balao(const QColor &cor)
{
    auto *m = new MolduraExtended();
    QPainterPath p;
    p.addRoundedRect(0, 0, LADO_ICONE, LADO_ICONE * 0.72, 8, 8);
    QPainterPath ponta;
    // The tail starts at 28, inside the body that ends at 28.8, so the union is a single outline.
    ponta.moveTo(LADO_ICONE * 0.22, LADO_ICONE * 0.7);
    ponta.lineTo(LADO_ICONE * 0.2, LADO_ICONE);
    ponta.lineTo(LADO_ICONE * 0.5, LADO_ICONE * 0.7);
    auto *f = new Forma();
    f->setCaminho(p.united(ponta));
    f->setPincel(cor);
    m->noQuadro(1, f);
    auto *f2 = new Forma();
    f2->setCaminho(p.united(ponta));
    f2->setPincel(Tema::CINZA_ICONE);
    m->noQuadro(2, f2);
    // Frame 2 holds the same outline in grey; the icon starts on the coloured one.
    m->irParaQuadro(1);
    return m;
}
} // namespace

TicketSlot::TicketSlot() { setVisible(false); }

void TicketSlot::construir()
{
    if (m_fundo)
        return;
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA));
    ArteUi::semToque(linha);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 26, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setPos(20, 12);
    m_data = adicionar(ArteCatalogo::texto(QString(), 19, false, Tema::CINZA_TEXTO), QStringLiteral("_data"));
    m_data->setPos(20, 48);
    m_ativo = adicionar(ArteCatalogo::texto(QString(), 20, true, VERDE), QStringLiteral("_ativo"));
    m_ativo->setPos(20, 74);
    m_icone = adicionar(balao(Tema::AZUL_ACAO), QStringLiteral("_icone"));
    m_icone->setPos(w - 10 - LADO_ICONE, (ALTURA - LADO_ICONE) / 2);
    m_sinal = adicionar(Forma::elipse(0, 0, LADO_SINAL, LADO_SINAL, Tema::ALERTA), QStringLiteral("_sinal"));
    // The mark starts 27 + 18 = 45 units left of the icon, which leaves a gap of 27 between them.
    m_sinal->setPos(m_icone->x() - 1.5 * LADO_SINAL - LADO_SINAL, (ALTURA - LADO_SINAL) / 2);
    for (QGraphicsObject *o : {static_cast<QGraphicsObject *>(m_titulo), static_cast<QGraphicsObject *>(m_data),
                               static_cast<QGraphicsObject *>(m_ativo), static_cast<QGraphicsObject *>(m_icone), m_sinal})
        ArteUi::semToque(o);
    // A record that arrived before the pieces existed is drawn now.
    preencher();
}

void TicketSlot::iniciarConversa(const Conversa &c)
{
    m_conversa = c;
    if (m_fundo)
        preencher();
}

void TicketSlot::preencher()
{
    // A row can be built before it has a record or after limpar; its texts are then left alone.
    if (!m_conversa)
        return;
    const Conversa &c = *m_conversa;
    // Texts end 50 units before the icon, 5 short of the unread mark. On a 640 wide screen the
    // icon is at 590, which leaves 590 - 50 - 20 = 520.
    const double largura = m_icone->x() - 50 - m_titulo->x();
    // Put in upper case before the cut, because capitals are wider and the cut must measure what
    // is shown.
    ArteCatalogo::textoCortado(m_titulo, c.nome.toUpper(), largura);
    ArteCatalogo::textoCortado(m_data, (QStringLiteral("Iniciada em: ") + c.dataCriacao).toUpper(), largura);
    m_ativo->setText(c.ativo ? QStringLiteral("Ativa") : QStringLiteral("Finalizada"));
    m_ativo->setCor(c.ativo ? VERDE : VERMELHO);
    m_icone->setVisible(c.ativo);
    m_sinal->setVisible(c.temMensagemParaLer);
    ArteUi::cacheComoBitmap(this);
}

void TicketSlot::updateState(double yScroll, double tamanhoLista)
{
    // Repeated calls while scrolling are cheap: construir returns at once when the pieces exist.
    if (mostrarNaMargem(yScroll, tamanhoLista, MARGEM))
        construir();
}

// Comes from constants, so the row's area is known without building it.
QRectF TicketSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

// The accessor builds the row if needed, and that shows the mark from the record before it is
// hidden here. The record keeps its flag, so a later preencher shows the mark again.
void TicketSlot::esconderSinal() { sinal()->setVisible(false); }

void TicketSlot::setIcon(int quadro) { icone()->irParaQuadro(quadro); }

// Drops the record but not the pieces.
void TicketSlot::limpar() { m_conversa.reset(); }

NovaConversaBotao::NovaConversaBotao()
{
    // The width of 100 is provisional; iniciar stretches this and the touch area to the screen.
    m_fundo = adicionar(Forma::retangulo(0, 0, 100, ALTURA, Tema::AZUL_MARINHO), QStringLiteral("_fundo"));
    m_icone = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    auto *mais = new MolduraExtended();
    mais->adicionar(Forma::elipse(0, 0, 48, 48, Tema::AZUL_ACAO));
    // Both bars are centred on 24, the middle of the disc: 22 + 4 / 2 and 11 + 26 / 2.
    mais->adicionar(Forma::retangulo(22, 11, 4, 26, Tema::BRANCO));
    mais->adicionar(Forma::retangulo(11, 22, 26, 4, Tema::BRANCO));
    m_icone->noQuadro(1, mais);
    m_icone->setPos(20, (ALTURA - 48) / 2);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::BRANCO), QStringLiteral("_titulo"));
    m_titulo->setPos(84, (ALTURA - 34) / 2);
    QPainterPath seta;
    seta.moveTo(0, 0);
    seta.lineTo(12, 14);
    seta.lineTo(0, 28);
    m_seta = adicionar(ArteCatalogo::icone(seta, Tema::BRANCO, 4), QStringLiteral("_seta"));
    // Added last to lie over the other pieces, with an alpha of 1 in 255 that the eye does not
    // notice.
    m_over = adicionar(Forma::retangulo(0, 0, 100, ALTURA, QColor(255, 255, 255, 1)), QStringLiteral("_over"));
    for (QGraphicsObject *o : {static_cast<QGraphicsObject *>(m_fundo), static_cast<QGraphicsObject *>(m_icone),
                               static_cast<QGraphicsObject *>(m_titulo), m_seta})
        ArteUi::semToque(o);
}

void NovaConversaBotao::iniciar()
{
    // Must run before the row is shown: until then the title is empty and the arrow sits at the
    // origin.
    const double w = Main::fullW;
    m_titulo->setText(QStringLiteral("INICIAR NOVA CONVERSA"));
    m_icone->irParaQuadro(1);
    ArteUi::redimensionar(m_fundo, w, ALTURA);
    ArteUi::redimensionar(m_over, w, ALTURA);
    m_seta->setPos(w - 10 - m_seta->boundingRect().width(), (ALTURA - m_seta->boundingRect().height()) / 2);
}
