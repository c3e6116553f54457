#pragma once

#include "ui/ArteUi.h"

#include <QTextBrowser>

// The embedded view of long HTML texts: it shows the text and scrolls it, and nothing
// else. No script runs, no link is followed and no resource is loaded from anywhere.
class VisualizadorHtml : public QTextBrowser {
    Q_OBJECT
public:
    explicit VisualizadorHtml(QWidget *pai = nullptr);
    DocumentoSemRecursos *documento() const { return m_documento; }

    QVariant loadResource(int tipo, const QUrl &nome) override;

private:
    DocumentoSemRecursos *m_documento;
};
