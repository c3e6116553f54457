/*
 * Runs one photo slot through its states: camera icon, download progress, photo, or retry after a
 * failure. configurar takes a name and either reads the stored file or calls baixar; a good
 * download is written to disk and then read by the same lerArquivo, so the picture shown comes
 * from a file. aoCarregar fits the loaded picture into the clipping window. A failed download
 * keeps _foto, which lets the retry button call baixar again. At most one request is current, in
 * m_download, and configurar drops it together with the old picture before it takes another name.
 */
#include "support/Thumb.h"

#include "account/ArteFoto.h"
#include "Componentes/CameraUtil.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "support/NovaMensagemWindow.h"
#include "support/PedidoSuporte.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/BotaoInvisivel.h"
#include "ui/Porcentagem.h"

#include <QFileInfo>
#include <QImage>

namespace {
constexpr double L = Thumb::LADO;
constexpr double LADO_CAMERA = 80;
constexpr double LADO_EXCLUIR = 48;
constexpr double LADO_RELOAD = 48;
constexpr double MARGEM = 8;

MolduraExtended *arteExcluir()
{
    auto *m = new MolduraExtended();
    m->adicionar(Forma::elipse(0, 0, LADO_EXCLUIR, LADO_EXCLUIR, Tema::ALERTA), QStringLiteral("_fundo"));
    QPainterPath x;
    // The cross runs from 48 * 0.32 = 15.36 to 48 - 15.36 = 32.64 on both axes, which centres it
    // on the disc.
    const double a = LADO_EXCLUIR * 0.32;
    const double b = LADO_EXCLUIR - a;
    x.moveTo(a, a);
    x.lineTo(b, b);
    x.moveTo(b, a);
    x.lineTo(a, b);
    ArteUi::semToque(m->adicionar(ArteCatalogo::icone(x, Tema::BRANCO, 4)));
    return m;
}
} // namespace

Thumb::Thumb(int quemSou_)
    : quemSou(quemSou_)
{
    setObjectName(QStringLiteral("thumb%1").arg(quemSou));
    ArteUi::semToque(adicionar(Forma::arredondado(0, 0, L, L, 10, Tema::CINZA_LINHA), QStringLiteral("_fundo")));
    m_maquina = adicionar(ArteFoto::camera(LADO_CAMERA, Tema::CINZA_TEXTO), QStringLiteral("_maquina"));
    m_maquina->setPos((L - LADO_CAMERA) / 2, (L - LADO_CAMERA) / 2);
    ArteUi::semToque(m_maquina);
    // The square window through which the photo shows.
    m_mascara = adicionar(Forma::retangulo(0, 0, L, L, Qt::transparent), QStringLiteral("_mascara"));
    // Without a brush the window paints nothing, but its rectangle still clips the children.
    m_mascara->setPincel(Qt::NoBrush);
    m_mascara->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    ArteUi::semToque(m_mascara);
    m_porcentagem = adicionar(new Porcentagem(), QStringLiteral("_porcentagem"));
    m_porcentagem->setPos((L - Porcentagem::LARGURA) / 2, L * 0.75);
    ArteUi::semToque(m_porcentagem);
    // Added before the two buttons so that they lie above it; otherwise this full-size area would
    // take their taps.
    m_botao = adicionar(new BotaoInvisivel(L, L), QStringLiteral("_botao"));
    m_excluir = adicionar(arteExcluir(), QStringLiteral("_excluir"));
    m_excluir->setPos(L - MARGEM - LADO_EXCLUIR, MARGEM);
    Roteador::setMouseChildren(m_excluir, false);
    // The retry icon on a round face that takes the tap over its whole disc.
    m_reload = adicionar(new MolduraExtended(), QStringLiteral("_reload"));
    m_reload->adicionar(Forma::elipse(0, 0, LADO_RELOAD, LADO_RELOAD, Tema::BRANCO), QStringLiteral("_fundo"));
    m_reload->adicionar(Icones::atualizacao(LADO_RELOAD), QStringLiteral("_icone"));
    // With the delete button at 190 - 8 - 48 = 134, the retry button lands at 134 - 20 - 48 = 66.
    m_reload->setPos(m_excluir->x() - 20 - LADO_RELOAD, MARGEM);
    Roteador::setMouseChildren(m_reload, false);
    iniciar();
}

