/*
 * Exercises the platform classes one by one: opening addresses, the event log, the storage
 * permission, the no-backup mark, plain file names, command-line options and the back key. The
 * address destination, the permission object and the life-cycle object are shared by the whole
 * process, so the tests that change them clear the destination, set the answer to true or
 * disconnect at their end. Tests that write files set up an AmbienteTemporario first.
 */
#include "Ambiente.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Analytics.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Permissao.h"
#include "plataforma/SemBackup.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

class TesteCamadas : public QObject {
    Q_OBJECT
private slots:
    // endereco -> handed over (and as what, encoded), or refused.
    void abridorDeUrl_data()
    {
        QTest::addColumn<QString>("endereco");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<QByteArray>("entregue"); // empty: as written
        QTest::newRow("https") << "https://www.trevanta.com.br/loja" << true << QByteArray();
        QTest::newRow("http") << "http://exemplo.com/video" << true << QByteArray();
        QTest::newRow("tel") << "tel:+551140040000" << true << QByteArray();
        QTest::newRow("mailto") << "mailto:contato@exemplo.com" << true << QByteArray();
        // QUrl lowercases the scheme, so the address handed over differs from the one written.
        QTest::newRow("maiusculas") << "HTTPS://exemplo.com" << true << QByteArray("https://exemplo.com");
        // A blank is accepted and leaves as %20, while the parentheses and hyphen of the next row
        // stay as they are.
        QTest::newRow("tel com brancos") << "tel:0800 555 0199" << true << QByteArray("tel:0800%20555%200199");
        QTest::newRow("tel com parênteses e hífen")
            << "tel:+55 (11) 5555-0199" << true << QByteArray("tel:+55%20(11)%205555-0199");
        QTest::newRow("caminho com branco") << "https://exemplo.com.br/a b" << true
                                            << QByteArray("https://exemplo.com.br/a%20b");
        QTest::newRow("consulta com barra vertical") << "http://exemplo.com/?q=a|b" << true
                                                     << QByteArray("http://exemplo.com/?q=a%7Cb");
        QTest::newRow("file") << "file:///etc/passwd" << false << QByteArray();
        QTest::newRow("javascript") << "javascript:alert(1)" << false << QByteArray();
        // Refused for its scheme; the blank in the path plays no part, as the https row with a
        // blank shows.
        QTest::newRow("ftp") << "ftp://exemplo.com/a b" << false << QByteArray();
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false << QByteArray();
        QTest::newRow("sem esquema") << "www.exemplo.com" << false << QByteArray();
        // Three slashes leave the host empty, and for http and https an allowed scheme is not
        // enough without a host.
        QTest::newRow("http sem host") << "http:///caminho" << false << QByteArray();
        QTest::newRow("https sem host, com branco") << "https:/// a" << false << QByteArray();
        QTest::newRow("vazio") << "" << false << QByteArray();
    }

    void abridorDeUrl()
    {
        QFETCH(QString, endereco);
        QFETCH(bool, abre);
        QFETCH(QByteArray, entregue);
        QList<QUrl> abertas;
        // The destination collects the addresses in place of opening them. It refers to the local
        // list, so it must be cleared before this method returns.
        AbridorUrl::definirDestino([&](const QUrl &u) { abertas << u; });
        QCOMPARE(AbridorUrl::abrir(endereco), abre);
        // A refused address must not reach the destination at all, besides giving false.
        QCOMPARE(abertas.size(), abre ? 1 : 0);
        if (abre)
            QCOMPARE(abertas.first().toEncoded(), entregue.isEmpty() ? endereco.toUtf8() : entregue);
        AbridorUrl::definirDestino({});
    }

    void analyticsUmaLinhaPorEvento()
    {
        AmbienteTemporario amb;
        Analytics::registrar(QStringLiteral("Produto"), QStringLiteral("Nome"), QStringLiteral("Corrida Ágil"));
        Analytics::registrar(QStringLiteral("Menu"), QStringLiteral("Nome"), QStringLiteral("PRODUTOS"));
        QFile f(Analytics::arquivo());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<QByteArray> linhas = f.readAll().split('\n');
        QCOMPARE(linhas.size(), 3); // two lines and the empty rest
        // Each line is a JSON object by itself, with the parameter name and value nested under
        // "parametros"; the accented letter must survive the trip.
        const QJsonObject o = QJsonDocument::fromJson(linhas[0]).object();
        QCOMPARE(o.value("evento").toString(), QStringLiteral("Produto"));
        QCOMPARE(o.value("parametros").toObject().value("Nome").toString(), QStringLiteral("Corrida Ágil"));
    }

