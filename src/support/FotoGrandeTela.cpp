/*
 * Previews the photo of one Thumb and lets the user retake or accept it. Entering a scene queues a
 * single start step, which opens the camera for an empty slot or loads the stored file otherwise.
 * The camera answers through signals: a saved photo is put in the thumb and shown, while a cancel
 * closes the preview just as OK does. Closing only emits an event, and limpar drops the listeners,
 * camera and image. Uploader::ignorarOnResume is raised before the camera opens and lowered on
 * closing.
 */
#include "support/FotoGrandeTela.h"

#include "Componentes/CameraUtil.h"
#include "account/ArteFoto.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "support/ConversaFotoGrandeTela.h"
#include "support/Thumb.h"
#include "support/Uploader.h"
#include "ui/ArteUi.h"
#include "ui/LeitorImagem.h"

#include <QFileInfo>

namespace {
constexpr double LADO_BOTAO = 110;
constexpr double MARGEM_BAIXO = 15;
} // namespace

FotoGrandeTela::FotoGrandeTela(double x, double y)
    : Tela(x, y)
{
    _instance = this;
}

// m_vazio is settled once, at construction, and a null thumb counts as empty; aoMostrar relies on
// it later to choose between camera and photo.
FotoGrandeTela::FotoGrandeTela(Thumb *thumb)
    : m_thumb(thumb)
    , m_vazio(!thumb || thumb->foto().isEmpty())
{
    _instance = this;
    setObjectName(QStringLiteral("fotoGrande"));
    const double w = Main::fullW;
    const double h = Main::fullH;
    m_fundo = adicionar(Forma::retangulo(0, TOPO, w, h - TOPO, Tema::PAGINA_ESCURA), QStringLiteral("_fundo"));
    m_aviso = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::BRANCO), QStringLiteral("_aviso"));
    m_aviso->setLarguraTexto(w * 0.8);
    m_aviso->setAlinhamento(Qt::AlignHCenter);
    m_aviso->setPos(w * 0.1, TOPO + (h - TOPO) / 2 - 20);
    m_aviso->setVisible(false);
    ArteUi::semToque(m_aviso);
    // The buttons are centred at a quarter and three quarters of the width: on a 640 x 960 stage
    // their left edges are 105 and 425, and their top is 835.
    const double topoBotoes = h - MARGEM_BAIXO - LADO_BOTAO;
    m_fotoBTN = adicionar(ArteFoto::botaoRedondo(QStringLiteral("DE NOVO"), LADO_BOTAO, Tema::AZUL_ACAO), QStringLiteral("_fotoBTN"));
    m_fotoBTN->setPos(w * 0.25 - LADO_BOTAO / 2, topoBotoes);
    m_okBTN = adicionar(ArteFoto::botaoRedondo(QStringLiteral("OK"), LADO_BOTAO, Tema::AZUL_ACAO), QStringLiteral("_okBTN"));
    m_okBTN->setPos(w * 0.75 - LADO_BOTAO / 2, topoBotoes);

    m_camera = new CameraUtil(false, this);
    connect(m_camera, &CameraUtil::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::LER_IMAGEM_FOTOGRAFADA)
            aoSalvar(e.foto);
        else if (e.type == MensagemEvent::CANCELOU_FOTOGRAFIA)
            onOk();
    });
    // A failed save only shows the notice. The preview stays open, and the next lancarCamera hides
    // the notice again.
    connect(m_camera, &CameraUtil::generico, this, [this](const EventoGenerico &) {
        qCDebug(logSuporte) << "prévia da foto: a foto não pôde ser salva";
        m_aviso->setText(AVISO_GRAVACAO);
        m_aviso->setVisible(true);
    });
    if (Roteador *r = Roteador::atual()) {
        m_ouvintes << r->ouvir(m_fotoBTN, Roteador::CLICK, this, [this](EventoToque &) { tirarDeNovo(); });
        m_ouvintes << r->ouvir(m_okBTN, Roteador::CLICK, this, [this](EventoToque &) { onOk(); });
    }
}

FotoGrandeTela::~FotoGrandeTela() = default;

LeitorImagem *FotoGrandeTela::imagemMostrada() const { return imagem; }

QString FotoGrandeTela::aviso() const { return m_aviso && m_aviso->isVisible() ? m_aviso->text() : QString(); }

