/*
 * Builds the small vector pieces of the catalogue screens and lays out the bar and the head of an
 * item page. The small pieces come back without a parent for the caller to add, while barraPagina
 * and cabecaPagina add theirs straight into the holder. Text goes in before its box is measured,
 * because its position depends on the final size.
 */
#include "ui/ArteCatalogo.h"

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <QFontMetricsF>
#include <QPen>
#include <QTextDocument>

#include <cmath>

namespace ArteCatalogo {

// Ten vertices alternate between the outer radius and 0.42 of it, starting at the top. For lado =
// 100 the radii are 50 and 21; the 0.06 shift moves the star down by 6, so it spans about 6 to 96
// instead of 0 to 90 and sits nearer the middle.
QPainterPath caminhoEstrela(double lado)
{
    QPainterPath p;
    const double c = lado / 2;
    const double externo = lado / 2;
    const double interno = externo * 0.42;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? interno : externo;
        const double a = -M_PI / 2 + i * M_PI / 5;
        const QPointF pt(c + r * std::cos(a), c + 0.06 * lado + r * std::sin(a));
        if (i == 0)
            p.moveTo(pt);
        else
            p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

MolduraExtended *estrela(double lado)
{
    auto *clip = new MolduraExtended();
    // The whole square takes the hit, not only the star's points.
    auto *area = clip->adicionar(Forma::retangulo(0, 0, lado, lado, Qt::transparent));
    area->setPincel(QColor(255, 255, 255, 1));
    auto *cheia = clip->adicionar(new Forma());
    cheia->setCaminho(caminhoEstrela(lado));
    cheia->setPincel(Tema::ESTRELA);
    auto *vazia = clip->adicionar(new Forma());
    vazia->setCaminho(caminhoEstrela(lado));
    vazia->setCaneta(QPen(Tema::CINZA_ICONE, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    clip->noQuadro(1, cheia);
    clip->noQuadro(2, vazia);
    clip->irParaQuadro(2);
    Roteador::setMouseChildren(clip, false);
    return clip;
}

MolduraExtended *novidade()
{
    auto *selo = new MolduraExtended();
    auto *t = new Texto(QStringLiteral("NOVO"), Tema::fonte(15, true), Tema::BRANCO);
    const double w = t->boundingRect().width() + 14;
    const double h = t->boundingRect().height() + 2;
    selo->adicionar(Forma::arredondado(0, 0, w, h, 6, Tema::NOVIDADE), QStringLiteral("_fundo"));
    selo->adicionar(t, QStringLiteral("_texto"));
    t->setPos(7, 1);
    // Runs last, since the walk reaches only the children already added.
    ignorarToque(selo);
    return selo;
}

Forma *icone(const QPainterPath &caminho, const QColor &cor, double espessura)
{
    auto *f = Forma::traco(caminho, espessura, cor);
    Roteador::setMouseEnabled(f, false);
    return f;
}

Texto *texto(const QString &conteudo, double tamanho, bool negrito, const QColor &cor)
{
    auto *t = new Texto(conteudo, Tema::fonte(tamanho, negrito), cor);
    Roteador::setMouseEnabled(t, false);
    return t;
}

void textoCortado(Texto *t, const QString &conteudo, double largura)
{
    const QFontMetricsF m(t->font());
    // The text item adds its document margin on both sides.
    const double margem = 2 * t->document()->documentMargin();
    // With a margin of 4 on each side, a width of 100 leaves 92 for the glyphs; a width below the
    // margins counts as 0.
    t->setText(m.elidedText(conteudo, Qt::ElideRight, std::max(0.0, largura - margem)));
}

void ignorarToque(QGraphicsItem *item)
{
    // An item that is not a graphics object is skipped itself, but its children are still visited.
    if (auto *o = item->toGraphicsObject()) {
        Roteador::setMouseEnabled(o, false);
        Roteador::setMouseChildren(o, false);
    }
    for (QGraphicsItem *f : item->childItems())
        ignorarToque(f);
}

MolduraExtended *iconeBarra(const QString &glifo)
{
    auto *m = new MolduraExtended();
    m->adicionar(Forma::elipse(0, 0, 40, 40, Tema::AZUL_ACAO));
    auto *t = m->adicionar(new Texto(glifo, Tema::fonte(glifo.size() > 1 ? 17 : 22, true), Tema::BRANCO));
    t->setPos((40 - t->boundingRect().width()) / 2, (40 - t->boundingRect().height()) / 2);
    ignorarToque(m);
    return m;
}

MolduraExtended *seta()
{
    auto *m = new MolduraExtended();
    QPainterPath s;
    // Runs from -6 to 6 around the origin, so a flip by scale leaves it in place.
    s.moveTo(-12, -6);
    s.lineTo(0, 6);
    s.lineTo(12, -6);
    m->adicionar(icone(s, Tema::BRANCO, 4));
    ignorarToque(m);
    return m;
}

Forma *barraPagina(MolduraExtended *holder, double y, double altura, const QString &nomeFaixa, const QString &nomeIcone,
                   const QString &nomeTitulo, const QString &glifo, const QString &legenda, const QString &nomeValor,
                   const QString &valor)
{
    const double w = Main::fullW;
    auto *faixa = holder->adicionar(Forma::retangulo(0, y, w, altura, Tema::FAIXA_PAGINA), nomeFaixa);
    auto *ic = holder->adicionar(iconeBarra(glifo), nomeIcone);
    ic->setPos(16, y + (altura - 40) / 2);
    auto *titulo = holder->adicionar(texto(legenda, 22, true, Tema::AZUL_CLARO), nomeTitulo);
    titulo->setPos(68, y + (altura - titulo->boundingRect().height()) / 2);
    if (!nomeValor.isEmpty()) {
        auto *v = holder->adicionar(texto(QString(), 24, true, Tema::BRANCO), nomeValor);
        // Cut before it is placed, as the position uses the cut width. With w = 360 and a title
        // 100 wide, 162 is left; of the 30 held back, 16 is the right margin and 14 the gap to the
        // title.
        textoCortado(v, valor, w - 68 - titulo->boundingRect().width() - 30);
        v->setPos(w - 16 - v->boundingRect().width(), y + (altura - v->boundingRect().height()) / 2);
    }
    return faixa;
}

MolduraExtended *cabecaPagina(MolduraExtended *holder, const QString &nome, double altura, double ladoEstrela)
{
    const double w = Main::fullW;
    auto *e = holder->adicionar(estrela(ladoEstrela), QStringLiteral("_estrela"));
    e->setPos(w - 1.5 * ladoEstrela, (altura - ladoEstrela) / 2);
    auto *titulo = holder->adicionar(texto(QString(), 30, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    // With w = 400 and a star of 40, the star starts at 340 and the title box, 260 wide, runs from
    // 70 to 330, 10 short of it.
    const double larguraTitulo = w - 3 * ladoEstrela - 20;
    titulo->setLarguraTexto(larguraTitulo);
    titulo->setText(nome);
    titulo->setAlinhamento(Qt::AlignHCenter);
    titulo->setX((w - larguraTitulo) / 2);
    // Measures the name as one unwrapped line from the box's left edge; with those numbers a name
    // wider than 270 moves to x = 20 and aligns left.
    if (titulo->x() + QFontMetricsF(titulo->font()).horizontalAdvance(nome) > e->x()) {
        titulo->setX(20);
        titulo->setAlinhamento(Qt::AlignLeft);
    }
    titulo->setY((altura - titulo->boundingRect().height()) / 2);
    return e;
}

} // namespace ArteCatalogo
