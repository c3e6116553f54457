/*
 * Builds the page of one record with a name, a picture, a description and up to three bars, as a
 * template shared by videos and news. iniciar() makes the pieces and asks for the picture;
 * layout() waits until that has ended, because everything below the picture depends on its height.
 * From then on inicioY0 holds the y of the technologies bar, which moves whenever the shoes above
 * it fold or unfold. Shoes and technologies are found by id but opened by their index in the
 * catalogue.
 */
#include "content/VideoTela.h"

#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/PecasLinhas.h"

using namespace ConteudoComum;
using namespace PecasLinhas;

namespace {
// Gives the index of the first technology with the id, or -1, which callers take as a reason to
// leave the id out.
int tecnologiaPorId(std::int32_t id)
{
    for (std::size_t i = 0; i < App::tecnologias.size(); ++i)
        if (App::tecnologias[i].id == id)
            return int(i);
    return -1;
}
int produtoPorId(std::int32_t id)
{
    for (std::size_t i = 0; i < App::produtos.size(); ++i)
        if (App::produtos[i].id == id)
            return int(i);
    return -1;
}
} // namespace

template<class Base, class Registro>
PaginaVideo<Base, Registro>::PaginaVideo()
    : PaginaConteudo(this)
{
}

template<class Base, class Registro>
PaginaVideo<Base, Registro>::~PaginaVideo() = default;

