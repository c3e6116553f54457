/*
 * Exercises the path of a photo from camera or gallery to the saved file: the turn read from the
 * JPEG markers, the reduced size, the file name and the ways of ending without a photo. Each test
 * runs on a scripted photo source, temporary storage and a fixed clock, so names and sizes can be
 * compared exactly. Camera tests ask for a picture first and then script the answer; the gallery
 * test scripts it first, because building the object already starts the request. Results come
 * through the event loop, so the tests wait on signal spies.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"

#include "Componentes/CameraUtil.h"
#include "Componentes/NormalizacaoFoto.h"
#include "Componentes/SelectFile.h"
#include "account/Login.h"
#include "passeio/FotoExemplo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Permissao.h"
#include "support/FotoGrandeTela.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>
#include <QtTest>

using namespace FotoExemplo;

namespace {

// Appending byte by byte keeps zeros inside the sequence, where a QByteArray made from a plain
// string literal would end at the first one.
QByteArray bytes(std::initializer_list<int> v)
{
    QByteArray b;
    for (int x : v)
        b.append(char(x));
    return b;
}

const QByteArray SOI = bytes({0xFF, 0xD8});
const QByteArray FIM = bytes({0xFF, 0xD9});
// The explicit length 6 keeps both zero bytes that close the Exif header; without it the array
// would stop after the four letters.
QByteArray exif(const QByteArray &tiff_) { return segmento(0xE1, QByteArray("Exif\0\0", 6) + tiff_); }

// The colour near a point given as a fraction of the picture's sides.
QColor cor(const QImage &img, double fx, double fy)
{
    // The product is cut to a whole pixel, so a fraction must stay below 1: 0.8 of a width of 200
    // is column 160, while 1 would fall outside the picture.
    return img.pixelColor(int(img.width() * fx), int(img.height() * fy));
}

// JPEG is lossy and reducing blends neighbouring pixels, so colours are compared with a tolerance:
// a channel may differ by 39 but not by 40.
bool perto(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// Counts the requests to clear the camera view's picture, so that a test can check that the data
// path made one.
class Vista : public FotoGrandeTela {
public:
    int limpezas = 0;
    void limparImagem() override { ++limpezas; }
};

} // namespace

// Qt Test runs init and cleanup around each test and each data row, but calls a _data slot before
// the first init of its test, so the tables must not use m_ambiente.
class TstFoto : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        FonteFotoRoteiro::ligar();
        Permissao::instancia().definirRespostaGaleria(true);
        Login::login.reset();
        // 5 March 2020, 9:07:03 and 45 ms. Names count months from 0 and pad nothing, so this
        // instant reads 2020_2_5_9_7_3_45 in the tests below.
        CameraUtil::relogio = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3, 45)); };
    }
    // Also runs after a failed check, which leaves its test early, so the scripted source and the
    // changed state do not leak into the next test.
    void cleanup()
    {
        FonteFotoRoteiro::desligar();
        m_estado.reset();
        m_ambiente.reset();
    }

    // Pairs a byte sequence with the expected turn in degrees: orientation 3 gives 180, 6 gives 90
    // and 8 gives 270. Damaged, absent or unsupported data must give 0, never an error.
    void marcadores_data()
    {
        QTest::addColumn<QByteArray>("dados");
        QTest::addColumn<int>("giro");
        QTest::newRow("II 1") << SOI + exif(tiff(1)) + FIM << 0;
        QTest::newRow("II 3") << SOI + exif(tiff(3)) + FIM << 180;
        QTest::newRow("II 6") << SOI + exif(tiff(6)) + FIM << 90;
        QTest::newRow("II 8") << SOI + exif(tiff(8)) + FIM << 270;
        // The false argument writes the same block in big-endian order; the turn must not depend
        // on the byte order.
        QTest::newRow("MM 6") << SOI + exif(tiff(6, false)) + FIM << 90;
        QTest::newRow("MM 3") << SOI + exif(tiff(3, false)) + FIM << 180;
        QTest::newRow("MM 8") << SOI + exif(tiff(8, false)) + FIM << 270;
        // Orientation 5 combines a mirroring with a turn; the expected result is to leave such a
        // picture as it is.
        QTest::newRow("espelhada 5") << SOI + exif(tiff(5)) + FIM << 0;
        QTest::newRow("sem orientacao") << SOI + exif(tiff(0)) + FIM << 0;
        QTest::newRow("sem APP1") << SOI + segmento(0xE0, "JFIF\0xxxxxxxx") + FIM << 0;
        // The orientation 6 behind it is readable, but the sixth header byte is 1 instead of 0, so
        // the segment must not be taken as Exif.
        QTest::newRow("Exif e byte nao nulo") << SOI + segmento(0xE1, QByteArray("Exif\0\1", 6) + tiff(6)) + FIM << 0;
        // A JPEG segment's length includes its own two bytes, so 0 and 1 are impossible. Reading
        // must end there, although a good Exif segment follows.
        QTest::newRow("comprimento 0") << SOI + bytes({0xFF, 0xE0, 0, 0}) + exif(tiff(6)) << 0;
        QTest::newRow("comprimento 1") << SOI + bytes({0xFF, 0xE0, 0, 1}) + exif(tiff(6)) << 0;
        // Cut to 20 bytes, the segment declares more than the data holds, so it must be given up
        // rather than read past the end.
        QTest::newRow("comprimento alem dos dados") << SOI + exif(tiff(6)).left(20) << 0;
        // The scan marker ends the search: an Exif segment placed after it does not count.
        QTest::newRow("varredura antes") << SOI + bytes({0xFF, 0xDA, 0, 2}) + exif(tiff(6)) << 0;
        // JPEG allows extra FF bytes before a marker code. Three are supplied here and mid(1)
        // drops the segment's own, so the reader meets FF FF FF E1 and must still find the turn.
        QTest::newRow("bytes de enchimento") << SOI + bytes({0xFF, 0xFF, 0xFF}) + exif(tiff(6)).mid(1) << 90;
        // The third argument moves the directory: 7 is too low and, in the next row, 1000 lies
        // beyond the segment. Both must give 0 without a read outside the block.
        QTest::newRow("diretorio abaixo de 10") << SOI + exif(tiff(6, true, 7)) + FIM << 0;
        QTest::newRow("diretorio alem do segmento") << SOI + exif(tiff(6, true, 1000)) + FIM << 0;
        // XMP travels in the same kind of segment as Exif, so a first one that is not Exif must be
        // skipped, not end the search.
        QTest::newRow("XMP antes") << SOI + segmento(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34))
                                         + exif(tiff(6)) + FIM
                                   << 90;
        QByteArray longo = tiff(6); // Orientation stored as a 32-bit value: the low 16 bits count
        // Eight bytes of header, two of entry count and two of tag lead to byte 12, the low byte
        // of the type in this little-endian block; 4 is TIFF's LONG.
        longo[8 + 2 + 2] = 4;
        QTest::newRow("valor LONG") << SOI + exif(longo) + FIM << 90;
        QTest::newRow("vazio") << QByteArray() << 0;
        // The search for a marker code must stop at the end of the data even if it meets nothing
        // but fill bytes.
        QTest::newRow("so FF") << bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF}) << 0;
        QByteArray outroTiff("II\x2A\x00", 4); // another tag first, then Orientation
        // The directory's entries start at byte 10 and take 12 bytes each, so the reader has to
        // step to byte 22 to find tag 0x0112 with the value 8.
        outroTiff += bytes({8, 0, 0, 0, 2, 0, 0x0F, 0x01, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0,
                            0x12, 0x01, 3, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0});
        QTest::newRow("segunda entrada") << SOI + exif(outroTiff) + FIM << 270;
        // A well-formed orientation entry follows, but the directory declares zero entries, so it
        // must be ignored.
        QTest::newRow("contagem zero") << SOI + exif(bytes({'I', 'I', 0x2A, 0, 8, 0, 0, 0, 0, 0, 0x12, 0x01, 3, 0, 1, 0,
                                                            0, 0, 6, 0, 0, 0}))
                                       << 0;
    }
    void marcadores()
    {
        QFETCH(QByteArray, dados);
        QFETCH(int, giro);
        QCOMPARE(NormalizacaoFoto::giroPorMarcadores(dados), giro);
    }

    void normalizacao_data()
    {
        QTest::addColumn<QSize>("original");
        QTest::addColumn<int>("orientacao");
        QTest::addColumn<QSize>("salva");
        // The saved sides are a quarter of the original ones, and 6 and 8 swap them: 800x600
        // becomes 200x150, then 150x200.
        QTest::newRow("800x600 6") << QSize(800, 600) << 6 << QSize(150, 200);
        QTest::newRow("800x600 8") << QSize(800, 600) << 8 << QSize(150, 200);
        QTest::newRow("800x600 3") << QSize(800, 600) << 3 << QSize(200, 150);
        QTest::newRow("800x600 1") << QSize(800, 600) << 1 << QSize(200, 150);
        QTest::newRow("800x600 sem") << QSize(800, 600) << -1 << QSize(200, 150);
        // A quarter of 3 is below one pixel, so the side is held at 1.
        QTest::newRow("3x3") << QSize(3, 3) << -1 << QSize(1, 1);
        // Fractions are dropped, not rounded: 250.25 becomes 250 and 188.75 becomes 188.
        QTest::newRow("1001x755") << QSize(1001, 755) << 1 << QSize(250, 188);
    }
    // Both arrival paths save the same file; the quarters land where the turn puts them.
    void normalizacao()
    {
        QFETCH(QSize, original);
        QFETCH(int, orientacao);
        QFETCH(QSize, salva);
        const QByteArray foto = jpeg(quadrantes(original), orientacao);
        const QString origem = m_ambiente->privado() + "/origem.jpg";
        QVERIFY(Armazenamento::gravarAtomico(origem, foto));

        QStringList nomes;
        QList<QByteArray> salvos;
        // One pass hands over a path and the other the bytes, each to a new camera, so that the
        // two saved files can be compared byte by byte.
        for (bool porArquivo : {true, false}) {
            CameraUtil camera(true);
            QSignalSpy ev(&camera, &CameraUtil::evento);
            camera.takePicture(porArquivo ? "arquivo.jpg" : "dados.jpg");
            if (porArquivo)
                FonteFotoRoteiro::arquivo(origem);
            else
                FonteFotoRoteiro::dados(foto);
            QVERIFY(ev.wait());
            const auto e = ev.first().first().value<MensagemEvent>();
            QCOMPARE(e.type, MensagemEvent::LER_IMAGEM_FOTOGRAFADA);
            QFile f(m_ambiente->documentos() + "/vurivo/cadastro/" + e.foto);
            QVERIFY(f.open(QIODevice::ReadOnly));
            salvos << f.readAll();
        }
        QCOMPARE(salvos[0], salvos[1]);
        const QImage img = QImage::fromData(salvos[0]);
        QCOMPARE(img.size(), salva);
        // Colours are checked at this size only; the 3x3 original, for one, ends as a single pixel
        // with no quarters to tell apart.
        if (original == QSize(800, 600)) {
            // Where the original's top-left quarter (red) and top-right (green) end up.
            QColor esperadoSE = SUPERIOR_ESQUERDO, esperadoSD = SUPERIOR_DIREITO;
            // A quarter turn clockwise brings the bottom-left quarter to the top left and the
            // top-left one to the top right.
            if (orientacao == 6) {
                esperadoSE = INFERIOR_ESQUERDO;
                esperadoSD = SUPERIOR_ESQUERDO;
            } else if (orientacao == 8) {
                esperadoSE = SUPERIOR_DIREITO;
                esperadoSD = INFERIOR_DIREITO;
            } else if (orientacao == 3) {
                esperadoSE = INFERIOR_DIREITO;
                esperadoSD = INFERIOR_ESQUERDO;
            }
            // The points lie well inside their quarters, away from the edges where reducing mixes
            // the colours: in a 150x200 result the first is pixel 30, 40.
            QVERIFY(perto(cor(img, 0.2, 0.2), esperadoSE));
            QVERIFY(perto(cor(img, 0.8, 0.2), esperadoSD));
        }
    }

    // An empty or blank name is replaced by a generated one and any other is kept. Without a login
    // the generated name ends in milliseconds; with one it starts with the user's id and stops at
    // the seconds, so two photos of one second can clash.
    void nomes()
    {
        QCOMPARE(CameraUtil::gerarNomeFoto(), QStringLiteral("2020_2_5_9_7_3_45.jpg"));
        QCOMPARE(CameraUtil::gerarNomeFoto("   "), QStringLiteral("2020_2_5_9_7_3_45.jpg"));
        QCOMPARE(CameraUtil::gerarNomeFoto("dada.jpg"), QStringLiteral("dada.jpg"));
        Login::login = LoginObject{};
        Login::login->id = 512;
        QCOMPARE(CameraUtil::gerarNomeFoto(), QStringLiteral("512_2020_2_5_9_7_3.jpg"));
        CameraUtil::relogio = [] { return QDateTime(QDate(2021, 12, 31), QTime(23, 59, 0, 999)); };
        // December is month 11, and the second 0 is written as a single digit.
        QCOMPARE(CameraUtil::gerarNomeFoto(""), QStringLiteral("512_2021_11_31_23_59_0.jpg"));
    }

    // A message photo goes to the user's folder. A second one in the same second takes the
    // first free suffix; a name given to takePicture is used as given and replaces its file.
    // The data path first clears the camera view's picture.
    void fotoDeMensagemMesmoSegundo()
    {
        Login::login = LoginObject{};
        Login::login->id = 512;
        const QString pasta = m_ambiente->documentos() + "/vurivo/512_dudazover/";
        Vista vista;
        CameraUtil camera;
        QSignalSpy ev(&camera, &CameraUtil::evento);
        camera.takePicture("  ");
        // The three photos differ in width, 40, 80 and 120, so that the saved sizes at the end
        // tell which one each file holds.
        FonteFotoRoteiro::dados(jpeg(quadrantes({40, 40}), 1));
        QVERIFY(ev.wait());
        QCOMPARE(vista.limpezas, 1);
        camera.takePicture();
        FonteFotoRoteiro::dados(jpeg(quadrantes({80, 40}), 1));
        QVERIFY(ev.wait());
        camera.takePicture("512_2020_2_5_9_7_3.jpg");
        FonteFotoRoteiro::dados(jpeg(quadrantes({120, 40}), 1));
        QVERIFY(ev.wait());
        QCOMPARE(ev.at(0).first().value<MensagemEvent>().foto, QStringLiteral("512_2020_2_5_9_7_3.jpg"));
        QCOMPARE(ev.at(1).first().value<MensagemEvent>().foto, QStringLiteral("512_2020_2_5_9_7_3_2.jpg"));
        QCOMPARE(ev.at(2).first().value<MensagemEvent>().foto, QStringLiteral("512_2020_2_5_9_7_3.jpg"));
        // 30x10 is a quarter of 120x40: the third photo replaced the first, while the second still
        // stands under its suffix.
        QCOMPARE(QImage(pasta + "512_2020_2_5_9_7_3.jpg").size(), QSize(30, 10));
        QCOMPARE(QImage(pasta + "512_2020_2_5_9_7_3_2.jpg").size(), QSize(20, 10));
    }

    // Two photos of one second whose first is still being received when the second arrives:
    // the second's name is taken by that reception, not yet by a file, and it gets "_2".
    void duasFotosRecebidasAoMesmoTempo()
    {
        Login::login = LoginObject{};
        Login::login->id = 512;
        QThreadPool *pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        // The pool is shared by the whole process, so the guard restores its limit even when a
        // failed check leaves the test early.
        const auto volta = qScopeGuard([pool, threads] { pool->setMaxThreadCount(threads); });
        pool->waitForDone();
        // With a single thread, the task that waits on the semaphore below leaves none for the
        // receptions. Earlier work has been waited for, so it cannot hold that thread instead.
        pool->setMaxThreadCount(1);
        QSemaphore livre;
        pool->start([&livre] { livre.acquire(); }); // holds the receptions back
        CameraUtil a, b;
        QSignalSpy evA(&a, &CameraUtil::evento);
        QSignalSpy evB(&b, &CameraUtil::evento);
        a.takePicture();
        b.takePicture();
        FonteFotoRoteiro::dados(jpeg(quadrantes({40, 40}), 1));
        FonteFotoRoteiro::dados(jpeg(quadrantes({80, 40}), 1));
        QTest::qWait(50); // both arrived and named; nothing written yet
        QVERIFY(!QFile::exists(m_ambiente->documentos() + "/vurivo/512_dudazover/512_2020_2_5_9_7_3.jpg"));
        livre.release();
        // Counts both spies together, since the two receptions report separately and the names are
        // checked only once both have ended.
        QTRY_COMPARE(evA.count() + evB.count(), 2);
        QCOMPARE(evA.first().first().value<MensagemEvent>().foto, QStringLiteral("512_2020_2_5_9_7_3.jpg"));
        QCOMPARE(evB.first().first().value<MensagemEvent>().foto, QStringLiteral("512_2020_2_5_9_7_3_2.jpg"));
    }

    // Every way to end without a photo reports ERRO, after the call.
    void erros_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::newRow("dados ilegiveis") << "dados";
        QTest::newRow("arquivo ilegivel") << "arquivo";
        QTest::newRow("arquivo ausente") << "ausente";
        QTest::newRow("gravacao falha") << "gravacao";
        QTest::newRow("mensagem sem login") << "semLogin";
    }
    void erros()
    {
        QFETCH(QString, caso);
        // Only the case without login uses the message folder, which needs a user; init has
        // cleared the login, so that photo has nowhere to go.
        CameraUtil camera(caso != "semLogin");
        QSignalSpy ev(&camera, &CameraUtil::evento);
        QSignalSpy gen(&camera, &CameraUtil::generico);
        camera.takePicture("x.jpg");
        const QString destino = m_ambiente->documentos() + "/vurivo/cadastro/x.jpg";
        const QString lixo = m_ambiente->privado() + "/lixo.jpg";
        QVERIFY(Armazenamento::gravarAtomico(lixo, "nao sou uma foto"));
        if (caso == "dados")
            FonteFotoRoteiro::dados("nao sou uma foto");
        else if (caso == "arquivo")
            FonteFotoRoteiro::arquivo(lixo);
        else if (caso == "ausente")
            FonteFotoRoteiro::arquivo(m_ambiente->privado() + "/nada.jpg");
        else if (caso == "gravacao") {
            QVERIFY(QDir().mkpath(destino)); // a folder where the file should go
            FonteFotoRoteiro::dados(jpeg(quadrantes({8, 8}), 1));
        } else
            FonteFotoRoteiro::dados(jpeg(quadrantes({8, 8}), 1));
        // Checked before the event loop runs: a report sent from within the call would already be
        // counted here and fail the test.
        QCOMPARE(gen.count(), 0);
        QVERIFY(gen.wait());
        QCOMPARE(gen.first().first().value<EventoGenerico>().type, QStringLiteral("ERRO"));
        QCOMPARE(ev.count(), 0);
        if (caso == "arquivo") { // the full-size copy stays
            QFile f(destino);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("nao sou uma foto"));
        }
    }

    // Cancelling is not an error: it arrives as a photo event of its own type, again only after
    // the call, and leaves no file behind.
    void cameraCanceladaELimpar()
    {
        CameraUtil camera(true);
        QSignalSpy ev(&camera, &CameraUtil::evento);
        camera.takePicture();
        FonteFotoRoteiro::cancelar();
        QCOMPARE(ev.count(), 0);
        QVERIFY(ev.wait());
        QCOMPARE(ev.first().first().value<MensagemEvent>().type, MensagemEvent::CANCELOU_FOTOGRAFIA);
        QVERIFY(QDir(m_ambiente->documentos() + "/vurivo/cadastro").isEmpty());

        camera.limpar();
        camera.takePicture();
        // Still the one opening from before: after limpar, takePicture no longer opens the camera.
        QCOMPARE(FonteFotoRoteiro::aberturasCamera(), 1);
    }

    // A device without gallery, a refused permission and a picker error all end in COMPLETE; only
    // closing the picker gives CANCEL, and only a photo arrives through the other signal.
    void galeria_data()
    {
        QTest::addColumn<bool>("haGaleria");
        QTest::addColumn<bool>("permite");
        QTest::addColumn<QString>("passo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem galeria") << false << true << "" << EventoGenerico::COMPLETE;
        QTest::newRow("recusa") << true << false << "" << EventoGenerico::COMPLETE;
        QTest::newRow("fechou") << true << true << "cancelar" << EventoGenerico::CANCEL;
        QTest::newRow("erro do seletor") << true << true << "falhar" << EventoGenerico::COMPLETE;
        QTest::newRow("foto") << true << true << "foto" << MensagemEvent::LER_IMAGEM_FOTOGRAFADA;
    }
    void galeria()
    {
        QFETCH(bool, haGaleria);
        QFETCH(bool, permite);
        QFETCH(QString, passo);
        QFETCH(QString, esperado);
        FonteFotoRoteiro::ligar(true, haGaleria);
        Permissao::instancia().definirRespostaGaleria(permite);
        if (passo == "cancelar")
            FonteFotoRoteiro::cancelar();
        else if (passo == "falhar")
            FonteFotoRoteiro::falhar();
        else if (passo == "foto")
            FonteFotoRoteiro::dados(jpeg(quadrantes({40, 40}), 6));
        // Building the object starts the request, so the answers are scripted above. The spies can
        // still be attached afterwards, because reports wait for the event loop.
        SelectFile sf(true);
        QSignalSpy ev(&sf, &SelectFile::evento);
        QSignalSpy gen(&sf, &SelectFile::generico);
        QTRY_COMPARE(ev.count() + gen.count(), 1);
        const QString tipo = ev.isEmpty() ? gen.first().first().value<EventoGenerico>().type
                                          : ev.first().first().value<MensagemEvent>().type;
        QCOMPARE(tipo, esperado);
        // The picker may open only when there is a gallery and the permission was given; otherwise
        // the count must stay at 0.
        QCOMPARE(FonteFotoRoteiro::aberturasGaleria(), haGaleria && permite ? 1 : 0);
        if (passo == "foto") {
            QCOMPARE(sf.foto, QStringLiteral("2020_2_5_9_7_3_45.jpg"));
            QVERIFY(QFile::exists(m_ambiente->documentos() + "/vurivo/cadastro/" + sf.foto));
        }
        // Lets the event loop run a little longer, so that a second report would show in the count
        // below.
        QTest::qWait(20);
        QCOMPARE(ev.count() + gen.count(), 1); // reported once
        sf.limpar();
        sf.limpar(); // without a picker: nothing
    }

    // limpar before the permission answer: the picker never opens and nothing reports.
    void galeriaLimpaAntesDaPermissao()
    {
        SelectFile sf(true);
        QSignalSpy gen(&sf, &SelectFile::generico);
        sf.limpar();
        // Gives the pending permission answer time to arrive; the absence of a report proves
        // nothing until the loop has run.
        QTest::qWait(20);
        QCOMPARE(FonteFotoRoteiro::aberturasGaleria(), 0);
        QCOMPARE(gen.count(), 0);
    }

private:
    // Lives from init to cleanup, so each test and each data row starts with its own storage and
    // sees no files of another.
    std::unique_ptr<AmbienteTemporario> m_ambiente;
};

// Supplies main and the application object, on whose event loop the waits above depend.
QTEST_MAIN(TstFoto)
#include "tst_foto.moc"
