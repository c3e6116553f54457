// The image side of the content update as a table: which names a new data file gives,
// which the device lacks and which stored images it no longer names; the addresses of
// images; the check before a file is put in place; the content-version table's bytes.
#include "Ambiente.h"

#include "data/ControleVersao.h"
#include "data/DiferencaImagens.h"
#include "data/Downloader.h"
#include "data/LeitoresCatalogo.h"
#include "data/LeitorXML.h"
#include "plataforma/Armazenamento.h"
#include "shell/Enderecos.h"

#include <QFile>
#include <QTest>

#include <pugixml.hpp>

namespace {

// The names go in unescaped, so a row can pass a CDATA section or an entity as its image and have
// it read as markup.
QByteArray banner(const QStringList &imagens)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoBanner>\r\n\t<banners>\r\n";
    for (const QString &i : imagens)
        x += "\t\t<banner><Id>1</Id><ImagemUrl>" + i.toUtf8() + "</ImagemUrl></banner>\r\n";
    return x + "\t</banners>\r\n</catalogoBanner>";
}

// A wrong folder adds an extra entry to the result. The comparison with the expected names then
// fails and its message shows which folder came back.
QStringList nomes(const std::vector<Arquivo> &lista, const QString &pasta)
{
    QStringList r;
    for (const Arquivo &a : lista) {
        if (a.pasta != pasta)
            r << QStringLiteral("pasta errada:") + a.pasta;
        r << a.nome;
    }
    return r;
}