    void permissaoRespondeDepois()
    {
        // The spy has to listen before the request, or it could miss the answer.
        QSignalSpy resposta(&Permissao::instancia(), &Permissao::respostaArmazenamento);
        Permissao::instancia().definirResposta(false);
        Permissao::instancia().solicitarArmazenamento();
        QCOMPARE(resposta.size(), 0); // never inside the call
        // QTRY_COMPARE keeps processing events while it waits, which gives the delayed answer its
        // chance to arrive.
        QTRY_COMPARE(resposta.size(), 1);
        QCOMPARE(resposta.at(0).at(0).toBool(), false);
        // Leaves the shared object answering true for whatever runs next.
        Permissao::instancia().definirResposta(true);
    }

    void semBackupEGravacaoAtomica()
    {
        AmbienteTemporario amb;
        const QString c = Armazenamento::emPrivado(QStringLiteral("a/b/login.xml"));
        QVERIFY(Armazenamento::gravarAtomico(c, "um"));
        // The second write goes over an existing file and must replace "um" entirely, not append
        // to it.
        QVERIFY(Armazenamento::gravarAtomico(c, "dois"));
        QFile f(c);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("dois"));
        // Writing a file does not mark it; the mark comes only with the call to marcar.
        QVERIFY(!SemBackup::isMarcado(c));
        SemBackup::marcar(c);
        QVERIFY(SemBackup::isMarcado(c));
        // A folder in the way: the write fails and says so.
        QVERIFY(!Armazenamento::gravarAtomico(Armazenamento::emPrivado(QStringLiteral("a/b")), "x"));
    }

    void nomesSimples_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("simples");
        QTest::newRow("arquivo") << "foto_12.jpg" << true;
        QTest::newRow("vazio") << "" << false;
        QTest::newRow("ponto") << "." << false;
        QTest::newRow("pontos") << ".." << false;
        // Any folder part makes a name not simple, even one that does not climb upwards.
        QTest::newRow("pasta") << "xml/produtos.xml" << false;
        QTest::newRow("subida") << "../login.xml" << false;
        // The literal holds a single backslash, which is refused like a slash.
        QTest::newRow("barra invertida") << "..\\login.xml" << false;
    }

    void nomesSimples()
    {
        QFETCH(QString, nome);
        // QTEST compares the result with the "simples" column of the current row.
        QTEST(Armazenamento::isNomeSimples(nome), "simples");
    }

    void argumentosDoDispositivo()
    {
        Dispositivo d;
        // The first entry is the program name. Values with blanks or commas arrive as one entry
        // and are kept unchanged, and "600x800" is read as width, then height.
        QVERIFY(Dispositivo::lerArgumentos({"pontaria", "--tablet", "--dpi", "401", "--os", "iOS 12.1 iPhone11,2",
                                            "--runtime", "IOS 32,0", "--tamanho", "600x800"}, d));
        QVERIFY(!d.isPhone);
        QCOMPARE(d.dpi, 401);
        QCOMPARE(d.sistema, QStringLiteral("iOS 12.1 iPhone11,2"));
        QCOMPARE(d.versaoRuntime, QStringLiteral("IOS 32,0"));
        QCOMPARE(d.tamanhoJanela, QSize(600, 800));
        QString erro;
        Dispositivo e;
        // "grande" is not a width and height, so reading fails and fills the error text.
        QVERIFY(!Dispositivo::lerArgumentos({"pontaria", "--tamanho", "grande"}, e, &erro));
        QVERIFY(!erro.isEmpty());
        // An option at the end of the list without its value also fails; the error pointer may be
        // left out.
        QVERIFY(!Dispositivo::lerArgumentos({"pontaria", "--dpi"}, e));
    }

    void teclaVoltar()
    {
        CicloVida &c = CicloVida::instancia();
        QSignalSpy padrao(&c, &CicloVida::padraoVoltar);
        bool consumir = true;
        // The listener answers by changing the event object it gets by reference, so tratarTecla
        // can see the answer once the signal returns. It reads consumir at each key, which lets
        // the test change its reply midway.
        auto con = connect(&c, &CicloVida::teclaVoltar, this, [&](CicloVida::TeclaVoltar &t) { t.consumido = consumir; });
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Back, Qt::NoModifier);
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        QVERIFY(c.tratarTecla(esc));
        // A key other than Escape or Back is not taken.
        QVERIFY(!c.tratarTecla(a));
        QCOMPARE(padrao.size(), 0); // consumed
        consumir = false;
        // The result is true here too: it says the key was a back key, not that a listener
        // consumed it. Only the padraoVoltar signal tells the two cases apart.
        QVERIFY(c.tratarTecla(back));
        QCOMPARE(padrao.size(), 1); // left to the device
        // The shared object outlives this method, and the listener refers to its local variable,
        // so the connection must end here.
        disconnect(con);
    }
};

// The application object this creates is needed for the event processing in
// permissaoRespondeDepois.
QTEST_MAIN(TesteCamadas)
#include "tst_camadas.moc"
