/*
 * Shows an objective's badge or medal in a round thumb, from a stored file or else from a download
 * that several thumbs can share. configurar works out the path and ler picks the source; aoBaixar
 * leads back to ler only once the file exists, so the two cannot loop. Running downloads sit in a
 * static table keyed by path, and a count of waiting thumbs decides when one is aborted.
 */
#include "training/ThumbObjetivo.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/Rede.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "training/Objetivo.h"
#include "ui/LeitorImagem.h"
#include "ui/Porcentagem.h"

#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>

// ---- The shared download ----------------------------------------------------------------

DownloadBadge *DownloadBadge::obter(const QString &foto)
{
    // An entry is a QPointer, so one whose download was destroyed reads as null and a new download
    // replaces it.
    if (DownloadBadge *d = s_ativos.value(foto))
        return d;
    auto *d = new DownloadBadge(foto);
    s_ativos.insert(foto, d);
    return d;
}

DownloadBadge::DownloadBadge(const QString &foto)
    : QObject(Rede::gerenciador())
    , m_foto(foto)
{
    // "/badge/x.png" -> uploads/badge/x.png, the name sent as one encoded segment.
    const qsizetype barra = foto.lastIndexOf(QLatin1Char('/'));
    // For "/badge/x.png" barra is 6, so pasta is "badge" and nome is "x.png".
    const QString pasta = foto.mid(1, barra - 1);
    const QString nome = foto.mid(barra + 1);
    const QUrl url(Enderecos::conteudo() + QStringLiteral("uploads/") + pasta + QLatin1Char('/') + Resposta::segmento(nome));
    if (!Rede::isEnderecoValido(url)) {
        // Queued, because obter has not yet returned and no thumb is connected to hear the
        // failure.
        QMetaObject::invokeMethod(this, [this] { concluir(false); }, Qt::QueuedConnection);
        return;
    }
    m_resposta = Rede::gerenciador()->get(Rede::requisicao(url));
    connect(m_resposta, &QNetworkReply::downloadProgress, this, &DownloadBadge::progresso);
    connect(m_resposta, &QNetworkReply::finished, this, &DownloadBadge::aoTerminar);
}

void DownloadBadge::desinscrever()
{
    // With two thumbs waiting, the first to leave takes the count to 1 and the transfer goes on;
    // the second takes it to 0 and stops it.
    if (--m_inscritos > 0 || m_concluido)
        return;
    if (m_resposta) {
        // abort() emits finished at once, so the reply is disconnected first to keep aoTerminar
        // from running.
        disconnect(m_resposta, nullptr, this, nullptr);
        m_resposta->abort();
        m_resposta->deleteLater();
    }
    concluir(false);
}

void DownloadBadge::aoTerminar()
{
    QNetworkReply *r = m_resposta;
    if (!r)
        return;
    // The reply is still emitting finished here; the deferred deletion keeps it usable to the end
    // of the method.
    r->deleteLater();
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = r->readAll();
    const QVariant tamanho = r->header(QNetworkRequest::ContentLengthHeader);
    bool ok = Rede::isSucesso(r, Rede::Aceitos::Qualquer2xx);
    if (ok && tamanho.isValid() && tamanho.toLongLong() != bytes.size())
        ok = false;
    // Only a picture is kept: a page or a cut reply stored here would be the badge for good.
    if (ok && QImage::fromData(bytes).isNull())
        ok = false;
    if (ok) {
        QString erro;
        ok = Armazenamento::gravarAtomico(Armazenamento::emPrivado(App::pastaRaiz + m_foto), bytes, &erro);
        if (!ok)
            qCWarning(logTreino) << "badge não gravado:" << erro;
    } else {
        qCDebug(logTreino) << "download de badge falhou:" << r->error() << status;
    }
    concluir(ok);
}

void DownloadBadge::concluir(bool ok)
{
    if (m_concluido)
        return;
    m_concluido = true;
    // Leaves the table before terminou is emitted, so a slot asking for the same path starts a new
    // download and is not handed this finished one.
    if (s_ativos.value(m_foto) == this)
        s_ativos.remove(m_foto);
    emit terminou(ok);
    // Deferred, since callers up the stack still use this object.
    deleteLater();
}

// ---- The thumb --------------------------------------------------------------------------

namespace {
QPainterPath circulo(double lado)
{
    QPainterPath p;
    p.addEllipse(0, 0, lado, lado);
    return p;
}
} // namespace

ThumbObjetivo::ThumbObjetivo()
{
    setObjectName(QStringLiteral("thumbObjetivo"));
    // A fixed box, so the thumb keeps its size whatever shows in it.
    auto *area = adicionar(Forma::retangulo(0, 0, LADO, LADO, QColor(255, 255, 255, 0)), QStringLiteral("_area"));
    Roteador::setMouseEnabled(area, false);

    m_maquina = adicionar(new MolduraExtended(), QStringLiteral("_maquina"));
    Forma::elipse(0, 0, LADO, LADO, Tema::CINZA_LINHA, m_maquina);
    QPainterPath estrela;
    const double c = LADO / 2;
    for (int i = 0; i < 10; ++i) {
        // Radii alternate between 26 and 11 every 36 degrees; i = 0 points straight up, at (45,
        // 19).
        const double raio = (i % 2 == 0) ? 26 : 11;
        const double ang = -M_PI / 2 + i * M_PI / 5;
        const QPointF p(c + raio * std::cos(ang), c + raio * std::sin(ang));
        if (i == 0)
            estrela.moveTo(p);
        else
            estrela.lineTo(p);
    }
    estrela.closeSubpath();
    auto *icone = new Forma(m_maquina);
    icone->setCaminho(estrela);
    icone->setPincel(Tema::BRANCO);

    m_mascara = adicionar(new Forma(), QStringLiteral("_mascara"));
    m_mascara->setCaminho(circulo(LADO));
    m_mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape);

    m_porcentagem = adicionar(new Porcentagem(), QStringLiteral("_porcentagem"));
    m_porcentagem->setPos((LADO - Porcentagem::LARGURA) / 2, LADO - 18);
    m_porcentagem->setVisible(false);

    m_botao = adicionar(Forma::retangulo(0, 0, LADO, LADO, QColor(255, 255, 255, 1)), QStringLiteral("_botao"));
    Roteador::setMouseEnabled(this, false);
    Roteador::setMouseChildren(this, false);
}

