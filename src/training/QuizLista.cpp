/*
 * Fetches the championships, lays them out as rows grouped by status under a drawn header picture,
 * and turns a tap on a row into an event carrying that row's index. `iniciar` calls `buscar`,
 * whose reply goes to `aoResponder`; that either shows a notice or hands the array to `construir`,
 * which ends in `reiniciar` to start listening. The rows read their data by index from the static
 * `campeonatos`, so it has to be filled before a row is started. `limpar` takes down the request,
 * the listeners and the pieces built for the list.
 */
#include "training/QuizLista.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Areas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "training/Pedido.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/PecasLinhas.h"

#include <QJsonArray>

using PecasLinhas::filhoDe;

namespace {
// Accepts the number 1 or the text "1", with or without surrounding spaces. A missing value, a
// JSON `true` or a text such as "01" gives false.
bool isUm(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble() == 1;
    return v.isString() && v.toString().trimmed() == QLatin1String("1");
}
} // namespace

// ---- The header picture -----------------------------------------------------------------

CampeonatoImagem::CampeonatoImagem()
{
    Forma::retangulo(0, 0, LARGURA, ALTURA, Tema::AZUL_MARINHO, this);
    Forma::elipse(LARGURA - 200, 10, 180, 180, QColor(255, 255, 255, 24), this);
    // A cup: bowl, stem and base.
    QPainterPath taca;
    // The cup is symmetrical about x = 100: the rim runs from 60 to 140, the stem from 94 to 106
    // and the base from 72 to 128.
    taca.moveTo(60, 50);
    taca.lineTo(140, 50);
    taca.cubicTo(140, 110, 110, 125, 100, 125);
    taca.cubicTo(90, 125, 60, 110, 60, 50);
    taca.addRect(94, 125, 12, 20);
    taca.addRoundedRect(72, 145, 56, 12, 4, 4);
    auto *t = new Forma(this);
    t->setCaminho(taca);
    t->setPincel(Tema::ESTRELA);
    QFont f(Tema::FAMILIA);
    f.setPixelSize(44);
    f.setBold(true);
    auto *titulo = new Texto(QStringLiteral("LIGA TREVANTA"), f, Tema::BRANCO, this);
    titulo->setPos(170, 50);
    auto *sub = new Texto(QStringLiteral("Campeonatos de conhecimento"), Tema::fonte(24), Tema::AZUL_CLARO, this);
    sub->setPos(172, 110);
    ArteCatalogo::ignorarToque(this);
}

// ---- The row ----------------------------------------------------------------------------

LinhaLiga LinhaLiga::montar(MolduraExtended *linha, double altura)
{
    const double w = Main::fullW;
    LinhaLiga l;
    l.fundo = linha->adicionar(Forma::retangulo(0, 0, w, altura, Tema::BRANCO), QStringLiteral("_fundo"));
    l.fundo->setCaneta(QPen(Tema::CINZA_LINHA, 2));
    l.titulo = linha->adicionar(ArteCatalogo::texto(QString(), 26, true, Tema::TEXTO), QStringLiteral("_titulo"));
    l.subtitulo = linha->adicionar(ArteCatalogo::texto(QString(), 20, false, Tema::CINZA_TEXTO), QStringLiteral("_subtitulo"));
    l.titulo->setPos(20, 22);
    l.subtitulo->setPos(20, 62);
    QPainterPath seta;
    seta.moveTo(0, 0);
    seta.lineTo(12, 14);
    seta.lineTo(0, 28);
    l.seta = linha->adicionar(ArteCatalogo::icone(seta, Tema::AZUL_ACAO, 4), QStringLiteral("_seta"));
    // The arrow path is 12 wide and 28 high, so this leaves 15 at the right and centres it
    // vertically: a row 114 high puts it at y = 43.
    l.seta->setPos(w - 15 - 12, (altura - 28) / 2);
    return l;
}

// The width comes from where `montar` placed the arrow, less the 20 where the texts start and a
// gap of 50. On a screen 640 wide the arrow is at 613, so the texts get 543 and end at 563.
void LinhaLiga::escrever(const QString &textoTitulo, const QString &textoSubtitulo) const
{
    const double largura = seta->x() - 50 - 20;
    ArteCatalogo::textoCortado(titulo, textoTitulo, largura);
    ArteCatalogo::textoCortado(subtitulo, textoSubtitulo, largura);
    Roteador::setMouseEnabled(titulo, false);
    Roteador::setMouseEnabled(subtitulo, false);
}

