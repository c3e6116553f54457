#pragma once

#include <QString>

// The outcome of an upload, without fields: the profile photo uploader and the unsent
// message sender report exactly one per send.
struct UploaderEvents {
    static inline const QString UPLOAD_SUCCESS = QStringLiteral("UPLOAD_SUCCESS");
    static inline const QString UPLOAD_ERROR = QStringLiteral("UPLOAD_ERROR");

    UploaderEvents() = default;
    explicit UploaderEvents(const QString &tipo)
        : type(tipo)
    {
    }

    QString type;
};
