#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "shell/Tela.h"
#include "ui/MensagemEvent.h"

#include <QPointer>

class CameraUtil;
class Forma;
class LeitorImagem;
class Texto;
class Thumb;

// The photo preview of a composer slot, over the whole screen. An empty slot launches the
// camera at once; a filled one shows its photo, and "take again" replaces that same file.
// Each photo saved goes into the slot (its `foto`, then `configurar`). OK, or a cancelled
// camera, sends FECHAR_FOTO_GRANDE; the owner then calls limpar and removes it. The
// photo-upload queue's skip flag is set before each camera launch and cleared on OK and on
// a cancelled camera.
//
// `_instance` is the view created last (set by the constructor, never cleared by hand; the
// pointer empties itself when that view is deleted). The camera helper calls `limparImagem`
// on it before it reads a new photo handed over as data.
class FotoGrandeTela : public Tela {
    Q_OBJECT
public:
    static inline QPointer<FotoGrandeTela> _instance;
    static inline const QString AVISO_GRAVACAO = QStringLiteral("Não foi possível salvar a foto.");
    static constexpr double TOPO = 72;

    explicit FotoGrandeTela(double x = 0, double y = 0);
    explicit FotoGrandeTela(Thumb *thumb);
    ~FotoGrandeTela() override;

    // Removes and frees the picture when the view shows one; otherwise does nothing.
    virtual void limparImagem();
    void limpar() override;

    // The buttons' actions (the walk and the tests call them as the taps do).
    void tirarDeNovo();
    void onOk();

    bool isSlotVazio() const { return m_vazio; }
    LeitorImagem *imagemMostrada() const;
    MolduraExtended *botaoFoto() const { return m_fotoBTN; }
    MolduraExtended *botaoOk() const { return m_okBTN; }
    QString aviso() const;

signals:
    void evento(const MensagemEvent &evento);
    // The photo on show has loaded and been fitted (tests and the walk wait for it).
    void fotoMostrada();

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;
    // The picture on show, if any.
    QPointer<LeitorImagem> imagem;

private:
    void aoMostrar();
    void lancarCamera(const QString &nome);
    void aoSalvar(const QString &nome);
    void mostrarFoto();
    void aoCarregar();

    QPointer<Thumb> m_thumb;
    bool m_vazio = true;
    bool m_mostrado = false;
    QPointer<CameraUtil> m_camera;
    Forma *m_fundo = nullptr;
    MolduraExtended *m_fotoBTN = nullptr;
    MolduraExtended *m_okBTN = nullptr;
    Texto *m_aviso = nullptr;
    GrupoOuvintes m_ouvintes;
};
