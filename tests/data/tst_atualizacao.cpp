// The update screen against a loopback peer on the virtual clock: its states, step 1, the
// image pool (slots, progress, retries, the failure limit, stop) and step 3 with its
// checks and the faults it must not have. The screen runs here without the controller;
// tests/shell/tst_atualizacaoapp.cpp drives it inside the app.
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "LimiteArquivo.h"
#include "PeerRede.h"

#include "data/Atualizacao.h"
#include "data/ControleVersao.h"
#include "data/Downloader.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Transferencia.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "ui/BarraCarregando.h"
#include "ui/Loading.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>

#include <memory>

using CatalogoTeste::banner;

namespace {

constexpr int W = 563;
constexpr int H = 1000;

// A product file (either of the two: they share the form) whose one shoe has these photos.
QByteArray produtos(const QStringList &fotos)
{
    // The names go in unescaped and as UTF-8 under an ISO-8859-1 declaration, so callers must pass
    // plain ASCII names without markup characters.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoProduto>\r\n\t<produtos>\r\n"
                   "\t\t<produto><Id>1</Id><fotos>";
    for (const QString &f : fotos)
        x += "<foto>" + f.toUtf8() + "</foto>";
    return x + "</fotos></produto>\r\n\t</produtos>\r\n</catalogoProduto>";
}

// Numbers are padded to two digits: imagens(12) runs from img-00.png to img-11.png.
QStringList imagens(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QStringLiteral("img-%1.png").arg(i, 2, 10, QLatin1Char('0'));
    return r;
}

// A file that cannot be opened gives the marker "<ausente>" and not an empty array, so a stored
// empty file and a missing one compare differently. pool needs this for its empty image.
QByteArray ler(const QString &relativo)
{
    QFile f(Armazenamento::emPrivado(relativo));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void gravar(const QString &relativo, const QByteArray &bytes)
{
    QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado(relativo), bytes));
}

// The banner.xml stored before each test. Tests compare the file with it to see that an update
// which failed or was stopped has put nothing in its place.
const QByteArray BANNER_ANTIGO = banner({QStringLiteral("antigo.png")});

} // namespace

// Each test gets its own storage folder, virtual clock, stage and loopback server, then drives the
// screen by taps on its one button. Transfers run in real time, while the retries of the image
// pool wait for m_relogio to be advanced. The version tables are static and shared with the
// screen, so tests change them directly to stand for a check that has ended.
class TesteAtualizacao : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
    // Becomes null when a test deletes the screen itself, which lets cleanup delete it without
    // asking.
    QPointer<Atualizacao> m_tela;

    // The stored catalogue: the given files with token "A", the server's with "B" for
    // the ones listed in `marcados`.
    void tabelas(const QStringList &locais, const QStringList &marcados)
    {
        ControleVersao::tabelaLocal.clear();
        std::vector<Modulo> web;
        for (const QString &n : locais) {
            ControleVersao::tabelaLocal.push_back({n, QStringLiteral("A")});
            web.push_back({n, marcados.contains(n) ? QStringLiteral("B") : QStringLiteral("A")});
        }
        ControleVersao::tabelaWEB = web;
        // The marks come from the program's own comparison and are not written by hand. With
        // locais {banner.xml, linha.xml} and marcados {banner.xml}, the tokens are A against B for
        // the first and A against A for the second.
        ControleVersao::tabelaAtualizar = ControleVersao::marcar(ControleVersao::tabelaLocal, web);
    }

    // A screen that asked for a check and got this answer.
    Atualizacao *abrir(bool sucesso = true)
    {
        // iniciar puts the screen in the searching state and avisar delivers the answer that a
        // check would give, so no request is made here. With the tables from init, which hold one
        // mark, the screen ends in COM_ATUALIZACAO.
        auto *t = m_palco->raiz()->adicionar(new Atualizacao());
        t->iniciar();
        t->avisar(sucesso);
        m_tela = t;
        return t;
    }

    // The same button checks, updates or stops, depending on the state at the time of the tap. It
    // is looked up through m_tela, which must be set before this is called.
    void tocarBotao()
    {
        auto *b = m_tela->filho<QGraphicsObject>(QStringLiteral("_botao"));
        m_palco->roteador()->tocar(b->mapToScene(Exibicao::limitesLocais(b).center()));
    }

    // Matches by prefix, so "/uploads/" counts the requests for images of any folder and a full
    // path counts the attempts at one file.
    int pedidosDe(const QString &prefixo) const
    {
        int n = 0;
        for (const PedidoRecebido &p : m_peer->pedidos())
            if (p.caminho.startsWith(prefixo))
                ++n;
        return n;
    }

    // One banner file on the server naming `nomes`, each image with a reply of its own.
    void servirBanner(const QStringList &nomes, int atrasoMs = 0)
    {
        // The delay applies to the XML alone. Tests call responder again for single images
        // afterwards, and that later reply takes over from the one given here.
        m_peer->responder(QStringLiteral("/xml/banner.xml"), {200, banner(nomes), {}, atrasoMs});
        for (const QString &n : nomes)
            m_peer->responder(QStringLiteral("/uploads/banner/") + n, 200, "png:" + n.toUtf8());
    }

    // Success is read from the text because the state does not show it: estagioCorrente stays
    // ATUALIZANDO after an update that worked.
    bool terminou() const { return m_tela && m_tela->texto() == Atualizacao::TEXTO_SUCESSO; }

