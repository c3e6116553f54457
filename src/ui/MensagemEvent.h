#pragma once

#include <QString>

// The photo pieces' event record: photo slots and thumbs, the photo-source window, the
// capture helpers and the large photo views. `clicado` is a message photo slot's number
// (0 unless set), `foto` a saved photo's file name without folder (empty unless set).
// It does not bubble.
struct MensagemEvent {
    // A photo slot or thumbnail was tapped.
    static inline const QString ABRIR_JANELA_FOTO = QStringLiteral("ABRIR_JANELA_FOTO");
    // Take a photo with the camera / pick one from the gallery / delete the photo.
    static inline const QString ABRIR_FOTO = QStringLiteral("ABRIR_FOTO");
    static inline const QString ABRIR_GALERIA = QStringLiteral("ABRIR_GALERIA");
    static inline const QString EXCLUIR_FOTO = QStringLiteral("EXCLUIR_FOTO");
    // The photo-source window was closed without a choice.
    static inline const QString FECHAR_JANELA_FOTO = QStringLiteral("FECHAR_JANELA_FOTO");
    // A large photo view is done and asks to be closed.
    static inline const QString FECHAR_FOTO_GRANDE = QStringLiteral("FECHAR_FOTO_GRANDE");
    // A photo was saved (`foto`).
    static inline const QString LER_IMAGEM_FOTOGRAFADA = QStringLiteral("LER_IMAGEM_FOTOGRAFADA");
    // The user left the camera without a photo.
    static inline const QString CANCELOU_FOTOGRAFIA = QStringLiteral("CANCELOU_FOTOGRAFIA");

    MensagemEvent() = default;
    explicit MensagemEvent(const QString &tipo, int clicado_ = 0, const QString &foto_ = QString())
        : type(tipo)
        , clicado(clicado_)
        , foto(foto_)
    {
    }

    QString type;
    int clicado = 0;
    QString foto;
    bool bubbles = false;
};
