/*
 * Builds the screen of one championship and decides when its matches may open. iniciar keeps the
 * championship's index, construir reads the locally stored results on a worker thread, and buscar
 * then requests the matches. The reply passes through aoResponder to montar, which drops matches
 * already played, fills the static quizLista and lays out header, rows and ranking inside one
 * scrolled holder. Releasing a touch on a row opens the match through an event, or shows the
 * regulation first when no acceptance is recorded. pausar stops the listeners and the request,
 * limpar takes the page down, and reiniciar runs both before starting again.
 */
#include "training/QuizPartidas.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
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
#include "training/QuizLista.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/PecasLinhas.h"

#include <QFile>
#include <QJsonArray>
#include <QTextDocument>
#include <QtConcurrent>

using PecasLinhas::filhoDe;

namespace {
// Two ids compared as values: a numeric text equals the number it spells.
bool mesmoId(const QString &a, const QString &b)
{
    // The numeric comparison needs both sides to parse: "12" equals " 12.0", while "12" and "12a"
    // are compared as plain text and differ.
    bool okA = false, okB = false;
    const double x = a.trimmed().toDouble(&okA);
    const double y = b.trimmed().toDouble(&okB);
    return okA && okB ? x == y : a == b;
}

// Reads one field of the list entry that quem points at. An index outside the list, such as the
// initial -1, gives an empty string, and a field name not tested here falls through to the Id,
// which is how a request for "Id" is answered.
QString campeonatoAtual(const QString &campo)
{
    const int q = QuizPartidas::quem;
    if (q < 0 || q >= QuizLista::campeonatos.size())
        return {};
    const Campeonato &c = QuizLista::campeonatos[q];
    if (campo == QLatin1String("Nome"))
        return c.Nome;
    if (campo == QLatin1String("DataInicio"))
        return c.DataInicio;
    if (campo == QLatin1String("DataEncerramento"))
        return c.DataEncerramento;
    if (campo == QLatin1String("Descricao"))
        return c.Descricao;
    return c.Id;
}
} // namespace

// ---- The row ----------------------------------------------------------------------------

QuizSlot::QuizSlot() : m_linha(LinhaLiga::montar(this, ALTURA)) {}

// The id is the row's position in quizLista, so montar must have filled that list before it
// creates rows. The same number later travels back through clicado and abrirPartida.
void QuizSlot::iniciar(int id_, SlotGrupo *)
{
    id = id_;
    // A position outside the list gives a default Quiz instead of an out-of-range read.
    const Quiz q = id >= 0 && id < QuizPartidas::quizLista.size() ? QuizPartidas::quizLista[id] : Quiz();
    m_linha.escrever(q.nome, QString::number(q.questoes.size()) + QStringLiteral(" questões."));
    ArteUi::cacheComoBitmap(this);
}

// The margin passed is 125, slightly more than the 114 of one row's ALTURA.
void QuizSlot::updateState(double yScroll, double tamanhoLista) { mostrarNaMargem(yScroll, tamanhoLista, 125); }

// ---- Acceptances ------------------------------------------------------------------------

