/*
 * Exercises LocalFiles over two folders, the installed package and the private storage, by writing
 * files straight into them and comparing what the calls return with the bytes on disk. Reading
 * takes the stored file first and falls back to the package, while saving, appending and deleting
 * work on the stored file alone; obterCaminho looks the other way round, package first. Results
 * come as a state plus a value: Ok, Ausente or Invalido, the last two with an empty text or a null
 * value. Qt Test calls init and cleanup around each row, so each starts from a new
 * AmbienteTemporario.
 */
#include "Ambiente.h"
#include "LimiteArquivo.h"
#include "data/LocalFiles.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/SemBackup.h"
#include "shell/Utilidades.h"
#include "ui/LeitorImagem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>

// Lets the enum travel through QVariant, which QTest::addColumn and QFETCH rely on. It has to
// stand at global scope, before the first use.
Q_DECLARE_METATYPE(LocalFiles::Estado)

namespace {
// Sets up a file without going through LocalFiles, replacing what was there. A QVERIFY that fails
// here leaves just this helper; the calling test records the failure and goes on.
void gravar(const QString &caminho, const QByteArray &bytes)
{
    // Opening for writing does not create missing folders, so they are made first.
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Reads raw bytes, with no decoding or trimming in between. A file that cannot be opened gives
// "<ausente>", so it is not mistaken for an empty one.
QByteArray bytesDe(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// An empty array cannot play this part, because rows use it for a stored file of zero bytes.
const QByteArray NENHUM = "<nenhum>"; // no file in that folder
} // namespace

class TesteLocalFiles : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        // The package starts without files, so what a test finds there is what it put there with
        // gravar; "em nenhum" depends on it.
        m_ambiente->usarInstalacaoVazia();
    }
    void cleanup() { m_ambiente.reset(); }

    // Names from data files and servers: none reaches a file outside the storage roots,
    // and a refused one reads as missing.
    void nomesQueSaemDasPastas_data()
    {
        QTest::addColumn<QString>("nome");
        // From the private root, "../x" and "a/../../x" both lead to the file outside.
        // "../../../x" does so once the photo's prefix arquivos/produto/ stands before it, as
        // those two folders use up two of the three steps up.
        QTest::newRow("../x") << "../x";
        QTest::newRow("a/../../x") << "a/../../x";
        QTest::newRow("../../../x") << "../../../x";
        QTest::newRow("..") << "..";
        QTest::newRow("vazio") << "";
        // The real path is known only once the environment exists, so the test swaps this marker
        // for it.
        QTest::newRow("caminho absoluto") << "<fora>";
        QTest::newRow("barra invertida") << "..\\x";
    }
    void nomesQueSaemDasPastas()
    {
        QFETCH(QString, nome);
        // Outside every root: beside them, in the folder that holds them all.
        const QString fora = QFileInfo(m_ambiente->privado()).dir().filePath(QStringLiteral("x"));
        if (nome == QLatin1String("<fora>"))
            nome = fora;
        // A real picture, so that a path that did lead here would load. The error expected further
        // down can then come only from the name being refused.
        QVERIFY(QImage(4, 4, QImage::Format_RGB32).save(fora, "PNG"));
        const QByteArray antes = bytesDe(fora);
        // Must be announced before the calls. Qt Test also fails the row if no such warning
        // arrives, so a silent refusal does not pass.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("recusad")));

        QCOMPARE(LocalFiles::ler(nome, false).estado, LocalFiles::Estado::Ausente);
        QCOMPARE(LocalFiles::lerJsonObject(nome).estado, LocalFiles::Estado::Ausente);
        QVERIFY(!LocalFiles::salvar(nome, QStringLiteral("novo")));
        QVERIFY(!LocalFiles::append(nome, QStringLiteral("novo")));
        QVERIFY(!LocalFiles::isExiste(nome));
        (void)LocalFiles::excluir(nome); // what counts is that the file outside stays
        QCOMPARE(bytesDe(fora), antes);

        // A photo of that name: no path, so the picture is missing and the placeholder shows.
        const QString foto = Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/produto/") + nome);
        QVERIFY2(foto.isEmpty(), qPrintable(foto));
        LeitorImagem leitor;
        // The spies have to be listening before lerImagem is called, or a signal sent early would
        // be missed.
        QSignalSpy terminou(&leitor, &LeitorImagem::terminou);
        QSignalSpy erro(&leitor, &LeitorImagem::erro);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^erro ao ler imagem")));
        leitor.lerImagem(foto, 10, 10);
        // Keeps the event loop running until the error arrives or time runs out. Checking terminou
        // afterwards means its zero is read once the outcome is known.
        QTRY_COMPARE(erro.count(), 1);
        QCOMPARE(terminou.count(), 0);
        QCOMPARE(bytesDe(fora), antes);
        // Lists files, not folders, so the storage roots beside x do not count. It catches a
        // refused write that left a stray file under another name.
        QVERIFY(QDir(QFileInfo(fora).path()).entryList(QDir::Files) == QStringList{"x"});
    }

