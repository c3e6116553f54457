// A match played through the controller with a fixed random source: the start page, the
// questions and their buttons, the clock on virtual time, the 200 ms wait, the final page,
// the progress file at every step, resuming, the results store and the upload; and a kill
// after every write of a match, after which each answer is stored exactly once.

#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Analytics.h"
#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "training/QuizLista.h"
#include "training/QuizPartidas.h"
#include "training/QuizTela.h"
#include "ui/Botao.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTextDocument>
#include <QThreadPool>

#include <map>
#include <set>

namespace {
constexpr int W = 640;
constexpr int H = 1060;
const QString ENVIO = QStringLiteral("/index2.php/servicos/liga/salvar_resposta_partida");
const QString PROGRESSO = QStringLiteral("7_3_8.json");

// A match of `n` questions: question i has id 100 + i, the right answer i % 3 and the tip
// "Dica i".
Quiz partida(int n)
{
    Quiz q;
    q.id = 8;
    q.idCampeonato = 3;
    q.nome = QStringLiteral("Rodada um");
    for (int i = 0; i < n; ++i) {
        Questao p;
        p.id = 100 + i;
        p.pergunta = QStringLiteral("Pergunta %1").arg(i);
        p.resposta0 = QStringLiteral("A%1 zero").arg(i);
        p.resposta1 = QStringLiteral("A%1 um").arg(i);
        p.resposta2 = QStringLiteral("A%1 dois").arg(i);
        p.resposta3 = QStringLiteral("A%1 três").arg(i);
        p.resposta4 = QStringLiteral("A%1 quatro").arg(i);
        p.correto = i % 3;
        p.comentario = QStringLiteral("Dica %1").arg(i);
        q.questoes << p;
    }
    return q;
}

// Random values taken in turn, from the last back to the first once used up.
std::function<double()> sequencia(QList<double> valores)
{
    auto i = std::make_shared<int>(0);
    return [valores, i] { return valores[(*i)++ % valores.size()]; };
}
} // namespace

class TesteQuizTela : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    QPointer<App> m_app;

    QuizTela *tela() const { return qobject_cast<QuizTela *>(m_app->tela("quizTela")); }
    void tocar(QGraphicsObject *item)
    {
        QVERIFY(item && item->isVisible());
        m_palco->roteador()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
    }
    void novoApp()
    {
        m_app = new App;
        m_palco->raiz()->adicionar(m_app.data());
        m_app->criarMenuPrincipal();
        m_app->prapararAnalytics();
    }
    void matarApp()
    {
        delete m_app.data();
        App::telas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void abrir()
    {
        m_app->onAbrirQuiz(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, 0));
        QVERIFY(tela());
    }
    QJsonArray progresso() const { return LocalFiles::lerJsonObject(PROGRESSO).valor.toArray(); }
    // The position on the page of the question on screen's button k (0 top), -1 hidden.
    int lugar(int k) const
    {
        QList<double> ys;
        for (int i = 0; i < QuizTela::BOTOES; ++i)
            if (tela()->botao(i)->isVisible())
                ys << tela()->botao(i)->y();
        std::sort(ys.begin(), ys.end());
        return tela()->botao(k)->isVisible() ? int(ys.indexOf(tela()->botao(k)->y())) : -1;
    }
    int questaoNaTela() const { return tela()->resultadosParciais[tela()->contador].idOriginal; }
    void esperarEnvio()
    {
        QTRY_VERIFY(!ControleQuiz::isEnviando());
    }