namespace {
// A championship id as an acceptance line holds it: ASCII digits only, so a line can never
// carry a line end or a second "user_championship" pair.
bool isIdDeAceite(const QString &campeonatoId)
{
    // The loop below would accept an empty text, because it has no character to reject, so that
    // case is refused first.
    if (campeonatoId.isEmpty())
        return false;
    for (const QChar c : campeonatoId)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

// Looks for the exact line "<user id>_<championship id>"; user 7 and championship 12 give "7_12".
// A refused id, a missing login, a missing file and a failed read all answer false, so the user is
// asked to accept again.
bool QuizPartidas::isAceitoNoArquivo(const QString &campeonatoId)
{
    if (!isIdDeAceite(campeonatoId)) {
        qCDebug(logTreino) << "aceite do regulamento: id de campeonato que não é só dígitos";
        return false;
    }
    if (!Login::login || !LocalFiles::isExiste(ARQUIVO_ACEITES))
        return false;
    const LocalFiles::Texto t = LocalFiles::ler(ARQUIVO_ACEITES, false);
    const QString linha = QString::number(Login::login->id) + QLatin1Char('_') + campeonatoId;
    // Whole lines are compared, so "7_1" is not found inside "7_12". The separator has to stay the
    // same "\r\n" that registrarAceite writes after each entry.
    return t.isOk() && t.texto.split(QStringLiteral("\r\n")).contains(linha);
}

// Appends without looking for an earlier entry. A repeated acceptance adds a duplicate line, which
// the lookup in isAceitoNoArquivo tolerates. Without a login there is no user id to write, and
// nothing is stored.
void QuizPartidas::registrarAceite(const QString &campeonatoId)
{
    if (!Login::login)
        return;
    if (!isIdDeAceite(campeonatoId)) {
        qCDebug(logTreino) << "aceite do regulamento não gravado: id de campeonato que não é só dígitos";
        return;
    }
    // A failed write is only logged. The caller gets no result, so an acceptance may hold for the
    // open screen and be asked for again once the file is next consulted.
    if (!LocalFiles::append(ARQUIVO_ACEITES,
                            QString::number(Login::login->id) + QLatin1Char('_') + campeonatoId + QStringLiteral("\r\n")))
        qCWarning(logTreino) << "aceite do regulamento não gravado";
}

// ---- The screen -------------------------------------------------------------------------

QuizPartidas::QuizPartidas()
{
    // The failure text and the reload button are created once and stay hidden until mostrarFalha.
    // They belong to the screen and not to m_holder, so limpar leaves them in place for the next
    // iniciar.
    setObjectName(QStringLiteral("quizPartidas"));
    const double w = Main::fullW;
    m_texto = adicionar(ArteCatalogo::texto(FALHA, 24, true, Tema::CINZA_TEXTO), QStringLiteral("_texto"));
    m_texto->setLarguraTexto(w - 40);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setPos(20, Y_LISTA + 60);
    m_texto->setVisible(false);
    m_reload = ArteUi::criarBotaoRecarregar(this);
    m_reload->setVisible(false);
}

// The request and the router's listeners are cut before anything is deleted, because their
// callbacks capture this screen. The scroll is destroyed ahead of the holder it was given; the
// QPointer reads as null if the holder has already gone, and deleting null does nothing.
QuizPartidas::~QuizPartidas()
{
    QObject::disconnect(m_pedido);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void QuizPartidas::iniciar(int _quem)
{
    quem = _quem;
    // The window height for the list is what remains below Y_LISTA: with a fullH of 1000 it is
    // 928.35. updateState and the ranking's culling both receive this value.
    m_tamanhoLista = Main::fullH - Y_LISTA;
    m_texto->setVisible(false);
    m_reload->setVisible(false);
    // m_idReload guards against a second registration when iniciar is called again; limpar zeroes
    // it so that a restart registers anew. The button calls construir and not buscar, so the
    // stored results are read again as well.
    if (Roteador *r = Roteador::atual(); r && !m_idReload)
        m_idReload = r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) {
            m_texto->setVisible(false);
            m_reload->setVisible(false);
            construir();
        });
    construir();
}

// The results have to be in memory before the reply is processed, since montar filters with them.
// That is why the request starts only after the read has finished, or at once when there is no
// file.
void QuizPartidas::construir()
{
    resultados.clear();
    const QString caminho = ControleQuiz::caminhoArquivo();
    if (!QFile::exists(caminho)) {
        buscar();
        return;
    }
    m_leitura = new QFutureWatcher<QList<QuizResultado>>(this);
    // Connected before setFuture, so a read that ends very quickly still reports. The lambda keeps
    // its own watcher to recognise whether it is still the current one.
    connect(m_leitura, &QFutureWatcherBase::finished, this, [this, w = m_leitura.data()] {
        w->deleteLater();
        // A newer construir or a limpar has replaced or cleared m_leitura in the meantime; the
        // late result is dropped and starts no request.
        if (w != m_leitura)
            return;
        resultados = w->result();
        m_leitura = nullptr;
        buscar();
    });
    // The worker captures only the path by value and touches no member of the screen. A file that
    // can't be opened yields an empty list, so no match is filtered out.
    m_leitura->setFuture(QtConcurrent::run([caminho] {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? ControleQuiz::lerTexto(f.readAll()) : QList<QuizResultado>();
    }));
}

// Can be called repeatedly: the previous indicator is removed and the previous request
// disconnected first, so one reply at most reaches aoResponder.
void QuizPartidas::buscar()
{
    removerLoading();
    m_loading = adicionar(new Loading(BUSCANDO), QStringLiteral("loading"));
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, (Main::fullH - m_loading->height()) / 2);
    Variaveis v;
    // Without a login the user id is sent as 0.
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(Login::login ? Login::login->id : 0));
    v.adicionar(QStringLiteral("CampeonatoId"), campeonatoAtual(QStringLiteral("Id")));
    QObject::disconnect(m_pedido);
    m_pedido = seguirPedido(this, Enderecos::operacao(QStringLiteral("liga/get_partidas_nao_jogadas_v3")), BUSCA_CAMPEONATO, v,
                            [this](const ServicoEvent &e) { aoResponder(e.type, e.dados); });
}

