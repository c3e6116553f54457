#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// A box with one message `_titulo` on the box `_fundo` and no button. It lays itself out
// when it is first added to the display; the owner then centres it and leaves it.
class Aviso : public MolduraExtended {
    Q_OBJECT
public:
    explicit Aviso(const QString &tituloJanela);

    bool isDiagramado() const { return m_diagramado; }

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void diagramar();

    Forma *m_fundo;
    Texto *m_titulo;
    bool m_diagramado = false;
};