private slots:
    void initTestCase()
    {
        Main::idleTime = 800;
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        m_peer = std::make_unique<PeerRede>();
        // Refused unless a test says otherwise: the stored results stay to be looked at.
        m_peer->responder(ENVIO, 500);
        Enderecos::definirServico(m_peer->base());
        Enderecos::definirObjetivos(m_peer->base());
        QVERIFY(CatalogoTeste::lerCatalogoEmbalado());
        Login::login->id = 7;
        App::fabricas = FabricasTelas::registradas();
        App::telas.clear();
        novoApp();
        Campeonato c;
        c.Id = "3";
        c.Nome = "Copa de verão";
        QuizLista::campeonatos = {c};
        QuizPartidas::quem = 0;
        QuizPartidas::quizLista = {partida(3)};
        // Every shuffle rotates its array one place to the left: 0, 1, 2 becomes 1, 2, 0.
        QuizTela::aleatorio = [] { return 0.0; };
        ControleQuiz::reiniciar();
        Rastro::limpar();
    }
    void cleanup()
    {
        matarApp();
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        m_relogio.reset();
        m_peer.reset();
        CatalogoTeste::zerar();
        m_estado.reset();
        ControleQuiz::reiniciar();
        QuizTela::aleatorio = nullptr;
        QuizPartidas::quizLista.clear();
        QuizLista::campeonatos.clear();
        m_ambiente.reset();
        Enderecos::definirServico(QString());
        Enderecos::definirObjetivos(QString());
    }

    void embaralhar_data()
    {
        QTest::addColumn<QList<double>>("aleatorios");
        QTest::addColumn<int>("tamanho");
        QTest::addColumn<QList<int>>("esperado");
        QTest::newRow("vazio") << QList<double>{0.5} << 0 << QList<int>{};
        QTest::newRow("um") << QList<double>{0.99} << 1 << QList<int>{0};
        QTest::newRow("sempre 0") << QList<double>{0.0} << 4 << QList<int>{1, 2, 3, 0};
        QTest::newRow("quase 1: nada muda") << QList<double>{0.9999} << 4 << QList<int>{0, 1, 2, 3};
        // i = 3: floor(0.5 x 4) = 2 -> 0 1 3 2; i = 2: floor(0.4 x 3) = 1 -> 0 3 1 2;
        // i = 1: floor(0.7 x 2) = 1 -> same; i = 0: 0.
        QTest::newRow("misto") << QList<double>{0.5, 0.4, 0.7, 0.1} << 4 << QList<int>{0, 3, 1, 2};
        // A source out of range stays inside the array.
        QTest::newRow("fora do intervalo") << QList<double>{1.0, 7.0, -1.0} << 3 << QList<int>{0, 1, 2};
    }
    void embaralhar()
    {
        QFETCH(QList<double>, aleatorios);
        QFETCH(int, tamanho);
        QFETCH(QList<int>, esperado);
        QuizTela::aleatorio = sequencia(aleatorios);
        QList<int> a;
        for (int i = 0; i < tamanho; ++i)
            a << i;
        QuizTela::ShuffleArray(a);
        QCOMPARE(a, esperado);
    }

    void relogio_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("texto");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("9,999 s") << qint64(9999) << "00:09";
        QTest::newRow("61,5 s") << qint64(61500) << "01:01";
        QTest::newRow("59:59") << qint64(3599999) << "59:59";
        QTest::newRow("100 min") << qint64(6000000) << "100:00";
    }
    void relogio()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, texto);
        QCOMPARE(QuizTela::formatarTempo(ms), texto);
    }

    // The whole match, every answer right: texts, the order, the clock that stops during
    // the wait, a tap in the wait that does nothing, the progress file at every step, the
    // final page without tips, the store, the upload and the way back.
    void partidaInteira()
    {
        m_peer->responder(ENVIO, 200, "done=success", 400);
        abrir();
        QuizTela *t = tela();
        QCOMPARE(t->titulo()->toPlainText(), QStringLiteral("RODADA UM"));
        QCOMPARE(t->descricao()->toPlainText(),
                 QStringLiteral("Esse QUIZ possui 3 perguntas com alternativas, o seu resultado é gerado através de "
                                "acertividade e velocidade de resposta."));
        QVERIFY(!t->tempo()->isVisible() && !t->relogio()->isVisible());
        QCOMPARE(t->estado(), QuizTela::Estado::Inicio);
        // Written at once, in the shuffled order, nothing shown.
        QJsonArray p = progresso();
        QCOMPARE(p.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(p[i].toObject(), (QJsonObject{{"idOriginal", (i + 1) % 3}, {"resposta", -1}, {"tempo", 0},
                                                   {"respondido", false}, {"acerto", false}}));
        QFile log(Analytics::arquivo());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QJsonObject evento;
        for (const QByteArray &linha : log.readAll().trimmed().split('\n'))
            if (linha.contains("LIGA TREVANTA"))
                evento = QJsonDocument::fromJson(linha).object();
        QCOMPARE(evento.value("evento").toString(), QStringLiteral("LIGA TREVANTA"));
        QCOMPARE(evento.value("parametros").toObject(),
                 (QJsonObject{{"Campeonato", QStringLiteral("Campeonato COPA DE VERÃO - Partida: RODADA UM")}}));
        QVERIFY(!Rastro::chamadas().join(' ').contains("verificar"));

        tocar(t->botaoIniciar());
        QTRY_VERIFY(!t->botaoIniciar());
        const int tempos[3] = {1500, 2000, 1000};
        QStringList medidos;
        for (int n = 0; n < 3; ++n) {
            const int q = questaoNaTela();
            QCOMPARE(q, (n + 1) % 3);
            QCOMPARE(t->descricao()->toPlainText(), QStringLiteral("\n%1/3\n\nPergunta %2").arg(n + 1).arg(q));
            QCOMPARE(t->descricao()->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
            QVERIFY(t->tempo()->isVisible() && t->isRelogioAtivo());
            QVERIFY(progresso()[n].toObject().value("respondido").toBool());
            // Button k shows answer k; the five stacked rotated: btn1 on top, btn0 last.
            for (int k = 0; k < 5; ++k) {
                QVERIFY(t->botao(k)->filho<QGraphicsTextItem>("_titulo")->toPlainText().startsWith(QStringLiteral("A%1 ").arg(q)));
                QCOMPARE(t->botao(k)->icone(), Botao::CORRETO_CINZA);
                QCOMPARE(lugar(k), (k + 4) % 5);
            }
            const qint64 antes = t->tempoCorrido - (Animacao::agoraMs() - t->tempoParcial);
            m_relogio->avancar(tempos[n]);
            // From the display to the tap (the display came within the last wait's frames).
            const qint64 tempo = Animacao::agoraMs() - t->tempoParcial;
            QVERIFY(tempo >= tempos[n] && tempo < tempos[n] + 50);
            tocar(t->botao(q % 3));
            QCOMPARE(t->estado(), QuizTela::Estado::Espera);
            QCOMPARE(t->botao(q % 3)->icone(), Botao::CORRETO_VERDE);
            QVERIFY(!t->isRelogioAtivo());
            QCOMPARE(t->tempoCorrido, antes + tempo);
            QCOMPARE(progresso()[n].toObject(), (QJsonObject{{"idOriginal", q}, {"resposta", q % 3}, {"tempo", tempo},
                                                             {"respondido", true}, {"acerto", true}}));
            medidos << QString::number(tempo);
            // A tap during the wait does nothing; the wait does not count on the clock.
            tocar(t->botao((q + 1) % 3));
            QCOMPARE(t->botao((q + 1) % 3)->icone(), Botao::CORRETO_CINZA);
            QCOMPARE(t->acertos, n + 1);
            const qint64 parado = t->tempoCorrido;
            m_relogio->avancar(150);
            QCOMPARE(t->tempoCorrido, parado);
            QCOMPARE(t->estado(), QuizTela::Estado::Espera);
            m_relogio->avancar(100);
            QVERIFY(t->estado() != QuizTela::Estado::Espera);
        }
        QCOMPARE(t->estado(), QuizTela::Estado::Final);
        QCOMPARE(t->descricao()->toPlainText(),
                 QStringLiteral("\n\n\nOBRIGADO PELA PARTICIPAÇÃO.\n\nVocê acertou 3 de 3 questões em 00:04 min."));
        QVERIFY(!t->tempo()->isVisible() && !t->relogio()->isVisible());
        for (int k = 0; k < 5; ++k)
            QVERIFY(!t->botao(k));
        QVERIFY(t->botaoFinal());
        QVERIFY(!LocalFiles::isExiste(PROGRESSO));
        const QList<QuizResultado> esperado = {{"7", "3", "8", "101", "1", medidos[0]},
                                               {"7", "3", "8", "102", "2", medidos[1]},
                                               {"7", "3", "8", "100", "0", medidos[2]}};
        QCOMPARE(ControleQuiz::listaResultados, esperado);
        QFile xml(ControleQuiz::caminhoArquivo());
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QCOMPARE(ControleQuiz::lerTexto(xml.readAll()), esperado);
        xml.close();
        QVERIFY(Rastro::chamadas().contains("App::enviarQuiz"));
        QTRY_VERIFY(!m_peer->pedidos(ENVIO).isEmpty());
        QCOMPARE(m_peer->pedidos(ENVIO).first().campo("resultado"), ControleQuiz::montarResultadoQuiz(esperado));
        esperarEnvio();
        QVERIFY(ControleQuiz::listaResultados.isEmpty());
        QVERIFY(!ControleQuiz::isUpdate());

        tocar(t->botaoFinal());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_app->tela("quizTela"));
    }

    // Back while the third of ten is on screen: the start page again, then the fourth as
    // 4/10, with the right answers and the clock carried over; the third stays forfeited
    // (-1, 0) and its tip shows at the end.
    void retomada()
    {
        QuizPartidas::quizLista = {partida(10)};
        QuizTela::aleatorio = [] { return 0.9999; }; // no shuffle: questions 0 to 9, buttons in order
        abrir();
        tocar(tela()->botaoIniciar());
        for (int n = 0; n < 2; ++n) {
            m_relogio->avancar(1000);
            tocar(tela()->botao(n % 3));
            m_relogio->avancar(250);
        }
        QCOMPARE(tela()->descricao()->toPlainText(), QStringLiteral("\n3/10\n\nPergunta 2"));
        m_relogio->avancar(700);
        m_app->onBarraVoltar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_app->tela("quizTela"));
        QCOMPARE(progresso()[2].toObject(), (QJsonObject{{"idOriginal", 2}, {"resposta", -1}, {"tempo", 0},
                                                         {"respondido", true}, {"acerto", false}}));
        QVERIFY(!progresso()[3].toObject().value("respondido").toBool());

        abrir();
        QuizTela *t = tela();
        QCOMPARE(t->estado(), QuizTela::Estado::Inicio);
        QCOMPARE(t->contador, 3);
        QCOMPARE(t->acertos, 2);
        QCOMPARE(t->tempoCorrido, progresso()[0].toObject()["tempo"].toInteger() + progresso()[1].toObject()["tempo"].toInteger());
        QVERIFY(t->tempoCorrido >= 2000 && t->tempoCorrido < 2100);
        tocar(t->botaoIniciar());
        QCOMPARE(t->descricao()->toPlainText(), QStringLiteral("\n4/10\n\nPergunta 3"));
        m_relogio->avancar(20);
        QCOMPARE(t->tempo()->toPlainText(), QStringLiteral("00:02"));
        for (int n = 3; n < 10; ++n) {
            tocar(t->botao(n % 3));
            m_relogio->avancar(250);
        }
        QCOMPARE(t->estado(), QuizTela::Estado::Final);
        QVERIFY(t->descricao()->toPlainText().startsWith(
            QStringLiteral("\n\n\nOBRIGADO PELA PARTICIPAÇÃO.\n\nVocê acertou 9 de 10 questões em 00:02 min.")));
        QVERIFY(t->descricao()->toPlainText().endsWith(QStringLiteral("min.\n\n Dicas: \n\n Dica 2")));
        QCOMPARE(ControleQuiz::listaResultados.size(), 10);
        QCOMPARE(ControleQuiz::listaResultados[2], (QuizResultado{"7", "3", "8", "102", "-1", "0"}));
    }

    // Every record shown (Back on the last question): straight to the final page, left
    // aligned, with the last one forfeited, stored and uploaded.
    void tudoMostrado()
    {
        QList<QuizResultadoParcial> r(3);
        for (int i = 0; i < 3; ++i) {
            r[i].idOriginal = 2 - i;
            r[i].respondido = true;
        }
        r[0].resposta = 2;
        r[0].acerto = true;
        r[0].tempo = 61500;
        r[1].resposta = 0;
        r[1].tempo = 500;
        QVERIFY(LocalFiles::salvar(PROGRESSO, QuizTela::textoProgresso(r)));
        abrir();
        QuizTela *t = tela();
        QCOMPARE(t->estado(), QuizTela::Estado::Final);
        QVERIFY(!t->botaoIniciar());
        QCOMPARE(t->descricao()->document()->defaultTextOption().alignment(), Qt::AlignLeft);
        QCOMPARE(t->descricao()->toPlainText(),
                 QStringLiteral("\n\n\nOBRIGADO PELA PARTICIPAÇÃO.\n\nVocê acertou 1 de 3 questões em 01:02 min."
                                "\n\n Dicas: \n\n Dica 1\n Dica 0"));
        QCOMPARE(ControleQuiz::listaResultados,
                 (QList<QuizResultado>{{"7", "3", "8", "102", "2", "61500"},
                                       {"7", "3", "8", "101", "0", "500"},
                                       {"7", "3", "8", "100", "-1", "0"}}));
        QVERIFY(!LocalFiles::isExiste(PROGRESSO));
        QTRY_VERIFY(!m_peer->pedidos(ENVIO).isEmpty());
    }

    // Blank answers 3 and 4 give three buttons; button 2 stores 2 wherever it stands; a
    // right answer naming a blank one cannot be reached.
    void respostasEmBranco()
    {
        Quiz q = partida(1);
        q.questoes[0].resposta3 = QStringLiteral("  ");
        q.questoes[0].resposta4.clear();
        q.questoes[0].correto = 4;
        QuizPartidas::quizLista = {q};
        abrir();
        tocar(tela()->botaoIniciar());
        QuizTela *t = tela();
        QCOMPARE(lugar(0), 2);
        QCOMPARE(lugar(1), 0);
        QCOMPARE(lugar(2), 1);
        QCOMPARE(lugar(3), -1);
        QCOMPARE(lugar(4), -1);
        tocar(t->botao(2));
        QCOMPARE(t->botao(2)->icone(), Botao::INCORRETO);
        QCOMPARE(t->resultadosParciais[0].resposta, 2);
        QVERIFY(!t->resultadosParciais[0].acerto);
        m_relogio->avancar(250);
        QCOMPARE(ControleQuiz::listaResultados.first().Resposta, QStringLiteral("2"));
        QVERIFY(t->descricao()->toPlainText().endsWith(QStringLiteral("\n\n Dicas: \n\n Dica 0")));
    }

    // The results file cannot be written: the progress file stays (nothing stored twice
    // later), and the next opening stores the match once it can.
    void resultadosNaoGravados()
    {
        QVERIFY(QDir().mkpath(ControleQuiz::caminhoArquivo()));
        QuizPartidas::quizLista = {partida(1)};
        abrir();
        tocar(tela()->botaoIniciar());
        tocar(tela()->botao(0));
        m_relogio->avancar(250);
        QCOMPARE(tela()->estado(), QuizTela::Estado::Final);
        QVERIFY(LocalFiles::isExiste(PROGRESSO));
        QVERIFY(ControleQuiz::listaResultados.isEmpty());
        esperarEnvio();

        m_app->onBarraVoltar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QDir(ControleQuiz::caminhoArquivo()).removeRecursively());
        m_peer->responder(ENVIO, 500);
        abrir();
        QCOMPARE(tela()->estado(), QuizTela::Estado::Final);
        QCOMPARE(ControleQuiz::listaResultados, (QList<QuizResultado>{{"7", "3", "8", "100", "0", "0"}}));
        QVERIFY(!LocalFiles::isExiste(PROGRESSO));
        esperarEnvio();
        QCOMPARE(ControleQuiz::listaResultados.size(), 1);
    }

    // A damaged progress file: what can be read of it is kept, the rest follows unplayed.
    void progressoDanificado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QList<int>>("ordem");
        QTest::addColumn<QList<bool>>("mostradas");
        QTest::newRow("não é JSON") << "[{\"idOriginal\":1," << QList<int>{1, 2, 0} << QList<bool>{false, false, false};
        QTest::newRow("objeto") << "{}" << QList<int>{1, 2, 0} << QList<bool>{false, false, false};
        QTest::newRow("fora e repetida")
            << "[{\"idOriginal\":2,\"respondido\":true},{\"idOriginal\":9},{\"idOriginal\":2},{\"idOriginal\":\"0\"}]"
            << QList<int>{2, 1, 0} << QList<bool>{true, false, false};
        QTest::newRow("tipos trocados")
            << "[{\"idOriginal\":0,\"respondido\":\"true\",\"resposta\":\"2\"},{\"idOriginal\":1.9,\"respondido\":true}]"
            << QList<int>{0, 2, 1} << QList<bool>{false, false, false};
    }
    void progressoDanificado()
    {
        QFETCH(QString, texto);
        QFETCH(QList<int>, ordem);
        QFETCH(QList<bool>, mostradas);
        const QList<QuizResultadoParcial> r = QuizTela::lerProgresso(texto, 3);
        QCOMPARE(r.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(r[i].idOriginal, ordem[i]);
            QCOMPARE(r[i].respondido, mostradas[i]);
        }
        QCOMPARE(r[0].resposta, -1);
    }

    // The app killed right after each write of a match (each write of the progress file,
    // the results file, the upload) and opened again: every answer given is stored exactly
    // once, and a question shown and left unanswered is stored as -1.
    void morte_data()
    {
        QTest::addColumn<int>("acoes");
        QTest::addColumn<QString>("fim");
        QTest::newRow("aberta") << 1 << "";
        QTest::newRow("primeira mostrada") << 2 << "";
        QTest::newRow("primeira respondida") << 3 << "";
        QTest::newRow("segunda mostrada") << 4 << "";
        QTest::newRow("segunda respondida") << 5 << "";
        QTest::newRow("resultados gravados, progresso ainda lá") << 6 << "progresso";
        QTest::newRow("progresso apagado, envio recusado") << 6 << "recusado";
        QTest::newRow("envio confirmado") << 6 << "confirmado";
    }
    void morte()
    {
        QFETCH(int, acoes);
        QFETCH(QString, fim);
        QuizPartidas::quizLista = {partida(2)};
        m_peer->responder(ENVIO, fim == QLatin1String("confirmado") ? 200 : 500,
                          fim == QLatin1String("confirmado") ? "done=success" : "");
        std::map<int, int> esperado; // question id -> stored answer
        auto responder = [&](int id) { return id % 3; };
        abrir();
        QString copia;
        for (int a = 2; a <= acoes; ++a) {
            QuizTela *t = tela();
            if (a == 2 || a == 4) {
                if (a == 2)
                    tocar(t->botaoIniciar());
                else
                    m_relogio->avancar(250);
                esperado[100 + questaoNaTela()] = -1;
            } else if (a == 3 || a == 5) {
                const int id = 100 + questaoNaTela();
                tocar(t->botao(responder(id)));
                esperado[id] = responder(id);
            } else {
                copia = LocalFiles::ler(PROGRESSO, false).texto;
                m_relogio->avancar(250);
                QCOMPARE(t->estado(), QuizTela::Estado::Final);
                esperarEnvio();
            }
        }
        if (fim == QLatin1String("progresso"))
            QVERIFY(LocalFiles::salvar(PROGRESSO, copia));
        const QByteArray enviado = fim == QLatin1String("confirmado")
                                       ? m_peer->pedidos(ENVIO).last().campo("resultado").toUtf8()
                                       : QByteArray();
        // Killed: only the files are left.
        matarApp();
        ControleQuiz::reiniciar();

        // Opened again: the store read, the match offered unless stored or confirmed.
        novoApp();
        ControleQuiz::lerXML();
        QTRY_VERIFY(!ControleQuiz::isLendo());
        m_peer->responder(ENVIO, 500);
        if (fim == QLatin1String("progresso")) {
            // Offered anyway (a reply that still lists it): the stored match is not stored again.
            abrir();
            QCOMPARE(tela()->estado(), QuizTela::Estado::Final);
            QVERIFY(!LocalFiles::isExiste(PROGRESSO));
            esperarEnvio();
        }
        bool guardada = !enviado.isEmpty();
        for (const QuizResultado &r : std::as_const(ControleQuiz::listaResultados))
            guardada = guardada || r.PartidaId == QLatin1String("8");
        if (!guardada) {
            abrir();
            QuizTela *t = tela();
            if (t->botaoIniciar())
                tocar(t->botaoIniciar());
            while (t->estado() != QuizTela::Estado::Final) {
                const int id = 100 + questaoNaTela();
                QVERIFY(!esperado.count(id));
                tocar(t->botao(responder(id)));
                esperado[id] = responder(id);
                m_relogio->avancar(250);
            }
            esperarEnvio();
        }
        QVERIFY(!LocalFiles::isExiste(PROGRESSO));

        std::multimap<int, int> guardado;
        for (const QuizResultado &r : std::as_const(ControleQuiz::listaResultados))
            guardado.emplace(r.QuestaoId.toInt(), r.Resposta.toInt());
        for (const QJsonValue &v : QJsonDocument::fromJson(enviado).array())
            guardado.emplace(v["QuestaoId"].toInt(), v["Resposta"].toInt());
        QCOMPARE(guardado.size(), size_t(2));
        for (const auto &[id, resposta] : esperado) {
            QCOMPARE(guardado.count(id), size_t(1));
            QCOMPARE(guardado.find(id)->second, resposta);
        }
    }
};

QTEST_MAIN(TesteQuizTela)
#include "tst_quiztela.moc"