void QuizPartidas::removerLoading()
{
    if (!m_loading)
        return;
    remover(m_loading);
    // Deleting the object clears the QPointer by itself, so a second call returns at the top and
    // isBuscandoOuLendo stops counting the indicator.
    delete m_loading.data();
}

void QuizPartidas::mostrarFalha()
{
    m_texto->setVisible(true);
    m_texto->setZValue(5);
    // The button's position depends on the height of the wrapped text: 20 units below its bottom
    // edge, centred across the window.
    m_reload->setPos((Main::fullW - m_reload->width()) / 2, m_texto->y() + m_texto->boundingRect().height() + 20);
    m_reload->setVisible(true);
    m_reload->setZValue(5);
}

// Sorts the reply into three outcomes. No text, or text without the expected object, shows the
// failure with its reload button; an empty text ends here with neither page nor message; a valid
// object goes to montar.
void QuizPartidas::aoResponder(const QString &tipo, const std::optional<QString> &dados)
{
    m_pedido = {};
    removerLoading();
    const std::optional<QString> texto = textoDaResposta(tipo, dados, QStringLiteral("Programa"), QStringLiteral("Programa"));
    if (!texto) {
        mostrarFalha();
        return;
    }
    if (texto->isEmpty())
        return;
    // montar reads these two keys with toObject and toArray, which turn a wrong type into an empty
    // value, so their types are required here.
    const std::optional<QJsonObject> o = objetoDaResposta(
        *texto, QStringLiteral("Programa"),
        {{QStringLiteral("campeonato"), QJsonValue::Object}, {QStringLiteral("partidas"), QJsonValue::Array}});
    if (!o) {
        mostrarFalha();
        return;
    }
    montar(*o);
}

