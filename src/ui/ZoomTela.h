#pragma once

#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QSizeF>
#include <QString>

class Forma;
class LeitorImagem;
class TouchSheet;
struct LeitorImagemEvent;

// The full-width photo zoom of the detail screens: a background `_fundo` and a mask
// `_mascara` of `fullW` by `altura`, a close button `_fechar` at the top right, and the
// photo, fitted into 0.6 x fullW by 0.7 x altura and centred on the usable screen, on a
// touch sheet: one finger pans it, two pinch it between 1x and 3x about its centre.
//
// The view builds itself the first time it is on the screen. A tap on the close button
// sends `fechou`; the owner then calls `limpar`, removes the view and re-arms its list.
class ZoomTela : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ESCALA_MINIMA = 1;
    static constexpr double ESCALA_MAXIMA = 3;

    // `caminho`: the photo's relative resource path ("arquivos/produto/" + name).
    ZoomTela(double altura, const QString &caminho);
    ~ZoomTela() override;

    // Drops the picture, stops listening to the close button, ends the touch sheet and
    // asks for a memory release.
    void limpar();

    double altura() const { return m_altura; }
    const QString &caminho() const { return m_caminho; }
    QSizeF caixa() const { return m_caixa; }
    TouchSheet *sheet() const { return m_sheet; }
    MolduraExtended *holder() const { return m_holder; }
    LeitorImagem *imagem() const { return m_imagem; }
    bool isMontada() const { return m_montada; }

signals:
    void fechou();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void montar();
    void aoCarregar(const LeitorImagemEvent &evento);

    double m_altura;
    QString m_caminho;
    QSizeF m_caixa;
    bool m_montada = false;
    int m_idFechar = 0;
    QPointer<Forma> m_fundo;
    QPointer<Forma> m_mascara;
    QPointer<MolduraExtended> m_fechar;
    QPointer<MolduraExtended> m_holder;
    QPointer<TouchSheet> m_sheet;
    QPointer<LeitorImagem> m_imagem;
};
