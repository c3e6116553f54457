/*
 * Supplies photos from a camera or a file picker, with scripted replacements for both. The criar()
 * functions choose between the Qt sources and the scripted ones when a source is made, according
 * to the shared script state, so ligar() has to come before criar(). After abrir() a source
 * answers through signals, with either a file path or raw bytes. Scripted answers come from one
 * queue shared by both kinds, and a source opened while it is empty waits until enfileirar()
 * supplies an item.
 */
#include "plataforma/FonteFoto.h"

#include "plataforma/Log.h"

#include <QApplication>
#include <QCamera>
#include <QCameraDevice>
#include <QDir>
#include <QFileDialog>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

struct EstadoRoteiro {
    bool ligado = false;
    bool haCamera = true;
    bool haGaleria = true;
    int aberturasCamera = 0;
    int aberturasGaleria = 0;
    QList<FonteFotoRoteiro::Item> fila;
    // QPointers, so a source destroyed while waiting turns null and can be skipped.
    QList<QPointer<QObject>> esperando; // scripted sources opened with nothing queued
};

EstadoRoteiro &roteiro()
{
    static EstadoRoteiro e;
    return e;
}

// ---- The desktop's own sources -----------------------------------------------------------

class CameraQt : public CapturaCamera {
public:
    explicit CameraQt(QObject *pai)
        : CapturaCamera(pai)
    {
    }

    void abrir() override
    {
        const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
        // Neither signal is raised in this case, so a caller should ask isDisponivel() first.
        if (cameras.isEmpty())
            return; // a device without a camera: nothing to launch
        // The camera and the capture are children of the session, so this drops an unfinished
        // attempt whole.
        delete m_sessao;
        m_sessao = new QMediaCaptureSession(this);
        auto *camera = new QCamera(cameras.first(), m_sessao);
        auto *captura = new QImageCapture(m_sessao);
        m_sessao->setCamera(camera);
        m_sessao->setImageCapture(captura);
        // Replacing the folder deletes the previous one with its photo, so a receiver must read or
        // copy the file before the next abrir().
        m_pasta = std::make_unique<QTemporaryDir>();
        const QString destino = m_pasta->filePath(QStringLiteral("captura.jpg"));
        // The camera starts asynchronously, and a capture is accepted only once it reports ready.
        connect(captura, &QImageCapture::readyForCaptureChanged, this, [captura, destino](bool pronta) {
            if (pronta)
                captura->captureToFile(destino);
        });
        connect(captura, &QImageCapture::imageSaved, this, [this](int, const QString &arquivo) {
            // Released before the signal, so a listener that calls abrir() again starts without
            // the old session.
            finalizar();
            emit completou(EntregaFoto{arquivo, {}});
        });
        connect(captura, &QImageCapture::errorOccurred, this, [this](int, QImageCapture::Error, const QString &texto) {
            qCDebug(logPlataforma) << "camera:" << texto;
            finalizar();
            emit cancelou();
        });
        connect(camera, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString &texto) {
            qCDebug(logPlataforma) << "camera:" << texto;
            finalizar();
            emit cancelou();
        });
        camera->start();
    }

private:
    void finalizar()
    {
        if (m_sessao && m_sessao->camera())
            m_sessao->camera()->stop();
        // This runs inside a signal from a child of the session, so deleting it directly would
        // destroy the sender in mid-call. Clearing the pointer at once also keeps abrir() from
        // deleting it.
        if (m_sessao)
            m_sessao->deleteLater();
        m_sessao = nullptr;
    }

    QPointer<QMediaCaptureSession> m_sessao;
    std::unique_ptr<QTemporaryDir> m_pasta; // the captured file lives until the next capture
};

class GaleriaQt : public SeletorGaleria {
public:
    explicit GaleriaQt(QObject *pai)
        : SeletorGaleria(pai)
    {
    }
    // The dialog has no parent widget, so this object has to delete it.
    ~GaleriaQt() override { delete m_dialogo; }

    void abrir() override
    {
        delete m_dialogo;
        const QString fotos = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        m_dialogo = new QFileDialog(nullptr, QStringLiteral("Escolha uma foto"), fotos,
                                    QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif *.webp)"));
        m_dialogo->setFileMode(QFileDialog::ExistingFile);
        m_dialogo->setAcceptMode(QFileDialog::AcceptOpen);
        connect(m_dialogo, &QFileDialog::fileSelected, this, [this](const QString &arquivo) {
            if (arquivo.isEmpty())
                emit falhou();
            else
                emit selecionou(EntregaFoto{arquivo, {}});
        });
        connect(m_dialogo, &QFileDialog::rejected, this, [this] { emit cancelou(); });
        // open() returns at once; the choice arrives later through the signals connected above.
        m_dialogo->open();
    }

private:
    QPointer<QFileDialog> m_dialogo;
};

} // namespace

// ---- The scripted sources ------------------------------------------------------------------

class CameraRoteiro : public CapturaCamera {
public:
    using CapturaCamera::CapturaCamera;
    void abrir() override
    {
        ++roteiro().aberturasCamera;
        proximo(this);
    }

