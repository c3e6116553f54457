/*
 * Builds a photo zoom in nested layers: the mask clips a touch sheet, the sheet works on a holder,
 * and the holder carries the picture. Joining a scene sets off the build once, which also starts
 * the load; the picture is centred only when the load reports its size. The close button does no
 * more than emit a signal, and the clean-up is a separate call left to the owner. The parts are
 * held in QPointers, so later steps can tell whether a part still exists.
 */
#include "ui/ZoomTela.h"

#include "Componentes/TouchSheet.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/LeitorImagem.h"

#include <QPen>

namespace {
constexpr double LADO_FECHAR = 48;
constexpr double MARGEM_FECHAR = 10;

// The close button: a navy disc with a white cross.
MolduraExtended *botaoFechar()
{
    auto *b = new MolduraExtended();
    b->adicionar(Forma::elipse(0, 0, LADO_FECHAR, LADO_FECHAR, Tema::AZUL_MARINHO), QStringLiteral("_disco"));
    auto *x = new Forma();
    QPainterPath c;
    // The cross leaves 32% of the side clear at each edge: for a side of 48 its strokes run
    // between 15.36 and 32.64.
    const double a = LADO_FECHAR * 0.32, z = LADO_FECHAR - a;
    c.moveTo(a, a);
    c.lineTo(z, z);
    c.moveTo(z, a);
    c.lineTo(a, z);
    x->setCaminho(c);
    x->setCaneta(QPen(Tema::BRANCO, 4, Qt::SolidLine, Qt::RoundCap));
    b->adicionar(x, QStringLiteral("_x"));
    Roteador::setMouseChildren(b, false); // the button itself is the target
    return b;
}
} // namespace

ZoomTela::ZoomTela(double altura, const QString &caminho)
    : m_altura(altura)
    , m_caminho(caminho)
{
}

ZoomTela::~ZoomTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

QVariant ZoomTela::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The same change is reported on leaving a scene, when scene() is null, and on entering one
    // again, when m_montada prevents a second build.
    if (change == ItemSceneHasChanged && scene() && !m_montada)
        montar();
    return MolduraExtended::itemChange(change, value);
}

void ZoomTela::montar()
{
    m_montada = true;
    const double w = Main::fullW;
    m_caixa = QSizeF(0.6 * w, 0.7 * m_altura);

    m_fundo = adicionar(Forma::retangulo(0, 0, w, m_altura, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    m_mascara = adicionar(Forma::retangulo(0, 0, w, m_altura, Qt::transparent), QStringLiteral("_mascara"));
    m_mascara->setPincel(Qt::NoBrush);
    m_mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Roteador::setMouseEnabled(m_mascara, false);

    m_holder = new MolduraExtended();
    m_sheet = new TouchSheet(m_holder, ESCALA_MINIMA, ESCALA_MAXIMA);
    m_sheet->setParentItem(m_mascara); // clipped by the mask

    m_imagem = m_holder->adicionar(new LeitorImagem(), QStringLiteral("imagem"));
    Roteador::setMouseEnabled(m_imagem, false);
    Roteador::setMouseChildren(m_imagem, false);
    // Connected before the load is asked for, so that a result cannot come too early to be heard.
    connect(m_imagem, &LeitorImagem::terminou, this, &ZoomTela::aoCarregar);
    // Fitted into the box when it arrives (a failed load leaves the view empty).
    m_imagem->lerImagem(Utilidades::obterCaminhoLocal(m_caminho), -1, -1, LeitorImagem::NONE,
                        QRectF(QPointF(0, 0), m_caixa));

    m_fechar = adicionar(botaoFechar(), QStringLiteral("_fechar"));
    m_fechar->setPos(w - m_fechar->width() - MARGEM_FECHAR, MARGEM_FECHAR);
    if (Roteador *r = Roteador::atual())
        m_idFechar = r->ouvir(m_fechar, Roteador::CLICK, this, [this](EventoToque &) { emit fechou(); });
}

void ZoomTela::aoCarregar(const LeitorImagemEvent &evento)
{
    if (!m_holder || !m_imagem)
        return;
    // The middle of the usable screen, in the owner's coordinates; the photo's centre on
    // the holder's origin, so the sheet scales it about its centre.
    m_holder->setPos(Main::fullW / 2, Main::fullH / 2 - y());
    // Half the reported size is taken off each way: 400 by 300 puts the corner at -200, -150. For
    // the holder above, a fullH of 800 and a view at y 60 give 340.
    m_imagem->setPos(-evento.width / 2, -evento.height / 2);
}

void ZoomTela::limpar()
{
    if (m_imagem) {
        // Unhooked first, so that a signal sent while the picture is being cleared no longer
        // reaches aoCarregar.
        disconnect(m_imagem, nullptr, this, nullptr);
        m_imagem->removerImagem();
    }
    if (Roteador *r = Roteador::atual()) {
        r->remover(m_idFechar);
    }
    m_idFechar = 0;
    if (m_sheet)
        m_sheet->dispose();
    Utilidades::limparMemoria();
}
