#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/MensagemEvent.h"

#include <QImage>
#include <QPointer>
#include <QString>

class CameraUtil;
class Forma;
class LeitorImagem;
class SelectFile;
class Texto;
class ThumbRedondo;
class TouchSheetCadastro;

// The profile photo editor: the user places the photo from the camera or the gallery under
// a circle (0.7 of the screen width), mirrors it if wanted, and OK saves the circle's square
// as a 300-pixel-wide JPEG under the photo's name in "cadastro/". The thumb it works for
// takes the new name only on OK; a photo left with Back never reaches it. It starts getting
// a photo when it is first put on the stage and sends FECHAR_FOTO_GRANDE when it wants to
// be closed (a cancel, or after OK). Its owner removes it after limpar.
class FotoGrandeBolaTela : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString AVISO_LEITURA = QStringLiteral("Não foi possível ler a foto.");
    static inline const QString AVISO_GRAVACAO = QStringLiteral("Não foi possível salvar a foto.");
    static constexpr int LARGURA_FINAL = 300;

    FotoGrandeBolaTela(ThumbRedondo *thumb, bool isCamera);
    ~FotoGrandeBolaTela() override;

    void limpar();
    // The buttons' actions (the walk and the tests call them as the taps do).
    void novaFoto();
    void espelhar();
    void ok();

    // State, as tests read it.
    bool isFotoCarregada() const;
    QString fotoPendente() const { return m_fotoPendente; }
    QString aviso() const;
    QPointF centroCirculo() const { return m_centro; }
    double diametroCirculo() const { return m_diametro; }
    TouchSheetCadastro *sheet() const;
    LeitorImagem *imagem() const;
    // The crop of the photo under the circle, in the photo's own pixels.
    QRectF recorte() const;

signals:
    void evento(const MensagemEvent &evento);
    // A photo was loaded and placed (tests and the walk wait for it).
    void fotoAberta();

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void obterFoto();
    void aoSalvarFoto(const QString &nome);
    void abrirFoto();
    void aoCarregar();
    void liberarImagem();
    void liberarComponentes();
    void mostrarAviso(const QString &texto);
    void fechar();

    QPointer<ThumbRedondo> thumb;
    bool isCamera = false;
    bool m_iniciado = false;
    double m_diametro = 0;
    QPointF m_centro;
    QString m_fotoPendente;
    QImage m_pixels;
    QPointer<Forma> m_mascara;
    QPointer<LeitorImagem> m_imagem;
    QPointer<TouchSheetCadastro> m_sheet;
    QPointer<CameraUtil> m_camera;
    QPointer<SelectFile> m_galeria;
    QPointer<Texto> m_aviso;
    GrupoOuvintes m_ouvintes;
};