// Turns a valid reply into the page. The lists and ids come first, because rows, acceptance and
// ranking depend on them; then items are stacked downwards, many placed from the measured height
// of the one before; the scroll and listeners come last, when the holder is complete.
void QuizPartidas::montar(const QJsonObject &o)
{
    const QJsonObject campeonato = o.value(QStringLiteral("campeonato")).toObject();
    // Taken from the reply, not from the list entry used for the title. Filtering, acceptance and
    // ranking all use this id.
    m_idCampeonato = Resposta::texto(campeonato.value(QStringLiteral("Id")));
    const QJsonValue reg = campeonato.value(QStringLiteral("Regulamento"));
    m_regulamento = reg.isString() ? reg.toString() : QString();
    quizLista.clear();
    for (const QJsonValue &v : o.value(QStringLiteral("partidas")).toArray()) {
        const QJsonObject p = v.toObject();
        const QString idPartida = Resposta::texto(p.value(QStringLiteral("Id")));
        bool jogada = false;
        // Both ids have to match: a stored result for championship 5, match 12 hides that match,
        // but not match 12 of championship 6.
        for (const QuizResultado &r : std::as_const(resultados))
            jogada = jogada || (mesmoId(r.CampeonatoId, m_idCampeonato) && mesmoId(r.PartidaId, idPartida));
        if (jogada)
            continue;
        Quiz q;
        q.id = Resposta::inteiro(p.value(QStringLiteral("Id")));
        q.nome = Resposta::texto(p.value(QStringLiteral("Nome")));
        q.idCampeonato = Resposta::inteiro(campeonato.value(QStringLiteral("Id")));
        for (const QJsonValue &r : p.value(QStringLiteral("respostas")).toArray())
            q.questoes.append(Questao(r.toObject()));
        quizLista.append(q);
    }

    // Decided once per page build from the file; afterwards only accepting in the dialog changes
    // it.
    isAceito = isAceitoNoArquivo(m_idCampeonato);
    const double w = Main::fullW;
    App::setarEventoAnalytics(
        EventoAnalytics(QStringLiteral("LIGA TREVANTA"), campeonatoAtual(QStringLiteral("Nome")).toUpper(), QStringLiteral("Campeonato")));
    ObjetivosControle::verificar(Areas::LIGA, m_idCampeonato);

    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    auto *fundo = m_holder->adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    ArteCatalogo::ignorarToque(fundo);
    m_holder->adicionar(Forma::retangulo(0, 0, w, 90, Tema::AZUL_MARINHO), QStringLiteral("_fundoAzul"));
    m_tituloTXT = m_holder->adicionar(ArteCatalogo::texto(campeonatoAtual(QStringLiteral("Nome")).toUpper(), 30, true, Tema::BRANCO),
                                      QStringLiteral("_tituloTXT"));
    m_tituloTXT->setLarguraTexto(w - 40);
    m_tituloTXT->setAlinhamento(Qt::AlignHCenter);
    m_tituloTXT->setPos(20, (90 - m_tituloTXT->boundingRect().height()) / 2);
    fundo->setY(90);
    auto *linhaDescricao =
        m_holder->adicionar(Forma::retangulo(0, 90, w, 56, Tema::AZUL_SUAVE), QStringLiteral("_linhaDescricao"));
    m_datasTXT = m_holder->adicionar(ArteCatalogo::texto(QStringLiteral("DURAÇÃO: de ")
                                                             + Utilidades::converterData(campeonatoAtual(QStringLiteral("DataInicio")))
                                                             + QStringLiteral(" a ")
                                                             + Utilidades::converterData(campeonatoAtual(QStringLiteral("DataEncerramento"))),
                                                         22, true, Tema::AZUL_MARINHO),
                                     QStringLiteral("_datasTXT"));
    m_datasTXT->setPos(20, 90 + (56 - m_datasTXT->boundingRect().height()) / 2);
    auto *descricao = m_holder->adicionar(ArteCatalogo::texto(campeonatoAtual(QStringLiteral("Descricao")), 22, false, Tema::TEXTO),
                                          QStringLiteral("_descricaoTXT"));
    descricao->setLarguraTexto(w - 40);
    descricao->setPos(20, linhaDescricao->y() + 90 + m_datasTXT->boundingRect().height() + 40);
    m_regulamentoBTN = m_holder->adicionar(new MolduraExtended(), QStringLiteral("_regulamentoBTN"));
    auto b = ArteUi::criarBotao(m_regulamentoBTN, QStringLiteral("_regulamentoArea"), QStringLiteral("_regulamentoTexto"),
                                QStringLiteral("REGULAMENTO"), 300, ArteUi::EstiloBotao::Secundario);
    ArteUi::posicionarBotao(b, 0, 0);
    // The button follows the description's laid-out document height, so a longer description
    // pushes it and everything below it down.
    m_regulamentoBTN->setPos((w - m_regulamentoBTN->width()) / 2,
                             descricao->y() + descricao->document()->size().height() + 30);
    const double yPartidas = m_regulamentoBTN->y() + m_regulamentoBTN->height() + 75;
    m_holder->adicionar(Forma::retangulo(0, yPartidas, w, 56, Tema::AZUL_MARINHO), QStringLiteral("_linhaPartidas"));
    m_partidasTXT = m_holder->adicionar(
        ArteCatalogo::texto(quizLista.isEmpty() ? SEM_PARTIDAS : COM_PARTIDAS, 24, true, Tema::BRANCO),
        QStringLiteral("_partidasDisponiveisTXT"));
    m_partidasTXT->setPos(20, yPartidas + (56 - m_partidasTXT->boundingRect().height()) / 2);
    double y = yPartidas + m_partidasTXT->boundingRect().height() + 10;
    // Rows start below the 56-unit strip even when its text is small: a text height of 30 gives
    // 40, which is raised to 56, while a height of 50 gives 60 and is kept.
    y = std::max(y, yPartidas + 56);
    for (int i = 0; i < quizLista.size(); ++i) {
        auto *l = new QuizSlot();
        l->setObjectName(QStringLiteral("link%1").arg(i));
        // The index is set before the row is placed, as iniciar fetches its texts from quizLista.
        // Rows advance by ALTURA, so the third one sits 228 below the first.
        l->iniciar(i);
        l->setParentItem(m_holder);
        l->setY(y);
        y += QuizSlot::ALTURA;
        linhas << l;
    }
    // The ranking's constructor already starts its own request and emits once before the
    // connection below exists. Later size changes, when its reply arrives, run the culling again.
    m_ranking = m_holder->adicionar(new QuizRanking(m_idCampeonato), QStringLiteral("_ranking"));
    m_ranking->setY(y + 8);
    connect(m_ranking.data(), &QuizRanking::redimensionado, this, [this] { updateStateLista(); });
    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    m_over->setZValue(2);
    // The highlight lies over the pressed row. If it took touches, the release would target it
    // instead of the row and linhaDe would find nothing.
    Roteador::setMouseEnabled(m_over, false);

    m_scroll = new ScrollVertical(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_LISTA);
    // Keeps the scroll behind the failure text, which is its sibling under this screen.
    m_scroll->stackBefore(m_texto);
    m_scroll->criar(w, m_tamanhoLista, m_holder, true, true, this);
    // Gives each row its first visibility from the starting scroll position.
    for (QuizSlot *l : std::as_const(linhas))
        l->updateState(m_scroll->getY(), m_tamanhoLista);
    colocarEventListener();
}

