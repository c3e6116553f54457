#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/MolduraExtended.h"
#include "ui/MensagemEvent.h"

#include <QPointer>

class FotoGrandeBolaTela;
class JanelaEscolhaFoto;
class Mascara;
class ThumbRedondo;

// The photo control of the registration form: the round thumb, centred on the control's
// own position; a tap lays the dim layer and the photo-source window over the screen that
// holds the form (`tela`, else the control's parent), and the choice opens the editor there.
// Sends a plain complete event each time the editor has closed, saved or not.
class FotoUsuarioMC : public MolduraExtended {
    Q_OBJECT
public:
    FotoUsuarioMC();
    ~FotoUsuarioMC() override;

    QPointer<ThumbRedondo> thumb;
    // The screen the window and the editor cover.
    QPointer<MolduraExtended> tela;

    bool isJanelaEscolhaFoto() const { return !m_janela.isNull(); }
    void removerJanelaEscolhaFoto();
    bool isFotoGrande() const { return !m_editor.isNull(); }
    // Closes the editor without saving (Back) or when it asks to be closed.
    void onFecharFotoGrande();
    void limpar();

    JanelaEscolhaFoto *janela() const { return m_janela; }
    FotoGrandeBolaTela *editor() const { return m_editor; }

signals:
    void evento(const EventoGenerico &evento);

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void montar();
    void abrirJanela();
    void aoEscolher(const MensagemEvent &e);
    void abrirEditor(bool isCamera);
    MolduraExtended *alvo() const;

    bool m_montado = false;
    QPointer<Mascara> m_mascara;
    QPointer<JanelaEscolhaFoto> m_janela;
    QPointer<FotoGrandeBolaTela> m_editor;
    QMetaObject::Connection m_permissao;
};
