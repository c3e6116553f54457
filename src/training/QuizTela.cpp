/*
 * Runs one quiz match from start page to final page, keeping its state on disk between openings.
 * iniciar loads the match and its progress records, rebuilds score and clock from them, then shows
 * the start page or goes on to the final one. A cycle follows: mostrarPergunta displays a question
 * and starts the clock, aoResponder stops it and records the tap, and aoTerminarEspera moves
 * contador on after a short pause. m_estado decides which taps count, and resultadosParciais,
 * indexed by contador, is the shared record that is changed and then saved. montarFinal turns
 * those records into stored results and removes the progress file.
 */
#include "training/QuizTela.h"

#include "Componentes/ScrollVertical.h"
#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"
#include "ui/ArteUi.h"
#include "ui/Botao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The result stays below 1, which lets callers scale it to an index. A value from the replaceable
// source is clamped to the largest double under 1, and NaN or infinity becomes 0.
double sortear()
{
    if (QuizTela::aleatorio) {
        const double r = QuizTela::aleatorio();
        return std::isfinite(r) ? std::clamp(r, 0.0, std::nextafter(1.0, 0.0)) : 0.0;
    }
    return QRandomGenerator::global()->generateDouble();
}

// Any k outside 0 to 3 gives resposta4. The reference points into q, so it must not outlive the
// question.
const QString &respostaDe(const Questao &q, int k)
{
    switch (k) {
    case 0: return q.resposta0;
    case 1: return q.resposta1;
    case 2: return q.resposta2;
    case 3: return q.resposta3;
    default: return q.resposta4;
    }
}

// A number of a progress record, or `padrao` when the key holds none.
std::int32_t numero(const QJsonValue &v, std::int32_t padrao)
{
    if (!v.isDouble())
        return padrao;
    const double d = v.toDouble();
    // The range is tested before the cast because converting a double that does not fit an int32
    // is undefined. For example 2.5 fails the floor test and 3000000000 the upper limit, so both
    // give `padrao`.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min()
        || d > std::numeric_limits<std::int32_t>::max())
        return padrao;
    return std::int32_t(d);
}

// The clock's icon: a dial with two hands.
MolduraExtended *iconeRelogio(double lado, const QColor &cor)
{
    auto *m = new MolduraExtended();
    QPainterPath p;
    p.addEllipse(QRectF(2, 2, lado - 4, lado - 4));
    // Each hand starts with its own moveTo at the centre, so no line joins it to the dial or to
    // the other hand. For lado 28 the centre is (14, 14).
    p.moveTo(lado / 2, lado / 2);
    p.lineTo(lado / 2, lado * 0.22);
    p.moveTo(lado / 2, lado / 2);
    p.lineTo(lado * 0.72, lado / 2);
    Forma::traco(p, 3, cor, m);
    ArteUi::semToque(m);
    return m;
}
} // namespace

// ---- Helpers ----------------------------------------------------------------------------

void QuizTela::ShuffleArray(QList<int> &input)
{
    // With [0, 1, 2] and a source fixed at 0.5, i = 2 swaps with floor(1.5) = 1 and gives [0, 2,
    // 1]; i = 1 and i = 0 then swap with themselves. The last round changes nothing but still
    // draws a number, which counts for a fixed sequence. An empty list draws none.
    for (qsizetype i = input.size() - 1; i >= 0; --i) {
        const auto r = qsizetype(std::floor(sortear() * double(i + 1)));
        input.swapItemsAt(std::min(r, i), i);
    }
}

QString QuizTela::formatarTempo(qint64 ms)
{
    // Negative times count as 0 and the fraction of a second is dropped: 65999 ms becomes 65 s,
    // shown as 01:05. There is no hour field, so 3600000 ms reads 60:00.
    const qint64 segundosTotais = std::max<qint64>(0, ms) / 1000;
    const qint64 minutos = segundosTotais / 60;
    const qint64 segundos = segundosTotais % 60;
    auto doisDigitos = [](qint64 n) { return n <= 9 ? QStringLiteral("0") + QString::number(n) : QString::number(n); };
    return doisDigitos(minutos) + QLatin1Char(':') + doisDigitos(segundos);
}

