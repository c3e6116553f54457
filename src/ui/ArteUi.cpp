/*
 * Supplies shared interface pieces: an HTML text item that loads no outside resources, helpers for
 * shapes and text widths, dialog buttons, and icons on a coloured disc. A button is made in two
 * steps: criarBotao adds the area and the label to a parent, and posicionarBotao then places both,
 * centring the label on the area's current size.
 */
#include "ui/ArteUi.h"

#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"

#include <QUrl>

DocumentoSemRecursos::DocumentoSemRecursos(QObject *pai)
    : QTextDocument(pai)
{
    setDocumentMargin(0);
}

// Qt calls this for a resource the text refers to, such as an image. Answering with an empty value
// replaces the default lookup, which can read local files; only the scheme is logged, not the
// whole address.
QVariant DocumentoSemRecursos::loadResource(int, const QUrl &nome)
{
    ++m_recusados;
    qCDebug(logPlataforma) << "recurso externo de um texto ignorado:" << nome.scheme();
    return {};
}

TextoHtml::TextoHtml(const QFont &fonte, const QColor &cor, QGraphicsItem *pai)
    : Texto(pai)
    , m_documento(new DocumentoSemRecursos(this))
{
    // The document comes before the font, because setFont stores the font in the current document.
    // It is a child of this item and is destroyed with it.
    setDocument(m_documento);
    setFont(fonte);
    setDefaultTextColor(cor);
}

namespace ArteUi {

void semToque(QGraphicsObject *o)
{
    Roteador::setMouseEnabled(o, false);
    Roteador::setMouseChildren(o, false);
}

void redimensionar(Forma *forma, double largura, double altura, double raio)
{
    if (!forma)
        return;
    QPainterPath c;
    // A negative size becomes 0, so a width of -5 gives an empty shape, not an inverted rectangle.
    const QRectF r(0, 0, qMax(0.0, largura), qMax(0.0, altura));
    if (raio > 0)
        c.addRoundedRect(r, raio, raio);
    else
        c.addRect(r);
    forma->setCaminho(c);
}

// Cache mode applies to a single item, so the walk sets it on each descendant; children added
// later are not covered.
void cacheComoBitmap(QGraphicsItem *item)
{
    if (!item)
        return;
    item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    const auto filhos = item->childItems();
    for (QGraphicsItem *f : filhos)
        cacheComoBitmap(f);
}

double larguraNatural(const Texto *texto)
{
    if (!texto)
        return 0;
    QTextDocument *d = texto->document();
    const double antes = d->textWidth();
    // -1 turns wrapping off, so idealWidth is the width of the longest line; the old width is put
    // back afterwards so that the layout stays as it was.
    d->setTextWidth(-1);
    const double w = d->idealWidth();
    d->setTextWidth(antes);
    return w;
}

BotaoDialogo criarBotao(MolduraExtended *pai, const QString &nomeArea, const QString &nomeRotulo, const QString &texto,
                        double largura, EstiloBotao estilo)
{
    BotaoDialogo b;
    const bool principal = estilo == EstiloBotao::Principal;
    b.area = pai->adicionar(Forma::arredondado(0, 0, largura, Tema::ALTURA_BOTAO, Tema::RAIO_BOTAO,
                                                principal ? Tema::AZUL_ACAO : Tema::BRANCO),
                            nomeArea);
    if (!principal)
        b.area->setCaneta(QPen(Tema::AZUL_ACAO, 2));
    b.rotulo = pai->adicionar(new Texto(texto, Tema::fonte(Tema::TAMANHO_BOTAO, true),
                                        principal ? Tema::BRANCO : Tema::AZUL_ACAO),
                              nomeRotulo);
    // Centring needs a text width, and the extra 10 leaves slack so the label does not wrap.
    b.rotulo->setLarguraTexto(larguraNatural(b.rotulo) + 10);
    b.rotulo->setAlinhamento(Qt::AlignHCenter);
    semToque(b.rotulo);
    return b;
}

void posicionarBotao(const BotaoDialogo &b, double x, double y)
{
    b.area->setPos(x, y);
    const QRectF a = b.area->caminho().boundingRect(); // the drawn shape, without its border's width
    const QRectF r = b.rotulo->boundingRect();
    b.rotulo->setPos(x + (a.width() - r.width()) / 2, y + (a.height() - r.height()) / 2);
}

MolduraExtended *criarBotaoRecarregar(MolduraExtended *pai)
{
    auto *reload = pai->adicionar(new MolduraExtended(), QStringLiteral("_reload"));
    // Placed at 0, 0 inside its group, so callers can move the area and label together through the
    // returned group.
    posicionarBotao(criarBotao(reload, QStringLiteral("_reloadBTN"), QStringLiteral("_reloadTexto"),
                               QStringLiteral("TENTAR NOVAMENTE"), 300, EstiloBotao::Principal),
                    0, 0);
    return reload;
}

} // namespace ArteUi