private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        // Starts with an empty installation, so that an image counts as installed only where a
        // test puts it there.
        m_ambiente->usarInstalacaoVazia();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        m_peer = std::make_unique<PeerRede>();
        Enderecos::definirConteudo(m_peer->base());
        // A constant in this hook makes whatever draws on it the same in each run. cleanup sets it
        // back to null.
        Atualizacao::aleatorio = [] { return 0.0; };
        App::isAvisarAtualizacao = false;
        // The common starting point: one stored data file, one image that it names and one mark.
        // Tests that need more files call tabelas again, which replaces the tables whole.
        gravar(QStringLiteral("arquivos/xml/banner.xml"), BANNER_ANTIGO);
        gravar(QStringLiteral("arquivos/banner/antigo.png"), "velho");
        tabelas({QStringLiteral("banner.xml")}, {QStringLiteral("banner.xml")});
    }

    void cleanup()
    {
        // The screen goes first, so that nothing arriving later can reach it. The pool's writes
        // then finish while their folder still exists, and the server outlives the transfers that
        // were using it.
        delete m_tela.data();
        QThreadPool::globalInstance()->waitForDone();
        m_palco.reset();
        QCoreApplication::processEvents();
        m_relogio.reset();
        Enderecos::definirConteudo(QString());
        m_peer.reset();
        m_ambiente.reset();
        Atualizacao::aleatorio = nullptr;
        ControleVersao::tabelaLocal.clear();
        // Reset and not cleared: having no table from the server is a state of its own, different
        // from an empty table.
        ControleVersao::tabelaWEB.reset();
        ControleVersao::tabelaAtualizar.clear();
        m_estado.reset();
    }

    // ---- states ---------------------------------------------------------------------------

    void estados_data()
    {
        QTest::addColumn<bool>("sucesso");
        QTest::addColumn<bool>("comMarcas");
        QTest::addColumn<QString>("estado");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("quadro");
        // The marks are left in place here: a failed check must show the failure even when the
        // tables still hold pending files.
        QTest::newRow("falhou") << false << true << Atualizacao::SEM_ATUALIZACAO << Atualizacao::TEXTO_FALHOU
                                << Atualizacao::TITULO_VERIFICAR << 1;
        QTest::newRow("atualizado") << true << false << Atualizacao::SEM_ATUALIZACAO << Atualizacao::TEXTO_ATUALIZADO
                                    << Atualizacao::TITULO_VERIFICAR << 1;
        QTest::newRow("pendentes") << true << true << Atualizacao::COM_ATUALIZACAO << Atualizacao::TEXTO_PENDENTES
                                   << Atualizacao::TITULO_ATUALIZAR << 2;
    }
    void estados()
    {
        QFETCH(bool, sucesso);
        QFETCH(bool, comMarcas);
        QFETCH(QString, estado);
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        QFETCH(int, quadro);
        // Only the marks are emptied. The server's table stays, as after a check that found
        // nothing new.
        if (!comMarcas)
            ControleVersao::tabelaAtualizar.clear();
        auto *t = m_palco->raiz()->adicionar(new Atualizacao());
        m_tela = t;
        t->iniciar();
        QCOMPARE(t->estagioCorrente, Atualizacao::BUSCANDO);
        QVERIFY(App::isAvisarAtualizacao);
        auto *loading = t->filho<Loading>(QStringLiteral("loading"));
        QVERIFY(loading && loading->isVisible());
        // While searching, the loading sign and the black strip are all that shows of these parts.
        // The answer removes the first and brings up the others, except the progress bar.
        for (const char *n : {"_texto", "_icone", "_titulo", "_botao", "_tarja", "_tarjaGrande", "_carregando"})
            QVERIFY2(!t->filhoPorNome(QString::fromLatin1(n))->isVisible(), n);
        QVERIFY(t->filhoPorNome(QStringLiteral("_tarjaPreta"))->isVisible());

        t->avisar(sucesso);
        QVERIFY(!App::isAvisarAtualizacao);
        QVERIFY(!t->filho<Loading>(QStringLiteral("loading")));
        QCOMPARE(t->estagioCorrente, estado);
        QCOMPARE(t->texto(), texto);
        QCOMPARE(t->titulo(), titulo);
        // The icon's frame follows the state: 1 when there is nothing to download, 2 when files
        // are pending and 3 while the update runs.
        QCOMPARE(t->filho<MolduraExtended>(QStringLiteral("_icone"))->quadroAtual(), quadro);
        QVERIFY(!t->isCarregandoVisivel());
        for (const char *n : {"_texto", "_icone", "_botao", "_tarja", "_tarjaGrande", "_tarjaPreta"})
            QVERIFY2(t->filhoPorNome(QString::fromLatin1(n))->isVisible(), n);

        // "VERIFICAR ATUALIZAÇÃO" checks again; "ATUALIZAR" starts step 1.
        tocarBotao();
        if (estado == Atualizacao::SEM_ATUALIZACAO) {
            QCOMPARE(t->estagioCorrente, Atualizacao::BUSCANDO);
            QVERIFY(App::isAvisarAtualizacao);
        } else {
            QCOMPARE(t->estagioCorrente, Atualizacao::ATUALIZANDO);
            QCOMPARE(t->texto(), Atualizacao::TEXTO_PASSO1);
            QCOMPARE(t->titulo(), Atualizacao::TITULO_PARAR);
            QCOMPARE(t->filho<MolduraExtended>(QStringLiteral("_icone"))->quadroAtual(), 3);
            QVERIFY(t->isCarregandoVisivel());
        }
    }

    // A press after a later check left no mark (a failed one empties them) downloads
    // nothing and claims nothing: the screen searches again and shows that answer.
    void pressaoSemMarca_data()
    {
        QTest::addColumn<bool>("semTabelaWeb");
        QTest::newRow("marcas apagadas") << false;
        QTest::newRow("sem tabela do servidor") << true;
    }
    void pressaoSemMarca()
    {
        QFETCH(bool, semTabelaWeb);
        Atualizacao *t = abrir();
        QCOMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        ControleVersao::tabelaAtualizar.clear(); // a failed check ended meanwhile
        if (semTabelaWeb)
            ControleVersao::tabelaWEB.reset();
        tocarBotao();
        QCOMPARE(t->estagioCorrente, Atualizacao::BUSCANDO);
        QVERIFY(App::isAvisarAtualizacao);
        // A request that must not happen cannot be waited for, so this gives a wrong one time to
        // reach the server before the list is checked.
        QTest::qWait(50);
        QVERIFY(m_peer->pedidos().isEmpty());
        t->avisar(false); // the new check fails too
        QCOMPARE(t->estagioCorrente, Atualizacao::SEM_ATUALIZACAO);
        QCOMPARE(t->texto(), Atualizacao::TEXTO_FALHOU);
    }

    // ---- step 1 ---------------------------------------------------------------------------

    void passo1UmEDoisArquivos()
    {
        // One file: the bar shows 100% as soon as its transfer starts.
        servirBanner({}, 300);
        Atualizacao *t = abrir();
        tocarBotao();
        // The bar counts the file being transferred and not the files finished: the first of one
        // is 1/1, so 100% shows before a byte has arrived.
        QCOMPARE(t->carregando()->texto(), QStringLiteral("100%"));
        QTRY_VERIFY(terminou());
        QCOMPARE(m_peer->pedidos().first().metodo, QByteArray("GET"));
        QCOMPARE(m_peer->pedidos().first().caminho, QStringLiteral("/xml/banner.xml"));
        // The second half needs a fresh screen. The deletion also empties m_tela, which abrir sets
        // again.
        delete t;

        // Two files: half at the first, full at the second; each written unchanged.
        const QByteArray video = "<c><videos>\xe9</videos></c>"; // not UTF-8: kept byte for byte
        // linha.xml has the same token on both sides, so it must not be fetched: the count of two
        // XML requests below shows that it was skipped.
        tabelas({QStringLiteral("banner.xml"), QStringLiteral("linha.xml"), QStringLiteral("video.xml")},
                {QStringLiteral("banner.xml"), QStringLiteral("video.xml")});
        // The long delay keeps the second transfer open while the bar is read, before the next
        // step can change it.
        m_peer->responder(QStringLiteral("/xml/video.xml"), {200, video, {}, 600});
        m_peer->esquecerPedidos();
        t = abrir();
        tocarBotao();
        // First of two files, 1/2. When the request for video.xml arrives the bar must already
        // stand at 2/2.
        QCOMPARE(t->carregando()->texto(), QStringLiteral("50%"));
        QTRY_COMPARE(pedidosDe(QStringLiteral("/xml/video.xml")), 1);
        QCOMPARE(t->carregando()->texto(), QStringLiteral("100%"));
        QTRY_VERIFY(terminou());
        QCOMPARE(pedidosDe(QStringLiteral("/xml/")), 2);
        // The downloaded copy stays in xmltemp after it has been put in place, so both paths hold
        // the same bytes.
        QCOMPARE(ler(QStringLiteral("arquivos/xmltemp/video.xml")), video);
        QCOMPARE(ler(QStringLiteral("arquivos/xml/video.xml")), video);
        QVERIFY(SemBackup::isMarcado(Armazenamento::emPrivado(QStringLiteral("arquivos/xmltemp/video.xml"))));
    }

    void passo1Falha_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("500") << 500;
        QTest::newRow("404") << 404;
        // A redirect ends the step like an error status, with no success at another address.
        QTest::newRow("redirecionamento") << 302;
    }
    void passo1Falha()
    {
        QFETCH(int, status);
        m_peer->responder(QStringLiteral("/xml/banner.xml"), status, "erro");
        Atualizacao *t = abrir();
        tocarBotao();
        // The tap has already moved the state to ATUALIZANDO, so this wait cannot pass on the
        // COM_ATUALIZACAO in which the screen started.
        QTRY_COMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        QCOMPARE(t->texto(), Atualizacao::TEXTO_ERRO);
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), BANNER_ANTIGO);
        // The body of an error reply must not be stored as if it were the data file.
        QCOMPARE(ler(QStringLiteral("arquivos/xmltemp/banner.xml")), QByteArray("<ausente>"));
        // The button starts again from the first file.
        servirBanner({});
        tocarBotao();
        QTRY_VERIFY(terminou());
        // One request failed and one followed the second tap: step 1 does not retry by itself,
        // unlike the image pool.
        QCOMPARE(pedidosDe(QStringLiteral("/xml/banner.xml")), 2);
    }

    // A data file over the transfer's size cap fails like any other.
    void passo1AcimaDoLimite()
    {
        const qint64 antes = Transferencia::limiteBytes;
        // The reply of 5000 bytes is five times this cap. The cap is static, so the former value
        // is put back for the tests that follow.
        Transferencia::limiteBytes = 1000;
        m_peer->responder(QStringLiteral("/xml/banner.xml"), 200, QByteArray(5000, 'x'));
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        Transferencia::limiteBytes = antes;
        QCOMPARE(ler(QStringLiteral("arquivos/xmltemp/banner.xml")), QByteArray("<ausente>"));
    }

    // A server that accepts and never answers: the transfer's own deadline ends it, long
    // before the idle time-out would.
    void passo1PrazoTotal()
    {
        // Given no bytes to send, this server leaves the connection open without a reply. The
        // content address must be changed before the screen asks for its first file.
        PeerTcpBruto mudo{QByteArray()};
        Enderecos::definirConteudo(mudo.base());
        const int antes = Transferencia::prazoMs;
        Transferencia::prazoMs = 300;
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE_WITH_TIMEOUT(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO, 3000);
        Transferencia::prazoMs = antes;
        // A single connection shows that the deadline ended the step and did not start another
        // attempt.
        QCOMPARE(mudo.conexoes(), 1);
        QCOMPARE(t->texto(), Atualizacao::TEXTO_ERRO);
    }

    // ---- step 2: the pool -------------------------------------------------------------------

    void pool_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("iniciados");
        QTest::newRow("3 imagens") << 3 << 3;
        // Five transfers is the most the pool runs at once. The other seven images wait in the
        // queue.
        QTest::newRow("12 imagens") << 12 << 5;
    }
    void pool()
    {
        QFETCH(int, total);
        QFETCH(int, iniciados);
        const QStringList nomes = imagens(total);
        servirBanner(nomes);
        // The delays grow by 500 ms an image, 200, 700, 1200 and so on, so that the replies come
        // one at a time and each count can be seen. The second image has an empty body: it must
        // count as a success and be stored as an empty file.
        for (int i = 0; i < total; ++i)
            m_peer->responder(QStringLiteral("/uploads/banner/") + nomes[i],
                              {200, i == 1 ? QByteArray() : QByteArray("png"), {}, 200 + 500 * i});
        int maximo = 0;
        QTimer vigia;
        connect(&vigia, &QTimer::timeout, this, [&] { maximo = std::max(maximo, int(m_tela->listaDownloaders.size())); });
        // Samples the number of open transfers every millisecond. The lambda uses m_tela, still
        // null here, but the timer cannot fire until the event loop runs, and by then abrir has
        // set it.
        vigia.start(1);
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_VERIFY(!t->listaDownloaders.empty());
        QCOMPARE(int(t->listaDownloaders.size()), iniciados);
        QCOMPARE(t->texto(), Atualizacao::TEXTO_PASSO2);
        QCOMPARE(t->totalArquivosDownload, total);
        if (total == 3) {
            QCOMPARE(t->carregando()->texto(), QStringLiteral("0%"));
            // Two of three images, 66.7 percent, cut down and not rounded up. The 33% before it
            // may pass unseen, as the wait looks for this value alone.
            QTRY_COMPARE(t->carregando()->texto(), QStringLiteral("66%"));
            QVERIFY(t->isCarregandoVisivel());
            QTRY_COMPARE(t->carregando()->texto(), QStringLiteral("100%"));
            QVERIFY(t->isCarregandoVisivel());
        } else {
            // Each success refills its slot at once.
            QTRY_COMPARE(t->totalArquivosBaixados, 1);
            // After one success out of twelve, five transfers are open again and six images are
            // left in the queue.
            QCOMPARE(int(t->listaDownloaders.size()), 5);
        }
        // The images of a slot run one after another, so the last reply comes roughly 9.6 s after
        // the start: the default wait of 5 s would be too short.
        QTRY_VERIFY_WITH_TIMEOUT(terminou(), 15000);
        QVERIFY(!t->isCarregandoVisivel());
        // The highest count sampled equals the starting one, so refilling a slot did not push the
        // pool over its limit.
        QCOMPARE(maximo, iniciados);
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/banner/")), total);
        for (int i = 0; i < total; ++i)
            QCOMPARE(ler(QStringLiteral("arquivos/banner/") + nomes[i]), i == 1 ? QByteArray() : QByteArray("png"));
    }

    // No network for the images: five fail, five retries 5 s later fail, five more follow
    // and the first of their failures, the eleventh, stops the pool.
    void redeForaParaNaDecimaPrimeira()
    {
        servirBanner(imagens(7));
        // Covers paths without a reply of their own. The loop below is still needed, because
        // servirBanner has just given each image a good reply.
        m_peer->responderPadrao({503});
        for (const QString &n : imagens(7))
            m_peer->responder(QStringLiteral("/uploads/banner/") + n, 503);
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(t->contagemErros, 5);
        // A failure, unlike a success, does not refill its slot. The slot stays empty until its
        // timer fires, so five timers stand while two images have not been tried at all.
        QCOMPARE(int(t->timeoutList.size()), 5);
        QVERIFY(t->listaDownloaders.empty());
        // 4900 ms must start nothing, and the next 200 ms bring the total to 5100, just past the 5
        // s wait.
        m_relogio->avancar(4900);
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/")), 5);
        m_relogio->avancar(200);
        QTRY_COMPARE(t->contagemErros, 10);
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/")), 10);
        m_relogio->avancar(5100);
        QTRY_COMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        // Ten failures are tolerated and the eleventh stops the pool, which also drops the
        // transfers and the timers still open.
        QCOMPARE(t->contagemErros, 11);
        QCOMPARE(t->texto(), Atualizacao::TEXTO_ERRO);
        QVERIFY(t->listaDownloaders.empty());
        QVERIFY(t->timeoutList.empty());
        // Read and not written as a number, since how many requests of the third round arrive
        // before the stop depends on timing. After 20 s more of virtual time it must not have
        // grown.
        const int pedidos = pedidosDe(QStringLiteral("/uploads/"));
        m_relogio->avancar(20000);
        QTest::qWait(100);
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/")), pedidos);
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), BANNER_ANTIGO);
        QCOMPARE(ler(QStringLiteral("arquivos/xml/modulos.xml")), QByteArray("<ausente>"));
        // The local token is still A, so the file still differs from the server's and can be
        // offered again.
        QCOMPARE(ControleVersao::tabelaLocal.front().updateId, QStringLiteral("A"));
    }

    // One image never delivered among good ones: retried until the eleventh failure since
    // the last success; the good ones stay stored, nothing is put in place.
    void umaImagemNuncaEntregue()
    {
        servirBanner(imagens(3));
        m_peer->responder(QStringLiteral("/uploads/banner/img-00.png"), 500);
        m_peer->responder(QStringLiteral("/uploads/banner/img-01.png"), {200, "png", {}, 300});
        m_peer->responder(QStringLiteral("/uploads/banner/img-02.png"), {200, "png", {}, 300});
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(t->totalArquivosBaixados, 2);
        // Each turn waits for the failed transfer to leave the list, then advances 5 s to fire its
        // retry. The limit of 30 turns makes a pool that never stops fail the test and not hang
        // it.
        for (int i = 0; i < 30 && t->estagioCorrente == Atualizacao::ATUALIZANDO; ++i) {
            QTRY_VERIFY(t->listaDownloaders.empty() || t->estagioCorrente != Atualizacao::ATUALIZANDO);
            m_relogio->avancar(5000);
        }
        QCOMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        QCOMPARE(t->contagemErros, 11);
        // At least eleven and not exactly: failures before the last good image were wiped from the
        // counter, but their requests still count here.
        QVERIFY(pedidosDe(QStringLiteral("/uploads/banner/img-00.png")) >= 11);
        QCOMPARE(ler(QStringLiteral("arquivos/banner/img-01.png")), QByteArray("png"));
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), BANNER_ANTIGO);
    }

    // A retry that finds the queue empty (a freed slot took its file) starts nothing.
    void tentativaComFilaVazia()
    {
        servirBanner(imagens(3));
        // This reply is used once, after which the good one from servirBanner applies. img-00
        // fails and goes back to the queue with a 5 s timer; img-01 ends at 300 ms and its slot
        // takes img-00, which now succeeds; img-02 stays open for 2 s.
        m_peer->enfileirar(QStringLiteral("/uploads/banner/img-00.png"), {500});
        m_peer->responder(QStringLiteral("/uploads/banner/img-01.png"), {200, "png", {}, 300});
        m_peer->responder(QStringLiteral("/uploads/banner/img-02.png"), {200, "png", {}, 2000});
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(t->totalArquivosBaixados, 2); // img-01, then img-00 on the freed slot
        QCOMPARE(int(t->timeoutList.size()), 1);
        QVERIFY(t->listaDownload.empty());
        m_relogio->avancar(5000);
        // Three first requests and one repeat of img-00. The timer that fires here finds nothing
        // queued, so a fifth request would be a duplicate.
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/")), 4);
        QTRY_VERIFY(terminou());
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/")), 4);
        QVERIFY(t->timeoutList.empty());
    }

    // Stop during step 2: a new check, no callback from the abandoned transfers, no retry
    // fires, the images stored so far stay.
    void pararNoPasso2()
    {
        const QStringList nomes = imagens(5);
        servirBanner(nomes);
        m_peer->responder(QStringLiteral("/uploads/banner/img-00.png"), 500);
        m_peer->responder(QStringLiteral("/uploads/banner/img-01.png"), 200, "png");
        for (int i = 2; i < 5; ++i)
            m_peer->responder(QStringLiteral("/uploads/banner/") + nomes[i], {200, "png", {}, 800});
        Atualizacao *t = abrir();
        tocarBotao();
        // Waits for one success and one failure, so that the stop meets a stored image, a failed
        // one and transfers still open, the last held by their 800 ms delay.
        QTRY_VERIFY(t->totalArquivosBaixados == 1 && t->contagemErros >= 1);
        QVERIFY(!t->listaDownloaders.empty());
        tocarBotao(); // "PARAR ATUALIZAÇÃO"
        QCOMPARE(t->estagioCorrente, Atualizacao::BUSCANDO);
        QVERIFY(App::isAvisarAtualizacao);
        QVERIFY(t->listaDownloaders.empty());
        QVERIFY(t->timeoutList.empty());
        const int pedidos = pedidosDe(QStringLiteral("/uploads/"));
        QTest::qWait(1200); // the abandoned replies would have come by now
        // Goes past the 5 s of any retry set before the stop. A timer left alive would show up as
        // a new request.
        m_relogio->avancar(6000);
        QTest::qWait(50);
        // Unchanged although the abandoned replies have had time to arrive: their results must not
        // reach the counters.
        QCOMPARE(t->totalArquivosBaixados, 1);
        QCOMPARE(t->estagioCorrente, Atualizacao::BUSCANDO);
        QCOMPARE(pedidosDe(QStringLiteral("/uploads/")), pedidos);
        QCOMPARE(ler(QStringLiteral("arquivos/banner/img-01.png")), QByteArray("png"));
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), BANNER_ANTIGO);
    }

    // Stop, or close, while an image is received but its write has not run yet (the writers
    // held back): no callback ever comes from it, the write lands whole all the same, and
    // nothing outlives a closed screen.
    void pararComGravacaoPendente_data()
    {
        QTest::addColumn<bool>("fechar");
        QTest::newRow("parar") << false;
        QTest::newRow("fechar") << true;
    }
    void pararComGravacaoPendente()
    {
        QFETCH(bool, fechar);
        servirBanner({QStringLiteral("a.png"), QStringLiteral("b.png")});
        // This reply does not come within the test, so the pool is still running when the screen
        // is stopped or closed.
        m_peer->responder(QStringLiteral("/uploads/banner/b.png"), {200, "png", {}, 60000});
        QThreadPool *writers = QThreadPool::globalInstance();
        const int threads = writers->maxThreadCount();
        // With a single thread, held by the task below until the semaphore is released, any write
        // handed to the pool has to queue behind it.
        writers->setMaxThreadCount(1);
        QSemaphore livre;
        writers->start([&livre] { livre.acquire(); });
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(pedidosDe(QStringLiteral("/uploads/")), 2);
        QTest::qWait(200); // a.png's bytes are in; its write waits for the held writer
        // Receiving the bytes is not enough: an image counts as downloaded after its write has
        // succeeded.
        QCOMPARE(t->totalArquivosBaixados, 0);
        if (fechar) {
            delete t;
        } else {
            tocarBotao(); // "PARAR ATUALIZAÇÃO"
            QVERIFY(t->listaDownloaders.empty());
        }
        // Must come before waitForDone, which would otherwise wait forever for the held task. The
        // pool is shared by the whole process, so its thread count is put back afterwards.
        livre.release();
        writers->waitForDone();
        writers->setMaxThreadCount(threads);
        // Delivers whatever the write posted to this thread. A callback to the stopped or deleted
        // screen would run here, before the counters are checked.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(ler(QStringLiteral("arquivos/banner/a.png")), QByteArray("png:a.png"));
        if (!fechar) {
            QCOMPARE(t->totalArquivosBaixados, 0);
            QCOMPARE(t->contagemErros, 0);
            QCOMPARE(t->estagioCorrente, Atualizacao::BUSCANDO);
        }
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), BANNER_ANTIGO);
    }

    // An image whose bytes cannot be written reports ERRO (and is retried), never OK.
    void imagemQueNaoSeGrava()
    {
        servirBanner({QStringLiteral("grande.png")});
        // The 300 ms delay leaves time to set the file limit after the request arrives and before
        // the image is written. By then step 1 has already stored its XML without the limit.
        m_peer->responder(QStringLiteral("/uploads/banner/grande.png"), {200, QByteArray(64 * 1024, 'x'), {}, 300});
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(pedidosDe(QStringLiteral("/uploads/")), 1);
        {
            // 64 KiB cannot fit in 4096 bytes. The limit ends with this block, so the retry 5 s
            // later can write the same image.
            LimiteTamanhoArquivo limite(4096);
            QTRY_COMPARE(t->contagemErros, 1);
        }
        QCOMPARE(t->totalArquivosBaixados, 0);
        // A write that fails part of the way must leave no shortened file under the final name.
        QCOMPARE(ler(QStringLiteral("arquivos/banner/grande.png")), QByteArray("<ausente>"));
        m_relogio->avancar(5000);
        QTRY_VERIFY(terminou());
        QCOMPARE(ler(QStringLiteral("arquivos/banner/grande.png")).size(), 64 * 1024);
    }

    // ---- step 3 -------------------------------------------------------------------------------

    // The update applied: the new file in place byte for byte, the table from the server's,
    // unnamed stored images deleted, installed ones never; a check that ends during the
    // update changes nothing under it.
    void passo3Aplicado()
    {
        // Stored but not named by the old banner.xml. The new one names it, so it has to be kept
        // and not fetched again.
        gravar(QStringLiteral("arquivos/banner/guardada.png"), "g");
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emInstalacao(QStringLiteral("arquivos/banner/instalada.png")), "i"));
        const QByteArray novo = banner({QStringLiteral("instalada.png"), QStringLiteral("guardada.png"),
                                        QStringLiteral("nova é #1.png")});
        // The delay keeps step 1 running while the shared tables are emptied below.
        m_peer->responder(QStringLiteral("/xml/banner.xml"), {200, novo, {}, 300});
        m_peer->responder(QStringLiteral("/uploads/banner/nova é #1.png"), 200, "n");
        // This entry has no mark and is not in the local table, yet it must be in the table
        // written at the end. Its token holds &, < and > to check that it comes through the XML
        // intact.
        ControleVersao::tabelaWEB->push_back({QStringLiteral("novo.xml"), QStringLiteral("a&b<c>")});
        Atualizacao *t = abrir();
        tocarBotao();
        // A failed check ends meanwhile: the shared tables change, the update's copy does not.
        ControleVersao::tabelaAtualizar.clear();
        ControleVersao::tabelaWEB.reset();
        QTRY_VERIFY(terminou());
        // The success text can appear before the pool has deleted the unnamed images, so the files
        // are checked after it is idle.
        QThreadPool::globalInstance()->waitForDone();
        // The raw path shows the encoding: the space as %20, é as its two UTF-8 bytes and # as
        // %23. A bare # would start a fragment and cut the name off.
        QCOMPARE(m_peer->pedidos().last().caminhoBruto, QByteArray("/uploads/banner/nova%20%C3%A9%20%231.png"));
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), novo);
        QCOMPARE(t->titulo(), QString());
        for (const char *n : {"_icone", "_botao", "_tarja", "_carregando"})
            QVERIFY2(!t->filhoPorNome(QString::fromLatin1(n))->isVisible(), n);
        QCOMPARE(t->estagioCorrente, Atualizacao::ATUALIZANDO);
        // Both tokens are the server's, although tabelaWEB was reset during the update: they come
        // from the copy taken when it began.
        const std::vector<Modulo> esperada = {{QStringLiteral("banner.xml"), QStringLiteral("B")},
                                              {QStringLiteral("novo.xml"), QStringLiteral("a&b<c>")}};
        QCOMPARE(ler(QStringLiteral("arquivos/xml/modulos.xml")), ControleVersao::textoTabela(esperada));
        QVERIFY(SemBackup::isMarcado(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/modulos.xml"))));
        QCOMPARE(ControleVersao::tabelaLocal.size(), size_t(2));
        QCOMPARE(ControleVersao::tabelaLocal[1].updateId, QStringLiteral("a&b<c>"));
        QCOMPARE(ler(QStringLiteral("arquivos/banner/antigo.png")), QByteArray("<ausente>"));
        QCOMPARE(ler(QStringLiteral("arquivos/banner/guardada.png")), QByteArray("g"));
        QVERIFY(QFile::exists(Armazenamento::emInstalacao(QStringLiteral("arquivos/banner/instalada.png"))));
        QCOMPARE(ler(QStringLiteral("arquivos/banner/nova é #1.png")), QByteArray("n"));
    }

    // The folder "produto" holds the photos of both product files: whichever is updated,
    // its names are those of the restricted file and then of the general one, each in its
    // new copy when fetched now, else as stored. A photo either names is kept (fetched when
    // missing), one neither names is deleted; a stored file that cannot be read deletes
    // nothing.
    void pastaProduto_data()
    {
        QTest::addColumn<QStringList>("marcados");
        QTest::addColumn<QByteArray>("novoRestritos");
        QTest::addColumn<QByteArray>("novoGeral");
        QTest::addColumn<QByteArray>("guardadoGeral");
        QTest::addColumn<QStringList>("baixadas");
        QTest::addColumn<QStringList>("ficam");
        QTest::addColumn<QStringList>("apagadas");
        const QString restritos = QStringLiteral("produto_restritos.xml");
        const QString geral = QStringLiteral("produto.xml");
        const QByteArray guardado = produtos({QStringLiteral("geral.png")});
        // The new file names r.png, which is stored, and r2.png, which is not, so one image is
        // fetched. geral.png is named only by the stored general file and orfa.png by neither.
        QTest::newRow("só o restrito; geral.png, só de produto.xml, fica")
            << QStringList{restritos} << produtos({"r.png", "r2.png"}) << QByteArray() << guardado
            << QStringList{"r2.png"} << QStringList{"r.png", "geral.png"} << QStringList{"orfa.png"};
        QTest::newRow("só produto.xml; novo.png baixada")
            << QStringList{geral} << QByteArray() << produtos({"geral.png", "novo.png"}) << guardado
            << QStringList{"novo.png"} << QStringList{"r.png", "geral.png"} << QStringList{"orfa.png"};
        // The names are r.png, comum.png and comum.png again. The missing one is counted and
        // fetched twice, giving a total of 2. geral.png goes because the new produto.xml no longer
        // names it.
        QTest::newRow("os dois; um nome nos dois vale duas vezes")
            << QStringList{restritos, geral} << produtos({"r.png", "comum.png"}) << produtos({"comum.png"}) << guardado
            << QStringList{"comum.png", "comum.png"} << QStringList{"r.png"} << QStringList{"geral.png", "orfa.png"};
        // The XML breaks off, so the names it held are unknown. The download goes on, but deleting
        // could remove a photo still in use, so even orfa.png stays.
        QTest::newRow("produto.xml guardado ilegível: nada se apaga")
            << QStringList{restritos} << produtos({"r2.png"}) << QByteArray() << QByteArray("<c><produtos>")
            << QStringList{"r2.png"} << QStringList{"r.png", "geral.png", "orfa.png"} << QStringList{};
    }
    void pastaProduto()
    {
        QFETCH(QStringList, marcados);
        QFETCH(QByteArray, novoRestritos);
        QFETCH(QByteArray, novoGeral);
        QFETCH(QByteArray, guardadoGeral);
        QFETCH(QStringList, baixadas);
        QFETCH(QStringList, ficam);
        QFETCH(QStringList, apagadas);
        gravar(QStringLiteral("arquivos/xml/produto_restritos.xml"), produtos({QStringLiteral("r.png")}));
        gravar(QStringLiteral("arquivos/xml/produto.xml"), guardadoGeral);
        for (const char *n : {"r.png", "geral.png", "orfa.png"})
            gravar(QStringLiteral("arquivos/produto/") + QLatin1String(n), "guardada");
        tabelas({QStringLiteral("banner.xml"), QStringLiteral("produto_restritos.xml"), QStringLiteral("produto.xml")},
                marcados);
        // Both files get a reply in each row, with an empty body for the one not marked. That one
        // is not requested, and its stored copy supplies the names.
        m_peer->responder(QStringLiteral("/xml/produto_restritos.xml"), 200, novoRestritos);
        m_peer->responder(QStringLiteral("/xml/produto.xml"), 200, novoGeral);
        for (const QString &n : baixadas)
            m_peer->responder(QStringLiteral("/uploads/produto/") + n, 200, "png:" + n.toUtf8());

        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_VERIFY(terminou());
        QThreadPool::globalInstance()->waitForDone();
        QCOMPARE(t->totalArquivosDownload, int(baixadas.size()));
        QStringList pedidas;
        // Takes in requests for any image folder, so one for the wrong folder would also enter the
        // list and break the comparison. The list keeps the order of arrival and any repeats.
        for (const PedidoRecebido &p : m_peer->pedidos())
            if (p.caminho.startsWith(QLatin1String("/uploads/")))
                pedidas << p.caminho.mid(int(qstrlen("/uploads/produto/")));
        QCOMPARE(pedidas, baixadas);
        for (const QString &n : ficam)
            QVERIFY2(QFile::exists(Armazenamento::emPrivado(QStringLiteral("arquivos/produto/") + n)), qPrintable(n));
        for (const QString &n : apagadas)
            QVERIFY2(!QFile::exists(Armazenamento::emPrivado(QStringLiteral("arquivos/produto/") + n)), qPrintable(n));
        QCOMPARE(ler(QStringLiteral("arquivos/banner/antigo.png")), QByteArray("velho")); // banner.xml not marked
    }

    // A new file that cannot be read ends the update in the failure state before anything
    // is put in place.
    void passo3NovoIlegivel_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("banner mal formado") << "banner.xml" << QByteArray("<c><banners>");
        // Well-formed XML, but without the list the file should have: being parsable is not
        // enough.
        QTest::newRow("linha sem a lista") << "linha.xml" << QByteArray("<c><outra/></c>");
        // Valid JSON, but an object where an array is expected.
        QTest::newRow("construtor não é lista") << "construtor.json" << QByteArray("{}");
    }
    void passo3NovoIlegivel()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, bytes);
        tabelas({QStringLiteral("linha.xml"), arquivo}, {QStringLiteral("linha.xml"), arquivo});
        gravar(QStringLiteral("arquivos/xml/linha.xml"), "<c><linhas/></c>");
        m_peer->responder(QStringLiteral("/xml/linha.xml"), 200, "<c><linhas><linha/></linhas></c>");
        // In the other rows linha.xml is good and just the second file is bad. That the stored
        // linha.xml is unchanged at the end shows that all the new files are read before the first
        // is put in place.
        if (arquivo != QLatin1String("linha.xml"))
            m_peer->responder(QStringLiteral("/xml/") + arquivo, 200, bytes);
        else
            m_peer->responder(QStringLiteral("/xml/linha.xml"), 200, bytes);
        Atualizacao *t = abrir();
        tocarBotao();
        QTRY_COMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        QCOMPARE(t->texto(), Atualizacao::TEXTO_ERRO);
        QCOMPARE(ler(QStringLiteral("arquivos/xml/linha.xml")), QByteArray("<c><linhas/></c>"));
        QCOMPARE(ler(QStringLiteral("arquivos/xml/modulos.xml")), QByteArray("<ausente>"));
        QCOMPARE(ler(QStringLiteral("arquivos/banner/antigo.png")), QByteArray("velho"));
    }

    // A data-file name that is not bare is never fetched or written, and keeps its local
    // token; a write that fails in step 3 keeps the stored file and its token, and the
    // screen does not say success.
    void passo3NomeRecusadoEGravacaoQueFalha()
    {
        // From arquivos/xml this name would lead to arquivos/login.xml, outside the folder of the
        // data files. That is the path checked below.
        tabelas({QStringLiteral("../login.xml"), QStringLiteral("banner.xml"), QStringLiteral("linha.xml")},
                {QStringLiteral("../login.xml"), QStringLiteral("banner.xml"), QStringLiteral("linha.xml")});
        gravar(QStringLiteral("arquivos/xml/linha.xml"), "<c><linhas/></c>");
        // Spaces after the root element are allowed in XML, so the file can still be read but is
        // larger than the 4096 bytes set later.
        const QByteArray grande = banner({QStringLiteral("b.png")}) + QByteArray(8000, ' ');
        m_peer->responder(QStringLiteral("/xml/banner.xml"), 200, grande);
        m_peer->responder(QStringLiteral("/xml/linha.xml"), 200, "<c><linhas><linha/></linhas></c>");
        m_peer->responder(QStringLiteral("/uploads/banner/b.png"), {200, "b", {}, 400});
        Atualizacao *t = abrir();
        tocarBotao();
        // A request for an image means that step 1 is over and the large file is already in
        // xmltemp. The limit set next therefore meets the copy made in step 3, while the 400 ms
        // delay holds that step back.
        QTRY_COMPARE(pedidosDe(QStringLiteral("/uploads/")), 1);
        {
            LimiteTamanhoArquivo limite(4096); // the new banner.xml no longer fits
            QTRY_COMPARE(t->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        }
        QCOMPARE(t->texto(), Atualizacao::TEXTO_ERRO);
        QCOMPARE(pedidosDe(QStringLiteral("/xml/")), 2);
        QVERIFY(!QFile::exists(Armazenamento::emPrivado(QStringLiteral("arquivos/login.xml"))));
        QCOMPARE(ler(QStringLiteral("arquivos/xml/banner.xml")), BANNER_ANTIGO);
        // One failed write does not undo or prevent the others: linha.xml is in place although
        // banner.xml was not replaced.
        QCOMPARE(ler(QStringLiteral("arquivos/xml/linha.xml")), QByteArray("<c><linhas><linha/></linhas></c>"));
        // The table is mixed, file by file: A for the refused name and for the failed write, B for
        // the one put in place. The two left at A still differ from the server's.
        const std::vector<Modulo> esperada = {{QStringLiteral("../login.xml"), QStringLiteral("A")},
                                              {QStringLiteral("banner.xml"), QStringLiteral("A")},
                                              {QStringLiteral("linha.xml"), QStringLiteral("B")}};
        QCOMPARE(ler(QStringLiteral("arquivos/xml/modulos.xml")), ControleVersao::textoTabela(esperada));
        QThreadPool::globalInstance()->waitForDone();
        // The new banner.xml names b.png alone, but the stored one is still in force and names
        // antigo.png, so deleting by the new list would lose an image in use.
        QCOMPARE(ler(QStringLiteral("arquivos/banner/antigo.png")), QByteArray("velho")); // its file was not put in place
    }
};

QTEST_MAIN(TesteAtualizacao)
#include "tst_atualizacao.moc"