// User 7, championship 3 and match 12 give "7_3_12.json", so users of the same device keep
// separate progress.
QString QuizTela::arquivoProgresso(qint64 usuario, const Quiz &q)
{
    return QString::number(usuario) + QLatin1Char('_') + QString::number(q.idCampeonato) + QLatin1Char('_')
           + QString::number(q.id) + QStringLiteral(".json");
}

// For a total of zero or more, the list returned holds each index from 0 to total - 1 exactly
// once, whatever the text. With total 4 and stored ids 2, 2, 7, 0, it keeps 2 and 0, drops two
// records, then appends 1 and 3 in shuffled order. Unreadable text therefore yields a complete new
// order.
QList<QuizResultadoParcial> QuizTela::lerProgresso(const QString &texto, int total, bool *ok)
{
    QList<QuizResultadoParcial> lista;
    const LocalFiles::Json j = LocalFiles::decodificar(texto);
    const bool legivel = j.isOk() && j.valor.isArray();
    if (ok)
        *ok = legivel;
    QList<bool> visto(std::max(0, total), false);
    int descartados = 0;
    if (legivel) {
        for (const QJsonValue &v : j.valor.toArray()) {
            const QJsonObject o = v.toObject();
            // An entry that is not an object reads as an empty one, gets id -1 here and is dropped
            // by the next test.
            const std::int32_t id = numero(o.value(QStringLiteral("idOriginal")), -1);
            // The bounds must be tested before visto[id], which would otherwise be read outside
            // the list.
            if (id < 0 || id >= total || visto[id]) {
                ++descartados;
                continue;
            }
            visto[id] = true;
            QuizResultadoParcial r;
            r.idOriginal = id;
            r.resposta = numero(o.value(QStringLiteral("resposta")), -1);
            r.tempo = numero(o.value(QStringLiteral("tempo")), 0);
            r.respondido = o.value(QStringLiteral("respondido")).toBool(false);
            r.acerto = o.value(QStringLiteral("acerto")).toBool(false);
            lista.append(r);
        }
    }
    QList<int> faltam;
    for (int i = 0; i < total; ++i)
        if (!visto[i])
            faltam.append(i);
    if (descartados || (legivel && !faltam.isEmpty()))
        qCWarning(logTreino) << "progresso da partida:" << descartados << "registro(s) descartado(s)," << faltam.size()
                             << "questão(ões) acrescentada(s)";
    // Only the missing questions are shuffled; the records kept from the file stay ahead of them
    // in their saved order.
    ShuffleArray(faltam);
    for (int i : std::as_const(faltam)) {
        QuizResultadoParcial r;
        r.idOriginal = i;
        lista.append(r);
    }
    return lista;
}

// The array order is the play order and is stored nowhere else. The keys must match those
// lerProgresso reads, or its defaults replace the saved values.
QString QuizTela::textoProgresso(const QList<QuizResultadoParcial> &registros)
{
    QJsonArray a;
    for (const QuizResultadoParcial &r : registros)
        a.append(QJsonObject{{QStringLiteral("idOriginal"), r.idOriginal},
                             {QStringLiteral("resposta"), r.resposta},
                             {QStringLiteral("tempo"), r.tempo},
                             {QStringLiteral("respondido"), r.respondido},
                             {QStringLiteral("acerto"), r.acerto}});
    return LocalFiles::codificar(a);
}

// ---- The screen -------------------------------------------------------------------------

QuizTela::QuizTela()
{
    setObjectName(QStringLiteral("quizTela"));
    // Under the navigation bar, which stays on show above it.
    m_fundo = adicionar(Forma::retangulo(0, Y_CONTEUDO, Main::fullW, Main::fullH - Y_CONTEUDO, Tema::BRANCO), QStringLiteral("_fundo"));
    ArteUi::semToque(m_fundo);
}

QuizTela::~QuizTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    // The QPointer reads null when the holder is already gone, for instance after limpar, and
    // deleting null does nothing.
    delete m_holder.data();
}

