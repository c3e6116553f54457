#pragma once

#include "shell/Tela.h"

#include <QPointer>

class LeitorImagem;

// The message camera view. `_instance` is the view created last (set by the constructor,
// never cleared by hand; the pointer empties itself when that view is deleted). The camera
// helper calls `limparImagem` on it before it reads a new photo handed over as data.
class FotoGrandeTela : public Tela {
    Q_OBJECT
public:
    static inline QPointer<FotoGrandeTela> _instance;

    explicit FotoGrandeTela(double x = 0, double y = 0);

    // Removes and frees the picture when the view shows one; otherwise does nothing.
    virtual void limparImagem();

protected:
    // The picture on show, if any.
    QPointer<LeitorImagem> imagem;
};
