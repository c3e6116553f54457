/*
 * Shows a championship's ranking block: the user's own place, then one row per ranked player. The
 * constructor creates its fixed items hidden and starts the request at once; the reply goes
 * through aoResponder to montar, which reveals what applies and stacks it downwards. Each stage
 * resizes the background before emitting redimensionado, since the block's height is read from
 * that background. Ranking rows hold only their values at first and build their graphics when the
 * list's culling finds them near the window.
 */
#include "training/QuizRanking.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "training/Pedido.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/ListaLinhas.h"

#include <QJsonArray>
#include <QTextDocument>

#include <cmath>
#include <algorithm>

namespace {
// Indexed by medal frame minus one, in the order that quadroDe numbers them from 1 to 4.
const QColor CORES_MEDALHA[4] = {QColor(0xB0763A), QColor(0xB8BEC8), QColor(0xF2B01E), QColor(0x7FD6F2)};

void larguraTotal(Texto *t, double largura)
{
    // Centring works within the text's width, so the two settings go together.
    t->setLarguraTexto(largura);
    t->setAlinhamento(Qt::AlignHCenter);
}
} // namespace

// ---- Medals and rows --------------------------------------------------------------------

MedalhaRanking::MedalhaRanking(double lado)
{
    // Each medal is a complete drawing placed in its own frame, so changing medal later is just a
    // change of frame.
    for (int q = 1; q <= 4; ++q) {
        auto *m = new MolduraExtended(0, 0, this);
        auto *disco = Forma::elipse(0, 0, lado, lado, CORES_MEDALHA[q - 1], m);
        disco->setCaneta(QPen(CORES_MEDALHA[q - 1].darker(140), 3));
        auto *estrela = new Forma(m);
        QPainterPath p = ArteCatalogo::caminhoEstrela(lado * 0.55);
        // A star size of 0.55 leaves 0.45 of the side, and half of that is the 0.225 shift: for a
        // side of 90, 20.25 + 49.5 + 20.25. The vertical shift is slightly smaller and sets the
        // star a little higher.
        p.translate(lado * 0.225, lado * 0.2);
        estrela->setCaminho(p);
        estrela->setPincel(Tema::BRANCO);
        noQuadro(q, m);
    }
    irParaQuadro(1);
    ArteCatalogo::ignorarToque(this);
}

// Maps the server's medal code to a frame. The comparison is exact and case-sensitive; an empty or
// unknown code gets frame 1.
int MedalhaRanking::quadroDe(const QString &codigo)
{
    if (codigo == QLatin1String("prata"))
        return 2;
    if (codigo == QLatin1String("ouro"))
        return 3;
    if (codigo == QLatin1String("diamante"))
        return 4;
    return 1;
}

RankingSlot::RankingSlot(const QString &titulo, int quadro, int pontos)
    : m_textoTitulo(titulo)
    , m_quadro(quadro)
    , m_valorPontos(pontos)
{
    ArteCatalogo::ignorarToque(this);
    // Hidden until the culling finds it near the window: hiding the far rows of a long
    // ranking one by one would cost the opening a pass over the scene's index.
    setVisible(false);
}

// The margin test both sets the visibility and reports it, so a row's graphics are created the
// first time it comes near the window and never for rows that stay far away.
void RankingSlot::updateState(double yScroll, double tamanhoLista)
{
    if (mostrarNaMargem(yScroll, tamanhoLista, MARGEM))
        construir();
}

// Fixed bounds that don't depend on the children, because the row has none before construir runs.
QRectF RankingSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