CampeonatoSlot::CampeonatoSlot() : m_linha(LinhaLiga::montar(this, ALTURA)) {}

// An `id` outside `campeonatos` yields a default `Campeonato` instead of an invalid read. The
// group argument is not used.
void CampeonatoSlot::iniciar(int id_, SlotGrupo *)
{
    id = id_;
    const Campeonato c = id >= 0 && id < QuizLista::campeonatos.size() ? QuizLista::campeonatos[id] : Campeonato();
    m_linha.escrever(c.Nome, QStringLiteral("Data de encerramento: ") + Utilidades::converterData(c.DataEncerramento));
    ArteUi::cacheComoBitmap(this);
}

void CampeonatoSlot::updateState(double yScroll, double tamanhoLista) { mostrarNaMargem(yScroll, tamanhoLista, 125); }

// ---- The screen -------------------------------------------------------------------------

QuizLista::QuizLista()
{
    setObjectName(QStringLiteral("quizLista"));
    const double w = Main::fullW;
    m_fundo = adicionar(Forma::retangulo(0, Y_LISTA, w, Main::fullH - Y_LISTA, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    ArteCatalogo::ignorarToque(m_fundo);
    m_texto = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::CINZA_TEXTO), QStringLiteral("_texto"));
    // The 40 matches the x of 20 set in `mostrarAviso`, leaving equal margins on both sides for
    // the centred text.
    m_texto->setLarguraTexto(w - 40);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setVisible(false);
    m_reload = ArteUi::criarBotaoRecarregar(this);
    m_reload->setVisible(false);
}

// Works with or without an earlier `limpar`: the scroll and holder are QPointers, so whatever is
// already gone reads as null here.
QuizLista::~QuizLista()
{
    QObject::disconnect(m_pedido);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void QuizLista::iniciar()
{
    App::setarEventoAnalytics(EventoAnalytics(QStringLiteral("LIGA TREVANTA"), QStringLiteral("Listagem de Campeonatos")));
    ObjetivosControle::verificar(Areas::LIGA);
    // Has to be set before the fetch, because `construir` sizes the scroll and tests row
    // visibility with it.
    m_tamanhoLista = Main::fullH - Y_LISTA;
    if (Roteador *r = Roteador::atual())
        m_idReload = r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) {
            m_texto->setVisible(false);
            m_reload->setVisible(false);
            buscar();
        });
    buscar();
}

// Can be called again for a retry: the previous loading box and the connection to the previous
// request are dropped first, so a late reply to that one no longer reaches `aoResponder`. Without
// a login the user id is sent as 0.
void QuizLista::buscar()
{
    removerLoading();
    m_loading = adicionar(new Loading(BUSCANDO), QStringLiteral("loading"));
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, (Main::fullH - m_loading->height()) / 2);
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(Login::login ? Login::login->id : 0));
    v.adicionar(QStringLiteral("versao_app"), qint64(App::versao));
    QObject::disconnect(m_pedido);
    m_pedido = seguirPedido(this, Enderecos::operacao(QStringLiteral("liga/get_campeonatos_usuario_particicou_e_abertos_v3")),
                            BUSCA_CAMPEONATO, v, [this](const ServicoEvent &e) { aoResponder(e.type, e.dados); });
}

// Deleting the box clears the QPointer, so a second call returns at once.
void QuizLista::removerLoading()
{
    if (!m_loading)
        return;
    remover(m_loading);
    delete m_loading.data();
}

void QuizLista::mostrarAviso(const QString &texto, double y)
{
    m_texto->setText(texto);
    m_texto->setPos(20, y);
    m_texto->setVisible(true);
    m_texto->setZValue(5);
}

void QuizLista::mostrarFalha()
{
    mostrarAviso(FALHA, Y_LISTA + 60);
    // Placed from the height of the notice, so the text must already be set and wrapped by
    // `mostrarAviso`.
    m_reload->setPos((Main::fullW - m_reload->width()) / 2, m_texto->y() + m_texto->boundingRect().height() + 20);
    m_reload->setVisible(true);
    m_reload->setZValue(5);
}

