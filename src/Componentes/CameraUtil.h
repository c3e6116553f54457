#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/FonteFoto.h"
#include "ui/MensagemEvent.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class RecepcaoFoto;

// The folders of the saved photos, under the root folder of the documents area.
namespace PastasFoto {
// "<root>/cadastro/" for the profile, else "<root>/<user id>_dudazover/" (none without a
// login: a message photo needs one). Absolute paths.
QString pasta(bool isCadastro);
}

// Takes a photo with the camera and saves it a quarter of its sides, upright, as JPEG 80 in
// the folder chosen by `isCadastro`. Reports LER_IMAGEM_FOTOGRAFADA with the name or
// CANCELOU_FOTOGRAFIA through `evento`, and "ERRO" through `generico` whenever the photo
// cannot be saved. Every report comes after the call that caused it. It asks for no
// permission: its owner does before launching the camera.
class CameraUtil : public QObject {
    Q_OBJECT
public:
    static inline const QString ERRO = QStringLiteral("ERRO");
    // The clock of the photo names (tests fix it).
    static inline std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };

    explicit CameraUtil(bool isCadastro = false, QObject *pai = nullptr);
    ~CameraUtil() override;

    // `foto` blank: the photo gets a new name, with the first free suffix ("_2", "_3", ...)
    // when another photo holds that name; otherwise exactly that name (replacing the file).
    // Does nothing after limpar.
    void takePicture(const QString &foto = QString());
    static QString gerarNomeFoto(const QString &nomeDaFoto = QString());

    void removerImagem();
    void limpar();

    bool isCadastro() const { return m_isCadastro; }

signals:
    void evento(const MensagemEvent &evento);
    void generico(const EventoGenerico &evento);

private:
    void aoCompletar(const EntregaFoto &entrega);

    QPointer<CapturaCamera> m_camera;
    bool m_isCadastro = false;
    QString foto;
    QPointer<RecepcaoFoto> m_recepcao;
};

// Starts arrival handling shared by both helpers: the name (a new one never replaces a
// photo), the destination and the work.
// Reports through `aoTerminar(ok, nome)` after the call; returns the reception (or none
// when it failed at once, which is reported too).
RecepcaoFoto *receberFoto(QObject *dono, bool isCadastro, const QString &nomeGuardado, const EntregaFoto &entrega,
                          std::function<void(bool, const QString &)> aoTerminar);
