#pragma once

#include "data/Look.h"
#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

class Forma;
class LeitorImagem;
class SliderFotos;
class Texto;
struct LeitorImagemEvent;
struct SliderFotosEvent;

// A swipe gallery of look photos in a panel `altura` high: a background `_fundo`, the photo
// slider `_slider` (every photo fitted into `bounds` and centred across the screen), a close
// button `_fechar` and, over each photo, one "+" button per hotspot, named "link" plus a
// running number across all looks. A "+" tap opens a popup over the mask `_mascara`: the
// hotspot's own photo fitted into `bounds` and centred on the whole screen, on a backdrop
// `_fundoPopup` with the caption `_texto` below it; a press anywhere closes it.
//
// All photos lie under "arquivos/" + `caminho` + "/". Looks without hotspots make a plain
// gallery. The gallery builds itself the first time it is on the screen; the close button
// only sends `fechou`: the host then calls `limpar` and removes (deletes) the gallery.
class LookTela : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double MARGEM_FECHAR = 25;
    static constexpr double Y_FECHAR = 10;

    LookTela(double altura, const QList<Look> &looks, const QString &caminho);
    ~LookTela() override;

    double altura;
    QList<Look> looks;
    QString caminho;
    QRectF bounds;
    QList<Ponto> pontos;
    QList<MolduraExtended *> botoes; // button i belongs to pontos[i]
    int nivel = 0;                   // the photo shown; -1 while a finger is on the slider
    QPointer<SliderFotos> slider;
    QPointer<LeitorImagem> imagem;   // the popup's photo, only while the popup is open

    // Closes the popup, drops the slider, the buttons, the looks and the hotspots.
    void limpar();
    bool isPopupVisible() const;
    // Closes the popup; with none open nothing changes.
    void isFecharPopup();
    // Opens the popup of hotspot k (what a tap on "link" + k does).
    void montarPopup(int k);

    bool isMontada() const { return m_montada; }
    Forma *fundo() const { return m_fundo; }
    Forma *mascara() const { return m_mascara; }
    Forma *fundoPopup() const { return m_fundoPopup; }
    Texto *texto() const { return m_texto; }
    MolduraExtended *fechar() const { return m_fechar; }

signals:
    void fechou();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void montar();
    void criarBotoes();
    void onMovimento(const SliderFotosEvent &e);
    void onFotoDesenhada(const LeitorImagemEvent &e);
    void updateBotoes();
    void onImagemPopup(const LeitorImagemEvent &e);
    void onClickTela();

    bool m_montada = false;
    QList<bool> m_colocado; // button i has been placed on its drawn photo
    Forma *m_fundo = nullptr;
    Forma *m_mascara = nullptr;
    Forma *m_fundoPopup = nullptr;
    Texto *m_texto = nullptr;
    MolduraExtended *m_fechar = nullptr;
    int m_idFechar = 0;
    int m_idMascara = 0;
};