Thumb::~Thumb()
{
    desarmar();
    pararDownload();
}

QString Thumb::caminhoFoto(const QString &nome)
{
    const QString pasta = PastasFoto::pasta(false);
    // Without a folder the result must be empty: the bare name would be a path relative to the
    // working directory.
    return pasta.isEmpty() ? QString() : pasta + nome;
}

void Thumb::setFoto(const QString &f)
{
    _foto = f;
    // The composer's field follows only while a composer exists; an index outside 0 to 2 changes
    // just the slot.
    if (NovaMensagemWindow *j = NovaMensagemWindow::_instance) {
        if (quemSou == 0)
            j->foto1 = f;
        else if (quemSou == 1)
            j->foto2 = f;
        else if (quemSou == 2)
            j->foto3 = f;
    }
}

bool Thumb::isReloadVisivel() const { return m_reload && m_reload->isVisible(); }
bool Thumb::isExcluirVisivel() const { return m_excluir && m_excluir->isVisible(); }
bool Thumb::isCameraVisivel() const { return m_maquina && m_maquina->isVisible(); }
QGraphicsObject *Thumb::areaToque() const { return m_botao; }
double Thumb::larguraProgresso() const { return m_porcentagem ? m_porcentagem->larguraMascara() : 0; }

void Thumb::armar()
{
    Roteador *r = Roteador::atual();
    // A filled group means the taps are already registered; a second registration would send each
    // event twice.
    if (!r || !m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_botao, Roteador::CLICK, this,
                           [this](EventoToque &) { emit evento(MensagemEvent(MensagemEvent::ABRIR_JANELA_FOTO, quemSou)); });
    m_ouvintes << r->ouvir(m_excluir, Roteador::CLICK, this,
                           [this](EventoToque &) { emit evento(MensagemEvent(MensagemEvent::EXCLUIR_FOTO, quemSou)); });
    m_ouvintes << r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) { baixar(); });
}

void Thumb::desarmar()
{
    m_ouvintes.limpar();
}

void Thumb::iniciar()
{
    // limpar drops the tap listeners, so a cleared slot needs iniciar again before it answers
    // taps.
    armar();
    m_reload->setVisible(false);
    m_excluir->setVisible(false);
    m_mascara->setVisible(false);
    m_porcentagem->setVisible(false);
}

void Thumb::configurar(const QString &foto_)
{
    // Returns before anything is dropped: a blank name leaves the current photo and download as
    // they are.
    if (Utilidades::trim(foto_).isEmpty())
        return;
    pararDownload();
    removerImagem();
    if (!Armazenamento::isNomeSimples(foto_) || caminhoFoto(foto_).isEmpty()) {
        // A name that would leave the photo folder (or no folder at all): no photo.
        qCWarning(logSuporte) << "foto do compositor: nome recusado ou sem pasta; o espaço fica sem foto";
        m_excluir->setVisible(false);
        m_reload->setVisible(false);
        // setFoto, unlike the plain assignment below, also empties the composer's field, so the
        // refused name does not stay there.
        setFoto(QString());
        return;
    }
    _foto = foto_;
    m_reload->setVisible(false);
    if (QFileInfo(caminhoFoto(_foto)).isFile())
        lerArquivo();
    else
        baixar();
}

void Thumb::lerArquivo()
{
    removerImagem();
    imagem = new LeitorImagem();
    imagem->setParentItem(m_mascara);
    ArteUi::semToque(imagem);
    // Connected before lerImagem starts, so that a result reported at once is not lost.
    connect(imagem, &LeitorImagem::terminou, this, [this] { aoCarregar(); });
    connect(imagem, &LeitorImagem::erro, this, [this] {
        qCDebug(logSuporte) << "foto do compositor: arquivo ilegível";
        removerImagem();
        m_excluir->setVisible(true);
    });
    imagem->lerImagem(caminhoFoto(_foto));
}

