/*
 * Drives the conversation list and its new-conversation dialog on a test stage, with a scripted
 * peer answering the list and creation requests. TicketTela fetches the list when started, builds
 * rows from the reply or from the user's cache, and opens NovaConversaWindow, whose result comes
 * back as a TicketEvent and leads to another fetch. Tests set the reply before the step that
 * causes a request, act through taps or direct calls, then wait for the loader or the dialog's
 * stage to return to rest. The conversation list, the subjects and the login are statics shared by
 * both classes, so they are filled before a screen is made and cleared after each test.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rastro.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "data/Assunto.h"
#include "support/NovaConversaWindow.h"
#include "support/TicketTela.h"
#include "ui/BotaoOpcoes.h"
#include "ui/JanelaOpcoes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

// Lets the event be stored in the QVariant lists that QSignalSpy keeps and be read back with
// value<TicketEvent>().
Q_DECLARE_METATYPE(TicketEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;
// Ends in the id of the user logged in by init(), and cache() uses the same number in its file
// name.
const QString LISTA = QStringLiteral("/index2.php/servicos/ticket_buscar_conversas/101");
const QString CRIAR = QStringLiteral("/index2.php/servicos/ticket_criar_conversa");

// Makes conversations with Ids from 10 up, of which the first is unread and only the last can be
// active. With 3 and true, Ativo is "0", "0", "1", so code that looks at the first row alone
// misses the active one.
QByteArray conversasJson(int quantas, bool algumaAtiva)
{
    QJsonArray a;
    for (int i = 0; i < quantas; ++i)
    {
        QJsonObject o;
        o.insert(QStringLiteral("Id"), 10 + i);
        o.insert(QStringLiteral("Nome"), QStringLiteral("Conversa %1").arg(i));
        o.insert(QStringLiteral("Ativo"), QString::fromLatin1(algumaAtiva && i == quantas - 1 ? "1" : "0"));
        // The remainder keeps the day to one digit behind the fixed 0: i = 8 gives 09 and i = 9
        // starts again at 01.
        o.insert(QStringLiteral("DataCriacao"), QStringLiteral("2026-05-0%1 10:00:00").arg(1 + i % 9));
        o.insert(QStringLiteral("TemMensagemParaLer"), i == 0 ? 1 : 0);
        a.append(o);
    }
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// Mixes the forms a field may take: Ativo as number and as text, the unread mark as "0" and as
// true, a date with and without time. The title holds &, < and >, which have to be escaped in the
// XML cache.
const QByteArray RESPOSTA_FIXTURA = R"([{"Id":2,"Nome":"Vitrine P&B <nova>","Ativo":0,"DataCriacao":"2026-10-02 16:40:00","TemMensagemParaLer":"0"},{"Id":3,"Nome":"Reposição","Ativo":"1","DataCriacao":"2026-12-20","TemMensagemParaLer":true}])";

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TesteTicket : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;

    QString cache() const { return Armazenamento::emPrivado(QStringLiteral("101_conversas.xml")); }
    // Returns with the first fetch still running, so the reply must be scripted before the call
    // and the result awaited with esperar(). The screen is put on the stage before it is started.
    TicketTela *novaTela()
    {
        auto *t = m_palco->raiz()->adicionar(new TicketTela());
        t->iniciar();
        return t;
    }
    // Sends the tap through the stage's router at the middle of the item instead of calling its
    // handler, so a row that should be inert is tested as the user meets it.
    void tocar(QGraphicsObject *item) { m_palco->roteador()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center())); }
    // Waits until the fetch has answered.
    bool esperar(TicketTela *t) { return QTest::qWaitFor([t] { return !t->isLoader(); }, 5000); }

private slots:
    void initTestCase()
    {
        // Registered once, before any spy is attached to a signal that carries this type.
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
        l.tipo = QStringLiteral("VL");
        Login::login = l;
        App::assuntos.clear();
        // Subjects 1 to 7 are named "#A1" to "#A7", so position, id and label can be checked
        // against each other: the third is id 3, "#A3".
        for (int i = 1; i <= 7; ++i)
            App::assuntos.push_back(Assunto{i, QStringLiteral("#A%1").arg(i)});
        Rastro::limpar();
    }
    void cleanup()
    {
        // The stage goes first, along with the screens tests leave on it. Events still pending
        // then run while the peer exists, and the environment holding the cache goes last.
        m_palco.reset();
        QCoreApplication::processEvents();
        m_peer.reset();
        Enderecos::definirServico(QString());
        m_estado.reset();
        // This list is static and outlives the screen, so its rows would otherwise be seen by the
        // next test.
        TicketTela::conversas.clear();
        App::assuntos.clear();
        SemBackup::esquecer();
        m_ambiente.reset();
    }

    // Creation reads the queue, reports the visit without value and fetches; the rows of a
    // reply in its order, at index x (height - 2), the end shown, the cache byte for byte.
    void criacaoECache()
    {
        TicketTela::mensagensNaoEnviadas = {Mensagem()};
        m_peer->responder(LISTA, 200, RESPOSTA_FIXTURA);
        TicketTela *t = novaTela();
        QVERIFY(TicketTela::mensagensNaoEnviadas.isEmpty()); // replaced from the (absent) file
        QCOMPARE(Rastro::chamadas(), QStringList{"ObjetivosControle::verificar VOCE_TREVANTA"});
        QVERIFY(t->isLoader());
        QVERIFY(t->loading());
        QVERIFY(esperar(t));
        QVERIFY(!t->loading());
        QCOMPARE(m_peer->ultimo().metodo, QByteArray("GET"));
        QCOMPARE(t->linhas().size(), 2);
        // Rows are placed at a step two less than their height, so neighbours overlap by 2.
        QCOMPARE(t->linhas().at(1)->y(), TicketSlot::ALTURA - 2);
        // The title is shown in upper case with its special characters intact, and "2026-10-02
        // 16:40:00" becomes 02/10/2026.
        QCOMPARE(t->linhas().at(0)->titulo()->text(), QStringLiteral("VITRINE P&B <NOVA>"));
        QCOMPARE(t->linhas().at(0)->data()->text(), QStringLiteral("INICIADA EM: 02/10/2026"));
        QCOMPARE(t->linhas().at(0)->estado()->text(), QStringLiteral("Finalizada"));
        QCOMPARE(t->linhas().at(1)->estado()->text(), QStringLiteral("Ativa"));
        QVERIFY(!t->linhas().at(0)->icone()->isVisible());
        QVERIFY(t->linhas().at(1)->sinal()->isVisible());
        // Comparing bytes pins the cache format itself, including the order and escaping of its
        // contents, not just the values read back.
        QCOMPARE(lerArquivo(cache()), lerArquivo(pastaDados() + QStringLiteral("/suporte/conversas.xml")));
        QVERIFY(SemBackup::isMarcado(cache()));
        t->limpar();
        QVERIFY(TicketTela::conversas.empty());
    }

    void resultadoECache_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("comCache");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<bool>("textoVazio");
        QTest::addColumn<bool>("janela");
        QTest::addColumn<bool>("cacheDepois");
        QTest::newRow("lista, sem cache") << 200 << conversasJson(3, false) << false << 3 << false << false << true;
        QTest::newRow("lista, com cache") << 200 << conversasJson(3, false) << true << 3 << false << false << true;
        // An empty list is a valid answer: it shows the empty text and removes the cache, so old
        // rows can't come back when the next fetch fails.
        QTest::newRow("vazia, com cache") << 200 << QByteArray("[]") << true << 0 << true << false << false;
        QTest::newRow("vazia, sem cache") << 200 << QByteArray("[]") << false << 0 << true << false << false;
        // On a failure the two stored rows are shown and no connection window comes up; without a
        // cache the next row expects the window instead.
        QTest::newRow("500, com cache") << 500 << QByteArray() << true << 2 << false << false << true;
        QTest::newRow("500, sem cache") << 500 << QByteArray() << false << 0 << false << true << false;
        // Status 200 is not enough: a body that isn't a list is handled as a failed fetch and
        // leaves the cache alone.
        QTest::newRow("não é lista, com cache") << 200 << QByteArray("{\"Id\":1}") << true << 2 << false << false << true;
        QTest::newRow("não é JSON, sem cache") << 200 << QByteArray("<html>") << false << 0 << false << true << false;
    }
    void resultadoECache()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, comCache);
        QFETCH(int, linhas);
        QFETCH(bool, textoVazio);
        QFETCH(bool, janela);
        QFETCH(bool, cacheDepois);
        // Written before the screen is made, as a file left by an earlier run would be.
        if (comCache)
            QVERIFY(Armazenamento::gravarAtomico(cache(), lerArquivo(pastaDados() + QStringLiteral("/suporte/conversas.xml"))));
        m_peer->responder(LISTA, status, corpo);
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        QCOMPARE(t->linhas().size(), linhas);
        QCOMPARE(int(TicketTela::conversas.size()), linhas);
        QCOMPARE(t->textoVazio()->isVisible(), textoVazio);
        QCOMPARE(t->janelaConexao() != nullptr, janela);
        QCOMPARE(QFile::exists(cache()), cacheDepois);
        // Only the "500, com cache" row gets in here.
        if (status != 200 && comCache) {
            // Offline: the stored title and date, as they were.
            QCOMPARE(t->linhas().at(0)->titulo()->text(), QStringLiteral("VITRINE P&B <NOVA>"));
            QCOMPARE(t->linhas().at(0)->data()->text(), QStringLiteral("INICIADA EM: 02/10/2026"));
        }
    }

    // "Cancelar" leaves the new-conversation row dimmed and inert; reload still fetches.
    void conexaoCancelar()
    {
        m_peer->responder(LISTA, 500);
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        QVERIFY(t->janelaConexao());
        // Button 1 is "Cancelar"; button 0, used in the next test, tries again.
        tocar(t->janelaConexao()->botoes().at(1));
        QVERIFY(!t->janelaConexao());
        QVERIFY(!t->mascara()->isVisible());
        QVERIFY(t->isNovaConversaDesativada());
        QCOMPARE(t->botaoNovaConversa()->opacity(), 0.25);
        // The row is still there at a quarter of its opacity, and the tap does reach its place,
        // but no dialog may open.
        tocar(t->botaoNovaConversa());
        QVERIFY(!t->novaConversa());
        // Takes the place of the 500 reply for the fetches that follow.
        m_peer->responder(LISTA, 200, conversasJson(1, false));
        tocar(t->botaoReload());
        QVERIFY(t->isLoader());
        QVERIFY(esperar(t));
        QCOMPARE(t->linhas().size(), 1);
    }

    void conexaoTentarNovamente()
    {
        m_peer->responder(LISTA, 500);
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        m_peer->responder(LISTA, 200, conversasJson(2, false));
        // The tap has to start the fetch before it returns, because esperar() is satisfied the
        // moment isLoader() is false.
        tocar(t->janelaConexao()->botoes().at(0));
        QVERIFY(esperar(t));
        QCOMPARE(t->linhas().size(), 2);
        QVERIFY(!t->janelaConexao());
    }

    // The guard: an open conversation blocks a new one; only finished ones let it open.
    void guardaConversaAtiva_data()
    {
        QTest::addColumn<bool>("ativa");
        QTest::newRow("uma ativa") << true;
        QTest::newRow("só finalizadas") << false;
    }
    void guardaConversaAtiva()
    {
        QFETCH(bool, ativa);
        // The active conversation is the second of the two, so the guard must look through the
        // whole list.
        m_peer->responder(LISTA, 200, conversasJson(2, ativa));
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        tocar(t->botaoNovaConversa());
        // Exactly one of the two opens, the notice or the dialog, and the mask covers the list in
        // both cases.
        QCOMPARE(t->isAviso(), ativa);
        QCOMPARE(t->isNovaConversaAberta(), !ativa);
        QVERIFY(t->mascara()->isVisible());
        if (ativa) {
            t->onFecharAviso();
            QVERIFY(!t->mascara()->isVisible());
        } else {
            QCOMPARE(t->novaConversa()->y(), 100.0);
        }
    }

    // A tap on a row: its mark hidden, ABRIR_CONVERSA with the row's index.
    void abrirLinha()
    {
        m_peer->responder(LISTA, 200, conversasJson(3, false));
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        // Attached after the first fetch, so it counts only the events caused by the taps.
        QSignalSpy espiao(t, &TicketTela::evento);
        TicketSlot *primeira = t->linhas().at(0);
        QVERIFY(primeira->sinal()->isVisible());
        t->clicar(primeira);
        QVERIFY(!primeira->sinal()->isVisible());
        QCOMPARE(espiao.size(), 1);
        const auto e = espiao.at(0).at(0).value<TicketEvent>();
        QCOMPARE(e.type, TicketEvent::ABRIR_CONVERSA);
        // The row's index, not the conversation's Id, which is 10 here.
        QCOMPARE(e.id, 0);
        // The screen is started over between the two openings. The spy keeps the first event, so
        // the second one is found at position 1.
        t->reiniciar();
        t->clicar(t->linhas().at(2));
        QCOMPARE(espiao.at(1).at(0).value<TicketEvent>().id, 2);
    }

    // After a creation the newest row opens by itself once; a failed or empty fetch clears
    // the request, so no later fetch opens a row by surprise.
    void abrirANova_data()
    {
        // abertas is the number of events over both later fetches, which is why it is compared
        // twice.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<int>("abertas");
        // With three conversations the newest is the last row, index 2; the 77 returned by the
        // creation doesn't appear in the event.
        QTest::newRow("lista") << 200 << conversasJson(3, true) << 1;
        QTest::newRow("falha, com cache") << 500 << QByteArray() << 0;
        QTest::newRow("vazia") << 200 << QByteArray("[]") << 0;
    }
    void abrirANova()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(int, abertas);
        QVERIFY(Armazenamento::gravarAtomico(cache(), lerArquivo(pastaDados() + QStringLiteral("/suporte/conversas.xml"))));
        // Both conversations are finished, otherwise the guard would show its notice and the
        // dialog would never open.
        m_peer->responder(LISTA, 200, conversasJson(2, false));
        m_peer->responder(CRIAR, 200, "{\"Id\":77}");
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        QSignalSpy espiao(t, &TicketTela::evento);
        tocar(t->botaoNovaConversa());
        NovaConversaWindow *j = t->novaConversa();
        QVERIFY(j);
        j->nome()->setText(QStringLiteral("Nova dúvida"));
        // Set before onOk(), because a successful creation closes the dialog and fetches the list
        // without another step from the test.
        m_peer->responder(LISTA, status, corpo);
        Rastro::limpar();
        j->onOk();
        // The dialog's going away marks the end of the creation; only then does waiting on the
        // list's loader mean the fetch that follows it.
        QTRY_VERIFY(!t->novaConversa());
        QCOMPARE(Rastro::chamadas(), QStringList{"ObjetivosControle::verificar VOCE_TREVANTA 1"});
        QVERIFY(esperar(t));
        QCOMPARE(espiao.size(), abertas);
        if (abertas)
            QCOMPARE(espiao.at(0).at(0).value<TicketEvent>().id, 2);
        QVERIFY(!t->isAbrirNova());
        // A good list after a failed or empty fetch is where a request left standing would show,
        // by opening a row. In the "lista" row it checks that the opening isn't repeated.
        m_peer->responder(LISTA, 200, conversasJson(3, true));
        t->updateTela();
        QVERIFY(esperar(t));
        QCOMPARE(espiao.size(), abertas);
    }

    // Back's pairs: the dialog (its pick-list first), the running fetch, the notice box.
    void paresDoVoltar()
    {
        // The delay of 300 leaves time to drop the fetch while it is running, and the wait of 500
        // below lasts past the reply.
        m_peer->responder(LISTA, RespostaRoteiro(200, conversasJson(1, true), {}, 300));
        TicketTela *t = novaTela();
        QVERIFY(t->isLoader());
        t->limparLoader();
        t->removerLoading();
        QVERIFY(!t->isLoader());
        QVERIFY(!t->mascara()->isVisible());
        QTest::qWait(500);
        QVERIFY(t->linhas().isEmpty()); // the late reply reached nobody

        m_peer->responder(LISTA, 200, conversasJson(1, false));
        t->updateTela();
        QVERIFY(esperar(t));
        tocar(t->botaoNovaConversa());
        NovaConversaWindow *j = t->novaConversa();
        j->abrirBomSimples();
        QVERIFY(j->holderBom);
        // The first call closes only the pick-list and leaves the dialog open; the second closes
        // the dialog and takes the mask away.
        t->removerNovaConversa();
        QVERIFY(t->isNovaConversaAberta());
        QVERIFY(!j->holderBom);
        t->removerNovaConversa();
        QVERIFY(!t->isNovaConversaAberta());
        QVERIFY(!t->mascara()->isVisible());
    }

    // A row shows only strictly within 125 units of the window.
    void culling_data()
    {
        // topo is where the row's top lies relative to the top of a window 500 high. Each limit
        // has one value on it and one just inside, as the comparison is strict.
        QTest::addColumn<double>("topo");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("125 acima") << -125.0 << false;
        QTest::newRow("124 acima") << -124.0 << true;
        QTest::newRow("janela + 124") << 500.0 + 124 << true;
        QTest::newRow("janela + 125") << 500.0 + 125 << false;
    }
    void culling()
    {
        QFETCH(double, topo);
        QFETCH(bool, visivel);
        TicketSlot linha;
        linha.setY(1000);
        // The row lies at 1000 and the list is shifted by topo - 1000, so its top lands on topo:
        // for -124 the shift is -1124 and 1000 - 1124 = -124.
        linha.updateState(topo - 1000, 500);
        QCOMPARE(linha.isVisible(), visivel);
    }

    // A long list shows its end after the fetch; rows far from the window are not shown
    // (nor built), and come as the list moves.
    void listaLongaMostraOFim()
    {
        m_peer->responder(LISTA, 200, conversasJson(60, false));
        TicketTela *t = novaTela();
        QVERIFY(esperar(t));
        QCOMPARE(t->linhas().size(), 60);
        QVERIFY(t->linhas().last() && t->linhas().last()->isVisible());
        // linhas() has an entry for each of the 60 conversations, but the pointer is null while a
        // row isn't built. Check it before use.
        QVERIFY(!t->linhas().first() || !t->linhas().first()->isVisible());
        const double fundo = t->scroll()->mapToScene(0, t->scroll()->alturaJanela()).y();
        const TicketSlot *ultima = t->linhas().last();
        // The last row's lower edge must meet the lower edge of the scroll window; a difference
        // under 3 units is accepted.
        QVERIFY(qAbs(ultima->mapToScene(0, ultima->altura()).y() - fundo) < 3);
        t->scroll()->setarPosicao(0);
        // Applies the new position to the rows at once, so the ones now in view are built and the
        // far ones hidden before the checks.
        t->updateStateLista();
        QVERIFY(t->linhas().first() && t->linhas().first()->isVisible());
        // A row that was built stays in the list when it leaves the window; it is only hidden.
        QVERIFY(!t->linhas().last()->isVisible());
        QCOMPARE(t->linha(10)->y(), 10 * (TicketSlot::ALTURA - 2));
    }

    // ---- The dialog ------------------------------------------------------------------------

    void tituloDoDialogo_data()
    {
        // ok is the state of the OK button and enterCria whether Enter starts the creation. They
        // are separate columns because the two don't follow the same rule.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("enterCria");
        QTest::newRow("placeholder") << NovaConversaWindow::nomePadrao << false << false;
        QTest::newRow("placeholder maiúsculo") << NovaConversaWindow::nomePadrao.toUpper() << false << false;
        QTest::newRow("três letras") << QStringLiteral("abc") << false << false;
        // Four characters are the shortest title the button accepts; "abc" stays off.
        QTest::newRow("quatro letras") << QStringLiteral("abcd") << true << true;
        // Five characters of which two are letters: the button stays off, while Enter does create.
        QTest::newRow("duas letras após brancos") << QStringLiteral("   ab") << false << true;
        QTest::newRow("só brancos") << QStringLiteral("     ") << false << false;
    }
    void tituloDoDialogo()
    {
        QFETCH(QString, texto);
        QFETCH(bool, ok);
        QFETCH(bool, enterCria);
        m_peer->responder(CRIAR, 200, "{\"Id\":5}");
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        QCoreApplication::processEvents();
        QVERIFY(!j->isOkAtivo()); // fresh: placeholder, OK off
        j->nome()->setText(texto);
        QCOMPARE(j->isOkAtivo(), ok);
        j->aoEnter();
        // Stage 1 means a creation is running, 0 that the dialog is being edited. The change
        // happens within the call, so no wait is needed.
        QCOMPARE(j->estagioCorrente, enterCria ? 1 : 0);
        if (enterCria) {
            QVERIFY(m_peer->esperarPedidos(1));
            // The title travels as typed: for "   ab" the leading blanks are sent too.
            QCOMPARE(m_peer->ultimo().campo(QStringLiteral("Nome")), texto);
            QCOMPARE(m_peer->ultimo().campo(QStringLiteral("AppUsuarioId")), QStringLiteral("101"));
            // Nothing was picked, so the first subject goes, id 1.
            QCOMPARE(m_peer->ultimo().campo(QStringLiteral("AssuntoId")), QStringLiteral("1"));
        }
    }

    // A tap on the placeholder empties the field; closing the keyboard with nothing typed
    // brings it back in upper case; typing after the placeholder keeps only what was typed.
    void regrasDoCampo()
    {
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        QCoreApplication::processEvents();
        j->aoTocarNome();
        QCOMPARE(j->nome()->text(), QString());
        j->aoFecharTeclado();
        QCOMPARE(j->nome()->text(), NovaConversaWindow::nomePadrao.toUpper());
        QVERIFY(!j->isOkAtivo());
        // The state left when the keyboard types behind a placeholder that was never emptied.
        // aoAlterarNome() cuts the placeholder off the front and keeps the rest.
        j->nome()->setText(NovaConversaWindow::nomePadrao + QStringLiteral("Vitrine"));
        j->aoAlterarNome();
        QCOMPARE(j->nome()->text(), QStringLiteral("Vitrine"));
        QVERIFY(j->isOkAtivo());
    }

    // The user's press in the field empties the placeholder even though the field already
    // has the focus (given when the dialog shows); without a press, typing after the
    // placeholder keeps only what was typed. Real mouse and keys through the stage window.
    void pressaoNoCampoEDigitacao_data()
    {
        QTest::addColumn<bool>("pressiona");
        QTest::addColumn<double>("onde"); // across the field, 0 to 1
        QTest::newRow("no meio") << true << 0.5;
        QTest::newRow("no começo") << true << 0.05;
        QTest::newRow("sem pressionar") << false << 0.0;
    }
    void pressaoNoCampoEDigitacao()
    {
        QFETCH(bool, pressiona);
        QFETCH(double, onde);
        JanelaPalco janela(m_palco.get());
        janela.show();
        // Mouse and key events are sent to a real window, so it must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        j->setPos(20, 100);
        QCoreApplication::processEvents();
        CampoTexto *campo = j->nome();
        QCOMPARE(campo->text(), NovaConversaWindow::nomePadrao);
        if (pressiona) {
            // The point is taken from the field's bounds in the scene, then turned into window
            // coordinates. onde = 0.05 presses near the left edge and 0.5 in the middle, so the
            // position of the cursor can't decide the result.
            const QRectF r = campo->mapRectToScene(Exibicao::limitesLocais(campo));
            const QPoint p = janela.mapFromScene(QPointF(r.left() + r.width() * onde, r.center().y()));
            // A graphics view takes its mouse events on its viewport, not on the view itself.
            QTest::mouseClick(janela.viewport(), Qt::LeftButton, {}, p);
        }
        // The keys go to the inner input widget. In the row without a press the placeholder is
        // still there, and typing alone has to remove it.
        QTest::keyClicks(campo->campo(), QStringLiteral("Teste FV"));
        QCOMPARE(campo->text(), QStringLiteral("Teste FV"));
        QVERIFY(j->isOkAtivo());
        // Removed while the window is still alive, since the window is destroyed at the end of
        // this function.
        delete j;
    }

    // The third subject chosen from the pick-list goes as AssuntoId and in idAssunto; a
    // reply without Id shows the error and returns to editing.
    void assuntoERespostaSemId()
    {
        // The queued reply is used once, for the first OK; after that the standing one with Id 42
        // answers.
        m_peer->enfileirar(CRIAR, RespostaRoteiro(200, "{\"erro\":\"x\"}"));
        m_peer->responder(CRIAR, 200, "{\"Id\":42}");
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        j->setPos(20, 100);
        QCoreApplication::processEvents();
        QSignalSpy espiao(j, &NovaConversaWindow::evento);
        j->abrirBomSimples();
        QVERIFY(j->holderBom);
        // The links count from zero, so "link2" is the third subject.
        auto *terceira = j->holderBom->filho<QGraphicsObject>(QStringLiteral("link2"));
        QVERIFY(terceira);
        tocar(terceira);
        QTRY_VERIFY(!j->holderBom);
        QCOMPARE(j->idSelecionado, 3);
        QCOMPARE(j->comboTexto()->text(), QStringLiteral("#A3"));
        j->nome()->setText(QStringLiteral("Minha conversa"));
        j->onOk();
        QCOMPARE(j->mensagem()->text(), NovaConversaWindow::CRIANDO);
        QTRY_COMPARE(j->estagioCorrente, 0);
        QVERIFY(j->mensagemErro()->isVisible());
        QCOMPARE(j->mensagemErro()->text(), QStringLiteral("Problemas de conexão."));
        // The typed title survives the failure and no event goes out, so a second OK can try again
        // without more input.
        QCOMPARE(j->nome()->text(), QStringLiteral("Minha conversa"));
        QCOMPARE(espiao.size(), 0);
        j->onOk();
        QTRY_COMPARE(espiao.size(), 1);
        const auto e = espiao.at(0).at(0).value<TicketEvent>();
        QCOMPARE(e.type, TicketEvent::OK);
        QCOMPARE(e.id, 42);
        QCOMPARE(e.idAssunto, 3);
        QCOMPARE(e.texto, QStringLiteral("Minha conversa"));
        QCOMPARE(m_peer->ultimo().campo(QStringLiteral("AssuntoId")), QStringLiteral("3"));
    }

    // The created id is a whole number within int range, as a JSON number or a text of
    // digits; anything else fails as a reply without Id does.
    void idCriado_data()
    {
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("cria");
        QTest::addColumn<int>("id");
        QTest::newRow("número") << QByteArray(R"({"Id":42})") << true << 42;
        // Leading zeros are allowed in a text: "0042" is read as 42.
        QTest::newRow("texto de dígitos") << QByteArray(R"({"Id":"0042"})") << true << 42;
        QTest::newRow("texto negativo") << QByteArray(R"({"Id":"-7"})") << true << -7;
        QTest::newRow("maior int") << QByteArray(R"({"Id":2147483647})") << true << 2147483647;
        QTest::newRow("abc") << QByteArray(R"({"Id":"abc"})") << false << 0;
        QTest::newRow("texto vazio") << QByteArray(R"({"Id":""})") << false << 0;
        // A text may hold only digits and a leading minus; blanks, a plus sign or a decimal point
        // make it fail.
        QTest::newRow("texto com branco") << QByteArray(R"({"Id":" 12"})") << false << 0;
        QTest::newRow("texto com +") << QByteArray(R"({"Id":"+12"})") << false << 0;
        QTest::newRow("texto com fração") << QByteArray(R"({"Id":"12.7"})") << false << 0;
        // A fraction is refused, neither rounded nor cut to 12.
        QTest::newRow("fração") << QByteArray(R"({"Id":12.5})") << false << 0;
        QTest::newRow("12.7") << QByteArray(R"({"Id":12.7})") << false << 0;
        // One above the largest int, 2147483647; the text below it is one under the smallest,
        // -2147483648. Neither may wrap round to a valid id.
        QTest::newRow("acima do int") << QByteArray(R"({"Id":2147483648})") << false << 0;
        QTest::newRow("texto acima do int") << QByteArray(R"({"Id":"-2147483649"})") << false << 0;
        QTest::newRow("null") << QByteArray(R"({"Id":null})") << false << 0;
        QTest::newRow("true") << QByteArray(R"({"Id":true})") << false << 0;
        QTest::newRow("objeto") << QByteArray(R"({"Id":{"v":1}})") << false << 0;
        QTest::newRow("lista") << QByteArray(R"({"Id":[1]})") << false << 0;
        // The key is matched with its exact case, and the row after it shows that the object must
        // be at the top level.
        QTest::newRow("sem Id") << QByteArray(R"({"id":1})") << false << 0;
        QTest::newRow("lista no topo") << QByteArray(R"([{"Id":1}])") << false << 0;
    }
    void idCriado()
    {
        QFETCH(QByteArray, corpo);
        QFETCH(bool, cria);
        QFETCH(int, id);
        // The parser is checked by itself first, then the same body goes through the dialog, so a
        // failure tells which of the two is at fault.
        const std::optional<int> lido = NovaConversaWindow::lerIdCriado(QString::fromUtf8(corpo));
        QCOMPARE(lido.has_value(), cria);
        if (cria)
            QCOMPARE(*lido, id);

        m_peer->responder(CRIAR, 200, corpo);
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        QSignalSpy espiao(j, &NovaConversaWindow::evento);
        j->nome()->setText(QStringLiteral("Minha conversa"));
        j->onOk();
        if (cria) {
            QTRY_COMPARE(espiao.size(), 1);
            QCOMPARE(espiao.at(0).at(0).value<TicketEvent>().id, id);
        } else {
            // onOk() puts the stage at 1 before it returns, so reaching 0 means that the reply was
            // handled.
            QTRY_COMPARE(j->estagioCorrente, 0);
            QCOMPARE(j->mensagemErro()->text(), QStringLiteral("Problemas de conexão."));
            QVERIFY(espiao.isEmpty());
        }
    }

    void falhaDeRede()
    {
        // Set before the dialog sends anything. A failed connection must end like a reply without
        // Id: back to editing, with the same message.
        Enderecos::definirServico(urlRecusada());
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        j->nome()->setText(QStringLiteral("Minha conversa"));
        j->onOk();
        QTRY_COMPARE(j->estagioCorrente, 0);
        QCOMPARE(j->mensagemErro()->text(), QStringLiteral("Problemas de conexão."));
    }

    // Cancel while creating: CANCELAR at once, the late reply reaches nobody.
    void cancelarCriando()
    {
        // The delay of 300 keeps the creation open while it is cancelled; the wait of 500 then
        // outlasts it, and an OK event from the late reply would raise the count to 2.
        m_peer->responder(CRIAR, RespostaRoteiro(200, "{\"Id\":9}", {}, 300));
        auto *j = m_palco->raiz()->adicionar(new NovaConversaWindow());
        QSignalSpy espiao(j, &NovaConversaWindow::evento);
        j->nome()->setText(QStringLiteral("Minha conversa"));
        j->onOk();
        QCOMPARE(j->estagioCorrente, 1);
        j->onCancelar();
        QCOMPARE(j->estagioCorrente, 0);
        QCOMPARE(espiao.size(), 1);
        QCOMPARE(espiao.at(0).at(0).value<TicketEvent>().type, TicketEvent::CANCELAR);
        QTest::qWait(500);
        QCOMPARE(espiao.size(), 1);
    }
};

// As in any test whose Q_OBJECT class is defined in a source file, the moc output has to be
// included after the class.
QTEST_MAIN(TesteTicket)
#include "tst_ticket.moc"