void QuizTela::iniciar(int id)
{
    // An id outside the list leaves `quiz` as it was. A quiz without questions gives total 0 and
    // ends on the final page.
    if (id >= 0 && id < QuizPartidas::quizLista.size())
        quiz = QuizPartidas::quizLista[id];
    else
        qCWarning(logTreino) << "partida" << id << "fora da lista";
    const int q = QuizPartidas::quem;
    if (q >= 0 && q < QuizLista::campeonatos.size())
        m_nomeCampeonato = QuizLista::campeonatos[q].Nome;
    total = int(quiz.questoes.size());
    // With nobody logged in the user id is 0, the same fallback montarFinal uses when it labels
    // the results.
    const qint64 usuario = Login::login ? Login::login->id : 0;
    m_arquivo = arquivoProgresso(usuario, quiz);

    // 1. The order: new and written at once, or read back.
    if (!LocalFiles::isExiste(m_arquivo)) {
        QList<int> ordem;
        for (int i = 0; i < total; ++i)
            ordem.append(i);
        ShuffleArray(ordem);
        resultadosParciais.clear();
        for (int i : std::as_const(ordem)) {
            QuizResultadoParcial r;
            r.idOriginal = i;
            resultadosParciais.append(r);
        }
        // Saved before the first tap, so that leaving the start page and coming back finds the
        // same order.
        gravarProgresso();
    } else {
        const LocalFiles::Texto t = LocalFiles::ler(m_arquivo, false);
        bool ok = false;
        resultadosParciais = lerProgresso(t.texto, total, &ok);
        if (!t.isOk() || !ok) {
            // Unreadable: the match starts over in a new order, written over the damaged file.
            qCWarning(logTreino) << "progresso da partida ilegível; recomeçada";
            gravarProgresso();
        }
    }

    // 2. Analytics (no visit is reported).
    App::setarEventoAnalytics(EventoAnalytics::ligaPartida(m_nomeCampeonato, quiz.nome));

    // 3. Resume scan.
    contador = 0;
    acertos = 0;
    tempoCorrido = 0;
    for (int p = 0; p < resultadosParciais.size(); ++p) {
        // Set before the break, so contador ends on the first question never shown, or on the last
        // record if all were. With five records, two of them shown with times 4000 and 6000 and
        // one correct, the loop stops with contador 2, acertos 1 and tempoCorrido 10000.
        contador = p;
        const QuizResultadoParcial &r = resultadosParciais[p];
        if (r.acerto)
            ++acertos;
        tempoCorrido += r.tempo;
        if (!r.respondido)
            break;
    }

    // 4. The start page; 5. straight to the final page when every question was shown.
    montarInicio();
    // The empty test comes first because contador is 0 even without records. The start page has to
    // exist by now, since montarFinal reuses its description, clock and holder.
    if (resultadosParciais.isEmpty() || resultadosParciais[contador].respondido) {
        removerBotao(m_iniciar);
        montarFinal();
    }
}

// The whole list is rewritten each time. A failed write is only logged, and the match goes on from
// the records in memory.
void QuizTela::gravarProgresso()
{
    if (!LocalFiles::salvar(m_arquivo, textoProgresso(resultadosParciais)))
        qCWarning(logTreino) << "progresso da partida não gravado";
}