    static void entregar(CameraRoteiro *c, const FonteFotoRoteiro::Item &item)
    {
        // A zero timer delays the answer until the event loop runs, so listeners connected right
        // after abrir() still hear it. With the source as context, the answer is dropped if the
        // source is deleted first.
        QTimer::singleShot(0, c, [c, item] {
            if (item.passo == FonteFotoRoteiro::Passo::Arquivo)
                emit c->completou(EntregaFoto{item.arquivo, {}});
            else if (item.passo == FonteFotoRoteiro::Passo::Dados)
                emit c->completou(EntregaFoto{{}, item.dados});
            else
                emit c->cancelou(); // a camera reports no error: it was left
        });
    }

    static void proximo(QObject *fonte);
};

class GaleriaRoteiro : public SeletorGaleria {
public:
    using SeletorGaleria::SeletorGaleria;
    void abrir() override
    {
        ++roteiro().aberturasGaleria;
        CameraRoteiro::proximo(this);
    }

    static void entregar(GaleriaRoteiro *g, const FonteFotoRoteiro::Item &item)
    {
        QTimer::singleShot(0, g, [g, item] {
            switch (item.passo) {
            case FonteFotoRoteiro::Passo::Arquivo: emit g->selecionou(EntregaFoto{item.arquivo, {}}); break;
            case FonteFotoRoteiro::Passo::Dados: emit g->selecionou(EntregaFoto{{}, item.dados}); break;
            case FonteFotoRoteiro::Passo::Cancelar: emit g->cancelou(); break;
            case FonteFotoRoteiro::Passo::Falhar: emit g->falhou(); break;
            }
        });
    }
};

// Serves both kinds of source, which is why it takes a QObject; its body stands after
// GaleriaRoteiro because it needs that class complete.
void CameraRoteiro::proximo(QObject *fonte)
{
    EstadoRoteiro &r = roteiro();
    if (r.fila.isEmpty()) {
        r.esperando.append(fonte);
        return;
    }
    const FonteFotoRoteiro::Item item = r.fila.takeFirst();
    // These classes carry no Q_OBJECT macro, so qobject_cast cannot tell them apart.
    if (auto *c = dynamic_cast<CameraRoteiro *>(fonte))
        entregar(c, item);
    else if (auto *g = dynamic_cast<GaleriaRoteiro *>(fonte))
        GaleriaRoteiro::entregar(g, item);
}

void FonteFotoRoteiro::enfileirar(const Item &item)
{
    EstadoRoteiro &r = roteiro();
    r.fila.append(item);
    // Waiting sources are served oldest first. With a destroyed source and a live one waiting, one
    // item skips the first and goes to the second; with none waiting it stays queued for the next
    // abrir().
    while (!r.esperando.isEmpty() && !r.fila.isEmpty()) {
        QPointer<QObject> fonte = r.esperando.takeFirst();
        if (fonte)
            CameraRoteiro::proximo(fonte);
    }
}

void FonteFotoRoteiro::ligar(bool haCamera, bool haGaleria)
{
    EstadoRoteiro &r = roteiro();
    // Starting afresh clears the counters, the queue and the waiting list left by an earlier
    // script.
    r = EstadoRoteiro{};
    r.ligado = true;
    r.haCamera = haCamera;
    r.haGaleria = haGaleria;
}

void FonteFotoRoteiro::desligar() { roteiro() = EstadoRoteiro{}; }
bool FonteFotoRoteiro::isLigado() { return roteiro().ligado; }
void FonteFotoRoteiro::arquivo(const QString &caminho) { enfileirar({Passo::Arquivo, caminho, {}}); }
void FonteFotoRoteiro::dados(const QByteArray &bytes) { enfileirar({Passo::Dados, {}, bytes}); }
void FonteFotoRoteiro::cancelar() { enfileirar({Passo::Cancelar, {}, {}}); }
void FonteFotoRoteiro::falhar() { enfileirar({Passo::Falhar, {}, {}}); }
int FonteFotoRoteiro::aberturasCamera() { return roteiro().aberturasCamera; }
int FonteFotoRoteiro::aberturasGaleria() { return roteiro().aberturasGaleria; }

// ---- Choosing the source -------------------------------------------------------------------

bool CapturaCamera::isDisponivel()
{
    if (roteiro().ligado)
        return roteiro().haCamera;
    return !QMediaDevices::videoInputs().isEmpty();
}

CapturaCamera *CapturaCamera::criar(QObject *pai)
{
    if (roteiro().ligado)
        return new CameraRoteiro(pai);
    return new CameraQt(pai);
}

bool SeletorGaleria::isDisponivel()
{
    // The script answers before the platform checks, so a scripted run does not depend on a
    // platform with windows.
    if (roteiro().ligado)
        return roteiro().haGaleria;
    // A file dialog needs widgets and a platform that shows windows.
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr
        && QGuiApplication::platformName() != QStringLiteral("offscreen")
        && QGuiApplication::platformName() != QStringLiteral("minimal");
}

SeletorGaleria *SeletorGaleria::criar(QObject *pai)
{
    if (roteiro().ligado)
        return new GaleriaRoteiro(pai);
    return new GaleriaQt(pai);
}