template<class Base, class Registro>
Registro *PaginaVideo<Base, Registro>::registro() const
{
    std::vector<Registro> &v = registros();
    return quem >= 0 && std::size_t(quem) < v.size() ? &v[std::size_t(quem)] : nullptr;
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::iniciar(int id)
{
    quem = id;
    const double w = Main::fullW;
    totalThumbs = Main::isPhone ? 4 : 6;
    // The thumbs share the width less 24, and the 24 is split among the gaps, so a row fills the
    // width exactly. With w 640 and 4 thumbs: 616 / 4 = 154 each, gaps of 8, and 4 * 154 + 3 * 8 =
    // 640.
    tamanhoThumb = (w - 24) / totalThumbs;
    espacoThumb = 24.0 / (totalThumbs - 1);
    criarMoldura(legendaLink(), QStringLiteral("CALÇADOS RELACIONADOS"));
    const QString nome = nomeLink();
    // The link bar's pieces get names that end in the page's own word, such as _botaoVideo.
    m_link.tarja->setObjectName(QStringLiteral("_tarja") + nome);
    m_link.seta->setObjectName(QStringLiteral("_icone") + nome);
    m_link.titulo->setObjectName(QStringLiteral("_titulo") + nome);
    m_link.botao->setObjectName(QStringLiteral("_botao") + nome);
    m_tec.criar(m_holder, QStringLiteral("_tarjaTec"), QStringLiteral("_setaTec"), QStringLiteral("_tituloBotaoTec"),
                QStringLiteral("_botaoTec"), QStringLiteral("TECNOLOGIAS"), true);
    const Registro *v = registro();
    // With no record there is no picture to wait for, so the scroll and the input are set up here
    // and layout() is not reached.
    if (!v) {
        criarScroll(true);
        reiniciar();
        return;
    }
    // 1. The heading.
    auto *branco = m_holder->adicionar(Forma::retangulo(0, 0, w, 10, Tema::BRANCO), QStringLiteral("_fundoTitulo"));
    branco->setZValue(-0.5);
    Roteador::setMouseEnabled(branco, false);
    m_titulo = m_holder->adicionar(ArteCatalogo::texto(QString(), 30, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(w - 40);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setText(v->nome);
    m_titulo->setPos(20, 30);
    // 2. The description, simple HTML.
    // Through a document that loads nothing the text names.
    m_descricao = m_holder->adicionar(new TextoHtml(Tema::fonte(21), Tema::BRANCO), QStringLiteral("_descricao"));
    Roteador::setMouseEnabled(m_descricao, false);
    m_descricao->setLarguraTexto(w - 5);
    m_descricao->setHtmlText(v->descricao);
    // Hidden until layout() gives it a place; before that it would show at the holder's origin.
    m_descricao->setVisible(false);
    // 3. The picture.
    m_imagem = m_holder->adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    Roteador::setMouseEnabled(m_imagem, false);
    QObject::connect(m_imagem, &LeitorImagem::terminou, this, [this](const LeitorImagemEvent &e) {
        if (!m_imagem)
            return;
        // Drops the erro connection too, so one load leads to a single outcome.
        QObject::disconnect(m_imagem, nullptr, this, nullptr);
        // Fits the picture to the screen's width and keeps its proportions: 320 by 180 on a width
        // of 640 becomes 180 * 640 / 320 = 360 high. A reported width of 0 skips the division.
        if (e.width > 0) {
            m_imagem->setWidth(Main::fullW);
            m_imagem->setHeight(e.height * Main::fullW / e.width);
        }
        m_imagem->setPos(0, m_titulo->y() + m_titulo->boundingRect().height() + 8);
        m_imagem->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        layout();
    });
    QObject::connect(m_imagem, &LeitorImagem::erro, this, [this] {
        if (m_imagem)
            LeitorImagem::descartar(m_imagem);
        // Cleared before layout(), which then places the description right under the title.
        m_imagem = nullptr;
        layout();
    });
    aoMontar(*v);
    // Asked for only when both handlers are connected and the pieces layout() moves exist, so even
    // an immediate answer would be handled.
    m_imagem->lerImagem(v->imagem.isEmpty() ? QString() : Utilidades::obterCaminhoLocal(pastaImagem() + v->imagem));
    reiniciar();
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::layout()
{
    const Registro *v = registro();
    // The flag keeps the layout to one run; a second would call criarScroll() again.
    if (m_layoutFeito || !v)
        return;
    m_layoutFeito = true;
    const double w = Main::fullW;
    const double baseTitulo = m_titulo->y() + m_titulo->boundingRect().height();
    // A picture at y 100 and 360 high puts the description at 485 and ends the white sheet at 473.
    const double topoDescricao = (m_imagem ? m_imagem->y() + m_imagem->height() : baseTitulo) + 25;
    if (auto *branco = m_holder->filho<Forma>(QStringLiteral("_fundoTitulo")))
        branco->setCaminho(retangulo(0, 0, w, topoDescricao - 12));
    m_descricao->setPos(2, topoDescricao);
    m_descricao->setVisible(true);
    m_link.posicionar(topoDescricao + m_descricao->boundingRect().height() + 25);
    m_link.mostrar(true);
    inicioY0 = m_link.base() + 10;
    // fim is the bottom of the last bar shown and sets the dark band's height, while inicioY0 is
    // the next free y, 10 further down.
    double fim = m_link.base();
    const bool sapatos = std::any_of(v->produtos.begin(), v->produtos.end(), [](std::int32_t id) { return produtoPorId(id) >= 0; });
    if (sapatos) {
        m_dobra.posicionar(inicioY0);
        m_dobra.mostrar(true);
        inicioY0 = m_dobra.base() + 10;
        fim = m_dobra.base();
    }
    const bool tecs = std::any_of(v->tecnologias.begin(), v->tecnologias.end(),
                                  [](std::int32_t id) { return tecnologiaPorId(id) >= 0; });
    if (tecs) {
        m_tec.posicionar(inicioY0);
        m_tec.mostrar(true);
        fim = m_tec.base();
    }
    m_tarjaPreta->setCaminho(retangulo(0, 0, w, fim));
    criarScroll(true);
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::construirRelacionados()
{
    const Registro *v = registro();
    if (!v)
        return;
    for (std::int32_t rid : v->produtos) {
        const int i = produtoPorId(rid);
        if (i < 0)
            continue;
        auto *l = m_holder->adicionar(new ProdutoSlot(), QStringLiteral("link%1").arg(i));
        l->iniciar(i);
        produtosLista << l;
    }
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::aposDobrar()
{
    if (isAberto) {
        // Each row counts as the first row's height less 2. With the fold bar's base at 500 and 3
        // rows 100 high, the technologies bar goes to 500 + 20 + 3 * 98 = 814; folded, it goes
        // back to 510.
        const double passo = produtosLista.isEmpty() ? 0 : produtosLista.first()->altura() - 2;
        inicioY0 = m_dobra.base() + 20 + double(produtosLista.size()) * passo;
    } else {
        inicioY0 = m_dobra.base() + 10;
    }
    if (m_tec.isVisivel()) {
        m_tec.posicionar(inicioY0);
        // Open thumbs hang from the bar, so they have to move with it.
        if (isAbertoTec)
            posicionarThumbs();
    }
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::dobrarTec()
{
    // Opening and closing both start with the thumbs hidden at the origin; opening then places
    // them again through posicionarThumbs().
    for (TecnologiaThumb *t : std::as_const(tecnologiasLista)) {
        t->setVisible(false);
        t->setPos(0, 0);
    }
    if (isAbertoTec) {
        m_tec.seta->setScaleY(escalaSeta);
        isAbertoTec = false;
        return;
    }
    m_tec.seta->setScaleY(-escalaSeta);
    isAbertoTec = true;
    // The thumbs are made at the first opening and kept, so later openings only position them.
    // Unknown ids are skipped.
    if (tecnologiasLista.isEmpty()) {
        const Registro *v = registro();
        for (std::int32_t id : v ? v->tecnologias : QList<std::int32_t>()) {
            const int k = tecnologiaPorId(id);
            if (k < 0)
                continue;
            auto *t = m_holder->adicionar(new TecnologiaThumb(), QStringLiteral("tec%1").arg(k));
            t->iniciar(QStringLiteral("arquivos/tecnologia/") + App::tecnologias[std::size_t(k)].imagem);
            tecnologiasLista << t;
        }
    }
    posicionarThumbs();
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::posicionarThumbs()
{
    const double topo = m_tec.base() + 10;
    for (int n = 0; n < tecnologiasLista.size(); ++n) {
        TecnologiaThumb *t = tecnologiasLista[n];
        t->setWidth(tamanhoThumb);
        t->setHeight(tamanhoThumb);
        // The remainder is the column and the quotient the row. With 4 a row, size 154 and gaps of
        // 8, thumb 5 goes to column 1 of row 1: x 162, y topo + 162.
        t->setPos((tamanhoThumb + espacoThumb) * (n % totalThumbs), topo + (espacoThumb + tamanhoThumb) * (n / totalThumbs));
        t->setVisible(true);
    }
}

template<class Base, class Registro>
bool PaginaVideo<Base, Registro>::pressionarOutro(QGraphicsObject *peca)
{
    // No highlight over the technologies bar or the thumbs.
    return peca == m_tec.botao || qobject_cast<TecnologiaThumb *>(peca);
}

template<class Base, class Registro>
bool PaginaVideo<Base, Registro>::soltarOutro(QGraphicsObject *peca)
{
    if (peca == m_tec.botao) {
        dobrarTec();
        // Jumps after the fold, when the thumbs already have their new places.
        saltar(m_tec.y());
        return true;
    }
    if (qobject_cast<TecnologiaThumb *>(peca)) {
        // The index is read back from the name dobrarTec() gave the thumb. If none can be read,
        // the touch counts as handled but opens nothing.
        const int k = indiceDoNome(peca->objectName(), QStringLiteral("tec"));
        if (k < 0)
            return true;
        this->pausar();
        // setVisible() and the signal belong to the template parameter Base, so the compiler finds
        // them only through this->.
        this->setVisible(false);
        emit this->eventoTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, k));
        return true;
    }
    return false;
}

template<class Base, class Registro>
QString PaginaVideo<Base, Registro>::enderecoLink() const
{
    const Registro *v = registro();
    return v ? v->link : QString();
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::abrirItem(int indice)
{
    this->pausar();
    this->setVisible(false);
    emit this->evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, indice));
}

// Its stars are not redrawn when it shows again, and it keeps its input while hidden.
template<class Base, class Registro>
void PaginaVideo<Base, Registro>::reiniciar()
{
    armar();
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::pausar()
{
}

template<class Base, class Registro>
void PaginaVideo<Base, Registro>::limpar()
{
    for (TecnologiaThumb *t : std::as_const(tecnologiasLista)) {
        t->limpar();
        delete t;
    }
    // Emptied because the pointers it held are now dangling; a repeated call finds nothing to
    // delete.
    tecnologiasLista.clear();
    liberar();
}

// The header declares both as extern templates, so their code is emitted here; another page type
// needs a line in each place.
template class PaginaVideo<VideoTelaBase, Video>;
template class PaginaVideo<NoticiaTelaBase, Noticia>;

VideoTela::VideoTela()
{
    setObjectName(QStringLiteral("videoTela"));
}

std::vector<Video> &VideoTela::registros() const { return App::videos; }

void VideoTela::aoMontar(const Video &v)
{
    eventoAnalytics(EventoAnalytics::video(v.nome));
    ObjetivosControle::verificar(Areas::VIDEO, QString::number(v.id));
}
