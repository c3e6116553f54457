#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/FonteFoto.h"
#include "ui/MensagemEvent.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class RecepcaoFoto;

// One pick from the gallery, started by the constructor: the gallery permission, then the
// picker. Reports once: LER_IMAGEM_FOTOGRAFADA with the saved photo's name (`evento`);
// cancel when the picker was closed; complete when it ends without a photo (no gallery,
// permission refused, picker error); "ERRO" when the photo cannot be saved. Every report
// comes on a later turn of the event loop, so the creator can subscribe after construction.
class SelectFile : public QObject {
    Q_OBJECT
public:
    explicit SelectFile(bool isCadastro = false, QObject *pai = nullptr);
    ~SelectFile() override;

    // Unsubscribes from the picker and the permission answer and drops the picker.
    void limpar();
    void removerImagem();

    QString foto; // empty until a photo is saved
    bool isCadastro() const { return m_isCadastro; }

signals:
    void evento(const MensagemEvent &evento);
    void generico(const EventoGenerico &evento);

private:
    void aoResponderPermissao(bool concedida);
    void desligarSeletor();
    void completar();

    QPointer<SeletorGaleria> m_seletor;
    QMetaObject::Connection m_permissao;
    bool m_isCadastro = false;
    QPointer<RecepcaoFoto> m_recepcao;
};