// The download belongs to the network manager and can outlive the thumb, so the thumb has to
// withdraw from the count.
ThumbObjetivo::~ThumbObjetivo() { cancelarDownload(); }

QString ThumbObjetivo::fotoDe(const Objetivo &obj)
{
    if (!obj.badgeLogo)
        return {};
    if (Utilidades::trim(*obj.badgeLogo).isEmpty())
        return {};
    const QString &nome = *obj.badgeLogo;
    // The name goes into both a disk path and a URL, so one that is not a bare file name yields no
    // picture.
    if (!Armazenamento::isNomeSimples(nome)) {
        qCWarning(logTreino) << "nome de badge recusado";
        return {};
    }
    return (obj.isMedalha ? QStringLiteral("/medalha/") : QStringLiteral("/badge/")) + nome;
}

QString ThumbObjetivo::caminhoArquivo() const
{
    // Must match the path written in DownloadBadge::aoTerminar, or a stored file would not be
    // found.
    return _foto.isEmpty() ? QString() : Armazenamento::emPrivado(App::pastaRaiz + _foto);
}

bool ThumbObjetivo::isArquivoGuardado() const { return !_foto.isEmpty() && QFile::exists(caminhoArquivo()); }

bool ThumbObjetivo::isPlaceholder() const { return m_maquina->isVisible(); }

void ThumbObjetivo::configurar(const Objetivo &obj)
{
    _foto = fotoDe(obj);
    if (_foto.isEmpty())
        return;
    ler();
}

void ThumbObjetivo::ler()
{
    removerImagem();
    if (isArquivoGuardado()) {
        m_imagem = new LeitorImagem();
        m_imagem->setParentItem(m_mascara);
        connect(m_imagem, &LeitorImagem::terminou, this, &ThumbObjetivo::aoCarregar);
        connect(m_imagem, &LeitorImagem::erro, this, [this](const LeitorImagemEvent &) {
            qCDebug(logTreino) << "badge guardado ilegível";
            removerImagem();
            m_maquina->setVisible(true);
        });
        m_imagem->setVisible(false);
        m_imagem->lerImagem(caminhoArquivo());
        m_maquina->setVisible(false);
        return;
    }
    baixar();
}

void ThumbObjetivo::aoCarregar(const LeitorImagemEvent &)
{
    if (!m_imagem)
        return;
    const double menor = std::min(m_imagem->originalW, m_imagem->originalH);
    if (menor <= 0)
        return;
    // Scaling by the smaller side fills the circle and lets the longer side overflow: 180 by 120
    // gives s = 0.75, a 135 by 90 picture, at x = -22.5 and y = 0.
    const double s = LADO / menor;
    m_imagem->setScale(s);
    m_imagem->setPos((LADO - m_imagem->originalW * s) / 2, (LADO - m_imagem->originalH * s) / 2);
    Roteador::setMouseEnabled(m_imagem, false);
    m_imagem->setVisible(true);
}

void ThumbObjetivo::baixar()
{
    // One subscription per thumb: a second inscrever would outnumber the single desinscrever in
    // cancelarDownload, and the count would not reach 0.
    if (m_download)
        return;
    m_porcentagem->update(0, 1);
    m_porcentagem->setVisible(true);
    m_botao->setVisible(false);
    m_download = DownloadBadge::obter(_foto);
    m_download->inscrever();
    connect(m_download, &DownloadBadge::progresso, this,
            [this](qint64 recebidos, qint64 total) { m_porcentagem->update(double(recebidos), double(total)); });
    connect(m_download, &DownloadBadge::terminou, this, &ThumbObjetivo::aoBaixar);
}

void ThumbObjetivo::aoBaixar(bool ok)
{
    // The download deletes itself after reporting, so there is no desinscrever here.
    if (m_download)
        disconnect(m_download, nullptr, this, nullptr);
    m_download = nullptr;
    m_botao->setVisible(true);
    m_porcentagem->setVisible(false);
    if (!ok || !isArquivoGuardado()) {
        qCDebug(logTreino) << "badge indisponível; fica o marcador";
        m_maquina->setVisible(true);
        return;
    }
    ler();
}

void ThumbObjetivo::cancelarDownload()
{
    if (!m_download)
        return;
    DownloadBadge *d = m_download;
    // Disconnected before desinscrever, which emits terminou(false) when this was the last thumb
    // and would otherwise re-enter aoBaixar.
    disconnect(d, nullptr, this, nullptr);
    m_download = nullptr;
    d->desinscrever();
}

void ThumbObjetivo::removerImagem()
{
    if (m_imagem) {
        disconnect(m_imagem, nullptr, this, nullptr);
        LeitorImagem::descartar(m_imagem);
        m_imagem = nullptr;
    }
}

void ThumbObjetivo::limpar()
{
    // cancelarDownload is silent, so aoBaixar(false) is called by hand to bring back the button
    // and hide the bar.
    if (m_download) {
        cancelarDownload();
        aoBaixar(false);
    }
    removerImagem();
    m_maquina->setVisible(true);
    m_porcentagem->setVisible(false);
    m_botao->setVisible(true);
    _foto.clear();
}