void QuizTela::montarInicio()
{
    const double w = Main::fullW;
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_fundoAzul = m_holder->adicionar(Forma::retangulo(0, 0, w, ALTURA_TITULO, Tema::AZUL_MARINHO), QStringLiteral("_fundoAzul"));
    m_tarjaFundo = m_holder->adicionar(Forma::retangulo(0, 0, w, Main::fullH - Y_CONTEUDO - ALTURA_TITULO, Tema::BRANCO),
                                       QStringLiteral("_tarjaFundo"));
    m_tarjaFundo->setY(ALTURA_TITULO);
    ArteUi::semToque(m_fundoAzul);
    ArteUi::semToque(m_tarjaFundo);

    m_titulo = m_holder->adicionar(new TextoHtml(Tema::fonte(Tema::TAMANHO_TITULO, true), Tema::BRANCO), QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(w * 0.9);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setHtmlText(quiz.nome.toUpper());
    // The title is centred in its band: a text 30 high starts at (90 - 30) / 2 = 30. Its height is
    // known only once the width and text are set.
    m_titulo->setPos(w * 0.05, (ALTURA_TITULO - m_titulo->boundingRect().height()) / 2);
    ArteUi::semToque(m_titulo);

    m_tempo = m_holder->adicionar(new Texto(formatarTempo(tempoCorrido), Tema::fonte(Tema::TAMANHO_TEXTO, true), Tema::AZUL_MARINHO),
                                  QStringLiteral("_tempo"));
    m_tempo->setPos(w - 10 - ArteUi::larguraNatural(m_tempo), ALTURA_TITULO + 6);
    m_icone = m_holder->adicionar(iconeRelogio(28, Tema::AZUL_MARINHO), QStringLiteral("_relogio"));
    m_icone->setPos(m_tempo->x() - 34, m_tempo->y() + (m_tempo->boundingRect().height() - 28) / 2);
    ArteUi::semToque(m_tempo);
    // The clock is placed now but stays hidden until aoIniciar shows it.
    m_tempo->setVisible(false);
    m_icone->setVisible(false);

    m_descricao = m_holder->adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO, false), Tema::TEXTO),
                                      QStringLiteral("_descricao"));
    m_descricao->setLarguraTexto(w - 5);
    m_descricao->setAlinhamento(Qt::AlignLeft);
    m_descricao->setHtmlText(QStringLiteral("Esse QUIZ possui ") + QString::number(total)
                             + QStringLiteral(" perguntas com alternativas, o seu resultado é gerado através de "
                                              "acertividade e velocidade de resposta."));
    m_descricao->setPos(0, ALTURA_TITULO + 40);
    ArteUi::semToque(m_descricao);

    m_iniciar = m_holder->adicionar(new Botao(), QStringLiteral("btnIniciar"));
    m_iniciar->configurar(QStringLiteral("INICIAR"), Botao::SETA);
    // Placed after the description has its text and width, because fimDescricao measures the
    // laid-out text.
    m_iniciar->setY(fimDescricao() + 40);
    if (Roteador *r = Roteador::atual())
        m_ouvintes << r->ouvir(m_iniciar, Roteador::CLICK, this, [this](EventoToque &) { aoIniciar(); });
    atualizarAltura(m_iniciar->y() + m_iniciar->height());

    m_scroll = new ScrollVertical(0, Y_CONTEUDO);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_CONTEUDO);
    m_scroll->criar(w, Main::fullH - Y_CONTEUDO, m_holder, false, false);
    m_scroll->iniciar();
    m_estado = Estado::Inicio;
}

// Measures the text as currently laid out, so call it again after each change of the description.
// With y at 130 and a document 100 high it returns 230.
double QuizTela::fimDescricao() const
{
    return m_descricao->y() + m_descricao->document()->size().height();
}

void QuizTela::atualizarAltura(double fim)
{
    // The band under the title fills the window, or reaches under the last piece.
    const double altura = std::max(Main::fullH - Y_CONTEUDO, fim + 40) - ALTURA_TITULO;
    // With fullH 800 the window part is 728 high. A last piece ending at 300 leaves 728 - 90 =
    // 638, while one ending at 1000 gives 1040 - 90 = 950.
    ArteUi::redimensionar(m_tarjaFundo, Main::fullW, altura);
}

void QuizTela::aoIniciar()
{
    // Only the first tap starts the match; later ones find another state.
    if (m_estado != Estado::Inicio)
        return;
    removerBotao(m_iniciar);
    m_descricao->setAlinhamento(Qt::AlignHCenter);
    m_tempo->setVisible(true);
    m_icone->setVisible(true);
    mostrarPergunta();
}

