#include "ui/SlotBase.h"

#include "plataforma/Exibicao.h"
#include "ui/ListaLinhas.h"

SlotBase::SlotBase(double x, double y)
    : MolduraExtended(x, y)
{
}

SlotBase::~SlotBase()
{
    // Leave the holder's index while still whole: its child-removed notice comes only once
    // this object is half destroyed.
    if (m_lista)
        m_lista->esquecer(this);
}

void SlotBase::updateState(double, double) {}

void SlotBase::iniciar(int, SlotGrupo *) {}

bool SlotBase::mostrarNaMargem(double yScroll, double tamanhoLista, double margem)
{
    const double posicao = y() + yScroll;
    const bool dentro = -margem < posicao && posicao < tamanhoLista + margem;
    if (isVisible() != dentro)
        setVisible(dentro);
    return dentro;
}

QRectF SlotBase::limitesLinha() const
{
    // The pieces' box, hidden pieces included (not the row's own box, which comes from here).
    QRectF r;
    for (const QGraphicsItem *f : childItems()) {
        const QRectF rf = Exibicao::limitesLocais(f, 0);
        if (!rf.isNull())
            r = r.united(f->mapRectToParent(rf));
    }
    if (!r.isNull() && (flags() & QGraphicsItem::ItemClipsChildrenToShape))
        r = r.intersected(shape().boundingRect());
    return r;
}

QRectF SlotBase::boundingRect() const { return childItems().isEmpty() ? limitesLinha() : QRectF(); }

void SlotBase::avisarLista()
{
    if (m_lista)
        m_lista->invalidar();
}

QVariant SlotBase::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (mudanca == ItemPositionHasChanged)
        avisarLista();
    return MolduraExtended::itemChange(mudanca, valor);
}