// No usable text or an unreadable object ends in the failure notice with its retry button. An
// empty text shows the picture with NENHUM, a blocked user gets BLOQUEADA, and a valid array, even
// an empty one, goes on to `construir`.
void QuizLista::aoResponder(const QString &tipo, const std::optional<QString> &dados)
{
    m_pedido = {};
    removerLoading();
    const std::optional<QString> texto =
        textoDaResposta(tipo, dados, QStringLiteral("Programa"), QStringLiteral("Programa Campeonato"));
    if (!texto) {
        mostrarFalha();
        return;
    }
    if (texto->isEmpty()) {
        m_imagem = adicionar(new CampeonatoImagem(), QStringLiteral("_imagem"));
        m_imagem->setWidth(Main::fullW);
        // Reads the horizontal scale left by `setWidth`, so the order matters; a scale of 1.5
        // gives a height of 300 and keeps the proportions.
        m_imagem->setHeight(CampeonatoImagem::ALTURA * m_imagem->scaleX());
        m_imagem->setPos(0, 164);
        mostrarAviso(NENHUM, 164 + m_imagem->height() + 20);
        return;
    }
    const std::optional<QJsonObject> o =
        objetoDaResposta(*texto, QStringLiteral("Programa"), {{QStringLiteral("usuario"), QJsonValue::Object}});
    if (!o) {
        mostrarFalha();
        return;
    }
    // Tested before the list, so a reply for a blocked user needs no `campeonatos` at all.
    if (isUm(o->value(QStringLiteral("usuario")).toObject().value(QStringLiteral("LigaBloqueada")))) {
        mostrarAviso(BLOQUEADA, Y_LISTA + 60);
        return;
    }
    const QJsonValue lista = o->value(QStringLiteral("campeonatos"));
    // A value that is not an array starts as false and skips the loop. One entry that is not an
    // object or lacks the status code rejects the whole reply.
    bool legivel = lista.isArray();
    for (const QJsonValue &c : lista.toArray())
        legivel = legivel && c.isObject() && c.toObject().contains(QStringLiteral("StatusCampeonatoCodigo"));
    if (!legivel) {
        qCDebug(logTreino) << "Programa - Erro: resposta ilegível";
        mostrarFalha();
        return;
    }
    construir(lista.toArray());
}

// Refills `campeonatos` first, since each row looks up its own entry there when started.
void QuizLista::construir(const QJsonArray &lista)
{
    campeonatos.clear();
    for (const QJsonValue &v : lista)
        campeonatos.append(Campeonato(v.toObject()));
    const double w = Main::fullW;
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_imagem = m_holder->adicionar(new CampeonatoImagem(), QStringLiteral("_imagem"));
    m_imagem->setWidth(w);
    m_imagem->setHeight(CampeonatoImagem::ALTURA * m_imagem->scaleX());
    const double base = m_imagem->height();
    if (campeonatos.isEmpty())
        mostrarAviso(SEM_CAMPEONATOS, Y_LISTA + base + 20);

    QString ultimo;
    int cabecalhos = 0;
    for (int i = 0; i < campeonatos.size(); ++i) {
        const QString codigo = campeonatos[i].StatusCampeonatoCodigo;
        // A header starts whenever the code differs from the row before, so a status that returns
        // after another gets a second header. Headers step 32 and rows 112, two less than their
        // height so that borders overlap. With a base of 200 and codes A, A, B: header A is at
        // 200, its rows at 232 and 344, header B at 456 and its row at 488.
        if (codigo != ultimo) {
            const QString titulo = codigo.toUpper();
            auto *g = new SlotGrupo(titulo, base + PASSO_GRUPO * cabecalhos + (CampeonatoSlot::ALTURA - 2) * i,
                                    titulo == QLatin1String("ENCERRADO") ? CINZA : AZUL);
            g->setParentItem(m_holder);
            g->setY(g->getYOrigial());
            ArteCatalogo::ignorarToque(g);
            m_grupos << g;
            ++cabecalhos;
            ultimo = codigo;
        }
        auto *l = new CampeonatoSlot();
        // The tap handler reads the index back from this name, so the four-letter prefix must stay
        // in step with `mid(4)` there.
        l->setObjectName(QStringLiteral("link%1").arg(i));
        l->iniciar(i);
        l->setParentItem(m_holder);
        l->setY(base + PASSO_GRUPO * cabecalhos + i * (CampeonatoSlot::ALTURA - 2));
        linhas << l;
    }
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    // Lifts the highlight over the rows, while disabling its mouse lets touches reach the row
    // beneath it.
    m_over->setZValue(1);
    Roteador::setMouseEnabled(m_over, false);

    m_scroll = new ScrollVertical(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_LISTA);
    // `stackBefore` works between siblings, so the parent must be set first; it keeps the notice
    // text in front of the list.
    m_scroll->stackBefore(m_texto);
    m_scroll->criar(w, m_tamanhoLista, m_holder, true, true, this);
    for (CampeonatoSlot *l : std::as_const(linhas))
        l->updateState(m_scroll->getY(), m_tamanhoLista);
    reiniciar();
}