// Goes through two indexes: contador picks the record, and its idOriginal picks the question. If
// the first record holds idOriginal 3, contador 0 gives quiz.questoes[3]. Returns null when either
// index is out of range; the pointer holds only while `quiz` is unchanged.
const Questao *QuizTela::questaoAtual() const
{
    if (contador < 0 || contador >= resultadosParciais.size())
        return nullptr;
    const int i = resultadosParciais[contador].idOriginal;
    return i >= 0 && i < quiz.questoes.size() ? &quiz.questoes[i] : nullptr;
}

void QuizTela::mostrarPergunta()
{
    const Questao *q = questaoAtual();
    if (!q)
        return;
    m_estado = Estado::Pergunta;
    // 1. The clock.
    iniciarRelogio();
    tempoInicio = Animacao::agoraMs();
    // tempoInicio moves forward at every frame, while tempoParcial stays at the moment of display,
    // so that aoResponder can measure the whole answer time.
    tempoParcial = tempoInicio;
    // 2. The counter and the question.
    m_descricao->setText(QStringLiteral("\n") + QString::number(contador + 1) + QLatin1Char('/') + QString::number(total)
                         + QStringLiteral("\n\n") + q->pergunta.value_or(QString()));
    // 3-5. The buttons: button k shows answer k; the visible ones stacked in a new order.
    QList<int> visiveis;
    for (int k = 0; k < BOTOES; ++k) {
        QPointer<Botao> &b = m_botoes[size_t(k)];
        // Buttons are built at the first question and reused, so each gets a single click
        // listener. That listener captures k, the answer's number, which holds wherever the button
        // is later placed.
        if (!b) {
            b = m_holder->adicionar(new Botao(), QStringLiteral("btn%1").arg(k));
            if (Roteador *r = Roteador::atual())
                m_ouvintes << r->ouvir(b, Roteador::CLICK, this, [this, k](EventoToque &) { aoResponder(k); });
        }
        // Also puts back the grey icon that aoResponder replaced on the previous question.
        b->configurar(respostaDe(*q, k), Botao::CORRETO_CINZA);
        const bool visivel = !Utilidades::trim(respostaDe(*q, k)).isEmpty();
        b->setVisible(visivel);
        // Undoes the disabling done by aoResponder.
        Roteador::setMouseEnabled(b, true);
        if (visivel)
            visiveis.append(k);
    }
    // Only positions are shuffled. If answers 0, 1 and 3 have text and the order becomes 3, 0, 1,
    // with buttons 60 high starting at 200, they land at 200, 260 and 320.
    ShuffleArray(visiveis);
    double y = fimDescricao() + 30;
    for (int k : std::as_const(visiveis)) {
        m_botoes[size_t(k)]->setY(y);
        y += m_botoes[size_t(k)]->height();
    }
    atualizarAltura(y);
    // 6. Shown: from now on the question counts.
    resultadosParciais[contador].respondido = true;
    gravarProgresso();
}

void QuizTela::aoResponder(int k)
{
    const Questao *q = questaoAtual();
    // Leaving the Pergunta state at the first tap means a second one during the pause cannot
    // change the answer or raise the score again.
    if (m_estado != Estado::Pergunta || !q || !m_botoes[size_t(k)])
        return;
    // k is the answer's number and not its place on screen, so the shuffle does not affect this
    // comparison.
    const bool certo = k == q->correto;
    m_botoes[size_t(k)]->setIcon(certo ? Botao::CORRETO_VERDE : Botao::INCORRETO);
    if (certo)
        ++acertos;
    m_estado = Estado::Espera;
    m_espera = Animacao::atrasar(this, ESPERA_MS, [this] { aoTerminarEspera(); });
    for (const QPointer<Botao> &b : m_botoes)
        if (b)
            Roteador::setMouseEnabled(b, false);
    pararRelogio();
    const qint64 agora = Animacao::agoraMs();
    QuizResultadoParcial &r = resultadosParciais[contador];
    r.resposta = k;
    // A question shown at 10000 and answered at 13250 stores 3250. The clamp turns a backward
    // clock step into 0 and keeps the value within int32 before the cast.
    r.tempo = std::int32_t(std::clamp<qint64>(agora - tempoParcial, 0, std::numeric_limits<std::int32_t>::max()));
    r.respondido = true;
    r.acerto = certo;
    // Saved during the pause, while contador still points at the answered record.
    gravarProgresso();
}

