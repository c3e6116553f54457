#pragma once

#include <QString>

// A message bubble asks for one of its photos to be shown large: `imagem` is the photo's
// file name in the user's message-photo folder.
struct ConversaEvent {
    static inline const QString ABRIR_IMAGEM = QStringLiteral("ABRIR_IMAGEM");

    ConversaEvent() = default;
    explicit ConversaEvent(const QString &tipo, const QString &imagem_ = QString())
        : type(tipo)
        , imagem(imagem_)
    {
    }

    QString type;
    QString imagem;
};
