#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "support/ConversaFotoGrandeTela.h"
#include "support/ConversaTela.h"
#include "support/NovaMensagemWindow.h"
#include "support/TicketTela.h"
#include "ui/ListaLinhas.h"
#include "ui/TextosDialogos.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(TicketEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;
const QString OBTER = QStringLiteral("/index2.php/servicos/ticket_obter_mensagem/3/-1");
const QString FECHAR = QStringLiteral("/index2.php/servicos/ticket_fechar_conversa/3");
const QString CADASTRAR = QStringLiteral("/index2.php/servicos/ticket_cadastrar_mensagem");

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Mensagem msg(int id, const QString &texto, int dono = 0)
{
    Mensagem m;
    m.id = id;
    m.ticketConversaId = 3;
    m.texto = texto;
    m.proprietario = dono;
    m.Foto1 = m.Foto2 = m.Foto3 = QStringLiteral("");
    return m;
}

Mensagem naoEnviada(int conversa, const QString &texto)
{
    Mensagem m = msg(0, texto);
    m.ticketConversaId = conversa;
    return m;
}

QByteArray png(int w, int h)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}
} // namespace

class TesteConversa : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;

    QString cache() const { return Armazenamento::emPrivado(QStringLiteral("101_3_conversas.xml")); }
    ConversaTela *abrir(bool ativa = true)
    {
        Conversa c;
        c.id = 3;
        c.ativo = ativa;
        TicketTela::conversas = {Conversa(), c};
        return m_palco->raiz()->adicionar(new ConversaTela(1));
    }
    bool esperar(ConversaTela *t)
    {
        const bool ok = QTest::qWaitFor([t] { return !t->isLoader() && !t->isEnviando(); }, 5000);
        ConversaTela::esperarGravacoes();
        return ok;
    }
    QStringList textos(ConversaTela *t) const
    {
        QStringList l;
        for (ConversaSlot *b : t->conversasLista)
            l << (b->isEnviada ? b->msg.texto : QStringLiteral("*") + b->msg.texto);
        return l;
    }
    // The bubble drawn on top where bubbles i and i + 1 overlap (by 4 units).
    ConversaSlot *acima(ConversaTela *t, int i) const
    {
        const QPointF p = t->conversasLista.at(i + 1)->mapToScene(QPointF(W / 2.0, 2));
        for (QGraphicsItem *item : m_palco->cena()->items(p)) // topmost first
            for (QGraphicsItem *a = item; a; a = a->parentItem())
                if (auto *b = dynamic_cast<ConversaSlot *>(a->toGraphicsObject()))
                    return b;
        return nullptr;
    }
    // The bubbles on the stage (the others wait off it until they show).
    static int noPalco(ConversaTela *t)
    {
        return int(std::count_if(t->conversasLista.cbegin(), t->conversasLista.cend(),
                                 [t](ConversaSlot *b) { return b->parentItem() == t->holder(); }));
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<TicketEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        Enderecos::definirServico(m_peer->base());
        LoginObject l;
        l.id = 101;
        Login::login = l;
        TicketTela::mensagensNaoEnviadas.clear();
    }
    void cleanup()
    {
        m_palco.reset();
        // A send outlives its screen: the next test starts with none.
        QVERIFY(QTest::qWaitFor([] { return !ConversaTela::isEnvioEmCurso(); }, 5000));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_peer.reset();
        Enderecos::definirServico(QString());
        m_estado.reset();
        TicketTela::conversas.clear();
        TicketTela::mensagensNaoEnviadas.clear();
        SemBackup::esquecer();
        m_ambiente.reset();
    }

    void cacheBytesExatos()
    {
        Mensagem a = msg(4, QStringLiteral("A & B ]]> fim<br>linha"), 7);
        a.dataCriacao = QStringLiteral("21/12/2026");
        a.dataLeitura = QStringLiteral("");
        a.Foto1 = a.Foto3 = QStringLiteral("null");
        a.Foto2 = QStringLiteral("vitrine.png");
        Mensagem b = msg(9, QStringLiteral("Olá"));
        b.dataCriacao = b.dataLeitura = QStringLiteral("22/12/2026");
        const QByteArray bytes = ConversaTela::xmlMensagens({a, b});
        QCOMPARE(bytes, lerArquivo(pastaDados() + QStringLiteral("/suporte/mensagens.xml")));
        QVERIFY(Armazenamento::gravarAtomico(cache(), bytes));
        const auto lidas = ConversaTela::lerXmlMensagens(cache());
        QVERIFY(lidas);
        QCOMPARE(lidas->size(), std::size_t(2));
        QCOMPARE(lidas->at(0).texto, a.texto);
        QCOMPARE(lidas->at(0).Foto1, QStringLiteral("null"));
        QCOMPARE(lidas->at(1).proprietario, 0);
        QVERIFY(Armazenamento::gravarAtomico(cache(), "<Mensagem><mensagens>"));
        QVERIFY(!ConversaTela::lerXmlMensagens(cache()));
    }

    void juntarPorId()
    {
        std::vector<Mensagem> held = {msg(1, "a"), msg(2, "b")};
        ConversaTela::juntar(held, {msg(2, "b2"), msg(3, "c"), msg(3, "c2"), msg(1, "a2")});
        QCOMPARE(held.size(), std::size_t(3));
        QCOMPARE(held[1].texto, QStringLiteral("b"));
        QCOMPARE(held[2].texto, QStringLiteral("c"));
        const auto r = ConversaTela::lerResposta(R"([{"Id":"5","TicketConversaId":3,"Texto":"x","Proprietario":"7","DataCriacao":"2026-12-21 09:00","DataLeitura":null,"Foto2":"f.png"}])");
        QCOMPARE(r->at(0).id, 5);
        QCOMPARE(r->at(0).proprietario, 7);
        QCOMPARE(r->at(0).dataCriacao, QStringLiteral("21/12/2026"));
        QCOMPARE(r->at(0).dataLeitura, QString());
        QCOMPARE(r->at(0).Foto1, QStringLiteral("null"));
        QCOMPARE(r->at(0).Foto2, QStringLiteral("f.png"));
        QVERIFY(!ConversaTela::lerResposta("{}"));
        // An element that is not a message makes the reply a failed fetch: it would
        // otherwise become a blank message of id 0, kept in the cache for good.
        QVERIFY(!ConversaTela::lerResposta(R"([{"Id":1,"Texto":"um"},2])"));
        QVERIFY(!ConversaTela::lerResposta("[null]"));
    }

    // A fetch that repeats held ids adds no bubble; the cache holds each id once; an empty
    // reply keeps screen and file. Of two neighbours, the one built later lies above: the
    // first build goes from the bottom up, a new message at the bottom comes later.
    void buscaERepeticao()
    {
        m_peer->responder(OBTER, 200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"},{"Id":2,"TicketConversaId":3,"Texto":"dois","Proprietario":7}])");
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        QCOMPARE(textos(t), (QStringList{"um", "dois"}));
        QCOMPARE(t->conversasLista.at(1)->y() - t->conversasLista.at(0)->y(), t->conversasLista.at(0)->altura() - 4);
        m_peer->responder(OBTER, 200, R"([{"Id":2,"TicketConversaId":3,"Texto":"dois"},{"Id":3,"TicketConversaId":3,"Texto":"três"}])");
        t->recarregar();
        QVERIFY(esperar(t));
        QCOMPARE(textos(t), (QStringList{"um", "dois", "três"}));
        QCOMPARE(acima(t, 0), t->conversasLista.at(0));
        QCOMPARE(acima(t, 1), t->conversasLista.at(2));
        QCOMPARE(lerArquivo(cache()).count("<Id>"), 3);
        const QByteArray antes = lerArquivo(cache());
        m_peer->responder(OBTER, 200, "[]");
        t->recarregar();
        QVERIFY(esperar(t));
        QCOMPARE(textos(t).size(), 3);
        QCOMPARE(lerArquivo(cache()), antes);
        QVERIFY(SemBackup::isMarcado(cache()));
    }

    // The cache is written off the main thread, one write at a time in order: of two
    // fetches the file holds the later, and a screen closed while its write runs leaves
    // the whole file to the next screen of the conversation.
    void cacheEmSegundoPlano()
    {
        QJsonArray a;
        for (int i = 0; i < 2000; ++i)
            a.append(QJsonObject{{"Id", i + 1}, {"TicketConversaId", 3}, {"Texto", QStringLiteral("mensagem %1").arg(i)}});
        m_peer->responder(OBTER, 200, QJsonDocument(a).toJson());
        ConversaTela *t = abrir();
        QVERIFY(QTest::qWaitFor([t] { return !t->isLoader(); }, 5000));
        a.append(QJsonObject{{"Id", 2001}, {"TicketConversaId", 3}, {"Texto", QStringLiteral("última")}});
        m_peer->responder(OBTER, 200, QJsonDocument(a).toJson());
        t->recarregar();
        QVERIFY(QTest::qWaitFor([t] { return !t->isLoader(); }, 5000));
        t->limpar();
        delete t;
        ConversaTela *outra = abrir();
        QCOMPARE(outra->mensagens.size(), std::size_t(2001));
        QCOMPARE(outra->mensagens.back().texto, QStringLiteral("última"));
        QVERIFY(SemBackup::isMarcado(cache()));
        QVERIFY(esperar(outra));
    }

    // A long conversation builds only the bubbles near the window; dragging up builds the
    // others without moving what shows, every bubble that reaches into the window shows
    // (one taller than the culling's reach too), and at the top every bubble is built and
    // stacked exactly, the first one at the list's top, each above the one below it (built
    // before it); only the bubbles near the window are on the stage.
    void conversaLonga()
    {
        QJsonArray a;
        for (int i = 0; i < 300; ++i)
            a.append(QJsonObject{{"Id", i + 1},
                                 {"TicketConversaId", 3},
                                 {"Texto", QString(i % 50 == 25 ? 2500 : i % 7 == 0 ? 400 : 20 + i % 50, QLatin1Char('x' + i % 3))
                                               + (i % 5 ? "" : "<br>b")},
                                 {"Proprietario", i % 2 ? 7 : 0}});
        m_peer->responder(OBTER, 200, QJsonDocument(a).toJson());
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        QCOMPARE(t->conversasLista.size(), 300);
        QVERIFY2(t->totalConstruidas() < 40, qPrintable(QString::number(t->totalConstruidas())));
        QVERIFY2(noPalco(t) < 40, qPrintable(QString::number(noPalco(t))));
        ScrollVertical *s = t->scroll();
        // A bubble's place in the list, in the screen's terms, on the stage or not.
        auto naTela = [t](ConversaSlot *b) { return b->y() + t->holder()->mapToItem(t, QPointF(0, 0)).y(); };
        // The last bubble ends at the window's bottom.
        ConversaSlot *ultima = t->conversasLista.last();
        QCOMPARE(naTela(ultima) + ultima->altura(), s->y() + s->alturaJanela());
        // A drag follows the finger one to one while the bubbles above are built.
        Roteador *r = m_palco->roteador();
        const int construidas = t->totalConstruidas();
        const double inicio = naTela(ultima);
        r->pressionar(QPointF(300, 500));
        for (int i = 1; i <= 60; ++i) {
            r->mover(QPointF(300, 500 + i * 8));
            if (i > 1)
                QCOMPARE(naTela(ultima), inicio + i * 8);
        }
        r->soltar(QPointF(300, 980));
        QVERIFY(t->totalConstruidas() > construidas);
        for (int passo = 0; passo < 2000 && (s->getY() < 0 || t->totalConstruidas() < 300); ++passo) {
            const int k = int(t->conversasLista.size()) - t->totalConstruidas();
            ConversaSlot *ref = t->conversasLista[k];
            const double antes = naTela(ref);
            const double pos = std::max(0.0, -s->getY() - 150);
            const double movimento = -s->getY() - pos;
            s->setarPosicao(pos);
            QCOMPARE(naTela(ref), antes + movimento);
            for (ConversaSlot *b : std::as_const(t->conversasLista)) {
                const double topo = naTela(b) - s->y();
                if (b->isConstruido() && topo < s->alturaJanela() && topo + b->altura() > 0)
                    QVERIFY2(b->isVisible(), qPrintable(b->objectName()));
            }
        }
        QVERIFY(t->conversasLista[25]->altura() > ListaLinhas::ALCANCE + 50);
        QCOMPARE(t->totalConstruidas(), 300);
        QVERIFY2(noPalco(t) < 40, qPrintable(QString::number(noPalco(t))));
        for (int i = 0; naTela(t->conversasLista[i + 1]) + 2 < s->y() + s->alturaJanela(); ++i)
            QCOMPARE(acima(t, i), t->conversasLista[i]);
        QCOMPARE(s->getY(), 0.0);
        QCOMPARE(naTela(t->conversasLista.first()), s->y());
        for (int i = 0; i + 1 < 300; ++i)
            QCOMPARE(t->conversasLista[i + 1]->y() - t->conversasLista[i]->y(), t->conversasLista[i]->altura() - 4);
        QCOMPARE(s->alturaConteudo(), naTela(ultima) + ultima->altura() - s->y());
    }

    // Offline: with a cache, its messages and this conversation's unsent ones with the
    // notice; without, only the inline text.
    void semConexao_data()
    {
        QTest::addColumn<bool>("comCache");
        QTest::newRow("com cache") << true;
        QTest::newRow("sem cache") << false;
    }
    void semConexao()
    {
        QFETCH(bool, comCache);
        if (comCache)
            QVERIFY(Armazenamento::gravarAtomico(cache(), lerArquivo(pastaDados() + QStringLiteral("/suporte/mensagens.xml"))));
        Enderecos::definirServico(urlRecusada());
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        if (comCache) {
            QCOMPARE(textos(t), (QStringList{"A & B ]]> fim<br>linha", "Olá"}));
            QVERIFY(t->isAviso());
        } else {
            QVERIFY(t->conversasLista.isEmpty());
            QVERIFY(t->textoAviso()->isVisible());
            QCOMPARE(t->textoAviso()->text(), QStringLiteral("Problemas de conexão, não foi possível verificar novas mensagens."));
            QVERIFY(!t->isAviso());
        }
    }

    // Opening with another conversation's message queued: the queue goes first, then the
    // fetch. Refused: the message shows unsent in its own conversation only.
    void filaAntesDaBusca_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<int>("naFila");
        QTest::newRow("aceita") << QByteArray("done=success") << 0;
        QTest::newRow("recusada") << QByteArray("done=fail") << 2;
    }
    void filaAntesDaBusca()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(int, naFila);
        TicketTela::mensagensNaoEnviadas = {naoEnviada(8, QStringLiteral("outra")), naoEnviada(3, QStringLiteral("minha"))};
        TicketTela::gravaNaoEnviadaXML();
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, resposta, {}, 100));
        m_peer->responder(OBTER, 200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"}])");
        ConversaTela *t = abrir();
        QVERIFY(t->loading());
        QVERIFY(t->isEnviando());
        QVERIFY(esperar(t));
        const QList<PedidoRecebido> p = m_peer->pedidos();
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(0).caminho, CADASTRAR);
        QCOMPARE(p.at(1).caminho, OBTER);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), naFila);
        QCOMPARE(textos(t), naFila ? (QStringList{"um", "*minha"}) : QStringList{"um"});
        QCOMPARE(t->conversasLista.last()->data()->text(),
                 naFila ? QStringLiteral("mensagem não enviada.") : t->conversasLista.last()->data()->text());
        // The unsent bubbles are made again at every build, never twice.
        t->recarregar();
        QVERIFY(esperar(t));
        QCOMPARE(textos(t).count(QStringLiteral("*minha")), naFila ? 1 : 0);
    }

    // A message composed while a send runs stays queued and goes in the next send; nothing
    // reaches the server twice.
    void mensagemDuranteEnvio()
    {
        TicketTela::mensagensNaoEnviadas = {naoEnviada(3, QStringLiteral("primeira"))};
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, "done=success", {}, 200));
        m_peer->responder(OBTER, 200, "[]");
        ConversaTela *t = abrir();
        QVERIFY(t->isEnviando());
        TicketTela::mensagensNaoEnviadas.append(naoEnviada(3, QStringLiteral("segunda")));
        TicketTela::gravaNaoEnviadaXML();
        t->enviarFila(); // asked while the first runs: goes after it
        QVERIFY(esperar(t));
        const QList<PedidoRecebido> envios = m_peer->pedidos(CADASTRAR);
        QCOMPARE(envios.size(), 2);
        QVERIFY(envios.at(0).campo(QStringLiteral("mensagens")).contains(QStringLiteral("primeira")));
        QVERIFY(!envios.at(0).campo(QStringLiteral("mensagens")).contains(QStringLiteral("segunda")));
        QVERIFY(envios.at(1).campo(QStringLiteral("mensagens")).contains(QStringLiteral("segunda")));
        QVERIFY(!envios.at(1).campo(QStringLiteral("mensagens")).contains(QStringLiteral("primeira")));
        QVERIFY(TicketTela::mensagensNaoEnviadas.isEmpty());
        QVERIFY(!QFile::exists(Armazenamento::emPrivado(QStringLiteral("101_nao_enviadas.xml"))));
    }

    // Back while the queue is being sent leaves the screen; the conversation opened again at
    // once must not send the same messages a second time while the first send runs, and that
    // send's confirmation still takes them out of the queue.
    void reabrirDuranteEnvio_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::addColumn<int>("naFila");
        QTest::newRow("aceita") << QByteArray("done=success") << 0;
        QTest::newRow("recusada") << QByteArray("done=fail") << 1;
    }
    void reabrirDuranteEnvio()
    {
        QFETCH(QByteArray, resposta);
        QFETCH(int, naFila);
        TicketTela::mensagensNaoEnviadas = {naoEnviada(3, QStringLiteral("primeira"))};
        TicketTela::gravaNaoEnviadaXML();
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, resposta, {}, 300));
        m_peer->responder(OBTER, 200, "[]");
        ConversaTela *t = abrir();
        QVERIFY(t->isEnviando());
        QVERIFY(m_peer->esperarPedidos(1));
        t->pausar();
        t->limpar();
        delete t;
        ConversaTela *t2 = abrir();
        QVERIFY(t2->loading());
        QVERIFY(esperar(t2));
        QCOMPARE(m_peer->pedidos(CADASTRAR).size(), 1);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), naFila);
        QCOMPARE(QFile::exists(Armazenamento::emPrivado(QStringLiteral("101_nao_enviadas.xml"))), naFila > 0);
        QCOMPARE(m_peer->pedidos().last().caminho, OBTER);
    }

    // A send confirmed after its user logged out and another logged in takes what it
    // carried out of the queue of the user who sent it, so those messages are not sent a
    // second time at that user's next login; the queue of the user now logged in stays.
    void envioConfirmadoDepoisDeTrocarDeUsuario()
    {
        TicketTela::mensagensNaoEnviadas = {naoEnviada(3, QStringLiteral("primeira"))};
        TicketTela::gravaNaoEnviadaXML();
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, "done=success", {}, 300));
        m_peer->responder(OBTER, 200, "[]");
        ConversaTela *t = abrir();
        QVERIFY(m_peer->esperarPedidos(1));
        t->pausar();
        t->limpar();
        delete t;
        LoginObject b;
        b.id = 202;
        Login::login = b;
        TicketTela::mensagensNaoEnviadas = {naoEnviada(4, QStringLiteral("segunda"))};
        TicketTela::gravaNaoEnviadaXML();
        QVERIFY(QTest::qWaitFor([] { return !ConversaTela::isEnvioEmCurso(); }, 5000));
        QVERIFY(!QFile::exists(Armazenamento::emPrivado(QStringLiteral("101_nao_enviadas.xml"))));
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        TicketTela::lerMensagensNaoEnviadas();
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.first().texto, QStringLiteral("segunda"));
    }

    void fechar_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("fechada");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("sucesso") << 200 << QByteArray("done=success") << true << QString();
        QTest::newRow("outra resposta") << 200 << QByteArray("done=erro") << false << TextosDialogos::ERRO_AO_FECHAR;
        QTest::newRow("não é variáveis") << 200 << QByteArray("{}") << false << TextosDialogos::ERRO_AO_FECHAR;
        QTest::newRow("recusado") << -1 << QByteArray() << false << TextosDialogos::PROBLEMAS_CONEXAO;
    }
    void fechar()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, fechada);
        QFETCH(QString, titulo);
        m_peer->responder(OBTER, 200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"}])");
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        QSignalSpy espiao(t, &ConversaTela::evento);
        if (status < 0)
            Enderecos::definirServico(urlRecusada());
        else
            m_peer->responder(FECHAR, status, corpo);
        t->fecharConversa();
        QCOMPARE(t->loading() != nullptr, true);
        QVERIFY(esperar(t));
        QCOMPARE(espiao.size(), fechada ? 1 : 0);
        if (fechada)
            QCOMPARE(espiao.at(0).at(0).value<TicketEvent>().type, TicketEvent::FECHAR_CONVERSA);
        QCOMPARE(t->isAviso(), !fechada);
    }

    void fechadaEVoltarDuranteBusca()
    {
        m_peer->responder(OBTER, RespostaRoteiro(200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"}])", {}, 300));
        ConversaTela *t = abrir(false);
        QVERIFY(!t->botaoFechar()->isVisible());
        QVERIFY(!t->botaoNovaMensagem()->isVisible());
        QCOMPARE(t->botaoReload()->x(), W - 8 - ConversaTela::LADO_BOTAO);
        QVERIFY(t->isLoader());
        t->limparLoader();
        t->removerLoading();
        QVERIFY(!t->isLoader());
        QTest::qWait(500);
        QVERIFY(t->conversasLista.isEmpty()); // the late reply reached nobody
        t->recarregar();
        QVERIFY(esperar(t));
        QCOMPARE(t->scroll()->alturaJanela(), H - (ConversaTela::Y_CONTROLES + ConversaTela::LADO_BOTAO + 8));
    }

    // ---- The composer --------------------------------------------------------------------------

    void okDoCompositor_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::newRow("um caractere") << "a" << false;
        QTest::newRow("dois") << "ab" << true;
        QTest::newRow("só brancos") << "    " << false;
        QTest::newRow("brancos e um") << "   a" << false;
        QTest::newRow("duas linhas") << "a\nb" << true;
    }
    void okDoCompositor()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        NovaMensagemWindow j;
        j.nome()->setText(texto);
        QCOMPARE(j.isOkAtivo(), ok);
        QCOMPARE(j.botaoOk()->opacity(), ok ? 1.0 : 0.25);
    }

    // No message held: the composer opens by itself. OK twice queues once, the text exactly
    // as typed, written before ENVIAR_MENSAGEM; a refused send closes it, fetches and shows
    // the message unsent.
    void compositorEnviaRecusado()
    {
        m_peer->responder(OBTER, 200, "[]");
        m_peer->responder(CADASTRAR, 200, "done=fail");
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        NovaMensagemWindow *j = t->composer();
        QVERIFY(j);
        QTest::keyClicks(j->nome()->campo(), QStringLiteral("um"));
        QTest::keyClick(j->nome()->campo(), Qt::Key_Return); // a new line, never a send
        QTest::keyClicks(j->nome()->campo(), QStringLiteral("dois"));
        QCOMPARE(j->estagioCorrente, 0);
        QCOMPARE(j->nome()->text(), QStringLiteral("um\ndois"));
        j->onOk();
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        QVERIFY(lerArquivo(Armazenamento::emPrivado(QStringLiteral("101_nao_enviadas.xml"))).contains("um\ndois"));
        QCOMPARE(j->estagioCorrente, 1);
        QCOMPARE(j->mensagem()->text(), QStringLiteral("Enviando mensagem..."));
        j->onOk();
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        QVERIFY(esperar(t));
        // Closed, then (still no message held) a fresh one opened by the list build.
        QVERIFY(t->composer() && t->composer()->estagioCorrente == 0 && t->composer()->nome()->text().isEmpty());
        QCOMPARE(m_peer->pedidos(CADASTRAR).size(), 1);
        QCOMPARE(textos(t), QStringList{"*um\ndois"});
        QCOMPARE(TicketTela::mensagensNaoEnviadas.first().ticketConversaId, 3);
        QCOMPARE(TicketTela::mensagensNaoEnviadas.first().Foto1, QString());
    }

    // Cancel while sending: CANCELAR, the composer goes, the message stays queued and the
    // send that started goes on; the screen fetches when it ends.
    void cancelarEnviando()
    {
        m_peer->responder(OBTER, 200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"}])");
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, "done=success", {}, 300));
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        QVERIFY(!t->composer());
        t->abrirNovaMensagem();
        NovaMensagemWindow *j = t->composer();
        j->nome()->setText(QStringLiteral("olá"));
        j->onOk();
        QVERIFY(t->isEnviando());
        QVERIFY(!t->loading()); // the composer shows its own sending state
        j->onCancelar();
        QVERIFY(!t->composer());
        QVERIFY(t->isEnviando());
        QVERIFY(esperar(t));
        QCOMPARE(m_peer->pedidos(OBTER).size(), 2);
        QVERIFY(TicketTela::mensagensNaoEnviadas.isEmpty());
    }

    // A composer opened after Cancel while the send runs is a new draft: the end of that
    // send does not close it, its text stays, and the mask stays under it.
    void rascunhoDuranteEnvio_data()
    {
        QTest::addColumn<QByteArray>("resposta");
        QTest::newRow("aceita") << QByteArray("done=success");
        QTest::newRow("recusada") << QByteArray("done=fail");
    }
    void rascunhoDuranteEnvio()
    {
        QFETCH(QByteArray, resposta);
        m_peer->responder(OBTER, 200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"}])");
        ConversaTela *t = abrir();
        QVERIFY(esperar(t));
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, resposta, {}, 300));
        t->abrirNovaMensagem();
        t->composer()->nome()->setText(QStringLiteral("primeira"));
        t->composer()->onOk();
        QVERIFY(t->isEnviando());
        t->composer()->onCancelar();
        QVERIFY(!t->composer());
        t->abrirNovaMensagem();
        QPointer<NovaMensagemWindow> rascunho = t->composer();
        rascunho->nome()->setText(QStringLiteral("rascunho"));
        QVERIFY(QTest::qWaitFor([t] { return !t->isEnviando(); }, 5000));
        QVERIFY(!t->loading()); // the fetch that follows goes on under the draft
        QVERIFY(esperar(t));
        QCOMPARE(m_peer->pedidos(OBTER).size(), 2);
        QVERIFY(rascunho);
        QVERIFY(t->composer() == rascunho);
        QCOMPARE(rascunho->nome()->text(), QStringLiteral("rascunho"));
        QCOMPARE(rascunho->estagioCorrente, 0);
        QVERIFY(t->filhoPorNome(QStringLiteral("_mascara"))->isVisible());
    }

    // ---- Bubbles -----------------------------------------------------------------------------

    void bolhas_data()
    {
        QTest::addColumn<QString>("f1");
        QTest::addColumn<QString>("f2");
        QTest::addColumn<QString>("f3");
        QTest::addColumn<QList<int>>("visiveis");
        QTest::newRow("só Foto2") << "" << "b.png" << "null" << QList<int>{2};
        QTest::newRow("Foto1 e Foto3") << "a.png" << "" << "c.png" << QList<int>{1, 3};
        QTest::newRow("nome com pasta") << "../x.png" << "b.png" << "" << QList<int>{2};
        QTest::newRow("nenhuma") << "null" << "" << "" << QList<int>{};
    }
    void bolhas()
    {
        QFETCH(QString, f1);
        QFETCH(QString, f2);
        QFETCH(QString, f3);
        QFETCH(QList<int>, visiveis);
        Mensagem m = msg(1, QStringLiteral("texto"));
        m.Foto1 = f1;
        m.Foto2 = f2;
        m.Foto3 = f3;
        ConversaSlot b(m);
        b.iniciar();
        double direita = b.data()->x();
        for (int n = 1; n <= 3; ++n) {
            const bool v = visiveis.contains(n);
            QCOMPARE(b.foto(n)->isVisible(), v);
            if (!v)
                continue;
            QCOMPARE(b.foto(n)->x(), direita - ConversaSlot::LADO_FOTO - 10);
            QCOMPARE(b.foto(n)->y(), b.altura() - ConversaSlot::LADO_FOTO);
            direita = b.foto(n)->x();
        }
        QCOMPARE(b.margem(), b.altura() + 50);
    }

    void coresECulling()
    {
        ConversaSlot usuario(msg(1, "x", 0));
        usuario.iniciar();
        ConversaSlot suporte(msg(2, "x", 7));
        suporte.iniciar();
        ConversaSlot pendente(msg(0, "a < b & c\nd", 0));
        pendente.isEnviada = false;
        pendente.iniciar();
        QCOMPARE(usuario.corFundo(), QColor(0xF0F0F0));
        QCOMPARE(suporte.corFundo(), QColor(0xFFFFFF));
        QCOMPARE(pendente.corFundo(), QColor(0xB1CFFF));
        QCOMPARE(pendente.corData(), QColor(0x0066CC));
        QCOMPARE(usuario.corData(), QColor(0x9A9A9A));
        QCOMPARE(pendente.data()->text(), QStringLiteral("mensagem não enviada."));
        QCOMPARE(ConversaSlot::htmlDoTexto(QStringLiteral("a < b & c\nd"), false), QStringLiteral("a &lt; b &amp; c<br>d"));
        const double m = usuario.margem();
        usuario.setY(1000);
        usuario.updateState(-m - 1000, 500);
        QVERIFY(!usuario.isVisible());
        usuario.updateState(-m - 1000 + 1, 500);
        QVERIFY(usuario.isVisible());
    }

    // ---- The photo view ----------------------------------------------------------------------

    void encaixe_data()
    {
        QTest::addColumn<QSizeF>("imagem");
        QTest::addColumn<QSizeF>("esperado");
        QTest::newRow("quadrada") << QSizeF(100, 100) << QSizeF(640, 640);
        QTest::newRow("larga") << QSizeF(200, 100) << QSizeF(640, 320);
        QTest::newRow("alta") << QSizeF(100, 400) << QSizeF(247, 988);
        QTest::newRow("alta e estreita demais") << QSizeF(100, 101) << QSizeF(640, 646.4);
    }
    void encaixe()
    {
        QFETCH(QSizeF, imagem);
        QFETCH(QSizeF, esperado);
        const QSizeF t = ConversaFotoGrandeTela::encaixe(imagem.width(), imagem.height(), 640, 988);
        QVERIFY2(qAbs(t.width() - esperado.width()) < 1 && qAbs(t.height() - esperado.height()) < 1,
                 qPrintable(QStringLiteral("%1x%2").arg(t.width()).arg(t.height())));
    }

    // An error status writes nothing and shows the error; a good image is kept and the
    // second opening reads it without a request.
    void downloadDaFoto()
    {
        const QString rel = QStringLiteral("vurivo/101_dudazover/f.png");
        m_peer->enfileirar(QStringLiteral("/uploads/ticket_mensagem/f.png"), RespostaRoteiro(404, "<html>não</html>"));
        m_peer->responder(QStringLiteral("/uploads/ticket_mensagem/f.png"), 200, png(40, 20));
        auto *v = m_palco->raiz()->adicionar(new ConversaFotoGrandeTela(rel, QStringLiteral("f.png")));
        // The refusal may come back within one poll: wait for its outcome, not for the
        // download's state in between (okDuranteDownload holds a reply back for that).
        QTRY_VERIFY(v->erro()->isVisible());
        QVERIFY(!v->isBaixando());
        QCOMPARE(m_peer->pedidos().size(), 1);
        QVERIFY(!QFile::exists(Armazenamento::emDocumentos(rel)));
        delete v;
        v = m_palco->raiz()->adicionar(new ConversaFotoGrandeTela(rel, QStringLiteral("f.png")));
        QTRY_VERIFY(QFile::exists(Armazenamento::emDocumentos(rel)));
        QVERIFY(SemBackup::isMarcado(Armazenamento::emDocumentos(rel)));
        QVERIFY(!v->erro()->isVisible());
        delete v;
        m_peer->esquecerPedidos();
        v = m_palco->raiz()->adicionar(new ConversaFotoGrandeTela(rel, QStringLiteral("f.png")));
        QTRY_VERIFY(v->imagem());
        QTest::qWait(100);
        QCOMPARE(m_peer->pedidos().size(), 0);
        delete v;
    }

    void okDuranteDownload()
    {
        const QString rel = QStringLiteral("vurivo/101_dudazover/g.png");
        m_peer->responder(QStringLiteral("/uploads/ticket_mensagem/g.png"), RespostaRoteiro(200, png(10, 10), {}, 400));
        auto *v = m_palco->raiz()->adicionar(new ConversaFotoGrandeTela(rel, QStringLiteral("g.png")));
        QTRY_VERIFY(v->isBaixando());
        QSignalSpy espiao(v, &ConversaFotoGrandeTela::evento);
        v->onOk();
        QCOMPARE(espiao.size(), 1);
        QVERIFY(!v->isBaixando());
        QTest::qWait(600);
        QVERIFY(!v->erro()->isVisible());
        QVERIFY(!QFile::exists(Armazenamento::emDocumentos(rel)));
        delete v;
    }
};

QTEST_MAIN(TesteConversa)
#include "tst_conversa.moc"
