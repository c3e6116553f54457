#pragma once

#include "plataforma/Armazenamento.h"
#include "plataforma/MolduraExtended.h"
#include "ui/SliderFotos.h"
#include "ui/TecnologiaThumb.h"

#include <QList>
#include <QPointer>
#include <QTemporaryDir>

// The screenshot walk's page for the image components: a photo slider with its dots at the
// top of a detail-like screen and a row of technology thumbnails, all on pictures drawn for
// the occasion into a temporary folder in private storage, removed with the page.
class GaleriaImagens : public MolduraExtended {
    Q_OBJECT
public:
    GaleriaImagens();
    ~GaleriaImagens() override;

    // True once every picture of the page has been loaded.
    bool isPronta() const;
    // One swipe to the left on the slider, as a finger would do it.
    void deslizar(Roteador *roteador);

    SliderFotos *slider() const { return m_slider; }

private:
    // Inside private storage: the components take only paths that stay inside a root.
    QTemporaryDir m_pasta{Armazenamento::emPrivado(QStringLiteral("galeria-XXXXXX"))};
    QString m_relativo; // the temporary folder, as a path relative to the storage roots
    QPointer<SliderFotos> m_slider;
    QList<QPointer<TecnologiaThumb>> m_thumbs;
    int m_carregadas = 0;
    int m_esperadas = 0;
};