void RankingSlot::construir()
{
    // m_titulo doubles as the mark that the row is built; later calls while it is visible return
    // here.
    if (m_titulo)
        return;
    const double w = Main::fullW;
    auto *fundo = adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    fundo->setCaneta(QPen(Tema::CINZA_LINHA, 1));
    m_icone = adicionar(new MedalhaRanking(44), QStringLiteral("_icone"));
    m_icone->irParaQuadro(m_quadro);
    m_icone->setPos(20, (ALTURA - 44) / 2);
    m_pontos = adicionar(ArteCatalogo::texto(QString::number(m_valorPontos) + QStringLiteral(" pts"), 22, true, Tema::AZUL_ACAO),
                         QStringLiteral("_pontos"));
    // The points are measured before the title is made, as the title gets what is left. With a
    // width of 640 and a natural points width of 70, the points take 80 and start at 550, leaving
    // the title 550 - 10 - 80 = 460.
    const double larguraPontos = ArteUi::larguraNatural(m_pontos) + 10;
    m_pontos->setLarguraTexto(larguraPontos);
    m_pontos->setAlinhamento(Qt::AlignRight);
    m_pontos->setPos(w - 10 - larguraPontos, (ALTURA - m_pontos->boundingRect().height()) / 2);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 22, false, Tema::TEXTO), QStringLiteral("_titulo"));
    m_titulo->setPos(80, (ALTURA - 30) / 2);
    // Shortens the name to the space left, so a long one can't run into the points.
    ArteCatalogo::textoCortado(m_titulo, m_textoTitulo, m_pontos->x() - 10 - m_titulo->x());
    ArteCatalogo::ignorarToque(this);
    ArteUi::cacheComoBitmap(this);
}

// ---- The block --------------------------------------------------------------------------

int QuizRanking::pontos(const QJsonValue &totalQuestoes, const QJsonValue &acertos, const QJsonValue &tempo)
{
    const double total = Resposta::inteiro(totalQuestoes);
    const double certos = Resposta::inteiro(acertos);
    const double ms = Resposta::inteiro(tempo);
    // Computed in doubles, so the share keeps its fraction and a total of 0 gives a non-finite
    // value instead of an integer division by zero.
    const double valor = 10000.0 * (certos / total) - std::min(30000.0, ms) / 1000.0;
    // Catches the zero total, which yields 0 points; converting a non-finite value to int would be
    // undefined.
    if (!std::isfinite(valor))
        return 0;
    // Truncation goes towards zero: no right answers in 5500 ms gives -5.5 and then -5.
    return int(std::trunc(valor));
}

// The background is added first so that the other items are drawn over it. All start hidden, and
// buscar at the end shows the background with the loading indicator.
QuizRanking::QuizRanking(const QString &campeonato)
    : m_campeonato(campeonato)
{
    setObjectName(QStringLiteral("quizRanking"));
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::retangulo(0, 0, w, 1, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    m_textoPosicao = adicionar(ArteCatalogo::texto(QStringLiteral("SUA POSIÇÃO"), 26, true, Tema::AZUL_MARINHO),
                               QStringLiteral("_textoPosicao"));
    larguraTotal(m_textoPosicao, w);
    m_medalhas = adicionar(new MedalhaRanking(90), QStringLiteral("_medalhas"));
    m_medalhas->setX((w - 90) / 2);
    m_posicao = adicionar(ArteCatalogo::texto(QString(), 24, false, Tema::TEXTO), QStringLiteral("_posicao"));
    larguraTotal(m_posicao, w);
    m_tarja = adicionar(Forma::retangulo(0, 0, w, 50, Tema::AZUL_MARINHO), QStringLiteral("_tarjaRanking"));
    m_tituloRanking = adicionar(ArteCatalogo::texto(QStringLiteral("RANKING"), 24, true, Tema::BRANCO),
                                QStringLiteral("_tituloRanking"));
    larguraTotal(m_tituloRanking, w);
    m_texto = adicionar(ArteCatalogo::texto(FALHA, 22, true, Tema::CINZA_TEXTO), QStringLiteral("_texto"));
    m_texto->setLarguraTexto(w - 40);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setPos(20, 40);
    m_reload = ArteUi::criarBotaoRecarregar(this);
    for (QGraphicsItem *i : {static_cast<QGraphicsItem *>(m_textoPosicao), static_cast<QGraphicsItem *>(m_medalhas),
                             static_cast<QGraphicsItem *>(m_posicao), static_cast<QGraphicsItem *>(m_tarja),
                             static_cast<QGraphicsItem *>(m_tituloRanking), static_cast<QGraphicsItem *>(m_texto),
                             static_cast<QGraphicsItem *>(m_reload), static_cast<QGraphicsItem *>(m_fundo)})
        i->setVisible(false);
    if (Roteador *r = Roteador::atual())
        m_ouvintes << r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) {
            m_texto->setVisible(false);
            m_reload->setVisible(false);
            buscar();
        });
    buscar();
}