// Arms the page's touches and starts the scroll. It needs the holder and the regulation button, so
// it does nothing before montar has built them. The isEmpty test stops a repeated call from
// registering the listeners twice, while the scroll is started on every call that gets that far.
void QuizPartidas::colocarEventListener()
{
    Roteador *r = Roteador::atual();
    if (!r || !m_holder)
        return;
    if (m_ouvintes.isEmpty()) {
        m_ouvintes << r->ouvir(m_regulamentoBTN, Roteador::CLICK, this, [this](EventoToque &) { abrirTermo(false); });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) {
            QuizSlot *l = linhaDe(e);
            // A press outside the rows stores null, so the release that follows opens nothing.
            m_pressionada = l;
            if (!l || !m_over)
                return;
            QPainterPath p;
            p.addRect(0, 0, Main::fullW, QuizSlot::ALTURA);
            m_over->setCaminho(p);
            m_over->setPos(l->pos());
            m_over->setVisible(true);
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
            if (m_over)
                m_over->setVisible(false);
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) {
            QuizSlot *l = linhaDe(e);
            // A match opens only if press and release fall on the same row; sliding from one row
            // to another cancels it. The comparison comes before m_pressionada is cleared.
            const bool mesma = l && l == m_pressionada;
            m_pressionada = nullptr;
            if (m_over)
                m_over->setVisible(false);
            if (!mesma)
                return;
            if (isAceito) {
                abrirPartida(l->id);
            } else {
                // The index is kept because the answer arrives later through the dialog's event,
                // when the touched row is no longer at hand.
                clicado = l->id;
                abrirTermo(true);
            }
        });
    }
    if (m_scroll)
        m_scroll->iniciar();
}

// Shows the regulation either for reading, with one button, or as a question with two. An open
// dialog is removed first, so there is at most one at a time.
void QuizPartidas::abrirTermo(bool aceitar)
{
    limparTermoDeUso();
    m_termo = new TermoUso(aceitar ? TermoUso::SIM_NAO : TermoUso::OK, QStringLiteral("REGULAMENTO"), m_regulamento,
                           aceitar ? QStringList{QStringLiteral("ACEITO"), QStringLiteral("NÃO ACEITO")}
                                   : QStringList{QStringLiteral("FECHAR")},
                           true);
    adicionar(m_termo.data(), QStringLiteral("termoUso"));
    m_termo->setZValue(20);
    m_termo->criarTexto();
    connect(m_termo.data(), &TermoUso::evento, this, [this](const TermoUsoEvent &e) {
        // The dialog is taken down first, so isTermoUsoAberto is already false when the match
        // opens.
        limparTermoDeUso();
        if (e.type == TermoUsoEvent::OK) {
            registrarAceite(m_idCampeonato);
        } else if (e.type == TermoUsoEvent::ACEITOU) {
            registrarAceite(m_idCampeonato);
            // Set directly instead of reading the file again, so later rows open without asking on
            // this page even if the write failed.
            isAceito = true;
            abrirPartida(clicado);
        }
    });
}

