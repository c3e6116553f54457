/*
 * Builds a gallery page of image components fed with pictures painted on the spot. The constructor
 * draws photos and icons, saves them as PNG files in a temporary folder and hands the paths to a
 * slider, technology thumbs and plain image readers. Loads are counted: `m_esperadas` rises as
 * they are requested and `m_carregadas` as they report their end, and isPronta compares the two.
 * Wait for it before taking a picture of the page; deslizar then plays a swipe on the slider.
 */
#include "passeio/GaleriaImagens.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/SliderFotos.h"
#include "ui/TecnologiaThumb.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Height of the title strip, and so the slider's top edge.
constexpr double TOPO = 72;
constexpr double ALTURA_SLIDER = 369;

// A product photo: a sneaker's side view on a soft studio background.
QImage fotoProduto(QSize tamanho, QColor cor, const QString &rotulo)
{
    QImage img(tamanho, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, tamanho.height());
    fundo.setColorAt(0, QColor(0xFAFBFD));
    fundo.setColorAt(1, QColor(0xE3E8F0));
    p.fillRect(img.rect(), fundo);

    const double w = tamanho.width(), h = tamanho.height();
    // The shoe is drawn in a space of about 500 by 220 units, and `u` fits that to the image with
    // some margin. At 600 by 400 it is 0.85, and the translation puts the origin at 300 - 212.5 =
    // 87.5 and 200 - 93.5 = 106.5, which centres the drawing.
    const double u = std::min(w / 600, h / 400) * 0.85;
    p.translate(w / 2 - 250 * u, h / 2 - 110 * u);
    p.scale(u, u);
    // Shadow, sole, upper and a stripe.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // Painting goes from back to front: shadow, sole, upper, collar and stripe, each covering part
    // of what came before. Changing the order would hide the later shapes.
    p.drawEllipse(QRectF(20, 215, 470, 30));
    QPainterPath sola;
    sola.moveTo(10, 190);
    sola.lineTo(480, 190);
    sola.quadTo(500, 190, 498, 210);
    sola.lineTo(494, 222);
    sola.lineTo(18, 222);
    sola.quadTo(4, 222, 6, 205);
    sola.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(sola);
    p.setPen(QPen(QColor(0xC9CED8), 3));
    p.drawLine(QPointF(16, 206), QPointF(490, 206));
    p.setPen(Qt::NoPen);
    QPainterPath cabedal;
    cabedal.moveTo(14, 192);
    cabedal.cubicTo(10, 110, 40, 40, 120, 30);
    cabedal.lineTo(200, 24);
    cabedal.cubicTo(240, 70, 300, 96, 380, 112);
    cabedal.cubicTo(450, 124, 492, 150, 486, 192);
    cabedal.closeSubpath();
    p.setBrush(cor);
    p.drawPath(cabedal);
    p.setBrush(cor.darker(130));
    p.drawRoundedRect(QRectF(96, 18, 116, 26), 12, 12); // the collar
    QPainterPath faixa;
    faixa.moveTo(150, 180);
    faixa.cubicTo(220, 120, 300, 110, 400, 150);
    faixa.lineTo(404, 166);
    faixa.cubicTo(300, 130, 230, 146, 176, 186);
    faixa.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(faixa);
    // Back to image pixels, since the label is placed from the image's edges. The factor `u` is
    // then applied by hand to its offsets and font, which never goes below 14.
    p.resetTransform();

    p.setPen(QColor(0x5A6272));
    QFont f = Tema::fonte(std::max(14.0, 22 * u), true);
    p.setFont(f);
    // With an empty label, as for the colour variants, nothing is drawn here.
    p.drawText(QRectF(0, h - 60 * u, w - 24 * u, 40 * u), Qt::AlignRight | Qt::AlignVCenter, rotulo);
    return img;
}

// A technology icon: a white glyph on a coloured tile.
QImage iconeTecnologia(int tipo, QColor cor)
{
    QImage img(272, 272, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content, and the area outside the rounded corners is not painted
    // later, so it must be cleared first.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 272, 272);
    g.setColorAt(0, cor.lighter(115));
    g.setColorAt(1, cor);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0, 0, 272, 272), 20, 20);
    p.setPen(QPen(Qt::white, 16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Glyphs are drawn with the thick white pen and no brush, so paths come out as lines. The page
    // calls this with 0 to 3, and 3 falls to the default.
    switch (tipo) {
    case 0: // cushioning: stacked waves
        for (int i = 0; i < 3; ++i) {
            QPainterPath o;
            // Three waves at 100, 140 and 180, 40 apart.
            const double y = 100 + 40 * i;
            o.moveTo(60, y);
            o.cubicTo(100, y - 30, 130, y + 30, 170, y);
            o.cubicTo(190, y - 15, 200, y - 15, 212, y);
            p.drawPath(o);
        }
        break;
    case 1: // breathable: a grid of holes
        // The holes are filled discs, so the pen is turned off; with it, the 16-wide outline would
        // enlarge them. Their centres run from 76 to 196 in both directions, around the tile's
        // middle at 136.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                p.drawEllipse(QPointF(76 + 40 * i, 76 + 40 * j), 11, 11);
        break;
    case 2: { // grip: a tread zigzag
        QPainterPath z;
        z.moveTo(56, 110);
        // Each turn adds a peak at height 80 and a foot at 110: peaks at x 82, 122, 162 and 202,
        // feet at 102 to 222. The same path is drawn again 70 lower.
        for (int i = 0; i < 4; ++i) {
            z.lineTo(82 + 40 * i, 80);
            z.lineTo(102 + 40 * i, 110);
        }
        p.drawPath(z);
        p.drawPath(z.translated(0, 70));
        break;
    }
    default: { // lightness: a feather
        QPainterPath pena;
        pena.moveTo(80, 200);
        pena.cubicTo(90, 120, 150, 70, 200, 64);
        pena.cubicTo(196, 130, 150, 186, 80, 200);
        p.drawPath(pena);
        p.drawLine(QPointF(70, 212), QPointF(170, 110));
        break;
    }
    }
    return img;
}

} // namespace

