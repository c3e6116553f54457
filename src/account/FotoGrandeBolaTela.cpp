/*
 * Runs one photo from its source to the saved crop. A camera or gallery event brings a file name,
 * the file is read by a LeitorImagem, and the loaded image is put in a TouchSheetCadastro inside
 * the round mask, where the user pans, pinches or mirrors it. OK maps the circle back to photo
 * pixels, writes the scaled crop and only then updates the thumb. The pending name, the pixels,
 * the reader and the sheet belong to one photo at a time, so the old image and sheet are released
 * before another file is read.
 */
#include "account/FotoGrandeBolaTela.h"

#include "Componentes/CameraUtil.h"
#include "Componentes/NormalizacaoFoto.h"
#include "Componentes/SelectFile.h"
#include "Componentes/TouchSheetCadastro.h"
#include "account/ArteFoto.h"
#include "account/ThumbRedondo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "support/Suporte.h"
#include "ui/ArteUi.h"
#include "ui/LeitorImagem.h"

#include <QFile>
#include <QPainter>

#include <cmath>

namespace {
constexpr double TOPO = 72;
constexpr double LADO_BOTAO = 96;
constexpr double MARGEM_BAIXO = 15;
} // namespace

FotoGrandeBolaTela::FotoGrandeBolaTela(ThumbRedondo *thumb_, bool isCamera_)
    : thumb(thumb_)
    , isCamera(isCamera_)
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    adicionar(Forma::retangulo(0, TOPO, w, h - TOPO, Tema::PAGINA_ESCURA), QStringLiteral("_fundo"));

    m_diametro = w * 0.7;
    const double topoBotoes = h - MARGEM_BAIXO - LADO_BOTAO;
    // Halfway between the top strip and the button row: with h = 800 the buttons start at 689, so
    // the centre is at y = 72 + 617 / 2 = 380.5.
    m_centro = QPointF(w / 2, TOPO + (topoBotoes - TOPO) / 2);
    m_mascara = adicionar(ArteFoto::mascaraRedonda(m_diametro), QStringLiteral("_mascara"));
    // The mask's origin is the circle's centre, so whatever is placed inside it uses coordinates
    // from -r to r.
    m_mascara->setPos(m_centro);
    ArteUi::semToque(m_mascara);
    auto *contorno = adicionar(Forma::elipse(-m_diametro / 2, -m_diametro / 2, m_diametro, m_diametro, Qt::transparent),
                               QStringLiteral("_contorno"));
    contorno->setPincel(Qt::NoBrush);
    contorno->setCaneta(QPen(Tema::BRANCO, 3));
    contorno->setPos(m_centro);
    ArteUi::semToque(contorno);

    m_aviso = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::BRANCO), QStringLiteral("_aviso"));
    m_aviso->setLarguraTexto(w * 0.8);
    m_aviso->setAlinhamento(Qt::AlignHCenter);
    m_aviso->setPos(w * 0.1, m_centro.y() - 20);
    m_aviso->setVisible(false);
    ArteUi::semToque(m_aviso);

    struct Botao {
        QString nome;
        QString texto;
        double x;
        void (FotoGrandeBolaTela::*acao)();
    };
    const QList<Botao> botoes{{QStringLiteral("_novaFoto"), QStringLiteral("NOVA"), w / 4, &FotoGrandeBolaTela::novaFoto},
                              {QStringLiteral("_espelhar"), QStringLiteral("ESPELHAR"), w / 2, &FotoGrandeBolaTela::espelhar},
                              {QStringLiteral("_ok"), QStringLiteral("OK"), w * 3 / 4, &FotoGrandeBolaTela::ok}};
    Roteador *r = Roteador::atual();
    for (const Botao &b : botoes) {
        auto *botao = adicionar(ArteFoto::botaoRedondo(b.texto, LADO_BOTAO, Tema::AZUL_ACAO), b.nome);
        botao->setPos(b.x - LADO_BOTAO / 2, topoBotoes);
        // Without a current router the buttons are still drawn, but taps on them are not heard.
        if (r) {
            auto acao = b.acao;
            m_ouvintes << r->ouvir(botao, Roteador::CLICK, this, [this, acao](EventoToque &) { (this->*acao)(); });
        }
    }
}

