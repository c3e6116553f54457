/*
 * Drives the round profile photo from a tap to the stored file: a thumb that loads or fetches its
 * picture, the window that picks a source, the editor that crops it, and the upload. Taps, pinches
 * and wheel turns enter through the stage's router in scene coordinates, and results are read back
 * from signals, files on disk and the requests a local HTTP peer recorded. Camera, gallery and
 * permission replies are scripted, so a script must be set before the tap that consumes it.
 * Several classes keep static state, which is why setup and teardown reset it around each run.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "Componentes/CameraUtil.h"
#include "Componentes/TouchSheetCadastro.h"
#include "Configuracao.h"
#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/Login.h"
#include "account/ThumbRedondo.h"
#include "account/UploaderFotoCadastro.h"
#include "passeio/FotoExemplo.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Palco.h"
#include "plataforma/Permissao.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "support/Suporte.h"
#include "ui/LeitorImagem.h"

#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

using namespace FotoExemplo;

namespace {
// Stage size in units, used for both the global screen state and the stage itself. Expected values
// derive from it, such as the window width of 0.9 * 500 = 450.
constexpr double W = 500;
constexpr double H = 900;

// Taps are given in scene coordinates, so the centre of the item's local bounds is mapped through
// its parents' positions and scales.
QPointF centro(const QGraphicsItem *i) { return i->mapToScene(Exibicao::limitesLocais(i).center()); }

// Passes -1 where the editor tests pass an orientation such as 1 or 6. Used where only the size or
// the bytes of the photo matter.
QByteArray jpegSimples(QSize tamanho) { return jpeg(quadrantes(tamanho), -1); }

// JPEG is lossy, so colours are compared per channel with a tolerance: 200 against 249 passes, 200
// against 250 does not. All three channels must agree.
bool perto(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 50 && qAbs(a.green() - b.green()) < 50 && qAbs(a.blue() - b.blue()) < 50;
}
} // namespace

// Slots ending in _data feed rows to the slot of the same name. Failed checks return from the slot
// at once, so anything a test changes outside the fixture needs a scope guard or a reset in the
// setup and teardown.
class TstFotoPerfil : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // files, requests or items left by another.
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        m_peer = std::make_unique<PeerRede>();
        // Photo downloads and service calls both go to the same peer, so one request list covers
        // them and a size of 0 proves that neither kind went out.
        Enderecos::definirConteudo(m_peer->base());
        Enderecos::definirServico(m_peer->base());
        FonteFotoRoteiro::ligar();
        Permissao::instancia().definirRespostaGaleria(true);
        Permissao::instancia().definirRespostaCamera(true);
        // With no login the upload leaves the user field out, so a login left over from another
        // row would change what the upload tests see.
        Login::login.reset();
        // Static flag that the camera path raises and lowers; it starts false so the camera test
        // can tell that the editor raised it.
        Uploader::ignorarOnResume = false;
    }
    // Runs after a failed row too. The photo source and the addresses are static, so they are put
    // back by hand; the fixture objects are then destroyed, with the stage going before the peer
    // and the temporary environment.
    void cleanup()
    {
        FonteFotoRoteiro::desligar();
        Enderecos::definirConteudo(QString());
        Enderecos::definirServico(QString());
        m_estado.reset();
        m_palco.reset();
        m_peer.reset();
        m_ambiente.reset();
    }

    // A stored photo shows at once, covering 190 units; a missing one is fetched once
    // (its name as one encoded segment), stored, then shown from the file.
    void thumbArquivoEFetch()
    {
        // Twice as wide as tall, to show that the shorter side sets the scale: 190 / 200 = 0.95,
        // so 400 x 200 becomes 380 x 190.
        QVERIFY(Armazenamento::gravarAtomico(ThumbRedondo::caminhoFoto("local.jpg"), jpegSimples({400, 200})));
        auto *thumb = m_palco->raiz()->adicionar(new ThumbRedondo);
        QSignalSpy mostrou(thumb, &ThumbRedondo::mostrou);
        thumb->configurar("local.jpg");
        // The image object is there as soon as the call returns, while the signal comes later from
        // the event loop. That is why the wait below can still catch it.
        QVERIFY(thumb->imagem);
        QVERIFY(mostrou.wait());
        QCOMPARE(m_peer->pedidos().size(), 0);
        QCOMPARE(qRound(thumb->imagem->width()), 380);
        QCOMPARE(qRound(thumb->imagem->height()), 190);
        QVERIFY(!thumb->isCameraVisivel());

        const QByteArray remota = jpegSimples({100, 300});
        // The reply is registered under the decoded path, while the raw path checked below must
        // carry the space as %20.
        m_peer->responder("/uploads/usuario/a b.jpg", 200, remota);
        thumb->configurar("a b.jpg");
        QVERIFY(mostrou.wait());
        QCOMPARE(m_peer->pedidos().size(), 1);
        QCOMPARE(m_peer->ultimo().caminhoBruto, QByteArray("/uploads/usuario/a%20b.jpg"));
        QFile f(ThumbRedondo::caminhoFoto("a b.jpg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The stored file must equal the reply byte for byte: the download is not re-encoded on
        // its way to disk.
        QCOMPARE(f.readAll(), remota);
        // Here the width is the shorter side: 190 / 100 = 1.9, so 100 x 300 becomes 190 x 570.
        QCOMPARE(qRound(thumb->imagem->width()), 190);
        QCOMPARE(qRound(thumb->imagem->height()), 570);
        thumb->configurar("a b.jpg"); // now stored: no second request
        QVERIFY(mostrou.wait());
        QCOMPARE(m_peer->pedidos().size(), 1);
    }

    // A failed download must leave a way to retry and no file behind, since a file under that name
    // would be taken as the stored photo next time.
    void thumbFalhaEReload()
    {
        auto *thumb = m_palco->raiz()->adicionar(new ThumbRedondo);
        QSignalSpy mostrou(thumb, &ThumbRedondo::mostrou);
        // The queued 404 is used up by the first request; the standing 200 registered next answers
        // the retry. Two requests in total are expected.
        m_peer->enfileirar("/uploads/usuario/x.jpg", {404});
        m_peer->responder("/uploads/usuario/x.jpg", 200, jpegSimples({50, 50}));
        thumb->configurar("x.jpg");
        QVERIFY(thumb->isBaixando());
        QTRY_VERIFY(thumb->isReloadVisivel());
        QVERIFY(thumb->isCameraVisivel());
        QVERIFY(!QFile::exists(ThumbRedondo::caminhoFoto("x.jpg")));
        // Created before the tap on the reload button, so an event wrongly sent by that tap would
        // be counted.
        QSignalSpy ev(thumb, &ThumbRedondo::evento);
        m_palco->roteador()->tocar(centro(thumb->filho<QGraphicsObject>("_reload")));
        QVERIFY(mostrou.wait());
        QCOMPARE(m_peer->pedidos().size(), 2);
        QVERIFY(!thumb->isReloadVisivel());
        QCOMPARE(ev.count(), 0); // the reload is not a tap on the photo
        // The same spy now has to see exactly one event, which shows that the zero above was not a
        // dead connection.
        m_palco->roteador()->tocar(centro(thumb) + QPointF(-40, -40));
        QCOMPARE(ev.count(), 1);
        QCOMPARE(ev.first().first().value<MensagemEvent>().type, MensagemEvent::ABRIR_JANELA_FOTO);
    }

    // Names that cannot stand for a single file in the photo folder: nothing but blanks, either
    // kind of slash, or the parent folder.
    void thumbNomesRecusados_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("vazio") << "";
        QTest::newRow("brancos") << "   ";
        QTest::newRow("pasta") << "a/b.jpg";
        QTest::newRow("pai") << "..";
        QTest::newRow("barra invertida") << "a\\b.jpg";
    }
    void thumbNomesRecusados()
    {
        QFETCH(QString, nome);
        auto *thumb = m_palco->raiz()->adicionar(new ThumbRedondo);
        // Gives the thumb a name without starting a download, so the test can tell a refused name
        // from one that cleared or replaced the old one.
        thumb->setFoto("antes.jpg");
        thumb->configurar(nome);
        QCOMPARE(thumb->foto(), QStringLiteral("antes.jpg"));
        QVERIFY(!thumb->isBaixando());
        // A request would reach the peer only through the event loop, so it gets 30 ms to show up
        // before the list is checked to be empty.
        QTest::qWait(30);
        QCOMPARE(m_peer->pedidos().size(), 0);
    }

    // Success needs both status 200 and the text "true" in the JSON. The boolean true counts as an
    // error, and so does a good body under another status.
    void upload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("sucesso");
        QTest::newRow("true") << 200 << QByteArray(R"({"success":"true"})") << true;
        QTest::newRow("false") << 200 << QByteArray(R"({"success":"false"})") << false;
        QTest::newRow("booleano") << 200 << QByteArray(R"({"success":true})") << false;
        QTest::newRow("nao JSON") << 200 << QByteArray("<html>ok</html>") << false;
        QTest::newRow("vazio") << 200 << QByteArray() << false;
        QTest::newRow("500") << 500 << QByteArray(R"({"success":"true"})") << false;
        // A redirect is never the answer, whatever its body says; nor is any other status.
        QTest::newRow("301") << 301 << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("302") << 302 << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("307") << 307 << QByteArray(R"({"success":"true"})") << false;
        QTest::newRow("204") << 204 << QByteArray() << false;
        QTest::newRow("404") << 404 << QByteArray(R"({"success":"true"})") << false;
    }
    void upload()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, sucesso);
        // The id must be set before sending; it is expected in the form as the text 77.
        Login::login = LoginObject{};
        Login::login->id = 77;
        const QByteArray foto = jpegSimples({20, 20});
        QVERIFY(Armazenamento::gravarAtomico(ThumbRedondo::caminhoFoto("p.jpg"), foto));
        m_peer->responder("/index2.php/servicos/upload_foto_usuario", status, corpo);
        UploaderFotoCadastro up;
        QSignalSpy ev(&up, &UploaderFotoCadastro::evento);
        // The uploader takes a path relative to the storage root, while the file was written
        // through caminhoFoto. Both must name the same file, which the comparison of the received
        // bytes confirms.
        up.enviar("vurivo/cadastro/p.jpg");
        // The result is never reported from inside the call, so a caller may connect to the signal
        // or store state right after sending.
        QCOMPARE(ev.count(), 0);
        QVERIFY(ev.wait());
        // Leaves time for a second event to arrive, so the count below proves that one upload
        // reports once.
        QTest::qWait(20);
        QCOMPARE(ev.count(), 1);
        QCOMPARE(ev.first().first().value<UploaderEvents>().type,
                 sucesso ? UploaderEvents::UPLOAD_SUCCESS : UploaderEvents::UPLOAD_ERROR);
        const PedidoRecebido p = m_peer->ultimo();
        QCOMPARE(p.metodo, QByteArray("POST"));
        QCOMPARE(p.cabecalho("enctype"), QByteArray("multipart/form-data"));
        QVERIFY(p.multipartValido);
        QCOMPARE(p.campo("AppUsuarioId"), QStringLiteral("77"));
        QCOMPARE(p.campo("versao_app"), QStringLiteral("63"));
        const ParteMultipart *arquivo = p.parte(Configuracao::CAMPO_FOTO);
        QVERIFY(arquivo);
        // Only the last part of the path goes out as the file name; the folders stay on the
        // device.
        QCOMPARE(arquivo->nomeArquivo, QByteArray("p.jpg"));
        QCOMPARE(arquivo->dados, foto);
    }

    // Two separate cases on one uploader: without a login the request is still sent, and with a
    // missing file none is. The object can be used again after it has reported.
    void uploadSemLoginEArquivoAusente()
    {
        // One byte that is no JPEG is enough: the request goes out without the photo being decoded
        // first.
        QVERIFY(Armazenamento::gravarAtomico(ThumbRedondo::caminhoFoto("p.jpg"), "x"));
        m_peer->responder("/index2.php/servicos/upload_foto_usuario", 200, R"({"success":"true"})");
        UploaderFotoCadastro up;
        QSignalSpy ev(&up, &UploaderFotoCadastro::evento);
        up.enviar("vurivo/cadastro/p.jpg");
        QVERIFY(ev.wait());
        QVERIFY(!m_peer->ultimo().temCampo("AppUsuarioId"));
        QCOMPARE(m_peer->ultimo().campo("versao_app"), QStringLiteral("63"));
        up.enviar("vurivo/cadastro/nada.jpg");
        // Still 1 right after the call: the missing file is also reported later, like a network
        // result, so callers have a single path to handle.
        QCOMPARE(ev.count(), 1);
        QVERIFY(ev.wait());
        QCOMPARE(ev.last().first().value<UploaderEvents>().type, UploaderEvents::UPLOAD_ERROR);
        // The one request is the first upload's; the missing file was turned into an error before
        // anything reached the network.
        QCOMPARE(m_peer->pedidos().size(), 1);
    }

    // The round photo and the upload ask for their own deadline and cap, not the service's:
    // with the service deadline at 200 ms, a reply that trickles a byte every 50 ms for a
    // second still ends with its body, and a round photo over the service cap is stored.
    void limitesProprios_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("foto redonda lenta") << "lenta";
        QTest::newRow("foto redonda de 5 MB") << "grande";
        QTest::newRow("resposta lenta do upload") << "upload";
    }
    void limitesProprios()
    {
        QFETCH(QString, caso);
        // Restores the static deadline on every way out, including a failed check or the early
        // return of the upload case. Otherwise later tests would run with 200 ms.
        const auto volta = qScopeGuard([p = Main::prazoServico] { Main::prazoServico = p; });
        // The drip lasts about 20 * 50 = 1000 ms, five times this deadline, so a request that used
        // the service's limit would be cut off before its end.
        Main::prazoServico = 200;
        const QByteArray foto = jpegSimples({40, 40});
        const QByteArray corpo = caso == "upload" ? QByteArray(R"({"success":"true"})") : foto;
        // The body, then 20 blanks that a JPEG or JSON reader passes over, 50 ms apart.
        PeerGotejando lento("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(corpo.size() + 20)
                                + "\r\n\r\n" + corpo,
                            50, " ");
        if (caso == "upload") {
            QVERIFY(Armazenamento::gravarAtomico(ThumbRedondo::caminhoFoto("p.jpg"), foto));
            // Only the service address moves to the slow peer. The setup points it back at the
            // normal peer before the next row.
            Enderecos::definirServico(lento.base());
            UploaderFotoCadastro up;
            QSignalSpy ev(&up, &UploaderFotoCadastro::evento);
            up.enviar("vurivo/cadastro/p.jpg");
            QVERIFY(ev.wait(5000));
            QCOMPARE(ev.first().first().value<UploaderEvents>().type, UploaderEvents::UPLOAD_SUCCESS);
            return;
        }
        QByteArray grande = foto;
        // JPEG data ends at its own end marker, so the zeros after it add size without spoiling
        // the picture. 5 MiB is 5,242,880 bytes against a cap of 4,194,304.
        grande.append(5 * 1024 * 1024, '\0'); // over the service cap of 4 MiB
        if (caso == "lenta")
            Enderecos::definirConteudo(lento.base());
        else
            m_peer->responder("/uploads/usuario/g.jpg", 200, grande);
        auto *thumb = m_palco->raiz()->adicionar(new ThumbRedondo);
        QSignalSpy mostrou(thumb, &ThumbRedondo::mostrou);
        thumb->configurar("g.jpg");
        QVERIFY(mostrou.wait(5000));
        QFile f(ThumbRedondo::caminhoFoto("g.jpg"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The slow file includes the 20 blanks, which shows that the transfer ran to its full
        // declared length and was stored as received.
        QCOMPARE(f.size(), caso == "lenta" ? corpo.size() + 20 : grande.size());
    }

    // The flag says whether there is a photo already. Without one the camera comes first; with one
    // the gallery leads and a delete button is added.
    void janelaOrdem()
    {
        JanelaEscolhaFoto sem(false);
        QCOMPARE(sem.ordemBotoes(), (QStringList{"_camera", "_galeria"}));
        JanelaEscolhaFoto com(true);
        QCOMPARE(com.ordemBotoes(), (QStringList{"_galeria", "_camera", "_excluir"}));
        QCOMPARE(qRound(com.width()), qRound(W * 0.9));
        auto *j = m_palco->raiz()->adicionar(new JanelaEscolhaFoto(true));
        QSignalSpy ev(j, &JanelaEscolhaFoto::evento);
        // The window only reports taps and does not close itself, so four taps in a row on the
        // same object all arrive, in order. Closing is left to its owner.
        for (const char *nome : {"_camera", "_galeria", "_excluir", "_fechar"})
            m_palco->roteador()->tocar(centro(j->filho<QGraphicsObject>(nome)));
        QStringList tipos;
        for (const auto &a : ev)
            tipos << a.first().value<MensagemEvent>().type;
        QCOMPARE(tipos, (QStringList{MensagemEvent::ABRIR_FOTO, MensagemEvent::ABRIR_GALERIA, MensagemEvent::EXCLUIR_FOTO,
                                     MensagemEvent::FECHAR_JANELA_FOTO}));
    }

    // Thumb tap -> window -> gallery -> editor with the scripted photo (orientation 6) ->
    // OK: the circle's square saved 300x300, the thumb renamed and marked new.
    void editorOk()
    {
        auto *mc = abrirControle();
        QVERIFY(mc->janela());
        QCOMPARE(mc->janela()->ordemBotoes(), (QStringList{"_camera", "_galeria"}));
        // Stored at 800 x 600, the photo becomes 600 x 800 once orientation 6 is applied, and 150
        // x 200 at a quarter. The bounds of the crop below rest on those numbers.
        FonteFotoRoteiro::dados(jpeg(quadrantes({800, 600}), 6));
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_galeria")));
        // The gallery tap swaps window for editor before it returns; only the photo itself arrives
        // later, with fotoAberta.
        QVERIFY(!mc->isJanelaEscolhaFoto());
        QVERIFY(mc->editor());
        QSignalSpy aberta(mc->editor(), &FotoGrandeBolaTela::fotoAberta);
        QVERIFY(aberta.wait());
        FotoGrandeBolaTela *ed = mc->editor();
        const QRectF rec = ed->recorte(); // the photo is 150x200 after the turn
        QVERIFY(qAbs(rec.width() - rec.height()) < 0.01);
        QVERIFY(rec.left() > 0 && rec.right() < 150 && rec.top() > 0 && rec.bottom() < 200);
        QCOMPARE(mc->thumb->foto(), QString()); // only OK names the photo
        // Read before OK, because OK closes the editor and the name is needed afterwards to find
        // the file.
        const QString pendente = ed->fotoPendente();
        QSignalSpy fim(mc, &FotoUsuarioMC::evento);
        // Works within the call: the event, the closed editor, the new name and the saved file can
        // all be checked on the next lines.
        ed->ok();
        QCOMPARE(fim.count(), 1);
        QVERIFY(!mc->isFotoGrande());
        QCOMPARE(mc->thumb->foto(), pendente);
        QVERIFY(mc->thumb->isImagemNova);
        const QImage salva(ThumbRedondo::caminhoFoto(pendente));
        QCOMPARE(salva.size(), QSize(300, 300));
        // Turned clockwise: the original's bottom-left quarter (blue) is now top-left.
        QVERIFY(perto(salva.pixelColor(40, 40), INFERIOR_ESQUERDO));
        // The top-right of the result is the original's top-left. Sample points sit 40 pixels from
        // the edges, well away from the seam at 150 where JPEG blends the quarters.
        QVERIFY(perto(salva.pixelColor(260, 40), SUPERIOR_ESQUERDO));
        // The thumb is still loading the saved file at this point, so a spy made after OK is in
        // time for its signal.
        QSignalSpy mostrou(mc->thumb, &ThumbRedondo::mostrou);
        QVERIFY(mostrou.wait());
        // With a photo shown the window offers delete, which empties the name.
        m_palco->roteador()->tocar(centro(mc->thumb));
        QCOMPARE(mc->janela()->ordemBotoes(), (QStringList{"_galeria", "_camera", "_excluir"}));
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_excluir")));
        QCOMPARE(mc->thumb->foto(), QString());
        QVERIFY(!mc->thumb->isImagemNova);
        QVERIFY(!mc->thumb->imagem);
        QVERIFY(QFile::exists(ThumbRedondo::caminhoFoto(pendente))); // the file stays
    }

    // Mirroring swaps left and right only: the saved left side shows the original's right
    // quarters, top staying top and bottom staying bottom. Orientation 1 means no turn is mixed
    // in.
    void editorEspelhar()
    {
        auto *mc = abrirControle();
        FonteFotoRoteiro::dados(jpeg(quadrantes({800, 800}), 1));
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_galeria")));
        QSignalSpy aberta(mc->editor(), &FotoGrandeBolaTela::fotoAberta);
        QVERIFY(aberta.wait());
        const QString pendente = mc->editor()->fotoPendente();
        m_palco->roteador()->tocar(centro(mc->editor()->filho<QGraphicsObject>("_espelhar")));
        // Pressed through the router, unlike the direct ok() call in editorOk, so the button's own
        // wiring is covered as well.
        m_palco->roteador()->tocar(centro(mc->editor()->filho<QGraphicsObject>("_ok")));
        const QImage salva(ThumbRedondo::caminhoFoto(pendente));
        QCOMPARE(salva.size(), QSize(300, 300));
        QVERIFY(perto(salva.pixelColor(40, 40), SUPERIOR_DIREITO));
        QVERIFY(perto(salva.pixelColor(40, 260), INFERIOR_DIREITO));
    }

    // Back without OK: the thumb keeps its name, its photo and its flag.
    void editorVoltarSemOk()
    {
        auto *mc = abrirControle();
        mc->thumb->setFoto("anterior.jpg");
        mc->thumb->isImagemNova = false;
        FonteFotoRoteiro::dados(jpeg(quadrantes({200, 200}), 1));
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_galeria")));
        QSignalSpy aberta(mc->editor(), &FotoGrandeBolaTela::fotoAberta);
        QVERIFY(aberta.wait());
        QSignalSpy fim(mc, &FotoUsuarioMC::evento);
        // Closing without OK still reports one event, the same count as after OK, so a listener
        // has to look at the thumb to learn whether the photo changed.
        mc->onFecharFotoGrande();
        QCOMPARE(fim.count(), 1);
        QVERIFY(!mc->isFotoGrande());
        QCOMPARE(mc->thumb->foto(), QStringLiteral("anterior.jpg"));
        QVERIFY(!mc->thumb->isImagemNova);
    }

    // Camera: permission, the queue's skip flag while it is up, a cancel closes the editor.
    void editorCameraCancelada()
    {
        auto *mc = abrirControle();
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_camera")));
        // The editor opens only after the permission reply, which arrives through the event loop,
        // so this polls instead of checking at once as the gallery tests do.
        QTRY_VERIFY(mc->isFotoGrande());
        QTRY_COMPARE(FonteFotoRoteiro::aberturasCamera(), 1);
        QVERIFY(Uploader::ignorarOnResume);
        QSignalSpy fim(mc, &FotoUsuarioMC::evento);
        // A cancel must also lower the static skip flag; if it stayed up, it would outlive this
        // editor.
        FonteFotoRoteiro::cancelar();
        QVERIFY(fim.wait());
        QVERIFY(!mc->isFotoGrande());
        QVERIFY(!Uploader::ignorarOnResume);
        QCOMPARE(mc->thumb->foto(), QString());
    }

    // Each row removes just one of the two conditions the camera path needs, so each is shown to
    // be enough on its own to stop it.
    void cameraSemPermissaoOuSemCamera_data()
    {
        QTest::addColumn<bool>("haCamera");
        QTest::addColumn<bool>("permite");
        QTest::newRow("recusada") << true << false;
        QTest::newRow("sem camera") << false << true;
    }
    void cameraSemPermissaoOuSemCamera()
    {
        QFETCH(bool, haCamera);
        QFETCH(bool, permite);
        // Arms the scripted source again, replacing the setup's call, and has to come before the
        // camera tap that asks for it.
        FonteFotoRoteiro::ligar(haCamera, true);
        Permissao::instancia().definirRespostaCamera(permite);
        auto *mc = abrirControle();
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_camera")));
        QTest::qWait(30);
        QVERIFY(!mc->isFotoGrande());
        // The choice window closes even when no editor follows, which leaves the user back on the
        // thumb.
        QVERIFY(!mc->isJanelaEscolhaFoto());
        QCOMPARE(FonteFotoRoteiro::aberturasCamera(), 0);
    }

    // Undecodable data: a notice, and the editor stays with its buttons; a refused gallery
    // leaves it as it was.
    void editorSemFoto()
    {
        auto *mc = abrirControle();
        FonteFotoRoteiro::dados("nada de foto");
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_galeria")));
        QTRY_COMPARE(mc->editor()->aviso(), FotoGrandeBolaTela::AVISO_LEITURA);
        QVERIFY(mc->isFotoGrande());
        mc->editor()->ok(); // nothing loaded: nothing happens
        mc->editor()->espelhar();
        QVERIFY(mc->isFotoGrande());
        Permissao::instancia().definirRespostaGaleria(false);
        // Asks for a photo from inside the open editor. With the gallery refused, the editor must
        // neither close nor name a photo.
        mc->editor()->novaFoto();
        QTest::qWait(30);
        QVERIFY(mc->isFotoGrande());
        QCOMPARE(mc->thumb->foto(), QString());
    }

    // Pinch and drag keep the photo between its fitted scale and that plus 1, covering the
    // circle's square.
    void limitesDoEditor_data()
    {
        QTest::addColumn<QString>("gesto");
        QTest::addColumn<double>("quanto");
        QTest::newRow("arrasto curto") << "arrastar" << 10.0;
        QTest::newRow("arrasto longo") << "arrastar" << 60.0;
        QTest::newRow("abre muito") << "abrir" << 400.0;
        QTest::newRow("fecha") << "fechar" << 100.0;
    }
    void limitesDoEditor()
    {
        QFETCH(QString, gesto);
        QFETCH(double, quanto);
        // Gesture steps are spaced by hand at 16 ms on a virtual clock, so the result does not
        // depend on how fast the machine runs.
        RelogioVirtual relogio;
        FotoGrandeBolaTela *ed = abrirEditorDaGaleria();
        QVERIFY(ed);
        LeitorImagem *img = ed->imagem();
        // The 100-unit photo is fitted to the diameter plus 30, which leaves 15 units past the
        // circle on each side. A diameter of 270 would give a scale of 3.
        const double ajustada = (ed->diametroCirculo() + 30) / 100; // saved at a quarter: 100x100
        QCOMPARE(ed->sheet()->minScale, ajustada);
        QCOMPARE(ed->sheet()->maxScale, ajustada + 1);
        const QPointF antes = img->pos();
        Roteador *r = m_palco->roteador();
        const QPointF c = ed->centroCirculo();
        if (gesto == "arrastar") {
            r->pressionar(c, 1);
            r->mover(c, 1);
            relogio.avancar(16);
            r->mover(c + QPointF(quanto, 0), 1);
            relogio.avancar(16);
            r->soltar(c + QPointF(quanto, 0), 1);
            // A drag of 10 stays within the slack of 15 and is applied whole. One of 60 is dropped
            // whole, not shortened to 15, so the photo is back where it started.
            if (quanto < 15)
                QCOMPARE(img->pos(), antes + QPointF(quanto, 0));
            else
                QCOMPARE(img->pos(), antes); // would uncover the circle's square
        } else {
            // Half the distance between the fingers. Opening goes from 50 to 450, nine times
            // wider, and closing from 150 to 50, a third, so both gestures overshoot the limits
            // and must end exactly on them.
            const double d0 = gesto == "abrir" ? 50 : 150;
            const double d1 = gesto == "abrir" ? d0 + quanto : d0 - quanto;
            r->pressionar(c - QPointF(d0, 0), 1);
            r->pressionar(c + QPointF(d0, 0), 2);
            r->mover(c - QPointF(d0, 0), 1);
            r->mover(c + QPointF(d0, 0), 2);
            relogio.avancar(16);
            r->mover(c - QPointF(d1, 0), 1);
            r->mover(c + QPointF(d1, 0), 2);
            relogio.avancar(16);
            r->soltar(c - QPointF(d1, 0), 1);
            r->soltar(c + QPointF(d1, 0), 2);
            const double escala = Exibicao::escalaX(img);
            QVERIFY(escala >= ajustada - 1e-9);
            QVERIFY(escala <= ajustada + 1 + 1e-9);
            if (gesto == "abrir")
                QCOMPARE(escala, ajustada + 1);
            else
                QCOMPARE(escala, ajustada);
        }
        // The crop is in pixels of the stored 100 x 100 photo. Staying inside 0 to 100 means the
        // saved square never includes an empty area.
        const QRectF rec = ed->recorte();
        QVERIFY(rec.left() >= 0 && rec.top() >= 0 && rec.right() <= 100 && rec.bottom() <= 100);
    }

    // With a mouse: a wheel notch over the circle scales the photo by 1.1 within the same
    // limits; a turn that would leave the circle's square uncovered is refused, as a pinch
    // step is; a turn outside the circle does nothing.
    void rodaNoEditor()
    {
        RelogioVirtual relogio;
        FotoGrandeBolaTela *ed = abrirEditorDaGaleria();
        QVERIFY(ed);
        LeitorImagem *img = ed->imagem();
        const double ajustada = ed->sheet()->minScale; // the photo is 100 units wide at scale 1
        const QPointF c = ed->centroCirculo();
        Roteador *r = m_palco->roteador();
        r->rodar(c, JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(img), ajustada * 1.1);
        // Three notches back from 1.1 would give 1.1 / 1.331, about 0.83 of the fitted scale, so
        // the result is held at the minimum.
        r->rodar(c, -3 * JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(img), ajustada);
        // Twenty notches multiply by about 6.7, far past the maximum, so the scale stops at the
        // fitted one plus 1.
        r->rodar(c, 20 * JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(img), ajustada + 1);

        // 100 to the left: its right edge 15 past the circle's square; one notch back would
        // bring it 29 inside.
        r->pressionar(c, 1);
        r->mover(c, 1);
        relogio.avancar(16);
        r->mover(c - QPointF(100, 0), 1);
        relogio.avancar(16);
        r->soltar(c - QPointF(100, 0), 1);
        const double r0 = ed->diametroCirculo() / 2;
        // The photo is now the diameter plus 130 wide, so its left edge is at -(r0 + 115). Before
        // the drag of 100 it was at -(r0 + 15), the fitted place: zooming grew the photo from its
        // left edge, not from its centre.
        QCOMPARE(img->x() + 100 * (ajustada + 1), r0 + 15);
        r->rodar(c, -JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(img), ajustada + 1);
        r->rodar(c - QPointF(r0 + 10, 0), -JanelaPalco::PASSO_ENTALHE); // beside the circle
        // A second point outside the circle, this time above it, near the top of the stage.
        r->rodar(QPointF(c.x(), 30), -JanelaPalco::PASSO_ENTALHE);
        QCOMPARE(Exibicao::escalaX(img), ajustada + 1);
        const QRectF rec = ed->recorte();
        QVERIFY(rec.left() >= 0 && rec.top() >= 0 && rec.right() <= 100 && rec.bottom() <= 100);
    }

private:
    // The editor over a 400 x 400 gallery photo stored at a quarter (100 x 100), once the
    // photo is open; null when it does not open.
    FotoGrandeBolaTela *abrirEditorDaGaleria()
    {
        auto *mc = abrirControle();
        FonteFotoRoteiro::dados(jpeg(quadrantes({400, 400}), 1));
        m_palco->roteador()->tocar(centro(mc->janela()->filho<QGraphicsObject>("_galeria")));
        if (!mc->editor())
            return nullptr;
        // The editor must exist before it can be watched, and the spy must be in place before the
        // event loop runs, because the photo opens only then.
        QSignalSpy aberta(mc->editor(), &FotoGrandeBolaTela::fotoAberta);
        return QTest::qWaitFor([&] { return aberta.count() == 1; }) ? mc->editor() : nullptr;
    }
    // Puts a control on the stage and taps its thumb, so callers get it with the choice window
    // open. If the control has no thumb it is returned untapped, with no window.
    FotoUsuarioMC *abrirControle()
    {
        auto *tela = m_palco->raiz()->adicionar(new MolduraExtended, "tela");
        auto *mc = tela->adicionar(new FotoUsuarioMC, "foto");
        mc->setPos(W / 2, 200);
        mc->tela = tela;
        if (!mc->thumb)
            return mc;
        m_palco->roteador()->tocar(centro(mc->thumb));
        return mc;
    }

    // Built by init and released by cleanup, so these are set whenever a test body runs and are
    // used without null checks.
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<Palco> m_palco;
    std::unique_ptr<PeerRede> m_peer;
};

// Generates main() with the application object and runs the slots. The moc include that follows is
// needed because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TstFotoPerfil)
#include "tst_fotoperfil.moc"