// The request and listeners capture this object, so both are released before it goes.
QuizRanking::~QuizRanking()
{
    QObject::disconnect(m_pedido);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

// Height of the background's path, which is therefore the one place to update when the content
// grows or shrinks.
double QuizRanking::altura() const { return m_fundo->caminho().boundingRect().height(); }

// Used for the first load and for the reload button. The block shrinks to the indicator's height
// while it waits, and a still pending request is disconnected so its reply can't be handled twice.
void QuizRanking::buscar()
{
    removerLoading();
    m_loading = adicionar(new Loading(QString(), true), QStringLiteral("loading"));
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, 0);
    ArteUi::redimensionar(m_fundo, Main::fullW, m_loading->height());
    m_fundo->setVisible(true);
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(Login::login ? Login::login->id : 0));
    v.adicionar(QStringLiteral("CampeonatoId"), m_campeonato);
    QObject::disconnect(m_pedido);
    m_pedido = seguirPedido(this, Enderecos::operacaoObjetivos(QStringLiteral("liga/get_ranking_default")),
                            BUSCA_CAMPEONATO, v, [this](const ServicoEvent &e) { aoResponder(e.type, e.dados); });
    emit redimensionado();
}

void QuizRanking::removerLoading()
{
    if (!m_loading)
        return;
    remover(m_loading);
    delete m_loading.data();
}

void QuizRanking::mostrarFalha()
{
    m_texto->setVisible(true);
    m_reload->setPos((Main::fullW - m_reload->width()) / 2, m_texto->y() + m_texto->boundingRect().height() + 20);
    m_reload->setVisible(true);
    // The background ends 20 units below the button, and the signal follows so that the owner
    // measures the new height.
    ArteUi::redimensionar(m_fundo, Main::fullW, m_reload->y() + m_reload->height() + 20);
    emit redimensionado();
}

// A missing text or an object without the two expected keys shows the failure. An empty text adds
// nothing, and the background stays at the size it had while loading.
void QuizRanking::aoResponder(const QString &tipo, const std::optional<QString> &dados)
{
    m_pedido = {};
    removerLoading();
    const std::optional<QString> texto =
        textoDaResposta(tipo, dados, QStringLiteral("Quiz Ranking"), QStringLiteral("Quiz Ranking"));
    if (!texto) {
        mostrarFalha();
        return;
    }
    if (texto->isEmpty())
        return;
    const std::optional<QJsonObject> o = objetoDaResposta(
        *texto, QStringLiteral("Quiz Ranking"),
        {{QStringLiteral("posicao_usuario"), QJsonValue::Object}, {QStringLiteral("ranking"), QJsonValue::Array}});
    if (!o) {
        mostrarFalha();
        return;
    }
    montar(*o);
}

