#pragma once

#include <QString>

// The preloader's completion: a record without fields.
struct AnimeCompletedEvent {
    static inline const QString FINISHED = QStringLiteral("FINISHED");
    QString type = FINISHED;
};