namespace Icones {
namespace {
// The disc is the first child, so strokes added later are drawn over it.
MolduraExtended *disco(double lado, const QColor &cor)
{
    auto *m = new MolduraExtended();
    Forma::elipse(0, 0, lado, lado, cor, m);
    return m;
}

// White strokes over a coloured disc.
Forma *traco(const QPainterPath &c, double espessura, QGraphicsItem *pai)
{
    return Forma::traco(c, espessura, Tema::BRANCO, pai);
}
} // namespace

MolduraExtended *exclamacao(double lado)
{
    auto *m = disco(lado, Tema::AZUL_ACAO);
    QPainterPath c;
    c.moveTo(lado / 2, lado * 0.24);
    c.lineTo(lado / 2, lado * 0.58);
    traco(c, lado * 0.12, m);
    // For lado = 100 the dot covers 43 to 57 across and 68 to 82 down, below a bar whose line ends
    // at 58.
    Forma::elipse(lado / 2 - lado * 0.07, lado * 0.68, lado * 0.14, lado * 0.14, Tema::BRANCO, m);
    return m;
}

MolduraExtended *atualizacao(double lado)
{
    // Content update: a downward arrow into a tray.
    auto *m = disco(lado, Tema::AZUL_ACAO);
    QPainterPath seta;
    seta.moveTo(lado / 2, lado * 0.22);
    seta.lineTo(lado / 2, lado * 0.6);
    seta.moveTo(lado * 0.34, lado * 0.45);
    seta.lineTo(lado / 2, lado * 0.61);
    seta.lineTo(lado * 0.66, lado * 0.45);
    seta.moveTo(lado * 0.27, lado * 0.66);
    seta.lineTo(lado * 0.27, lado * 0.75);
    seta.lineTo(lado * 0.73, lado * 0.75);
    seta.lineTo(lado * 0.73, lado * 0.66);
    traco(seta, lado * 0.085, m);
    return m;
}

MolduraExtended *seta(double lado)
{
    auto *m = disco(lado, Tema::AZUL_ACAO);
    QPainterPath c;
    c.moveTo(lado * 0.43, lado * 0.28);
    c.lineTo(lado * 0.64, lado * 0.5);
    c.lineTo(lado * 0.43, lado * 0.72);
    traco(c, lado * 0.1, m);
    return m;
}

MolduraExtended *certo(double lado, const QColor &cor)
{
    auto *m = disco(lado, cor);
    QPainterPath c;
    c.moveTo(lado * 0.28, lado * 0.52);
    c.lineTo(lado * 0.44, lado * 0.68);
    c.lineTo(lado * 0.73, lado * 0.36);
    traco(c, lado * 0.1, m);
    return m;
}

MolduraExtended *errado(double lado)
{
    auto *m = disco(lado, Tema::ALERTA);
    QPainterPath c;
    c.moveTo(lado * 0.33, lado * 0.33);
    c.lineTo(lado * 0.67, lado * 0.67);
    // Lifts the pen, so the cross is two separate diagonals and not one bent line.
    c.moveTo(lado * 0.67, lado * 0.33);
    c.lineTo(lado * 0.33, lado * 0.67);
    traco(c, lado * 0.1, m);
    return m;
}

} // namespace Icones
