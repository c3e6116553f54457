/*
 * Shows the rows of the grouped content lists as one bitmap each. A subclass's `iniciar` looks its
 * record up and hands title and badge flag to `preencher`, which only stores them and drops what
 * was drawn before. The first `paint` then runs `desenhar`, which has `montarArte` make the
 * pieces, renders them through a temporary scene and keeps the result. Until it is filled, a row
 * has empty bounds and paints nothing.
 */
#include "content/ConteudoSlot.h"

#include "data/Tendencia.h"
#include "data/Video.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"
#include "ui/SlotGrupo.h"

#include <QGraphicsScene>
#include <QPainter>

namespace {
constexpr double X_TEXTO = 24;
} // namespace

SlotConteudo::SlotConteudo(bool comNovidade)
    : m_comNovidade(comNovidade)
{
}

void SlotConteudo::montarArte()
{
    if (m_arte)
        return;
    const double w = Main::fullW;
    m_arte = new MolduraExtended();
    m_arte->adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = m_arte->adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    auto *titulo = m_arte->adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    // At a usable width of 640 the title gets 566, from 24 to 590, which ends 20 short of the
    // arrow at 610.
    ArteCatalogo::textoCortado(titulo, m_texto, w - 50 - X_TEXTO);
    titulo->setPos(X_TEXTO, (ALTURA - titulo->boundingRect().height()) / 2);
    auto *seta = m_arte->adicionar(new MolduraExtended(), QStringLiteral("_seta"));
    QPainterPath s;
    s.moveTo(0, 0);
    s.lineTo(10, 12);
    s.lineTo(0, 24);
    seta->adicionar(ArteCatalogo::icone(s, Tema::AZUL_ACAO, 4));
    seta->setPos(w - 30, (ALTURA - 24) / 2);
    ArteCatalogo::ignorarToque(seta);
    if (m_comNovidade) {
        m_novidade = m_arte->adicionar(ArteCatalogo::novidade(), QStringLiteral("_novidade"));
        m_novidade->setPos(w - m_novidade->width(), 0);
        m_novidade->setVisible(m_novo);
    }
}

void SlotConteudo::preencher(const QString &titulo, bool novo)
{
    m_texto = titulo;
    m_novo = novo;
    delete m_arte;
    m_arte = nullptr;
    // The badge belongs to the pieces just deleted, so its pointer is cleared with them and cannot
    // dangle until `montarArte` runs again.
    m_novidade = nullptr;
    m_preenchido = true;
    m_bitmap = QPixmap();
    prepareGeometryChange();
    update();
}

MolduraExtended *SlotConteudo::novidadeMC()
{
    montarArte();
    return m_novidade;
}

void SlotConteudo::desenhar()
{
    // Drawn once, at the resolution the stage shows it (never below the design's).
    const double escala = std::max(1.0, Main::appScale * Main::escala);
    const QSizeF tamanho(Main::fullW, ALTURA);
    // At a scale of 1.5 and a width of 640 this makes 960 x 135 pixels, which the pixel ratio
    // below lets `paint` show as 640 x 90.
    m_bitmap = QPixmap((tamanho * escala).toSize());
    m_bitmap.setDevicePixelRatio(escala);
    m_bitmap.fill(Qt::transparent);
    montarArte();
    QGraphicsScene cena;
    cena.addItem(m_arte);
    QPainter pintor(&m_bitmap);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setRenderHint(QPainter::TextAntialiasing);
    cena.render(&pintor, QRectF(QPointF(), tamanho), QRectF(QPointF(), tamanho));
    pintor.end();
    // A scene deletes the items it still holds, so the pieces are taken out before `cena` goes out
    // of scope and stay owned by the row.
    cena.removeItem(m_arte);
}

SlotConteudo::~SlotConteudo() { delete m_arte; }

QRectF SlotConteudo::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

QRectF SlotConteudo::boundingRect() const { return m_preenchido ? QRectF(0, 0, Main::fullW, ALTURA) : QRectF(); }

void SlotConteudo::paint(QPainter *p, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (!m_preenchido)
        return;
    // The bitmap is made the first time the row is drawn, and kept.
    if (m_bitmap.isNull())
        desenhar();
    p->drawPixmap(QPointF(), m_bitmap);
}

QString SlotConteudo::textoTitulo() const { return m_texto; }

void SlotConteudo::updateState(double yScroll, double tamanhoLista)
{
    mostrarNaMargem(yScroll, tamanhoLista, MARGEM);
}

TendenciaSlot::TendenciaSlot()
    : SlotConteudo(false)
{
}

void TendenciaSlot::iniciar(int id_, SlotGrupo *grupo)
{
    id = id_;
    grupoSlot = grupo;
    // An id outside the catalogue is kept in `id`, but `preencher` is not called, so a fresh row
    // stays blank.
    if (id < 0 || std::size_t(id) >= App::tendencias.size())
        return;
    preencher(App::tendencias[std::size_t(id)].titulo, false);
}

VideoSlot::VideoSlot()
    : SlotConteudo(true)
{
}

void VideoSlot::iniciar(int id_, SlotGrupo *grupo)
{
    id = id_;
    grupoSlot = grupo;
    if (id < 0 || std::size_t(id) >= App::videos.size())
        return;
    const Video &v = App::videos[std::size_t(id)];
    preencher(v.nome, v.novidade == QLatin1String("S"));
}
