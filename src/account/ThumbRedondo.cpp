/*
 * Shows a user's photo inside a round mask, from a stored file when there is one and otherwise
 * after a download. configurar picks the path: lerArquivo loads the file and aoCarregar scales and
 * reveals it, while baixar fetches and stores it and then goes on to lerArquivo. The camera icon
 * stands in whenever the mask is hidden. m_resposta marks the current download, and replacing or
 * clearing it makes an older reply's result count for nothing. setFoto stores a name without
 * loading anything.
 */
#include "account/ThumbRedondo.h"

#include "account/ArteFoto.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Rede.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "ui/ArteUi.h"
#include "ui/BotaoInvisivel.h"
#include "ui/LeitorImagem.h"
#include "ui/Porcentagem.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
constexpr double R = ThumbRedondo::DIAMETRO / 2;
constexpr double LADO_CAMERA = 70;
constexpr double LADO_RELOAD = 46;
// The download of a photo: its overall deadline and largest body.
constexpr int PRAZO_MS = 60000;
constexpr qint64 MAX_BYTES = 16 * 1024 * 1024;
} // namespace

// The children are centred on the origin by hand, each with an offset of half its size, because
// the thumb's own origin is the circle's centre. The mask starts hidden and the camera visible,
// which is the state without a photo.
ThumbRedondo::ThumbRedondo()
{
    auto *fundo = adicionar(Forma::elipse(-R, -R, 2 * R, 2 * R, Tema::CINZA_LINHA), QStringLiteral("_fundo"));
    ArteUi::semToque(fundo);
    m_mascara = adicionar(ArteFoto::mascaraRedonda(2 * R), QStringLiteral("_mascara"));
    ArteUi::semToque(m_mascara);
    m_mascara->setVisible(false);
    m_camera = adicionar(ArteFoto::camera(LADO_CAMERA, Tema::CINZA_TEXTO), QStringLiteral("_camera"));
    m_camera->setPos(-LADO_CAMERA / 2, -LADO_CAMERA / 2);
    ArteUi::semToque(m_camera);
    m_porcentagem = adicionar(new Porcentagem, QStringLiteral("_porcentagem"));
    m_porcentagem->setPos(-Porcentagem::LARGURA / 2, R * 0.55);
    m_porcentagem->setVisible(false);
    ArteUi::semToque(m_porcentagem);
    m_area = adicionar(new BotaoInvisivel(2 * R, 2 * R), QStringLiteral("_area"));
    m_area->setPos(-R, -R);
    m_reload = adicionar(Icones::atualizacao(LADO_RELOAD), QStringLiteral("_reload"));
    m_reload->setPos(-LADO_RELOAD / 2, R * 0.35);
    m_reload->setVisible(false);
    Roteador::setMouseChildren(m_reload, false);

    // Without a current router no listener can be added. The thumb still shows photos but answers
    // no taps.
    if (Roteador *r = Roteador::atual()) {
        m_ouvintes << r->ouvir(m_area, Roteador::CLICK, this, [this](EventoToque &) {
            if (!isBaixando())
                emit evento(MensagemEvent(MensagemEvent::ABRIR_JANELA_FOTO));
        });
        m_ouvintes << r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) { baixar(); });
    } else {
        qCWarning(logUi) << "foto redonda criada sem palco: sem toque";
    }
}

ThumbRedondo::~ThumbRedondo() { pararDownload(); }

QString ThumbRedondo::caminhoFoto(const QString &nome)
{
    return Armazenamento::emDocumentos(App::pastaRaiz + QStringLiteral("/cadastro/") + nome);
}

bool ThumbRedondo::isReloadVisivel() const { return m_reload && m_reload->isVisible(); }
bool ThumbRedondo::isCameraVisivel() const { return m_camera && m_camera->isVisible(); }

void ThumbRedondo::configurar(const QString &foto_)
{
    // The name becomes part of a file path and of a URL, so it is checked before any state
    // changes. A refused name leaves the current photo and download untouched.
    if (Utilidades::trim(foto_).isEmpty() || !Armazenamento::isNomeSimples(foto_)) {
        qCDebug(logUi) << "foto redonda: nome recusado";
        return;
    }
    _foto = foto_;
    // The old download is stopped before the new name is loaded, so its late reply cannot replace
    // the new photo.
    pararDownload();
    removerImagem();
    m_reload->setVisible(false);
    if (QFile::exists(caminhoFoto(_foto)))
        lerArquivo();
    else
        baixar();
}