FotoGrandeBolaTela::~FotoGrandeBolaTela() { limpar(); }

TouchSheetCadastro *FotoGrandeBolaTela::sheet() const { return m_sheet; }
LeitorImagem *FotoGrandeBolaTela::imagem() const { return m_imagem; }
bool FotoGrandeBolaTela::isFotoCarregada() const { return !m_pixels.isNull() && m_sheet; }

QVariant FotoGrandeBolaTela::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // This change is also reported when the item leaves a scene, hence the scene() test; the flag
    // keeps a second entry from asking for another photo.
    if (mudanca == ItemSceneHasChanged && scene() && !m_iniciado) {
        m_iniciado = true;
        // Queued because the owner connects to evento only after adding the editor, and a cancel
        // sent during the add would be lost. With this as context, the call is dropped if the
        // editor is destroyed first.
        QMetaObject::invokeMethod(this, [this] { obterFoto(); }, Qt::QueuedConnection);
    }
    return MolduraExtended::itemChange(mudanca, valor);
}

QString FotoGrandeBolaTela::aviso() const { return m_aviso && m_aviso->isVisible() ? m_aviso->text() : QString(); }

void FotoGrandeBolaTela::mostrarAviso(const QString &texto)
{
    if (!m_aviso)
        return;
    m_aviso->setText(texto);
    m_aviso->setVisible(!texto.isEmpty());
}

void FotoGrandeBolaTela::novaFoto() { obterFoto(); }

void FotoGrandeBolaTela::obterFoto()
{
    if (!thumb)
        return;
    mostrarAviso(QString());
    if (isCamera) {
        // The camera helper is created once and reused by later requests, so its signals are
        // connected once; the gallery picker below is replaced on each request.
        if (!m_camera) {
            m_camera = new CameraUtil(true, this);
            connect(m_camera, &CameraUtil::evento, this, [this](const MensagemEvent &e) {
                if (e.type == MensagemEvent::LER_IMAGEM_FOTOGRAFADA)
                    aoSalvarFoto(e.foto);
                else if (e.type == MensagemEvent::CANCELOU_FOTOGRAFIA)
                    fechar();
            });
            connect(m_camera, &CameraUtil::generico, this, [this](const EventoGenerico &) {
                mostrarAviso(AVISO_LEITURA);
            });
        }
        // Raised before the camera opens; ok and limpar lower it again, so leaving with Back also
        // resets it.
        Uploader::ignorarOnResume = true;
        m_camera->takePicture(QString());
        return;
    }
    // The previous picker is cleaned before its pointer is overwritten, and deleted later in case
    // this call comes from one of its own signals.
    if (m_galeria) {
        m_galeria->limpar();
        m_galeria->deleteLater();
    }
    m_galeria = new SelectFile(true, this);
    SelectFile *galeria = m_galeria;
    connect(galeria, &SelectFile::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::LER_IMAGEM_FOTOGRAFADA)
            aoSalvarFoto(e.foto);
    });
    // The lambda holds the picker that sent the event, not m_galeria, which may already point to a
    // newer one. CANCEL closes the editor, COMPLETE only drops this picker, and other types show
    // the reading notice.
    connect(galeria, &SelectFile::generico, this, [this, galeria](const EventoGenerico &e) {
        if (e.type == EventoGenerico::CANCEL) {
            fechar();
        } else if (e.type == EventoGenerico::COMPLETE) {
            // No photo (permission refused, picker failed): the editor stays as it was.
            galeria->limpar();
            galeria->deleteLater();
        } else {
            mostrarAviso(AVISO_LEITURA);
        }
    });
}

void FotoGrandeBolaTela::aoSalvarFoto(const QString &nome)
{
    // The thumb keeps its name until OK: a photo left with Back is never named or sent.
    m_fotoPendente = nome;
    abrirFoto();
}