void QuizTela::aoTerminarEspera()
{
    // Cleared first, so isEsperando is already false when the next page is built.
    m_espera = nullptr;
    ++contador;
    if (contador >= total)
        montarFinal();
    else
        mostrarPergunta();
}

void QuizTela::iniciarRelogio()
{
    // A second frame callback would be lost to pararRelogio, which stops only the one held in
    // m_relogio.
    if (m_relogio)
        return;
    m_relogio = Animacao::porQuadro(this, [this] { aoQuadro(); });
}

void QuizTela::aoQuadro()
{
    const qint64 agora = Animacao::agoraMs();
    // Adds only the time since the previous reading, then moves tempoInicio so nothing counts
    // twice: readings at 1000, 1016 and 1033 add 16 and 17.
    tempoCorrido += agora - tempoInicio;
    tempoInicio = agora;
    mostrarTempo();
}

void QuizTela::pararRelogio()
{
    // When iniciar goes straight to the final page the clock never ran and tempoInicio is still 0.
    // Without this test, aoQuadro would add the entire current clock reading to the match time.
    if (!m_relogio)
        return;
    Animacao::parar(m_relogio);
    m_relogio = nullptr;
    // One last reading counts the time between the latest frame and the stop.
    aoQuadro();
}

void QuizTela::mostrarTempo()
{
    if (!m_tempo)
        return;
    m_tempo->setText(formatarTempo(tempoCorrido));
    // Placed again at each change because the text's width varies; the right edge stays 10 units
    // from the border and the icon follows 34 units to the left of the text.
    m_tempo->setX(Main::fullW - 10 - ArteUi::larguraNatural(m_tempo));
    m_icone->setX(m_tempo->x() - 34);
}

void QuizTela::montarFinal()
{
    m_estado = Estado::Final;
    pararRelogio();
    // 1. One stored result per record, in play order.
    const QString usuario = QString::number(Login::login ? Login::login->id : 0);
    QList<QuizResultado> resultados;
    for (const QuizResultadoParcial &r : std::as_const(resultadosParciais)) {
        const int i = r.idOriginal;
        // A record that matches no question is still stored, under question "0", so there is one
        // result per record.
        const QString questao = i >= 0 && i < quiz.questoes.size() ? QString::number(quiz.questoes[i].id) : QStringLiteral("0");
        resultados.append({usuario, QString::number(quiz.idCampeonato), QString::number(quiz.id), questao,
                           QString::number(r.resposta), QString::number(r.tempo)});
    }
    // 2-4. The buttons go; the score, the time and the tips.
    removerBotoes();
    QString texto = QStringLiteral("\n\n\nOBRIGADO PELA PARTICIPAÇÃO.\n\nVocê acertou ") + QString::number(acertos)
                    + QStringLiteral(" de ") + QString::number(total) + QStringLiteral(" questões em ")
                    + formatarTempo(tempoCorrido) + QStringLiteral(" min.");
    bool primeira = true;
    for (const QuizResultadoParcial &r : std::as_const(resultadosParciais)) {
        // Only missed questions add a tip, and the heading comes with the first of them, so a
        // perfect score shows neither.
        if (r.acerto)
            continue;
        if (primeira)
            texto += QStringLiteral("\n\n Dicas: \n");
        primeira = false;
        const int i = r.idOriginal;
        texto += QStringLiteral("\n ") + (i >= 0 && i < quiz.questoes.size() ? quiz.questoes[i].comentario : QString());
    }
    m_descricao->setText(texto);
    // 5. The way back; the clock hides.
    m_final = m_holder->adicionar(new Botao(), QStringLiteral("btnFinal"));
    m_final->configurar(QStringLiteral("VOLTAR PARA CAMPEONATO"), Botao::SETA);
    // Depends on the new text's height, so it must follow the setText above.
    m_final->setY(fimDescricao() + 30);
    if (Roteador *r = Roteador::atual())
        m_ouvintes << r->ouvir(m_final, Roteador::CLICK, this, [](EventoToque &) {
            if (App::_instance)
                App::_instance->onBarraVoltar();
        });
    atualizarAltura(m_final->y() + m_final->height());
    m_tempo->setVisible(false);
    m_icone->setVisible(false);

    // 6-7. Into the results store; the progress file goes only once the store holds them.
    // A match whose results are stored already (the app stopped before the progress file
    // went) is not stored twice.
    bool jaGuardada = false;
    for (const QuizResultado &r : std::as_const(ControleQuiz::listaResultados))
        jaGuardada = jaGuardada
                     || (r.AppUsuarioId == usuario && r.CampeonatoId == QString::number(quiz.idCampeonato)
                         && r.PartidaId == QString::number(quiz.id));
    bool gravado = jaGuardada;
    if (!jaGuardada) {
        // This copy allows the append to be undone if the write fails. Left in memory, the results
        // would look already stored at the next opening in the same run, and the progress file
        // would be deleted without them being on disk.
        const QList<QuizResultado> antes = ControleQuiz::listaResultados;
        ControleQuiz::listaResultados.append(resultados);
        gravado = ControleQuiz::gravarXML();
        if (!gravado) {
            // Kept in the progress file instead: the next opening stores them again.
            ControleQuiz::listaResultados = antes;
            qCWarning(logTreino) << "resultados da partida não gravados; o progresso fica para a próxima abertura";
        }
    }
    // The deletion is attempted only when `gravado` is true, so a failed store keeps the file.
    if (gravado && !LocalFiles::excluir(m_arquivo))
        qCWarning(logTreino) << "progresso da partida não apagado";
    // 8. The upload.
    if (App::_instance)
        App::_instance->enviarQuiz();
    else
        ControleQuiz::enviar();
}