// A file that cannot be opened gives empty bytes, the same as an empty file, so a caller has to
// check for content before relying on a comparison.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Most cases are plain calls on bytes and name lists. Three reach further: listarPasta writes
// files, tabelaDeModulos reads them, and enderecoDaImagem changes the shared content address for a
// moment.
class TesteDiferencaImagens : public QObject {
    Q_OBJECT

private slots:
    // arquivo + bytes + installed and stored names -> state, to fetch, to delete.
    void caminhada_data()
    {
        // The two lists of present names play different parts. A name found in either one is not
        // fetched, but deletions are drawn from the stored names alone.
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("instalados");
        QTest::addColumn<QStringList>("armazenados");
        QTest::addColumn<int>("estado");
        QTest::addColumn<QStringList>("baixar");
        QTest::addColumn<QStringList>("deletar");
        // The state is carried as int, which QTest can already store and print, so the enum needs
        // no registration of its own.
        const int ok = int(DiferencaImagens::Estado::Ok);
        const int invalido = int(DiferencaImagens::Estado::Invalido);

        // This file has no image folder, so the state is Ok with no names, and the stored b.png is
        // not up for deletion.
        QTest::newRow("sem linha na tabela") << "linha.xml" << QByteArray("<x><linhas/></x>") << QStringList{"a.png"}
                                             << QStringList{"b.png"} << ok << QStringList{} << QStringList{};
        // Of the three names, inst.png is installed and guard.png is stored, leaving novo.png to
        // fetch. Both old names are gone from the file, but only velho.png is deleted, because
        // velho-inst.png is an installed one.
        QTest::newRow("banner: instalado, guardado, nenhum")
            << "banner.xml" << banner({"inst.png", "guard.png", "novo.png"}) << QStringList{"inst.png", "velho-inst.png"}
            << QStringList{"guard.png", "velho.png"} << ok << QStringList{"novo.png"} << QStringList{"velho.png"};
        // Names are compared with their case, so foto.png is fetched and Foto.png deleted in the
        // same pass.
        QTest::newRow("só a caixa difere") << "banner.xml" << banner({"foto.png"}) << QStringList{} << QStringList{"Foto.png"}
                                           << ok << QStringList{"foto.png"} << QStringList{"Foto.png"};
        // Names that are empty or all blanks are dropped, but the others keep their blanks, even
        // in plain text. LeitorXML::valor trims such text, so using it here would change the name
        // asked for.
        QTest::newRow("vazio e em branco; espaços mantidos")
            << "banner.xml" << banner({"", "   ", " x.png "}) << QStringList{} << QStringList{} << ok
            << QStringList{" x.png "} << QStringList{};
        // Repeats are not merged: the fetch list holds the name twice.
        QTest::newRow("nome dado duas vezes") << "banner.xml" << banner({"d.png", "d.png"}) << QStringList{}
                                              << QStringList{} << ok << QStringList{"d.png", "d.png"} << QStringList{};
        // A list that is present but has no records is valid and names nothing, so both stored
        // images go. That is why a broken file must be reported as Invalido and not as an empty
        // list.
        QTest::newRow("sem registros") << "banner.xml" << banner({}) << QStringList{"i.png"}
                                       << QStringList{"g1.png", "g2.png"} << ok << QStringList{}
                                       << QStringList{"g1.png", "g2.png"};
        // Names with a folder part, and the bare .., are left out without making the file invalid;
        // ok.png after them still counts.
        QTest::newRow("nomes que não são simples") << "banner.xml" << banner({"../login.xml", "a/b.png", "..", "ok.png"})
                                                   << QStringList{} << QStringList{} << ok << QStringList{"ok.png"}
                                                   << QStringList{};
        QTest::newRow("CDATA exato, entidade lida")
            << "banner.xml" << banner({"<![CDATA[ c.png]]>", "a&amp;b.png"}) << QStringList{} << QStringList{} << ok
            << QStringList{" c.png", "a&b.png"} << QStringList{};

        // Photos are taken from modules of type F and DF, with the case as written, so T and the
        // lowercase f add nothing. The TD module has no fotos, which is accepted because that type
        // is not read for photos. The blank name is dropped, and the last page shows that an empty
        // modulos is valid.
        const QByteArray paginas = R"([{"modulos":[{"tipo":"F","fotos":["f1.png"]},{"tipo":"T","fotos":["t.png"]},)"
                                   R"({"tipo":"DF","fotos":["df.png"," "]},{"tipo":"f","fotos":["minuscula.png"]},)"
                                   R"({"tipo":"TD"}]},{"modulos":[]}])";
        QTest::newRow("construtor: só F e DF") << "construtor.json" << paginas << QStringList{} << QStringList{"velho.png"}
                                               << ok << QStringList{"f1.png", "df.png"} << QStringList{"velho.png"};
        // A page that lacks modulos altogether makes the file invalid, unlike the empty array
        // above.
        QTest::newRow("construtor: página sem modulos")
            << "construtor.json" << QByteArray(R"([{"titulo":"x"}])") << QStringList{} << QStringList{} << invalido
            << QStringList{} << QStringList{};
        // For the types that do carry photos, a missing fotos is an error and not an empty set.
        QTest::newRow("construtor: F sem fotos") << "construtor.json" << QByteArray(R"([{"modulos":[{"tipo":"F"}]}])")
                                                 << QStringList{} << QStringList{} << invalido << QStringList{} << QStringList{};
        QTest::newRow("construtor: não é JSON") << "construtor.json" << QByteArray("[{") << QStringList{} << QStringList{}
                                                << invalido << QStringList{} << QStringList{};

        // On its own the restricted file would delete geral.png, a name it does not mention. The
        // names of both product files have to be joined before comparar is called for the folder,
        // or one file would remove the images of the other.
        const QByteArray restritos = "<c><produtos><produto><fotos><foto>r1.png</foto><foto>r2.png</foto></fotos>"
                                     "</produto></produtos></c>";
        // Each product file alone; the walk joins both for the folder (tst_atualizacao).
        QTest::newRow("produto_restritos sozinho")
            << "produto_restritos.xml" << restritos << QStringList{"r1.png"} << QStringList{"geral.png", "r2.png"} << ok
            << QStringList{} << QStringList{"geral.png"};
        QTest::newRow("produto.xml na mesma forma") << "produto.xml" << restritos << QStringList{} << QStringList{"x.png"}
                                                    << ok << QStringList{"r1.png", "r2.png"} << QStringList{"x.png"};

        // The names come in document order: the photos of the record, then for each look its own
        // image followed by those of its points. That gives m1, l1, p1, p2, l2, and the empty
        // pontos of the second look is accepted.
        const QByteArray mochila = "<c><mochilas><mochila><fotos><foto>m1.png</foto></fotos><looks>"
                                   "<look><fotoUrl>l1.png</fotoUrl><pontos><ponto><fotoUrl>p1.png</fotoUrl></ponto>"
                                   "<ponto><fotoUrl>p2.png</fotoUrl></ponto></pontos></look>"
                                   "<look><fotoUrl>l2.png</fotoUrl><pontos/></look></looks></mochila></mochilas></c>";
        QTest::newRow("mochila: fotos, looks e pontos em ordem")
            << "mochila.xml" << mochila << QStringList{} << QStringList{} << ok
            << QStringList{"m1.png", "l1.png", "p1.png", "p2.png", "l2.png"} << QStringList{};
        // An empty fotos is fine, but a missing looks makes the file invalid.
        QTest::newRow("mochila sem looks") << "mochila.xml"
                                           << QByteArray("<c><mochilas><mochila><fotos/></mochila></mochilas></c>")
                                           << QStringList{} << QStringList{} << invalido << QStringList{} << QStringList{};
        // The look does name l.png, yet nothing is to be fetched: one broken record discards the
        // names already found, so no half list is acted on.
        QTest::newRow("look sem pontos")
            << "vestuario.xml"
            << QByteArray("<c><vestuarios><vestuario><fotos/><looks><look><fotoUrl>l.png</fotoUrl></look></looks>"
                          "</vestuario></vestuarios></c>")
            << QStringList{} << QStringList{} << invalido << QStringList{} << QStringList{};
        QTest::newRow("tendência sem fotos") << "tendencias.xml" << QByteArray("<c><tendencias><tendencia/></tendencias></c>")
                                             << QStringList{} << QStringList{} << invalido << QStringList{} << QStringList{};
        // Image fields directly on a record are optional; the absent one is skipped and the file
        // stays valid.
        QTest::newRow("tecnologia: três campos, um ausente")
            << "tecnologia_vestuario.xml"
            << QByteArray("<c><tecnologias><tecnologia><LogoUrl>l.png</LogoUrl><DestaqueUrl>d.png</DestaqueUrl>"
                          "</tecnologia></tecnologias></c>")
            << QStringList{} << QStringList{} << ok << QStringList{"l.png", "d.png"} << QStringList{};
        QTest::newRow("sem o elemento da lista") << "video.xml" << QByteArray("<c><banners/></c>") << QStringList{}
                                                 << QStringList{} << invalido << QStringList{} << QStringList{};
        QTest::newRow("XML mal formado") << "bom.xml" << QByteArray("<c><bompraque>") << QStringList{} << QStringList{}
                                         << invalido << QStringList{} << QStringList{};
    }

