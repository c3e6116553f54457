#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

// A photo as the device hands it over: a file to copy, or only its bytes.
struct EntregaFoto {
    QString arquivo;
    QByteArray dados;
    bool isArquivo() const { return !arquivo.isEmpty(); }
};

// The camera capture interface: launched for one still image, it reports the photo or
// that the user left without one. On the desktop it is the first camera QtMultimedia
// lists; with no camera there is nothing to launch.
class CapturaCamera : public QObject {
    Q_OBJECT
public:
    // The device has a camera.
    static bool isDisponivel();
    // A new capture interface (the scripted one while the script is on).
    static CapturaCamera *criar(QObject *pai = nullptr);

    using QObject::QObject;
    virtual void abrir() = 0;

signals:
    void completou(const EntregaFoto &foto);
    void cancelou();
};

// The gallery picker: opened for one image, it reports the selection, a cancel or an
// error. On the desktop it is a file dialog, available only where widgets can show.
class SeletorGaleria : public QObject {
    Q_OBJECT
public:
    // The gallery can be browsed for an image and can hand one over.
    static bool isDisponivel();
    static SeletorGaleria *criar(QObject *pai = nullptr);

    using QObject::QObject;
    virtual void abrir() = 0;

signals:
    void selecionou(const EntregaFoto &foto);
    void cancelou();
    void falhou();
};

// The scripted photo source of the tests and the walk. While it is on, the camera and the
// gallery are scripted ones: each opening takes the next queued step (a photo as a file or
// as bytes, a cancel, a failure) and reports it on a later turn of the event loop; an
// opening with nothing queued waits for the next step queued.
class FonteFotoRoteiro {
public:
    enum class Passo { Arquivo, Dados, Cancelar, Falhar };

    static void ligar(bool haCamera = true, bool haGaleria = true);
    static void desligar();
    static bool isLigado();

    static void arquivo(const QString &caminho);
    static void dados(const QByteArray &bytes);
    static void cancelar();
    static void falhar();

    // Openings of the camera and of the gallery since the script was turned on.
    static int aberturasCamera();
    static int aberturasGaleria();

    struct Item {
        Passo passo;
        QString arquivo;
        QByteArray dados;
    };

private:
    friend class CameraRoteiro;
    friend class GaleriaRoteiro;
    static void enfileirar(const Item &item);
};
