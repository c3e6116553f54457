#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QSoundEffect;

// One short packaged sound (a WAV file under arquivos/sons/), played from its start at each
// use over QSoundEffect. Every play is recorded in `tocados` (by file name), so tests can
// read it on a machine without an audio device; `silencioso` plays nothing at all.
class Som : public QObject {
    Q_OBJECT
public:
    explicit Som(const QString &arquivo, QObject *pai = nullptr);
    ~Som() override;

    void tocar();
    const QString &arquivo() const { return m_arquivo; }

    static inline QStringList tocados;
    static inline bool silencioso = false;

private:
    QString m_arquivo;
    QPointer<QSoundEffect> m_efeito;
};
