#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"

#include <QPointer>
#include <QRectF>

#include <optional>

// One page of the photo slider: a transparent background over the whole page width that
// catches presses, and the page's picture centred across the screen (and, with a box,
// centred on the box vertically). Reports `terminou` with the picture's place and size and
// the page's index; a failed load leaves the page empty and reports nothing.
class ImagemSlider : public MolduraExtended {
    Q_OBJECT
public:
    explicit ImagemSlider(double altura, const QString &proporcao = LeitorImagem::NONE, int nivel = 0);

    // A new picture child loads the resolved path at the page height, by the page's mode
    // or into the box.
    void lerImagem(const QString &caminho, std::optional<QRectF> bounds = std::nullopt);
    void removerImagem();

    const double altura;
    const QString proporcao;
    const int meuNivel;
    std::optional<QRectF> bounds;

    Forma *fundo() const { return m_fundo; }
    LeitorImagem *leitor() const { return m_leitor; }

signals:
    void terminou(const LeitorImagemEvent &evento);

private:
    void onTerminou(const LeitorImagemEvent &evento);

    Forma *m_fundo;
    QPointer<LeitorImagem> m_leitor;
};