void QuizRanking::montar(const QJsonObject &o)
{
    const double w = Main::fullW;
    // Running top edge for the next item; a part that is left out doesn't advance it, so no gap
    // remains.
    double y = 20;
    const QJsonObject usuario = o.value(QStringLiteral("posicao_usuario")).toObject();
    const QJsonValue posicao = usuario.value(QStringLiteral("posicao"));
    // A position of 0, which is also what an absent one should read as, skips the user's whole
    // section.
    if (Resposta::inteiro(posicao) != 0) {
        m_textoPosicao->setPos(0, y);
        m_textoPosicao->setVisible(true);
        y += m_textoPosicao->boundingRect().height() + 20;
        const QString medalha = Resposta::texto(usuario.value(QStringLiteral("medalha")));
        if (!medalha.isEmpty()) {
            m_medalhas->irParaQuadro(MedalhaRanking::quadroDe(medalha));
            m_medalhas->setY(y);
            m_medalhas->setVisible(true);
            y += m_medalhas->height() + 20;
        } else {
            // Without a medal the place and points move up, since y is not advanced.
            m_medalhas->setVisible(false);
        }
        const int pts = pontos(usuario.value(QStringLiteral("total_questoes")), usuario.value(QStringLiteral("acertos")),
                               usuario.value(QStringLiteral("tempo")));
        m_posicao->setText(Resposta::texto(posicao) + QStringLiteral("º lugar \n Pontos: ") + QString::number(pts)
                           + QStringLiteral("\nTempo: ")
                           + Utilidades::converterMilisegundos(Resposta::inteiro(usuario.value(QStringLiteral("tempo")))));
        m_posicao->setPos(0, y);
        m_posicao->setVisible(true);
        // The document's height is used because this text spans several lines.
        y += m_posicao->document()->size().height() + 20;
    }
    const QJsonArray ranking = o.value(QStringLiteral("ranking")).toArray();
    // An empty ranking gets neither heading nor row holder. Without the user's section the heading
    // starts at 20 and the first row at 20 + 50 + 20 = 90.
    if (!ranking.isEmpty()) {
        m_tarja->setPos(0, y);
        m_tarja->setVisible(true);
        m_tituloRanking->setPos(0, y + (50 - m_tituloRanking->boundingRect().height()) / 2);
        m_tituloRanking->setVisible(true);
        y += 50 + 20;
        if (!m_holder)
            m_holder = adicionar(new ListaLinhas(), QStringLiteral("_linhas"));
        for (int i = 0; i < ranking.size(); ++i) {
            const QJsonObject e = ranking[i].toObject();
            // The number shown is the place in the received array plus one, not a field of the
            // entry, so the server's order decides it.
            auto *linha = new RankingSlot(QString::number(i + 1) + QStringLiteral("º - ")
                                              + Resposta::texto(e.value(QStringLiteral("nome"))).toUpper(),
                                          MedalhaRanking::quadroDe(Resposta::texto(e.value(QStringLiteral("medalha")))),
                                          pontos(e.value(QStringLiteral("total_questoes")), e.value(QStringLiteral("acertos")),
                                                 e.value(QStringLiteral("tempo"))));
            // Off the stage until it shows: a drag then moves only the rows on show.
            m_holder->tomar(linha, QStringLiteral("rank%1").arg(i));
            linha->setPos(0, y);
            y += RankingSlot::ALTURA;
            linhas << linha;
        }
    }
    // Resized before the signal, because altura reads this shape and the listeners react to the
    // new size.
    ArteUi::redimensionar(m_fundo, w, y);
    emit redimensionado();
}

// Passes the window on to the row holder, which decides the rows to show; before a ranking arrives
// there is no holder and nothing happens.
void QuizRanking::mostrarVisiveis(double topo, double janela)
{
    if (m_holder)
        m_holder->atualizar(topo, janela);
}

// Stops the request and the reload listener, then frees the rows. The screen calls it before
// deleting the block, and each step accepts being repeated.
void QuizRanking::limpar()
{
    QObject::disconnect(m_pedido);
    m_pedido = {};
    m_ouvintes.limpar();
    removerLoading();
    // The holder goes with its rows: one pass, not a search of the index per row.
    if (m_holder) {
        remover(m_holder);
        delete m_holder;
        // A plain pointer, unlike m_loading, so it is cleared by hand to keep mostrarVisiveis from
        // using a deleted holder.
        m_holder = nullptr;
    }
    // The rows were deleted with the holder; this only drops the pointers left in the list.
    linhas.clear();
}