QVariant FotoGrandeTela::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // Qt also sends this change when the item leaves a scene, hence the scene() test; m_mostrado
    // keeps a later re-entry from starting again. The queued call lets the insertion finish before
    // the camera or the reader starts.
    if (mudanca == ItemSceneHasChanged && scene() && !m_mostrado && m_camera) {
        m_mostrado = true;
        QMetaObject::invokeMethod(this, &FotoGrandeTela::aoMostrar, Qt::QueuedConnection);
    }
    return Tela::itemChange(mudanca, valor);
}

void FotoGrandeTela::aoMostrar()
{
    if (m_vazio)
        lancarCamera(QString());
    else
        mostrarFoto();
}

void FotoGrandeTela::lancarCamera(const QString &nome)
{
    // limpar nulls m_camera, and the call queued by itemChange can still arrive after it.
    if (!m_camera)
        return;
    m_aviso->setVisible(false);
    // Coming back from the camera activates the app: that return must not start the queue.
    Uploader::ignorarOnResume = true;
    m_camera->takePicture(nome);
}

void FotoGrandeTela::tirarDeNovo()
{
    // The slot's current name: the new photo replaces that same file.
    lancarCamera(m_thumb ? m_thumb->foto() : QString());
}

void FotoGrandeTela::aoSalvar(const QString &nome)
{
    if (!m_thumb)
        return;
    // The name must be stored first, because mostrarFoto takes the path from the thumb and not
    // from this argument.
    m_thumb->setFoto(nome);
    m_thumb->configurar(nome);
    mostrarFoto();
}

void FotoGrandeTela::onOk()
{
    Uploader::ignorarOnResume = false;
    emit evento(MensagemEvent(MensagemEvent::FECHAR_FOTO_GRANDE));
}

void FotoGrandeTela::mostrarFoto()
{
    // These early returns leave whatever image is already on screen.
    if (!m_thumb || !m_thumb->imagem)
        return;
    const QString caminho = Thumb::caminhoFoto(m_thumb->foto());
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile())
        return;
    limparImagem();
    auto *l = adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    imagem = l;
    ArteUi::semToque(l);
    l->setVisible(false);
    // Connected before lerImagem, so a reader that finishes or fails at once is still heard. It
    // stays hidden until aoCarregar has sized it.
    connect(l, &LeitorImagem::terminou, this, [this] { aoCarregar(); });
    connect(l, &LeitorImagem::erro, this, [this] {
        qCDebug(logSuporte) << "prévia da foto: arquivo ilegível";
        limparImagem();
    });
    l->lerImagem(caminho);
    // The buttons stay above the photo.
    trazerParaFrente(m_aviso);
    trazerParaFrente(m_fotoBTN);
    trazerParaFrente(m_okBTN);
}

void FotoGrandeTela::aoCarregar()
{
    if (!imagem || imagem->originalW <= 0 || imagem->originalH <= 0)
        return;
    const double bw = Main::fullW;
    const double bh = Main::fullH - TOPO;
    const QSizeF t = ConversaFotoGrandeTela::encaixe(imagem->originalW, imagem->originalH, bw, bh);
    imagem->setWidth(t.width());
    imagem->setHeight(t.height());
    // Centres the photo in the area below TOPO: with bw 640 and a fitted width of 480, x is 160 >>
    // 1 = 80.
    imagem->setPos(int(bw - t.width()) >> 1, TOPO + (int(bh - t.height()) >> 1));
    imagem->setVisible(true);
    emit fotoMostrada();
}

void FotoGrandeTela::limparImagem()
{
    if (!imagem)
        return;
    LeitorImagem *leitor = imagem;
    // The member is cleared before the reader is discarded, so imagem never points at a discarded
    // one.
    imagem = nullptr;
    LeitorImagem::descartar(leitor);
}

void FotoGrandeTela::limpar()
{
    m_ouvintes.limpar();
    if (m_camera) {
        CameraUtil *c = m_camera;
        m_camera = nullptr;
        // Disconnected before its own limpar, so nothing emitted during the teardown reaches this
        // screen. With m_camera already null, a second call skips the block.
        c->disconnect(this);
        c->limpar();
        c->deleteLater();
    }
    limparImagem();
}