    void caminhada()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, instalados);
        QFETCH(QStringList, armazenados);
        QFETCH(int, estado);
        QFETCH(QStringList, baixar);
        QFETCH(QStringList, deletar);

        const QString pasta = DiferencaImagens::pastaDe(arquivo);
        const DiferencaImagens::Nomes n = DiferencaImagens::nomesDe(arquivo, bytes);
        QCOMPARE(int(n.estado), estado);
        // Without a folder there is nothing to compare, so the row ends once the names are seen to
        // be empty.
        if (pasta.isEmpty()) {
            QVERIFY(n.nomes.isEmpty());
            return;
        }
        // The comparison also runs for invalid files. Their names come back empty, and their rows
        // give no stored names, so both results are empty.
        const DiferencaImagens::Diferenca d = DiferencaImagens::comparar(pasta, n.nomes, instalados, armazenados);
        QCOMPARE(nomes(d.baixar, pasta), baixar);
        QCOMPARE(nomes(d.deletar, pasta), deletar);
    }

    // Several folders do not follow from the file name: partes.xml fills parte_tenis,
    // tendencias.xml fills tendencia and construtor.json fills modulo. An empty folder means that
    // the file brings no images, and Banner.xml shows that the lookup minds case.
    void pastas_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("pasta");
        const char *linhas[][2] = {{"produto_restritos.xml", "produto"}, {"tendencias.xml", "tendencia"},
                                   {"mochila.xml", "mochila"}, {"vestuario.xml", "vestuario"},
                                   {"tecnologia.xml", "tecnologia"}, {"tecnologia_vestuario.xml", "tecnologia_vestuario"},
                                   {"construtor.json", "modulo"}, {"partes.xml", "parte_tenis"}, {"bom.xml", "bom"},
                                   {"banner.xml", "banner"}, {"video.xml", "video"}, {"produto.xml", "produto"},
                                   {"linha.xml", ""}, {"categoria.xml", ""}, {"historia.xml", ""},
                                   {"assunto.xml", ""}, {"quiz.xml", ""}, {"Banner.xml", ""}};
        for (const auto &l : linhas)
            QTest::newRow(l[0]) << QString::fromUtf8(l[0]) << QString::fromUtf8(l[1]);
    }
    void pastas()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, pasta);
        QCOMPARE(DiferencaImagens::pastaDe(arquivo), pasta);
    }

    // The folder "produto" is filled by both product files, the restricted one first.
    void arquivosDaPasta()
    {
        QCOMPARE(DiferencaImagens::arquivosDa(QStringLiteral("produto")),
                 (QStringList{"produto_restritos.xml", "produto.xml"}));
        QCOMPARE(DiferencaImagens::arquivosDa(QStringLiteral("modulo")), QStringList{"construtor.json"});
        QCOMPARE(DiferencaImagens::arquivosDa(QStringLiteral("banner")), QStringList{"banner.xml"});
        // Although linha.xml and others map to an empty folder, asking for the files of an empty
        // folder gives none of them.
        QCOMPARE(DiferencaImagens::arquivosDa(QString()), QStringList{});
    }

    // A folder that does not exist lists as empty and is not an error. The files are written b
    // first and come back sorted, and the subfolder is left out.
    void listarPasta()
    {
        AmbienteTemporario ambiente;
        QCOMPARE(DiferencaImagens::listar(Armazenamento::emPrivado(QStringLiteral("arquivos/nada"))), QStringList{});
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado(QStringLiteral("arquivos/banner/b.png")), "x"));
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado(QStringLiteral("arquivos/banner/a.png")), "x"));
        QVERIFY(QDir().mkpath(Armazenamento::emPrivado(QStringLiteral("arquivos/banner/sub"))));
        QCOMPARE(DiferencaImagens::listar(Armazenamento::emPrivado(QStringLiteral("arquivos/banner"))),
                 (QStringList{"a.png", "b.png"}));
    }

    // Each name travels as one percent-encoded segment; a name that is not bare has no address.
    void enderecoDaImagem_data()
    {
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("endereco");
        QTest::newRow("simples") << "banner" << "b-1.png" << QByteArray("http://127.0.0.1:9/c/uploads/banner/b-1.png");
        // Left bare, # would begin a fragment and the server would be asked for a shorter name; ?
        // would begin a query in the same way.
        QTest::newRow("espaço e #") << "mochila" << "a b#c.jpg"
                                    << QByteArray("http://127.0.0.1:9/c/uploads/mochila/a%20b%23c.jpg");
        QTest::newRow("? e %") << "video" << "v?x=1%.png" << QByteArray("http://127.0.0.1:9/c/uploads/video/v%3Fx%3D1%25.png");
        // The letter is encoded from its UTF-8 bytes, C3 A7, one escape for each byte.
        QTest::newRow("acento") << "bom" << "ç.png" << QByteArray("http://127.0.0.1:9/c/uploads/bom/%C3%A7.png");
        QTest::newRow("sobe uma pasta") << "banner" << "../login.xml" << QByteArray();
        // The folder goes through the same test as the name. A refused pair gives an empty QUrl,
        // whose encoded form is the empty array expected here.
        QTest::newRow("pasta que sobe") << ".." << "x.png" << QByteArray();
    }
    void enderecoDaImagem()
    {
        QFETCH(QString, pasta);
        QFETCH(QString, nome);
        QFETCH(QByteArray, endereco);
        Enderecos::definirConteudo(QStringLiteral("http://127.0.0.1:9/c"));
        const QUrl url = Downloader::endereco(Arquivo{pasta, nome});
        // The shared address is cleared before the comparison because QCOMPARE returns on failure,
        // which would leave it set for the tests that follow.
        Enderecos::definirConteudo(QString());
        QCOMPARE(url.toEncoded(), endereco);
    }

    void arquivoValido_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valido");
        QTest::newRow("banner com a lista") << "banner.xml" << banner({"a.png"}) << true;
        // The byte F3 before an r is not valid UTF-8, and the file is still accepted, so the
        // encoding is not part of the check. The escape ends at r because that is not a hex digit;
        // a letter from a to f there would be read into it.
        QTest::newRow("bytes Latin-1") << "historia.xml" << QByteArray("<c><historias><h>Mem\xf3ria</h></historias></c>") << true;
        // Being well formed is not enough for a known file: its list element must be there as
        // well.
        QTest::newRow("sem a lista") << "linha.xml" << QByteArray("<c><outra/></c>") << false;
        QTest::newRow("mal formado") << "produto.xml" << QByteArray("<c><produtos>") << false;
        QTest::newRow("vazio") << "quiz.xml" << QByteArray() << false;
        // A file name with no known list only has to parse and have a root element.
        QTest::newRow("desconhecido com raiz") << "novo.xml" << QByteArray("<qualquer/>") << true;
        // The page file must be a JSON array at the top. An empty one passes, while an object
        // fails even though it is valid JSON.
        QTest::newRow("construtor lista") << "construtor.json" << QByteArray("[]") << true;
        QTest::newRow("construtor objeto") << "construtor.json" << QByteArray("{}") << false;
        QTest::newRow("construtor quebrado") << "construtor.json" << QByteArray("[") << false;
    }
    void arquivoValido()
    {
        QFETCH(QString, arquivo);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valido);
        QCOMPARE(DiferencaImagens::isArquivoValido(arquivo, bytes), valido);
    }

    // The content-version table: golden bytes, the packaged table byte for byte, and
    // names or tokens with "&", "<" or ">" that read back as written.
    void tabelaDeModulos()
    {
        // The second module has an empty token, so the golden file also fixes how an empty value
        // is written.
        const std::vector<Modulo> tabela = {{QStringLiteral("banner.xml"), QStringLiteral("0123456789abc")},
                                            {QStringLiteral("mochila.xml"), QStringLiteral("")}};
        QCOMPARE(ControleVersao::textoTabela(tabela), ler(pastaDados() + QStringLiteral("/atualizacao/modulos.xml")));

        QByteArray embalado = ler(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml/modulos.xml")));
        // Needed because ler gives empty bytes when it cannot open the file; the failure then
        // shows here and not as a parse error.
        QVERIFY(!embalado.isEmpty());
        // Taken before abrirLista receives the array, so the final comparison uses the bytes as
        // read whatever parsing does to the buffer.
        const QByteArray original = embalado;
        pugi::xml_document doc;
        QString erro;
        const pugi::xml_node lista = LeitorXML::abrirLista(embalado, doc, "modulos", &erro);
        QVERIFY(lista);
        // Reading the packaged table and writing it again must give the same bytes, which ties the
        // reader and the writer to one layout, with order and line endings included.
        QCOMPARE(ControleVersao::textoTabela(LeitoresCatalogo::modulos(lista)), original);

        const std::vector<Modulo> estranha = {{QStringLiteral("a&b<c>.xml"), QStringLiteral("t&<>")}};
        QByteArray texto = ControleVersao::textoTabela(estranha);
        // The writer escapes > as well as & and <, so a reader that compares raw text has to
        // expect all three.
        QVERIFY(texto.contains("<nome>a&amp;b&lt;c&gt;.xml</nome>"));
        pugi::xml_document doc2;
        const pugi::xml_node lista2 = LeitorXML::abrirLista(texto, doc2, "modulos", &erro);
        QVERIFY(lista2);
        const std::vector<Modulo> lida = LeitoresCatalogo::modulos(lista2);
        // Checked before the indexing below; a mismatch returns from the test, so lida[0] is not
        // read from an empty vector.
        QCOMPARE(lida.size(), size_t(1));
        QCOMPARE(lida[0].nome, estranha[0].nome);
        QCOMPARE(lida[0].updateId, estranha[0].updateId);
    }
};

// Starts a QCoreApplication without a GUI. Nothing here needs a window or decodes an image; names
// and bytes are enough.
QTEST_GUILESS_MAIN(TesteDiferencaImagens)
#include "tst_diferencaimagens.moc"
