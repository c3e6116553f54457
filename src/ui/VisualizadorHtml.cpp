/*
 * Sets up a text view that can only be scrolled: the constructor swaps in its own document and
 * turns off links, editing and selection, and the resource hook answers every request with an
 * invalid QVariant.
 */
#include "ui/VisualizadorHtml.h"

#include "plataforma/Tema.h"

#include <QScroller>

VisualizadorHtml::VisualizadorHtml(QWidget *pai)
    : QTextBrowser(pai)
    , m_documento(new DocumentoSemRecursos(this))
{
    // Has to precede setUndoRedoEnabled, which acts on the document in place at that moment.
    setDocument(m_documento);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette p = palette();
    p.setColor(QPalette::Base, Tema::BRANCO);
    p.setColor(QPalette::Text, Tema::TEXTO);
    setPalette(p);
    // A finger (or the mouse standing in for it) drags the text.
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
}

QVariant VisualizadorHtml::loadResource(int, const QUrl &)
{
    return {};
}