void Thumb::aoCarregar()
{
    // A zero side would make the scale below a division by zero.
    if (!imagem || imagem->originalW <= 0 || imagem->originalH <= 0)
        return;
    const double w = imagem->originalW;
    const double h = imagem->originalH;
    // The shorter side fills the slot; the longer one is cut by the window, centred.
    const double escala = L / std::min(w, h);
    Exibicao::definirEscala(imagem, escala, escala);
    imagem->setPos((L - w * escala) / 2, (L - h * escala) / 2);
    m_mascara->setVisible(true);
    // Each call puts its item above the previous one: photo, tap area, then the two buttons, which
    // must stay on top to be reachable.
    trazerParaFrente(m_mascara);
    trazerParaFrente(m_botao);
    trazerParaFrente(m_reload);
    trazerParaFrente(m_excluir);
    m_excluir->setVisible(true);
    emit mostrou();
}

void Thumb::baixar()
{
    pararDownload();
    if (_foto.isEmpty())
        return;
    m_reload->setVisible(false);
    m_maquina->setVisible(false);
    // The tap area is hidden so that the photo window cannot be opened from this slot during a
    // download; aoBaixar and pararDownload bring it back.
    m_botao->setVisible(false);
    m_porcentagem->setVisible(true);
    m_porcentagem->update(0, 1);
    auto *p = new PedidoSuporte(this);
    p->rotulo = QStringLiteral("foto do compositor");
    p->limiteBytes = LIMITE_FOTO;
    m_download = p;
    connect(p, &PedidoSuporte::progresso, this, [this](qint64 recebidos, qint64 total) {
        if (m_porcentagem)
            m_porcentagem->update(double(recebidos), double(total));
    });
    // Copied because setFoto may change _foto while the request runs, and the bytes belong under
    // the name they were requested for.
    const QString nome = _foto;
    connect(p, &PedidoSuporte::terminado, this, [this, p, nome](const std::optional<QByteArray> &corpo) {
        p->deleteLater();
        // Only the current request may change the slot; a replaced one just frees itself.
        if (m_download != p)
            return;
        m_download = nullptr;
        aoBaixar(nome, p->status(), corpo);
    });
    p->get(Enderecos::servico() + QStringLiteral("uploads/loja/") + Resposta::segmento(nome));
}

void Thumb::aoBaixar(const QString &nome, int status, const std::optional<QByteArray> &corpo)
{
    // Undone for success and failure alike, before the reply is judged.
    m_botao->setVisible(true);
    m_porcentagem->setVisible(false);
    // An error page is never kept as the photo.
    if (!isFotoBaixada(status, corpo)) {
        qCDebug(logSuporte) << "foto do compositor: download falhou, status" << status;
        falhaDownload();
        return;
    }
    QString erro;
    // A photo that cannot be stored counts as a failed download, since the picture is read from
    // the file.
    if (!Armazenamento::gravarAtomico(caminhoFoto(nome), *corpo, &erro)) {
        qCWarning(logSuporte) << "foto do compositor: não foi possível gravar" << erro;
        falhaDownload();
        return;
    }
    m_maquina->setVisible(false);
    lerArquivo();
}

bool Thumb::isFotoBaixada(int status, const std::optional<QByteArray> &corpo)
{
    // The order matters: the body is dereferenced only when present, and the costly decoding is
    // tried last.
    return corpo && status == 200 && !QImage::fromData(*corpo).isNull();
}

void Thumb::falhaDownload()
{
    m_reload->setVisible(true);
    m_excluir->setVisible(true);
    m_maquina->setVisible(true);
}

void Thumb::pararDownload()
{
    if (!m_download)
        return;
    PedidoSuporte *p = m_download;
    // Cleared before the delete, so isBaixando is already false while the request goes away. The
    // camera icon is not restored here; configurar and limpar do that through removerImagem.
    m_download = nullptr;
    delete p;
    if (m_botao)
        m_botao->setVisible(true);
    if (m_porcentagem)
        m_porcentagem->setVisible(false);
}

void Thumb::removerImagem()
{
    if (imagem) {
        LeitorImagem *l = imagem;
        // The member is emptied first, so nothing that runs during the disposal finds the old
        // view.
        imagem = nullptr;
        LeitorImagem::descartar(l);
    }
    if (m_mascara)
        m_mascara->setVisible(false);
    if (m_maquina)
        m_maquina->setVisible(true);
}

void Thumb::limpar()
{
    desarmar();
    pararDownload();
    removerImagem();
    m_excluir->setVisible(false);
    m_reload->setVisible(false);
    // Clears the slot's own name alone; the composer's field keeps its value.
    _foto.clear();
}
