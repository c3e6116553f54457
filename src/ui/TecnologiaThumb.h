#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"

#include <QPointer>

// A square picture holder of the technology grids: a 136 by 136 frame with the picture
// drawn over it at that size. Screens size the whole thumbnail to their grid cell and
// name it for their own tap handling. A picture that does not load leaves the frame empty.
class TecnologiaThumb : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double LADO = 136;

    TecnologiaThumb();

    // Set by screens that fold a grid of thumbnails in and out.
    bool ativo = true;

    // Loads the resolved path of `caminho` (the packaged copy preferred); an empty path
    // shows nothing. Once loaded, the picture is kept as a cached bitmap.
    void iniciar(const QString &caminho);
    void limpar();

    Forma *fundo() const { return m_fundo; }
    LeitorImagem *leitor() const { return m_leitor; }

private:
    Forma *m_fundo;
    QPointer<LeitorImagem> m_leitor;
};
