/*
 * Draws one technology row and puts off its cost until the row is needed. `iniciar` only stores
 * the record; the first `updateState` that finds the row near the window makes the pieces and
 * starts the logo. When the reader finishes, the row's pieces switch to cached drawing.
 */
#include "content/TecnologiaSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/LeitorImagem.h"

namespace {
constexpr double X_TEXTO = 110;

// Goes down through all levels below the item but leaves the item itself uncached.
void cachear(QGraphicsItem *item)
{
    for (QGraphicsItem *f : item->childItems()) {
        f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        cachear(f);
    }
}

// The tip is at half the height of 24, so centring the box in the row also centres the tip.
MolduraExtended *seta()
{
    auto *m = new MolduraExtended();
    QPainterPath s;
    s.moveTo(0, 0);
    s.lineTo(10, 12);
    s.lineTo(0, 24);
    m->adicionar(ArteCatalogo::icone(s, Tema::AZUL_ACAO, 4));
    return m;
}
} // namespace

TecnologiaSlot::TecnologiaSlot() = default;

TecnologiaSlot::~TecnologiaSlot() = default;

void TecnologiaSlot::montarPecas()
{
    // The title doubles as the mark that the pieces exist. They copy the record's values, so
    // `iniciar` must come first; a later `iniciar` would not change texts already made.
    if (m_titulo)
        return;
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    // With a width of 640 the texts get 480, from 110 to 590, and stop 20 short of the arrow at
    // 610.
    const double largura = w - 50 - X_TEXTO;
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    m_titulo->setPos(X_TEXTO, 26);
    ArteCatalogo::textoCortado(m_titulo, tecnologia.nome, largura);
    m_subtitulo = adicionar(ArteCatalogo::texto(QString(), 19, false, Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    m_subtitulo->setPos(X_TEXTO, 62);
    ArteCatalogo::textoCortado(m_subtitulo, tecnologia.subtitulo, largura);
    auto *s = adicionar(seta(), QStringLiteral("_seta"));
    s->setPos(w - 30, (ALTURA - 24) / 2);
    ArteCatalogo::ignorarToque(s);
    m_novidade = adicionar(ArteCatalogo::novidade(), QStringLiteral("_novidade"));
    m_novidade->setPos(w - m_novidade->width(), 0);
    m_novidade->setVisible(tecnologia.novidade == QLatin1String("S"));
}

void TecnologiaSlot::iniciar(const Tecnologia &tecnologia_, const QString &setor_)
{
    tecnologia = tecnologia_;
    setor = setor_;
}

MolduraExtended *TecnologiaSlot::novidadeMC()
{
    montarPecas();
    return m_novidade;
}

QRectF TecnologiaSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

// With a window of 800, a row at y 1160 shows at a scroll of -300 (860 < 930) and hides at -200
// (960). The margin exceeds the row height of 118, so a row leaving by the top is wholly out of
// the window before it hides.
void TecnologiaSlot::updateState(double yScroll, double tamanhoLista)
{
    const double topo = y() + yScroll;
    const bool visivel = topo > -MARGEM && topo < tamanhoLista + MARGEM;
    if (isVisible() != visivel)
        setVisible(visivel);
    if (visivel) {
        montarPecas();
        carregarLogo();
    }
}

void TecnologiaSlot::carregarLogo()
{
    if (m_logoPedido || tecnologia.logo.isEmpty())
        return;
    // Set before the read and not reset, so the logo is requested once per row, even if the read
    // fails.
    m_logoPedido = true;
    m_logo = adicionar(new LeitorImagem(), QStringLiteral("_logo"));
    m_logo->setPos(26, 28);
    Roteador::setMouseEnabled(m_logo, false);
    // Connected before the read starts, and cut at the first result so that the caching runs once.
    connect(m_logo, &LeitorImagem::terminou, this, [this] {
        if (m_logo)
            disconnect(m_logo, nullptr, this, nullptr);
        cachear(this);
        m_cacheado = true;
    });
    m_logo->lerImagem(Utilidades::obterCaminhoLocal(tecnologia.caminho + tecnologia.logo), LADO_LOGO, LADO_LOGO);
}

void TecnologiaSlot::limpar()
{
    if (m_logo) {
        LeitorImagem *l = m_logo;
        // The pointer is cleared and the signals cut before the reader is discarded, so a late
        // result cannot reach this row.
        m_logo = nullptr;
        disconnect(l, nullptr, this, nullptr);
        LeitorImagem::descartar(l);
    }
}