void FotoGrandeBolaTela::abrirFoto()
{
    const QString caminho = ThumbRedondo::caminhoFoto(m_fotoPendente);
    // This check comes before the release below, so a missing file leaves the photo already on
    // screen untouched.
    if (m_fotoPendente.isEmpty() || !QFile::exists(caminho)) {
        mostrarAviso(AVISO_LEITURA);
        return;
    }
    liberarImagem();
    m_imagem = new LeitorImagem;
    ArteUi::semToque(m_imagem);
    // Both signals are connected before lerImagem, so a result sent during that call is not
    // missed. Until aoCarregar gives the reader a parent, only m_imagem refers to it, and
    // liberarImagem discards it from there.
    connect(m_imagem, &LeitorImagem::terminou, this, [this] { aoCarregar(); });
    connect(m_imagem, &LeitorImagem::erro, this, [this] {
        liberarImagem();
        mostrarAviso(AVISO_LEITURA);
    });
    m_imagem->lerImagem(caminho);
}

void FotoGrandeBolaTela::aoCarregar()
{
    if (!m_imagem || !m_imagem->myBitmap)
        return;
    m_pixels = m_imagem->myBitmap->pixmap().toImage();
    const double w = m_imagem->originalW;
    const double h = m_imagem->originalH;
    if (m_pixels.isNull() || w <= 0 || h <= 0) {
        liberarImagem();
        mostrarAviso(AVISO_LEITURA);
        return;
    }
    // Cover the circle's square plus a margin of 15 units on each side.
    const double lado = m_diametro + 30;
    // Fits the shorter side so the longer one overflows: with a diameter of 300, lado is 330, and
    // a 1200 by 800 photo gets 330 / 800 = 0.4125, or 495 by 330 units, placed at (-247.5, -165).
    // The extra margin lets this starting position pass the strict coverage test.
    const double escala = w > h ? lado / h : lado / w;
    Exibicao::definirEscala(m_imagem, escala, escala);
    m_imagem->setPos(-w * escala / 2, -h * escala / 2);

    const double r = m_diametro / 2;
    // Built after the image is scaled and placed, because the constructor records the content's
    // position and scale. The fitting scale is also the minimum passed to the sheet, and the
    // maximum is that plus 1.
    m_sheet = new TouchSheetCadastro(m_imagem, escala, escala + 1, QRectF(-r, -r, r, r));
    m_sheet->setParentItem(m_mascara);
    m_sheet->setPos(0, 0);
    ArteUi::semToque(m_sheet);
    m_imagem->setParentItem(m_sheet);
    mostrarAviso(QString());
    emit fotoAberta();
}

void FotoGrandeBolaTela::espelhar()
{
    if (!isFotoCarregada() || !m_imagem)
        return;
    // The flipped pixels replace both the kept copy and the shown one, so ok crops what the user
    // sees. Position and scale are untouched, so the crop stays under the same part of the circle.
    m_pixels = Utilidades::flipBitmapData(m_pixels, QStringLiteral("x"));
    m_imagem->myBitmap->setPixmap(QPixmap::fromImage(m_pixels));
}