// Before the list exists, both steps do nothing, so this may be called while the fetch is still
// running.
void QuizLista::reiniciar()
{
    armar();
    if (m_scroll)
        m_scroll->iniciar();
}

void QuizLista::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

void QuizLista::updateStateLista()
{
    if (!m_scroll)
        return;
    for (CampeonatoSlot *l : std::as_const(linhas)) {
        if (l->isAtivo())
            l->updateState(m_scroll->getY(), m_tamanhoLista);
        else
            l->setVisible(false);
    }
}

// Climbs from the touched piece to the holder's child that contains it. The picture and the group
// headers fail the cast and give null.
CampeonatoSlot *QuizLista::linhaDe(const EventoToque &e) const
{
    if (!m_holder || !e.alvo)
        return nullptr;
    QGraphicsItem *i = filhoDe(e.alvo.data(), m_holder);
    return i ? qobject_cast<CampeonatoSlot *>(i->toGraphicsObject()) : nullptr;
}

void QuizLista::armar()
{
    Roteador *r = Roteador::atual();
    // Listeners already in the group stop a second registration, which would otherwise handle one
    // tap twice when `reiniciar` is called repeatedly.
    if (!r || !m_ouvintes.isEmpty() || !m_holder)
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) {
        CampeonatoSlot *l = linhaDe(e);
        m_pressionada = l;
        if (!l || !m_over)
            return;
        QPainterPath p;
        p.addRect(0, 0, Main::fullW, CampeonatoSlot::ALTURA);
        m_over->setCaminho(p);
        m_over->setPos(l->pos());
        m_over->setVisible(true);
    });
    // Hides the highlight but leaves `m_pressionada` as it was; the release decides by comparing
    // rows.
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) {
        if (m_over)
            m_over->setVisible(false);
        CampeonatoSlot *l = linhaDe(e);
        // Compared before the pressed row is forgotten: a press on one row released on another
        // opens nothing.
        const bool mesma = l && l == m_pressionada;
        m_pressionada = nullptr;
        if (!mesma)
            return;
        // Until the championship screen is part of the app, the list stays where it is.
        if (!App::fabricas.quizPartidas) {
            qCDebug(logTreino) << "campeonato ainda indisponível";
            return;
        }
        // "link12" gives 12. The index is taken before the event goes out, so it does not depend
        // on the row surviving what the receiver does.
        const int indice = l->objectName().mid(4).toInt();
        pausar();
        setVisible(false);
        emit evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, indice));
    });
}

void QuizLista::desarmar()
{
    m_ouvintes.limpar();
}

// Leaves `campeonatos` filled, so an index already sent out still points to its entry.
void QuizLista::limpar()
{
    QObject::disconnect(m_pedido);
    m_pedido = {};
    if (m_idReload) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_idReload);
        m_idReload = 0;
    }
    for (SlotGrupo *g : std::as_const(m_grupos))
        delete g;
    m_grupos.clear();
    // `linhas` holds plain pointers to children of `m_holder`, so the rows are deleted and the
    // list emptied before the holder goes; deleting the holder first would destroy them and leave
    // these pointers dangling.
    for (CampeonatoSlot *l : std::as_const(linhas)) {
        l->limpar();
        delete l;
    }
    linhas.clear();
    removerLoading();
    desarmar();
    if (m_scroll)
        m_scroll->destroy();
    delete m_scroll.data();
    delete m_holder.data();
    // Inside the holder the picture has already gone with it and this is null; after an empty
    // reply it belongs to the screen itself and is deleted here.
    delete m_imagem.data();
    Utilidades::limparMemoria();
}