void QuizTela::removerBotao(QPointer<Botao> &b)
{
    if (!b)
        return;
    // Its listeners go first, since the button itself lives on until the event loop deletes it.
    if (Roteador *r = Roteador::atual())
        r->removerDoAlvo(b);
    // Hidden now, deleted once control is back in the event loop (it may be the button
    // whose tap is being handled).
    b->setVisible(false);
    b->deleteLater();
    // The reference clears the caller's own field, which makes a repeated call harmless and lets
    // mostrarPergunta build a new button in that slot.
    b = nullptr;
}

void QuizTela::removerBotoes()
{
    for (QPointer<Botao> &b : m_botoes)
        removerBotao(b);
}

// Affects only the scroll; the question, the score and the clock carry on unchanged.
void QuizTela::reiniciar()
{
    if (m_scroll)
        m_scroll->iniciar();
}

void QuizTela::limpar()
{
    // Stopped directly and not through pararRelogio, which would add time and redraw the clock.
    // Both callbacks must end before the pieces they touch are deleted.
    if (m_relogio) {
        Animacao::parar(m_relogio);
        m_relogio = nullptr;
    }
    if (m_espera) {
        Animacao::parar(m_espera);
        m_espera = nullptr;
    }
    removerBotoes();
    removerBotao(m_iniciar);
    removerBotao(m_final);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    m_ouvintes.limpar();
    if (m_scroll) {
        // The scroll is taken down before the holder it was given, and the QPointer to the holder
        // covers the case where it went along with the scroll.
        m_scroll->destroy();
        delete m_scroll.data();
    }
    delete m_holder.data();
    // Unlike the QPointers, these plain pointers do not clear themselves when their items are
    // deleted. Setting them to null keeps the getters and the test in mostrarTempo correct.
    // m_fundo is left alone because it was added to the screen itself and not to the holder.
    m_tempo = nullptr;
    m_icone = nullptr;
    m_descricao = nullptr;
    m_titulo = nullptr;
    m_fundoAzul = nullptr;
    m_tarjaFundo = nullptr;
}