    void ler_data()
    {
        QTest::addColumn<QByteArray>("instalado");
        QTest::addColumn<QByteArray>("armazenado");
        QTest::addColumn<bool>("isXML");
        QTest::addColumn<LocalFiles::Estado>("estado");
        QTest::addColumn<QString>("texto");
        using E = LocalFiles::Estado;

        QTest::newRow("só o pacote") << QByteArray("do pacote") << NENHUM << false << E::Ok << "do pacote";
        QTest::newRow("o armazenado primeiro") << QByteArray("do pacote") << QByteArray("salvo") << false << E::Ok
                                               << "salvo";
        QTest::newRow("em nenhum") << NENHUM << NENHUM << true << E::Ausente << "";
        // Differs from the row above in state alone: both texts are empty, but an empty file
        // exists and is Ok, while no file is Ausente.
        QTest::newRow("vazio") << NENHUM << QByteArray() << true << E::Ok << "";
        QTest::newRow("texto como está") << NENHUM << QByteArray(" \r\n a b \r\n") << false << E::Ok
                                         << " \r\n a b \r\n";
        QTest::newRow("texto aparado") << NENHUM << QByteArray(" \r\n a b \r\n") << true << E::Ok << "a b";
        // With isXML on, content without markup still passes; it just loses the whitespace at its
        // ends.
        QTest::newRow("cidades") << QByteArray("Acrelândia;Assis Brasil;Rio Branco\n") << NENHUM << true << E::Ok
                                 << "Acrelândia;Assis Brasil;Rio Branco";
        QTest::newRow("JSON sem marcação") << NENHUM << QByteArray("{\"a\":[1,\"x\"]}\n") << true << E::Ok
                                           << "{\"a\":[1,\"x\"]}";
        // The numeric references give the characters themselves: decimal 231 is ç and hexadecimal
        // E3 is ã.
        QTest::newRow("referências") << NENHUM << QByteArray("a &amp; b &lt;c&gt; &#231;&#xE3; &quot;&apos;")
                                     << true << E::Ok << "a & b <c> çã \"'";
        // A lone element holding just text gives that text, trimmed, without its tags. The
        // declaration names ISO-8859-1 while the bytes are UTF-8, and "São" must still come out
        // right, so the declared encoding is not followed.
        QTest::newRow("documento de um elemento só com texto")
            << NENHUM << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!-- c -->\r\n"
                                    "<a x=\"1\">\r\n\t São Paulo \r\n</a>\r\n")
            << true << E::Ok << "São Paulo";
        // Once there are child elements the result is markup again: comments and indentation go,
        // inner texts are trimmed, and & stays escaped, unlike in the plain-text rows.
        QTest::newRow("elemento com filhos")
            << NENHUM << QByteArray("<r>\r\n\t<i id=\"1\"> um </i>\r\n\t<!-- nota -->\r\n\t<i>&amp;</i>\r\n</r>")
            << true << E::Ok << "<r><i id=\"1\">um</i><i>&amp;</i></r>";
        // From here on the content cannot be read as one text or one element, so the text comes
        // back empty. The last row repeats these bytes with isXML off, where they pass untouched.
        QTest::newRow("& solto") << NENHUM << QByteArray("Pão & Cia") << true << E::Invalido << "";
        QTest::newRow("entidade desconhecida") << NENHUM << QByteArray("a &nbsp; b") << true << E::Invalido << "";
        QTest::newRow("< solto") << NENHUM << QByteArray("1 < 2") << true << E::Invalido << "";
        QTest::newRow("texto ao lado de elemento") << NENHUM << QByteArray("x <a/>") << true << E::Invalido << "";
        QTest::newRow("dois elementos") << NENHUM << QByteArray("<a/><b/>") << true << E::Invalido << "";
        QTest::newRow("elemento aberto") << NENHUM << QByteArray("<a>texto") << true << E::Invalido << "";
        QTest::newRow("& solto sem XML") << NENHUM << QByteArray("Pão & Cia") << false << E::Ok << "Pão & Cia";
    }
    void ler()
    {
        QFETCH(QByteArray, instalado);
        QFETCH(QByteArray, armazenado);
        QFETCH(bool, isXML);
        QFETCH(LocalFiles::Estado, estado);
        QFETCH(QString, texto);
        const QString nome = "arquivos/cidades/AC.txt";
        if (instalado != NENHUM)
            gravar(Armazenamento::emInstalacao(nome), instalado);
        if (armazenado != NENHUM)
            gravar(Armazenamento::emPrivado(nome), armazenado);
        const LocalFiles::Texto r = LocalFiles::ler(nome, isXML);
        QCOMPARE(r.estado, estado);
        QCOMPARE(r.texto, texto);
        // Asks about the storage alone: in "só o pacote" ler succeeds and isExiste is still false.
        QCOMPARE(LocalFiles::isExiste(nome), armazenado != NENHUM);
    }

    void salvarEExcluirNaoTocamNoPacote()
    {
        const QString nome = "arquivos/xml/construtor.json";
        gravar(Armazenamento::emInstalacao(nome), "[1]");
        QVERIFY(LocalFiles::salvar(nome, "[2]"));
        QCOMPARE(LocalFiles::ler(nome, false).texto, QString("[2]"));
        QVERIFY(LocalFiles::isExiste(nome));
        QVERIFY(SemBackup::isMarcado(Armazenamento::emPrivado(nome)));

        // Deleting removes the stored copy that was hiding the package's file, so the next read
        // gives "[1]" again.
        QVERIFY(LocalFiles::excluir(nome));
        QVERIFY(!LocalFiles::isExiste(nome));
        QCOMPARE(LocalFiles::ler(nome, false).texto, QString("[1]"));
        QCOMPARE(bytesDe(Armazenamento::emInstalacao(nome)), QByteArray("[1]"));
        QVERIFY(LocalFiles::excluir(nome)); // nothing stored: nothing to do
        QVERIFY(LocalFiles::excluir("nunca_existiu.json"));
    }

    void salvarGravaUtf8SemMarcaEmPastasNovas()
    {
        QVERIFY(LocalFiles::salvar("a/b/perfil_15.json", "{\"nome\":\"Conceição\"}"));
        // The path is put together by hand from privado(), so the place of the file is checked
        // along with its bytes. An exact match leaves no room for a byte order mark or an added
        // line end.
        QCOMPARE(bytesDe(m_ambiente->privado() + "/a/b/perfil_15.json"), QByteArray("{\"nome\":\"Conceição\"}"));
    }

    void appendAcrescentaSemSeparador()
    {
        const QString nome = "campeonatos.txt";
        QVERIFY(LocalFiles::append(nome, "15_3\r\n"));
        QCOMPARE(bytesDe(Armazenamento::emPrivado(nome)), QByteArray("15_3\r\n"));
        QVERIFY(SemBackup::isMarcado(Armazenamento::emPrivado(nome)));
        // The first text brought its own \r\n; the second follows it directly, and nothing is
        // added after it.
        QVERIFY(LocalFiles::append(nome, "15_4ç"));
        QCOMPARE(bytesDe(Armazenamento::emPrivado(nome)), QByteArray("15_3\r\n15_4ç"));
        QVERIFY(LocalFiles::append("nova/pasta/x.txt", "só"));
        QCOMPARE(LocalFiles::ler("nova/pasta/x.txt", false).texto, QString("só"));
    }

    void appendLeSoOArmazenado()
    {
        // If append started from the package's text the result would be "pacote;novo". It starts
        // from the stored file, here missing, and the new file then hides the package's.
        gravar(Armazenamento::emInstalacao("x.txt"), "pacote;");
        QVERIFY(LocalFiles::append("x.txt", "novo"));
        QCOMPARE(LocalFiles::ler("x.txt", false).texto, QString("novo"));
    }

    void gravacaoCortadaMantemOTextoAnterior()
    {
        QVERIFY(LocalFiles::salvar("objetivos_15.json", "[1,2,3]"));
        QVERIFY(LocalFiles::append("campeonatos.txt", "15_3\r\n"));
        // Both start as true, so the checks below pass only if the calls really return false.
        bool salvou = true, acrescentou = true;
        {
            // The earlier texts take 7 and 6 bytes and fit under 32; the new ones bring 100 bytes
            // each and do not. The limit ends with the block, so reading back and reporting run
            // without it.
            LimiteTamanhoArquivo limite(32);
            salvou = LocalFiles::salvar("objetivos_15.json", QString(100, 'x'));
            acrescentou = LocalFiles::append("campeonatos.txt", QString(100, 'y'));
        }
        QVERIFY(!salvou);
        QVERIFY(!acrescentou);
        // A write that emptied or overwrote the file before failing would show here as a missing
        // or partial text.
        QCOMPARE(LocalFiles::ler("objetivos_15.json", false).texto, QString("[1,2,3]"));
        QCOMPARE(LocalFiles::ler("campeonatos.txt", false).texto, QString("15_3\r\n"));
    }

    void lerJson_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<LocalFiles::Estado>("estado");
        QTest::addColumn<QByteArray>("valor"); // the value as compact JSON inside [ ]
        using E = LocalFiles::Estado;
        QTest::newRow("objeto") << QByteArray(" {\"a\": {\"b\": [1, 2.5]}, \"c\": null}\n") << E::Ok
                                << QByteArray("[{\"a\":{\"b\":[1,2.5]},\"c\":null}]");
        QTest::newRow("vetor vazio") << QByteArray("[]") << E::Ok << QByteArray("[[]]");
        QTest::newRow("número") << QByteArray("15") << E::Ok << QByteArray("[15]");
        QTest::newRow("texto") << QByteArray("\"<&> ç \\u00e7\"") << E::Ok << QByteArray("[\"<&> ç ç\"]");
        QTest::newRow("booleano") << QByteArray("true") << E::Ok << QByteArray("[true]");
        QTest::newRow("null") << QByteArray("null") << E::Ok << QByteArray("[null]");
        QTest::newRow("vazio") << QByteArray() << E::Invalido << QByteArray("[null]");
        QTest::newRow("cortado") << QByteArray("{\"a\":[1,") << E::Invalido << QByteArray("[null]");
        QTest::newRow("não é JSON") << QByteArray("<xml/>") << E::Invalido << QByteArray("[null]");
        QTest::newRow("dois valores") << QByteArray("1, 2") << E::Invalido << QByteArray("[null]");
        QTest::newRow("ausente") << NENHUM << E::Ausente << QByteArray("[null]");
    }
    void lerJson()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(LocalFiles::Estado, estado);
        QFETCH(QByteArray, valor);
        if (conteudo != NENHUM)
            gravar(Armazenamento::emPrivado("objetivos_envio_15.json"), conteudo);
        const LocalFiles::Json r = LocalFiles::lerJsonObject("objetivos_envio_15.json");
        QCOMPARE(r.estado, estado);
        // Qt's documents take an object or array at the top, so the value is wrapped in an array
        // to let 15, true or null be compared as well.
        QCOMPARE(QJsonDocument(QJsonArray{r.valor}).toJson(QJsonDocument::Compact), valor);
        // A file holding null is Ok yet has no value, while empty or missing files give the same
        // null with another state. Callers need the state to tell them apart.
        QCOMPARE(r.temValor(), estado == LocalFiles::Estado::Ok && conteudo != "null");
    }

    void codificarCompacto()
    {
        QCOMPARE(LocalFiles::codificar(QJsonArray()), QString("[]"));
        const QJsonObject o{{"idOriginal", 3}, {"respondido", true}, {"nome", "Ação \"x\""}};
        const QString texto = LocalFiles::codificarObjeto(o);
        // QJsonObject keeps its keys sorted, so nome comes before respondido although it was given
        // last.
        QCOMPARE(texto, QString("{\"idOriginal\":3,\"nome\":\"Ação \\\"x\\\"\",\"respondido\":true}"));
        QCOMPARE(LocalFiles::decodificar(texto).valor.toObject(), o);
        QCOMPARE(LocalFiles::codificar(QJsonArray{o, 1}), "[" + texto + ",1]");
    }

    void obterCaminho()
    {
        gravar(Armazenamento::emInstalacao("arquivos/banner/a.png"), "png");
        gravar(Armazenamento::emPrivado("arquivos/banner/a.png"), "png");
        // Both folders hold a.png and the package's wins, the reverse of what ler does.
        QCOMPARE(LocalFiles::obterCaminho("arquivos/banner/a.png"),
                 QUrl::fromLocalFile(Armazenamento::emInstalacao("arquivos/banner/a.png")).toString());
        // b.png is in neither folder: the storage path is returned even though no file is there.
        QCOMPARE(LocalFiles::obterCaminho("arquivos/banner/b.png"),
                 QUrl::fromLocalFile(Armazenamento::emPrivado("arquivos/banner/b.png")).toString());
        QCOMPARE(LocalFiles::obterCaminhoStorage("arquivos/banner/a.png"),
                 QUrl::fromLocalFile(Armazenamento::emPrivado("arquivos/banner/a.png")).toString());
    }

private:
    // Null outside the span from init to cleanup; tests may use it only in between.
    std::unique_ptr<AmbienteTemporario> m_ambiente;
};

QTEST_MAIN(TesteLocalFiles)
#include "tst_localfiles.moc"