void QuizPartidas::limparTermoDeUso()
{
    if (!m_termo)
        return;
    TermoUso *t = m_termo.data();
    // Cut before limpar so that closing can't call back into this screen. The deletion is deferred
    // because this function also runs inside the dialog's own signal, where destroying the sender
    // at once would be unsafe.
    disconnect(t, nullptr, this, nullptr);
    t->limpar();
    remover(t);
    m_termo = nullptr;
    t->deleteLater();
}

// The range check also covers clicado's initial -1. The screen is paused and hidden before the
// event goes out, so whoever receives it finds this screen without listeners or a pending request.
void QuizPartidas::abrirPartida(int indice)
{
    if (indice < 0 || indice >= quizLista.size())
        return;
    // Until the match screen is part of the app, the championship stays where it is.
    if (!App::fabricas.quizTela) {
        qCDebug(logTreino) << "partida ainda indisponível";
        return;
    }
    pausar();
    setVisible(false);
    if (m_ranking) {
        m_ranking->limpar();
        // Deleting it clears m_ranking, so updateStateLista and limpar skip the ranking from here
        // on.
        delete m_ranking.data();
    }
    emit evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, indice));
}

// Maps a touch to its row by way of the holder's child that contains the target. Items that are
// not graphics objects, and objects that are not rows, end as null through the cast.
QuizSlot *QuizPartidas::linhaDe(const EventoToque &e) const
{
    if (!m_holder || !e.alvo)
        return nullptr;
    QGraphicsItem *i = filhoDe(e.alvo.data(), m_holder);
    return i ? qobject_cast<QuizSlot *>(i->toGraphicsObject()) : nullptr;
}

void QuizPartidas::updateStateLista()
{
    if (!m_scroll)
        return;
    for (QuizSlot *l : std::as_const(linhas)) {
        // An inactive row is hidden wherever it lies; only active ones are tested against the
        // scroll position.
        if (l->isAtivo())
            l->updateState(m_scroll->getY(), m_tamanhoLista);
        else
            l->setVisible(false);
    }
    if (m_ranking)
        m_ranking->mostrarVisiveis(m_scroll->getY() + m_ranking->y(), m_tamanhoLista);
}

void QuizPartidas::desarmar()
{
    m_ouvintes.limpar();
}

// Stops the activity but keeps the page's items. The reload listener is tracked separately in
// m_idReload and survives a pause.
void QuizPartidas::pausar()
{
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
    QObject::disconnect(m_pedido);
    m_pedido = {};
}

void QuizPartidas::reiniciar()
{
    pausar();
    limpar();
    // quem is static and untouched by limpar, so the same championship is loaded again.
    iniciar(quem);
}

// Removes all that montar built and leaves the object ready for another iniciar. Each step
// tolerates what is already gone, so it can also run on a page that was never built.
void QuizPartidas::limpar()
{
    limparTermoDeUso();
    QObject::disconnect(m_pedido);
    m_pedido = {};
    if (m_idReload) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_idReload);
        m_idReload = 0;
    }
    desarmar();
    m_leitura = nullptr; // a pending read reports to nobody
    // The rows are children of the holder. They are deleted while it still exists; in the other
    // order the holder would free them and this loop would free them a second time.
    for (QuizSlot *l : std::as_const(linhas))
        delete l;
    linhas.clear();
    if (m_ranking)
        m_ranking->limpar();
    removerLoading();
    if (m_scroll)
        m_scroll->destroy();
    delete m_scroll.data();
    delete m_holder.data();
    Utilidades::limparMemoria();
}