QRectF FotoGrandeBolaTela::recorte() const
{
    if (!isFotoCarregada() || !m_imagem)
        return {};
    // Everything in the editor's own units: the sheet sits at the circle's centre.
    const QPointF topoEsquerda = m_centro + m_sheet->pos() + m_imagem->pos();
    const double larguraTela = m_imagem->originalW * Exibicao::escalaX(m_imagem);
    const double alturaTela = m_imagem->originalH * Exibicao::escalaY(m_imagem);
    const double r = m_diametro / 2;
    const double x0 = (m_centro.x() - r - topoEsquerda.x()) / larguraTela * m_imagem->originalW;
    const double x1 = (m_centro.x() + r - topoEsquerda.x()) / larguraTela * m_imagem->originalW;
    const double y0 = (m_centro.y() - r - topoEsquerda.y()) / alturaTela * m_imagem->originalH;
    const double y1 = (m_centro.y() + r - topoEsquerda.y()) / alturaTela * m_imagem->originalH;
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

void FotoGrandeBolaTela::ok()
{
    if (!isFotoCarregada() || !thumb)
        return;
    // Sides rounded on their own, so the circle's square stays square in pixels.
    const QRectF r = recorte();
    // Clipped to the image because QImage::copy fills whatever lies outside with blank pixels, and
    // rounding can reach past an edge.
    const QRect area = QRect(qRound(r.left()), qRound(r.top()), qRound(r.width()), qRound(r.height()))
                           .intersected(m_pixels.rect());
    const QImage recortada = NormalizacaoFoto::decodificar(NormalizacaoFoto::jpeg(m_pixels.copy(area), 100));
    // A crop that cannot be encoded or decoded stops here, with the editor open and the thumb
    // unchanged.
    if (recortada.isNull() || recortada.width() <= 0) {
        mostrarAviso(AVISO_GRAVACAO);
        return;
    }
    QImage branca(recortada.size(), QImage::Format_RGB32);
    branca.fill(Qt::white);
    {
        // The inner block ends the painter before the image it paints on is read.
        QPainter p(&branca);
        p.drawImage(0, 0, recortada);
    }
    // A crop 600 pixels wide gives 0.5, so 600 rows become 300. The lower bound of 1 avoids a zero
    // height, which would make a null image.
    const double fator = double(LARGURA_FINAL) / branca.width();
    const int altura = std::max(1, int(branca.height() * fator));
    QImage final(LARGURA_FINAL, altura, QImage::Format_RGB32);
    final.fill(Qt::white);
    {
        QPainter p(&final);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(fator, fator);
        p.drawImage(0, 0, branca);
    }
    const QByteArray bytes = NormalizacaoFoto::jpeg(final, 100);
    // Writes to the path the photo was read from, replacing it with the crop; the pixels are
    // already in memory. On failure the editor stays open and OK can be tried again.
    if (bytes.isEmpty() || !Armazenamento::gravarAtomico(ThumbRedondo::caminhoFoto(m_fotoPendente), bytes)) {
        qCWarning(logConta) << "editor de foto: gravacao falhou";
        mostrarAviso(AVISO_GRAVACAO);
        return;
    }
    // The name is set only after the write succeeds and before configurar, which is passed that
    // same name. Closing comes last because the owner tears the editor down while handling the
    // event.
    thumb->setFoto(m_fotoPendente);
    thumb->isImagemNova = true;
    Uploader::ignorarOnResume = false;
    thumb->configurar(thumb->foto());
    fechar();
}

void FotoGrandeBolaTela::fechar() { emit evento(MensagemEvent(MensagemEvent::FECHAR_FOTO_GRANDE)); }

void FotoGrandeBolaTela::liberarImagem()
{
    if (m_sheet) {
        m_sheet->dispose();
        TouchSheetCadastro *s = m_sheet;
        m_sheet = nullptr;
        // Deleting a graphics item deletes its children, so the image is taken out of the sheet
        // first; it is discarded separately below and must not be destroyed twice.
        if (m_imagem)
            m_imagem->setParentItem(nullptr);
        Exibicao::desanexar(s);
        s->deleteLater();
    }
    if (m_imagem) {
        LeitorImagem *l = m_imagem;
        m_imagem = nullptr;
        LeitorImagem::descartar(l);
    }
    m_pixels = QImage();
}

void FotoGrandeBolaTela::liberarComponentes()
{
    if (m_camera) {
        m_camera->limpar();
        m_camera->deleteLater();
    }
    m_camera = nullptr;
    if (m_galeria) {
        m_galeria->limpar();
        m_galeria->deleteLater();
    }
    m_galeria = nullptr;
}

void FotoGrandeBolaTela::limpar()
{
    // Taps are cut off before the parts they act on go away. The owner calls this and the
    // destructor calls it again; the second pass finds the pointers null.
    m_ouvintes.limpar();
    liberarComponentes();
    liberarImagem();
    Uploader::ignorarOnResume = false;
}
