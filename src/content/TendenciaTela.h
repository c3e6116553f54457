#pragma once

#include "content/PaginaConteudo.h"
#include "shell/TelasContrato.h"
#include "ui/SliderFotos.h"

class Texto;
class Tendencia;

// The page of one trend of App::tendencias: the upper-cased title and subtitle, the photo
// slider (its swipes do not scroll the page), the highlight and main texts in bands of
// their own, the PDF bar (when the trimmed link is not empty) and the fold bar of the shoes
// its `produtos` name, in that order (an id twice gives two rows, an unknown id none).
// After a fold the page jumps so the bar stands 200 below the view's top, within the
// content. No press highlight.
class TendenciaTela : public TendenciaTelaBase, public PaginaConteudo {
    Q_OBJECT
public:
    static constexpr double Y_SLIDER = 120;

    TendenciaTela();
    ~TendenciaTela() override;

    using PaginaConteudo::scroll;
    double acumulado = 0;
    QPointer<SliderFotos> slider;

    void iniciar(int id) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override { PaginaConteudo::updateStateLista(); }

    Tendencia *tendencia() const;
    double alturaSlider() const { return m_alturaSlider; }
    double alturaTarjaLayout() const { return m_alturaTarja; }

protected:
    void construirRelacionados() override;
    QString enderecoLink() const override;
    bool isDestaque() const override { return false; }
    bool isSalto() const override { return true; }
    void aposDobrar() override;
    void abrirItem(int indice) override;

private:
    double m_alturaSlider = 369;
    double m_alturaTarja = 0;
};
