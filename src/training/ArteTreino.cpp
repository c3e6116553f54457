#include "training/ArteTreino.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "ui/ArteUi.h"

#include <QPainterPath>

#include <cmath>

namespace {

const QColor CORES_TENIS[] = {QColor(0xE4572E), QColor(0x1F6FB2), QColor(0x2E8B57), QColor(0xF2A900),
                              QColor(0x7B3FA0), QColor(0x3D3D3D), QColor(0x0F9D58), QColor(0x8A5A2B),
                              QColor(0xD93A8A), QColor(0x4F6D3A), QColor(0x00A3C4)};

Texto *rotular(MolduraExtended *pai, const QString &t, double tamanho, bool negrito, const QColor &cor)
{
    auto *r = pai->adicionar(new Texto(t, Tema::fonte(tamanho, negrito), cor));
    ArteUi::semToque(r);
    return r;
}

QPainterPath caminhoTenis(double w, double h)
{
    // A running shoe facing left: toe at the left, heel counter at the right.
    QPainterPath p;
    p.moveTo(0.05 * w, 0.78 * h);
    p.cubicTo(0.05 * w, 0.60 * h, 0.20 * w, 0.55 * h, 0.38 * w, 0.50 * h);
    p.lineTo(0.55 * w, 0.30 * h);
    p.cubicTo(0.65 * w, 0.22 * h, 0.80 * w, 0.22 * h, 0.90 * w, 0.28 * h);
    p.lineTo(0.95 * w, 0.78 * h);
    p.closeSubpath();
    return p;
}

} // namespace

