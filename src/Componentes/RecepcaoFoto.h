#pragma once

#include "plataforma/FonteFoto.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

// The work between a photo's arrival and its report, off the display thread: a file is
// first copied to the destination (replacing any file there) and its copy read back; bytes
// are taken as they are. Then the marker walk, the decode, the reduction and the JPEG,
// written atomically over the destination. `concluiu` comes once, always after the
// constructor returned; a dropped reception writes nothing more and reports nothing.
class RecepcaoFoto : public QObject {
    Q_OBJECT
public:
    RecepcaoFoto(const EntregaFoto &entrega, const QString &destino, QObject *pai = nullptr);
    ~RecepcaoFoto() override;

    // Whether a reception of this run still works on `destino` (until its work has ended,
    // also after it was dropped).
    static bool isRecebendo(const QString &destino);

signals:
    void concluiu(bool ok);

private:
    QFutureWatcher<bool> m_vigia;
    std::shared_ptr<std::atomic<bool>> m_cancelada = std::make_shared<std::atomic<bool>>(false);
};