void ThumbRedondo::lerArquivo()
{
    removerImagem();
    imagem = new LeitorImagem;
    imagem->setParentItem(m_mascara);
    ArteUi::semToque(imagem);
    // Both signals are connected before lerImagem starts, so a result delivered during that call
    // is not missed.
    connect(imagem, &LeitorImagem::terminou, this, [this] { aoCarregar(); });
    connect(imagem, &LeitorImagem::erro, this, [this] {
        qCDebug(logUi) << "foto redonda: arquivo guardado ilegivel";
        removerImagem();
    });
    imagem->lerImagem(caminhoFoto(_foto));
}

void ThumbRedondo::aoCarregar()
{
    // An image without a usable size would cause a division by zero below. It returns early and
    // the camera stays visible.
    if (!imagem || imagem->originalW <= 0 || imagem->originalH <= 0)
        return;
    const double w = imagem->originalW;
    const double h = imagem->originalH;
    double lw, lh;
    // The shorter side is fitted to the diameter and the longer one overflows the mask, so the
    // circle is filled without distortion. A 400 x 200 photo becomes 380 x 190, a scale of 0.95
    // both ways, placed at (-190, -95).
    if (w > h) {
        lh = DIAMETRO;
        lw = DIAMETRO * w / h;
    } else {
        lw = DIAMETRO;
        lh = DIAMETRO * h / w;
    }
    Exibicao::definirEscala(imagem, lw / w, lh / h);
    imagem->setPos(-lw / 2, -lh / 2);
    m_mascara->setVisible(true);
    m_camera->setVisible(false);
    emit mostrou();
}

void ThumbRedondo::baixar()
{
    pararDownload();
    m_reload->setVisible(false);
    // The tap area is hidden for the length of the download. The finished handler or pararDownload
    // brings it back.
    m_area->setVisible(false);
    m_porcentagem->setVisible(true);
    m_porcentagem->update(0, 1);
    const QUrl url(Enderecos::conteudo() + QStringLiteral("uploads/usuario/") + Resposta::segmento(_foto));
    QNetworkReply *resposta = Rede::gerenciador()->get(Rede::requisicao(url, PRAZO_MS, MAX_BYTES));
    m_resposta = resposta;
    connect(resposta, &QNetworkReply::downloadProgress, this, [this](qint64 recebidos, qint64 total) {
        if (m_porcentagem)
            m_porcentagem->update(double(recebidos), double(total));
    });
    // The name is copied because setFoto can change _foto while the download runs. The bytes are
    // stored under the name they were fetched for.
    const QString nome = _foto;
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, nome] {
        resposta->deleteLater();
        // A reply that is no longer the current one must not touch the progress display or the
        // files.
        if (m_resposta != resposta)
            return;
        m_resposta = nullptr;
        m_area->setVisible(true);
        m_porcentagem->setVisible(false);
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray dados =
            Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx) ? resposta->readAll() : QByteArray();
        // An empty body counts as a failed download even when the status reports success, so no
        // empty file is stored as a photo.
        const bool baixado = !dados.isEmpty();
        // The picture is shown from the stored file, so a failed write ends like a failed
        // download, with the reload button. Once stored, the next configurar for that name needs
        // no network.
        if (!baixado || !Armazenamento::gravarAtomico(caminhoFoto(nome), dados)) {
            if (baixado)
                qCWarning(logConta) << "foto redonda: nao gravada";
            else
                qCDebug(logUi) << "foto redonda: download falhou, HTTP" << status << resposta->error();
            m_reload->setVisible(true);
            m_camera->setVisible(true);
            return;
        }
        lerArquivo();
    });
}

void ThumbRedondo::pararDownload()
{
    if (!m_resposta)
        return;
    QNetworkReply *r = m_resposta;
    m_resposta = nullptr;
    // abort makes the reply emit finished at once, so the connection is cut first. The finished
    // handler then does not run, which is why the deletion and the display reset are done here.
    r->disconnect(this);
    r->abort();
    r->deleteLater();
    if (m_area)
        m_area->setVisible(true);
    if (m_porcentagem)
        m_porcentagem->setVisible(false);
}

// Returns to the state without a photo and can be called when no image is loaded. _foto is kept,
// so the same name can be loaded again.
void ThumbRedondo::removerImagem()
{
    if (imagem) {
        LeitorImagem *l = imagem;
        imagem = nullptr;
        LeitorImagem::descartar(l);
    }
    if (m_mascara)
        m_mascara->setVisible(false);
    if (m_camera)
        m_camera->setVisible(true);
}

void ThumbRedondo::limpar()
{
    // The listeners are added in the constructor alone, so a later configurar does not bring the
    // taps back.
    m_ouvintes.limpar();
    pararDownload();
    removerImagem();
    isImagemNova = false;
    if (m_reload)
        m_reload->setVisible(false);
    _foto.clear();
}