namespace ArteTreino {

MolduraExtended *tenis(int id, bool errado, QSizeF tamanho)
{
    auto *m = new MolduraExtended();
    const double w = tamanho.width() * 0.82;
    const double h = tamanho.height() * 0.62;
    const QColor cor = CORES_TENIS[(id * 7) % 11];
    auto *corpo = new MolduraExtended(0, 0, m);
    auto *cabedal = Forma::retangulo(0, 0, 1, 1, cor, corpo);
    cabedal->setCaminho(caminhoTenis(w, h));
    auto *sola = Forma::arredondado(0.03 * w, 0.76 * h, 0.94 * w, 0.13 * h, 0.06 * h, Tema::BRANCO, corpo);
    sola->setCaneta(QPen(QColor(0x9AA0AA), 1.5));
    QPainterPath cadarco;
    for (int i = 0; i < 3; ++i) {
        cadarco.moveTo((0.44 + 0.07 * i) * w, (0.50 - 0.07 * i) * h);
        cadarco.lineTo((0.52 + 0.07 * i) * w, (0.56 - 0.07 * i) * h);
    }
    Forma::traco(cadarco, 2.5, Tema::BRANCO, corpo);
    auto *numero = rotular(corpo, QString::number(id), 16, true, Tema::BRANCO);
    numero->setPos(0.62 * w, 0.40 * h);
    if (errado) {
        // Turned over on the shelf: the sole up.
        corpo->setTransformOriginPoint(w / 2, h / 2);
        corpo->setRotation(180);
        auto *borda = Forma::arredondado(-4, -4, w + 8, h + 8, 8, Qt::transparent, m);
        borda->setCaneta(QPen(Tema::ALERTA, 3));
    }
    for (QGraphicsItem *f : m->childItems())
        ArteUi::cacheComoBitmap(f);
    m->setPos((tamanho.width() - w) / 2, tamanho.height() * 0.22);
    return m;
}

QColor corLinha(int linha)
{
    static const QColor cores[] = {QColor(0xE4572E), QColor(0x1F6FB2), QColor(0x2E8B57), QColor(0xF2A900),
                                   QColor(0x7B3FA0), QColor(0x00A3C4)};
    return cores[std::clamp(linha, 0, 5)];
}

MolduraExtended *marcaLinha(int linha)
{
    auto *m = new MolduraExtended();
    Forma::arredondado(0, 0, 30, 24, 6, corLinha(linha), m);
    auto *t = rotular(m, QString(QChar(u'A' + std::clamp(linha, 0, 5))), 15, true, Tema::BRANCO);
    t->setPos((30 - ArteUi::larguraNatural(t)) / 2, 0);
    return m;
}

MolduraExtended *cifrao(int faixa)
{
    auto *m = new MolduraExtended();
    const QString t = QString(faixa + 1, QLatin1Char('$'));
    Forma::arredondado(0, 0, 18 + 12 * (faixa + 1), 24, 6, QColor(0x2E9E5B), m);
    auto *r = rotular(m, t, 15, true, Tema::BRANCO);
    r->setPos(6, 0);
    return m;
}

MolduraExtended *erro(int quadro, int quadros, QSizeF tamanho)
{
    auto *m = new MolduraExtended();
    const double k = double(quadro - 1) / double(std::max(1, quadros - 1));
    const double lado = std::min(tamanho.width(), tamanho.height()) * (0.45 + 0.35 * k);
    QColor cor = Tema::ALERTA;
    cor.setAlphaF(1.0 - 0.6 * k);
    auto *anel = Forma::elipse(0, 0, lado, lado, Qt::transparent, m);
    anel->setCaneta(QPen(cor, 6));
    QPainterPath x;
    x.moveTo(lado * 0.32, lado * 0.32);
    x.lineTo(lado * 0.68, lado * 0.68);
    x.moveTo(lado * 0.68, lado * 0.32);
    x.lineTo(lado * 0.32, lado * 0.68);
    Forma::traco(x, 6, cor, m);
    m->setPos((tamanho.width() - lado) / 2, (tamanho.height() - lado) / 2);
    return m;
}

MolduraExtended *prateleira(double largura, double altura, double margem)
{
    auto *m = new MolduraExtended();
    Forma::retangulo(0, 0, largura, altura, QColor(0xF4EDE2), m);
    Forma::retangulo(0, 0, margem - 8, altura, QColor(0xD9C7A8), m);
    const double alturaLinha = altura / 5;
    for (int r = 1; r <= 5; ++r)
        Forma::retangulo(margem - 8, r * alturaLinha - 8, largura - margem + 8, 8, QColor(0x8A5A2B), m);
    for (int c = 1; c < 4; ++c)
        Forma::retangulo(margem + c * (largura - margem) / 4 - 1, 0, 2, altura, QColor(0xC9B391), m);
    ArteUi::cacheComoBitmap(m);
    return m;
}

MolduraExtended *introducao(double largura, double altura)
{
    auto *m = new MolduraExtended();
    Forma::retangulo(0, 0, largura, altura, QColor(0xE8F0FC), m);
    auto *t = rotular(m, QStringLiteral("Vamos montar esta prateleira?"), 28, true, Tema::AZUL_MARINHO);
    t->setLarguraTexto(largura - 40);
    t->setAlinhamento(Qt::AlignHCenter);
    t->setPos(20, altura * 0.12);
    for (int i = 0; i < 8; ++i) {
        auto *caixa = Forma::arredondado(40 + (i % 4) * (largura - 80) / 4, altura * (0.45 + 0.2 * (i / 4)),
                                         (largura - 80) / 4 - 12, altura * 0.14, 6, CORES_TENIS[i], m);
        caixa->setRotation((i % 3 - 1) * 6);
    }
    return m;
}

MolduraExtended *rotulo(int quadro, double largura)
{
    static const QString textos[] = {
        QStringLiteral("Deixe cada tênis exposto do jeito certo: toque nos que estão virados."),
        QStringLiteral("Agrupe os tênis pela linha: cada cor de etiqueta em sua área, na ordem das linhas."),
        QStringLiteral("Em cada coluna, ordene pelo preço: os mais caros em cima, os mais baratos embaixo."),
        QStringLiteral("Masculinos nas duas colunas da esquerda, femininos nas duas da direita."),
    };
    auto *m = new MolduraExtended();
    Forma::arredondado(0, 0, largura, 56, 10, Tema::AZUL_MARINHO, m);
    auto *t = rotular(m, textos[std::clamp(quadro, 1, 4) - 1], 19, false, Tema::BRANCO);
    t->setLarguraTexto(largura - 24);
    t->setAlinhamento(Qt::AlignHCenter);
    t->setPos(12, 4);
    return m;
}

MolduraExtended *menino(double altura, int variante)
{
    auto *m = new MolduraExtended();
    const double u = altura / 10;
    const QColor pele(0xC68B59);
    const QColor camisa = variante % 2 ? Tema::AZUL_ACAO : QColor(0xE4572E);
    Forma::arredondado(3 * u, 3.6 * u, 4 * u, 4 * u, u, camisa, m);              // body
    Forma::retangulo(3.3 * u, 7.4 * u, 1.3 * u, 2.6 * u, Tema::AZUL_MARINHO, m);  // legs
    Forma::retangulo(5.4 * u, 7.4 * u, 1.3 * u, 2.6 * u, Tema::AZUL_MARINHO, m);
    Forma::elipse(3.2 * u, 0.4 * u, 3.6 * u, 3.4 * u, pele, m);                  // head
    Forma::elipse(3.0 * u, 0.2 * u, 4.0 * u, 1.6 * u, QColor(0x3B2A1E), m);      // hair
    Forma::elipse(4.3 * u, 1.9 * u, 0.4 * u, 0.4 * u, Tema::TEXTO, m);
    Forma::elipse(5.5 * u, 1.9 * u, 0.4 * u, 0.4 * u, Tema::TEXTO, m);
    QPainterPath sorriso;
    sorriso.moveTo(4.4 * u, 2.8 * u);
    sorriso.quadTo(5 * u, 3.3 * u, 5.6 * u, 2.8 * u);
    Forma::traco(sorriso, 2, Tema::TEXTO, m);
    ArteUi::cacheComoBitmap(m);
    return m;
}

MolduraExtended *balao(const QString &texto, double largura)
{
    auto *m = new MolduraExtended();
    auto *t = new Texto(texto, Tema::fonte(20, true), Tema::AZUL_MARINHO);
    t->setLarguraTexto(largura - 32);
    t->setAlinhamento(Qt::AlignHCenter);
    const double h = t->boundingRect().height() + 24;
    auto *fundo = Forma::arredondado(0, 0, largura, h, 16, Tema::BRANCO, m);
    fundo->setCaneta(QPen(Tema::AZUL_MARINHO, 2));
    QPainterPath ponta;
    ponta.moveTo(largura * 0.2, h - 1);
    ponta.lineTo(largura * 0.12, h + 22);
    ponta.lineTo(largura * 0.32, h - 1);
    auto *bico = Forma::retangulo(0, 0, 1, 1, Tema::BRANCO, m);
    bico->setCaminho(ponta);
    t->setParentItem(m);
    ArteUi::semToque(t);
    t->setPos(16, 12);
    return m;
}

} // namespace ArteTreino
