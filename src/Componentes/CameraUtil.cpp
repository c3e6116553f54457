/*
 * Turns a delivered photo into a named file and reports the outcome. A completed capture goes
 * through aoCompletar to receberFoto, which settles folder and name and starts a RecepcaoFoto,
 * whose result comes back as a signal. CameraUtil holds at most one reception: a new photo,
 * removerImagem or destruction drops the previous one without a report.
 */
#include "Componentes/CameraUtil.h"

#include "Componentes/RecepcaoFoto.h"
#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "shell/App.h"
#include "shell/Utilidades.h"
#include "support/FotoGrandeTela.h"

#include <QFileInfo>
#include <QTimer>

QString PastasFoto::pasta(bool isCadastro)
{
    if (isCadastro)
        return Armazenamento::emDocumentos(App::pastaRaiz + QStringLiteral("/cadastro")) + QLatin1Char('/');
    if (!Login::login)
        return {};
    return Armazenamento::emDocumentos(App::pastaRaiz + QLatin1Char('/') + QString::number(Login::login->id)
                                       + QStringLiteral("_dudazover"))
        + QLatin1Char('/');
}

namespace {
// A generated name that is taken (a file of that name in the folder, or a photo of this run
// still being received under it) gets the first free suffix before ".jpg": two photos of
// one second each keep their own file.
QString nomeLivre(const QString &pasta, const QString &nome)
{
    // Both tests are needed: a photo still being received may have no file on disk yet, so the
    // disk test alone could hand its name out twice.
    const auto tomado = [&pasta](const QString &n) {
        return QFileInfo::exists(pasta + n) || RecepcaoFoto::isRecebendo(pasta + n);
    };
    if (!tomado(nome))
        return nome;
    // Relies on the name ending in ".jpg", which holds because the caller comes here only with
    // generated names. A taken "7_1.jpg" becomes "7_1_2.jpg", then "7_1_3.jpg".
    const QString base = nome.chopped(4); // without ".jpg"
    for (int i = 2;; ++i) {
        const QString outro = base + QLatin1Char('_') + QString::number(i) + QStringLiteral(".jpg");
        if (!tomado(outro))
            return outro;
    }
}
} // namespace

RecepcaoFoto *receberFoto(QObject *dono, bool isCadastro, const QString &nomeGuardado, const EntregaFoto &entrega,
                          std::function<void(bool, const QString &)> aoTerminar)
{
    const QString pasta = PastasFoto::pasta(isCadastro);
    QString nome = CameraUtil::gerarNomeFoto(nomeGuardado);
    if (!pasta.isEmpty() && Utilidades::trim(nomeGuardado).isEmpty())
        nome = nomeLivre(pasta, nome);
    if (pasta.isEmpty() || !Armazenamento::isNomeSimples(nome)) {
        qCDebug(logUi) << "foto: sem pasta de destino (sem login) ou nome invalido";
        // Deferred to the event loop so that this failure, too, is reported after the call
        // returns; with `dono` as context it is dropped if the owner dies first.
        QTimer::singleShot(0, dono, [aoTerminar, nome] { aoTerminar(false, nome); });
        return nullptr;
    }
    auto *recepcao = new RecepcaoFoto(entrega, pasta + nome, dono);
    QObject::connect(recepcao, &RecepcaoFoto::concluiu, dono, [recepcao, aoTerminar, nome](bool ok) {
        // The reception is still emitting its signal here, so it cannot be deleted directly.
        recepcao->deleteLater();
        aoTerminar(ok, nome);
    });
    return recepcao;
}

CameraUtil::CameraUtil(bool isCadastro, QObject *pai)
    : QObject(pai)
    , m_isCadastro(isCadastro)
{
    m_camera = CapturaCamera::criar(this);
    connect(m_camera, &CapturaCamera::completou, this, &CameraUtil::aoCompletar);
    connect(m_camera, &CapturaCamera::cancelou, this,
            [this] { emit evento(MensagemEvent(MensagemEvent::CANCELOU_FOTOGRAFIA)); });
}

CameraUtil::~CameraUtil() { removerImagem(); }

QString CameraUtil::gerarNomeFoto(const QString &nomeDaFoto)
{
    if (!Utilidades::trim(nomeDaFoto).isEmpty())
        return nomeDaFoto;
    const QDateTime agora = relogio();
    const QDate d = agora.date();
    const QTime t = agora.time();
    QStringList partes;
    if (Login::login)
        partes << QString::number(Login::login->id);
    // The parts are not zero-padded and the month counts from 0: user 7 on the fifth of January at
    // 9:03:01 gets "7_<year>_0_5_9_3_1.jpg". Without a login the milliseconds take part in place
    // of the user id.
    partes << QString::number(d.year()) << QString::number(d.month() - 1) << QString::number(d.day())
           << QString::number(t.hour()) << QString::number(t.minute()) << QString::number(t.second());
    if (!Login::login)
        partes << QString::number(t.msec());
    return partes.join(QLatin1Char('_')) + QStringLiteral(".jpg");
}

void CameraUtil::takePicture(const QString &foto_)
{
    if (!m_camera)
        return;
    foto = foto_;
    m_camera->abrir();
}

void CameraUtil::aoCompletar(const EntregaFoto &entrega)
{
    removerImagem();
    if (!entrega.isArquivo() && FotoGrandeTela::_instance)
        FotoGrandeTela::_instance->limparImagem();
    m_recepcao = receberFoto(this, m_isCadastro, foto, entrega, [this](bool ok, const QString &nome) {
        // Cleared before the signals go out: a handler that calls removerImagem would otherwise
        // delete the reception in the middle of its own emission.
        m_recepcao = nullptr;
        if (ok)
            emit evento(MensagemEvent(MensagemEvent::LER_IMAGEM_FOTOGRAFADA, 0, nome));
        else
            emit generico(EventoGenerico(ERRO));
    });
}

void CameraUtil::removerImagem()
{
    if (m_recepcao) {
        m_recepcao->disconnect(this);
        delete m_recepcao;
    }
    m_recepcao = nullptr;
}

void CameraUtil::limpar()
{
    if (m_camera) {
        m_camera->disconnect(this);
        // Deleted later, so limpar may be called from a handler of the camera's own signals. The
        // null pointer is what makes a later takePicture do nothing.
        m_camera->deleteLater();
    }
    m_camera = nullptr;
    removerImagem();
}
