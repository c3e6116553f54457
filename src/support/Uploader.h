#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <optional>

#include "support/PedidoSuporte.h"

// One entry of the photo-upload queue.
class ArquivoEnviar {
public:
    std::int32_t id = 0;    // the user who queued it
    QString nome;           // the photo's file name in the user's message-photo folder
    std::int32_t thumb = 0; // the slot value its caller gave
};

// The photo-upload queue of the support messages: a per-user file "<id>_enviar.xml" under
// documents/vurivo, worked through one photo at a time whenever `executar` is called.
// Photos are read from "<id>_dudazover"; "<id>_trava" is written before each upload. An
// entry leaves the file only after the server confirmed its own upload ("done=success").
// Static only; nobody hears the outcome.
//
// The owners of the capture helpers set `ignorarOnResume` just before they launch the
// camera (its return activates the app again) and clear it when their photo view closes or
// the photo is saved.
class Uploader {
public:
    Uploader() = delete;

    static inline QList<ArquivoEnviar> arquivos; // the queue as last read
    static inline bool enviando = false;
    static inline QString arquivoCorrente = QStringLiteral("");
    static inline bool ignorarOnResume = false;
    // The reply's cap and the upload's overall deadline (the idle time-out of every
    // request applies as well: it fires only while no byte moves).
    static inline int prazoMs = 15 * 60 * 1000;
    static constexpr qint64 LIMITE_RESPOSTA = 64 * 1024;

    static void gravarNoXML(const QString &imagem, int thumb);
    // When `ignorarOnResume` is set, only clears it; otherwise starts the queue.
    static void executar(bool isSalvarDados = false);
    static void cancelarEnvio(const QString &nomeFoto = QString());

    // The queue file's bytes for these entries, and the paths of the current user's files
    // ("" with nobody logged in).
    static QByteArray xmlArquivos(const QList<ArquivoEnviar> &lista);
    static QString caminhoFila();
    static QString pastaFotos();
    static QString caminhoTrava();
    static PedidoSuporte *pedido() { return s_pedido; }

private:
    static bool lerFila(const QString &caminho);
    static bool gravarFila(const QString &caminho);
    static void removerPrimeiro(const QString &nome, const QString &fila);
    static void gravarTrava();
    static void aoTerminar(const QString &nome, const QString &fila, const std::optional<QByteArray> &corpo);

    static inline QPointer<PedidoSuporte> s_pedido;
};
