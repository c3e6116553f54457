#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/ArteUi.h"
#include "ui/MensagemEvent.h"

#include <QList>

// Where a new photo should come from: camera, gallery, delete (only with `isExcluir`) and
// close. Each button sends its MensagemEvent (ABRIR_FOTO, ABRIR_GALERIA, EXCLUIR_FOTO,
// FECHAR_JANELA_FOTO). The window never removes itself; its owner does, after limpar.
class JanelaEscolhaFoto : public MolduraExtended {
    Q_OBJECT
public:
    explicit JanelaEscolhaFoto(bool isExcluir = false);
    ~JanelaEscolhaFoto() override;

    void limpar();
    // The choice buttons from left to right, by name ("_camera", "_galeria", "_excluir").
    QStringList ordemBotoes() const;

signals:
    void evento(const MensagemEvent &evento);

private:
    GrupoOuvintes m_ouvintes;
};