GaleriaImagens::GaleriaImagens()
{
    setObjectName(QStringLiteral("galeriaImagens"));
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));

    // The pictures go into a temporary folder in private storage, reached by a relative path,
    // so that the components resolve them as they resolve packaged files.
    const QString pasta = m_pasta.path();
    // The closing slash lets a file name be appended directly, as in `m_relativo + nome` below.
    m_relativo = QDir(Armazenamento::privado()).relativeFilePath(pasta) + QLatin1Char('/');
    const QList<QPair<QSize, QColor>> fotos = {
        {{600, 400}, QColor(0x0B205A)}, {{640, 400}, QColor(0x0066CC)}, {{600, 420}, QColor(0xD93A3A)}, {{620, 400}, QColor(0x2E8B57)}};
    QStringList nomes;
    for (int i = 0; i < fotos.size(); ++i) {
        const QString nome = QStringLiteral("foto%1.png").arg(i);
        // The label counts from 1 while the file names count from 0: foto0.png carries "1 / 4".
        fotoProduto(fotos[i].first, fotos[i].second, QStringLiteral("%1 / %2").arg(i + 1).arg(fotos.size()))
            .save(QDir(pasta).filePath(nome));
        nomes << nome;
    }

    adicionar(Forma::retangulo(0, TOPO, w, ALTURA_SLIDER, Tema::BRANCO), QStringLiteral("_fundoSlider"));
    m_slider = adicionar(new SliderFotos(ALTURA_SLIDER, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
    m_slider->setY(TOPO);
    // Connected before iniciar, so that a photo finishing during that call is counted too.
    connect(m_slider, &SliderFotos::terminou, this, [this] { ++m_carregadas; });
    // Expects one `terminou` from the slider for each of the four photos; if it came less often,
    // the page would never be ready.
    m_esperadas += int(nomes.size());
    m_slider->iniciar(m_relativo, nomes);

    // The screen's title strip.
    adicionar(Forma::retangulo(0, 0, w, TOPO, Tema::AZUL_MARINHO), QStringLiteral("_barra"));
    auto *titulo = adicionar(new Texto(QStringLiteral("TÊNIS DE CORRIDA"), Tema::fonte(28, true), Tema::BRANCO));
    titulo->setX((w - titulo->boundingRect().width()) / 2);
    titulo->setY((TOPO - titulo->boundingRect().height()) / 2);

    // Starts at 72 + 369 + 28 = 469; from here `y` moves down by the measured height of each text
    // plus a gap.
    double y = TOPO + ALTURA_SLIDER + 28;
    auto *nomeProduto = adicionar(new Texto(QStringLiteral("Trevanta Veloz 3"), Tema::fonte(30, true), Tema::TEXTO));
    nomeProduto->setPos(24, y);
    y += nomeProduto->boundingRect().height() + 2;
    auto *legenda = adicionar(new Texto(QStringLiteral("Deslize a foto para ver os outros ângulos"), Tema::fonte(20), Tema::CINZA_TEXTO));
    legenda->setPos(24, y);
    y += legenda->boundingRect().height() + 26;

    auto *secao = adicionar(new Texto(QStringLiteral("TECNOLOGIAS"), Tema::fonte(22, true), Tema::AZUL_MARINHO));
    secao->setPos(24, y);
    y += secao->boundingRect().height() + 12;

    const QStringList nomesTecnologias = {QStringLiteral("Amortecimento"), QStringLiteral("Respirável"), QStringLiteral("Tração"),
                                          QStringLiteral("Leveza")};
    const QList<QColor> cores = {QColor(0x0066CC), QColor(0x3AA0D9), QColor(0x0B205A), QColor(0x6C7BD9)};
    const double colunas = nomesTecnologias.size();
    const double margem = 24, espaco = 16;
    // What the margins and gaps leave, divided by the tiles. With a fullW of 640 it is (640 - 48 -
    // 48) / 4 = 136; the tiles start at 24, 176, 328 and 480, and the last ends at 616, 24 from
    // the edge. A fifth name would also need a fifth colour in `cores`.
    const double lado = (w - 2 * margem - (colunas - 1) * espaco) / colunas;
    for (int i = 0; i < nomesTecnologias.size(); ++i) {
        const QString nome = QStringLiteral("tecnologia%1.png").arg(i);
        iconeTecnologia(i, cores[i]).save(QDir(pasta).filePath(nome));
        auto *thumb = adicionar(new TecnologiaThumb(), QStringLiteral("_item%1").arg(i));
        thumb->iniciar(m_relativo + nome);
        // A thumb without a reader has nothing to report, so it is not waited for.
        if (thumb->leitor()) {
            connect(thumb->leitor(), &LeitorImagem::terminou, this, [this] { ++m_carregadas; });
            ++m_esperadas;
        }
        // The scale turns the thumb's own side, LADO, into the computed one.
        thumb->setEscala(lado / TecnologiaThumb::LADO);
        thumb->setPos(margem + i * (lado + espaco), y);
        m_thumbs << thumb;
        auto *rotulo = adicionar(new Texto(nomesTecnologias[i], Tema::fonte(19), Tema::TEXTO));
        // As wide as the tile, so that centring the text puts it under the tile's middle.
        rotulo->setLarguraTexto(lado);
        rotulo->setAlinhamento(Qt::AlignHCenter);
        rotulo->setPos(thumb->x(), y + lado + 8);
    }
    y += lado + 8 + 40;

    // Other colours: plain image views fitted into boxes.
    auto *cores2 = adicionar(new Texto(QStringLiteral("CORES"), Tema::fonte(22, true), Tema::AZUL_MARINHO));
    cores2->setPos(24, y);
    y += cores2->boundingRect().height() + 12;
    const QList<QColor> variantes = {QColor(0x1B2233), QColor(0xF2A33A), QColor(0x8E44AD)};
    // Three boxes share the width in the same way: with 640, (640 - 48 - 32) / 3 is about 186.7
    // wide and 115.7 high.
    const double caixaW = (w - 2 * margem - 2 * espaco) / 3, caixaH = caixaW * 0.62;
    for (int i = 0; i < variantes.size(); ++i) {
        const QString nome = QStringLiteral("cor%1.png").arg(i);
        fotoProduto(QSize(600, 400), variantes[i], QString()).save(QDir(pasta).filePath(nome));
        const double x = margem + i * (caixaW + espaco);
        auto *moldura = adicionar(Forma::arredondado(x, y, caixaW, caixaH, 10, Tema::BRANCO));
        moldura->setCaneta(QPen(Tema::CINZA_LINHA, 1));
        auto *leitor = adicionar(new LeitorImagem(), QStringLiteral("_cor%1").arg(i));
        // The image's final size is known when the load ends, so the centring happens here. The
        // box's position and size are captured by value because they are locals of the loop.
        connect(leitor, &LeitorImagem::terminou, this, [this, leitor, x, y, caixaW, caixaH](const LeitorImagemEvent &e) {
            leitor->setPos(x + (caixaW - e.width) / 2, y + (caixaH - e.height) / 2);
            ++m_carregadas;
        });
        ++m_esperadas;
        // The target area is 12 smaller than the box in both directions, which leaves at least 6
        // on each side once centred. The path is absolute here, unlike the slider's and the
        // thumbs'.
        leitor->lerImagem(QDir(pasta).filePath(nome), -1, -1, LeitorImagem::NONE, QRectF(0, 0, caixaW - 12, caixaH - 12));
    }
}

GaleriaImagens::~GaleriaImagens()
{
    // The destructor's body runs before the members are destroyed, so the components are cleared
    // while those still exist. Pointers already null are skipped.
    if (m_slider)
        m_slider->limpar();
    for (const auto &t : std::as_const(m_thumbs)) {
        if (t)
            t->limpar();
    }
}

// Uses >= so that an extra report, such as a picture loaded again, does not make the page unready.
bool GaleriaImagens::isPronta() const { return m_carregadas >= m_esperadas; }

void GaleriaImagens::deslizar(Roteador *roteador)
{
    if (!roteador || !m_slider)
        return;
    // Points are given in the slider's coordinates at half its height and mapped to the scene, so
    // the gesture still lands on it when the page is moved or scaled.
    auto palco = [this](double x) { return m_slider->mapToScene(QPointF(x, ALTURA_SLIDER / 2)); };
    const double centro = Main::fullW / 2;
    // A drag of 140 units to the left in two moves: with a fullW of 640 it goes from 400 to 340
    // and then 260. The release repeats the last point, so it adds no movement of its own.
    roteador->pressionar(palco(centro + 80));
    roteador->mover(palco(centro + 20));
    roteador->mover(palco(centro - 60));
    roteador->soltar(palco(centro - 60));
}
