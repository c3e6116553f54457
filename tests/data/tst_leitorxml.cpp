/*
 * Compares the LeitorXML readers with pugixml on the same bytes, so pugixml's answer is the
 * expected value and no tree is written out by hand. Qt Test runs a slot once for each row of its
 * _data partner, and most rows carry raw XML or a fragment to be wrapped in a parent. The
 * stepping, child-table and integer readers work on nodes pugixml has parsed, while the strict
 * reader builds its own tree, which ArvoreEstrita::mesmosFilhos holds against pugixml's. In-place
 * parsing writes into its buffer and leaves nodes pointing there, so the tests parse copies and
 * keep them alive as long as the trees.
 */
#include "ArvoreEstrita.h"
#include "Configuracao.h"
#include "data/Conversao.h"
#include "data/LeitorXML.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>

#include <pugixml.hpp>

#include <array>
#include <cstring>
#include <vector>

// The readers' steps through a parsed document find what the library's own calls find.
class TesteLeitorXML : public QObject {
    Q_OBJECT
private slots:
    void passosComoABiblioteca_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QDir pasta(QString::fromUtf8(Configuracao::FONTE_TESTES) + QStringLiteral("/../arquivos/xml"));
        const QStringList arquivos = pasta.entryList({QStringLiteral("*.xml")});
        // Without this check a wrong folder would give an empty list, the loop would add no rows,
        // and the packaged files would go untested without a failure.
        QVERIFY(arquivos.size() > 10);
        for (const QString &nome : arquivos) {
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(nome)) << f.readAll();
        }
        // parse_default drops the declaration, document type, instruction and comment, while
        // parse_full keeps them, so the two passes see different trees. In the first, r starts
        // with x and its children are compared; in the second, r starts with the comment and the
        // walk stops there.
        QTest::newRow("todos os tipos de nó")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"v\">]><?p q?><r a=\"1\" b=\"\">"
                          "<!-- c --><x>t<![CDATA[d]]>&amp;<y/>  </x><![CDATA[]]><z></z>fim</r>");
        // Each placeholder byte becomes one tag, giving 200 opening tags and then 200 closing
        // ones. The walk compares children at 199 parents, since the innermost element has none.
        QTest::newRow("aninhado") << QByteArray(200, '<').replace('<', "<a>") + QByteArray(200, '/').replace('/', "</a>");
        QTest::newRow("cortado") << QByteArray("<r><a>1</a><b>2");
        QTest::newRow("vazio") << QByteArray();
    }
    void passosComoABiblioteca()
    {
        QFETCH(QByteArray, bytes);
        for (const unsigned opcoes : {pugi::parse_default, pugi::parse_full}) {
            pugi::xml_document documento;
            // The result goes unchecked because "cortado" and "vazio" do not parse. Both sides
            // then walk whatever pugixml built before the error, which may be nothing.
            documento.load_buffer(bytes.constData(), std::size_t(bytes.size()), opcoes, pugi::encoding_utf8);
            // The named children as the library lists them, down the first elements.
            for (pugi::xml_node pai = documento.document_element(); pai.first_child().type() == pugi::node_element;
                 pai = pai.first_child()) {
                // The name comes from a child that exists, so esperados holds at least one node
                // and two empty lists cannot pass as a match.
                const char *nome = pai.first_child().name();
                std::vector<pugi::xml_node> esperados, lidos;
                for (const pugi::xml_node &n : pai.children(nome))
                    esperados.push_back(n);
                for (const LeitorXML::No n : LeitorXML::Chamados(pai, nome))
                    lidos.push_back(n);
                // Nodes compare by identity, not content, so the same nodes must come in the same
                // order.
                QVERIFY(esperados == lidos);
                QVERIFY(pugi::xml_node(LeitorXML::filho(pai, "nenhum")) == pai.child("nenhum"));
            }
        }
    }

    // In a document parsed in place with slack after it, the children found and the texts
    // measured a word at a time are those found and measured the usual way, for names and
    // texts around a word's length and up to the end of the buffer.
    void filhosEPalavras_data()
    {
        // Rows hold just the inside of an item element; the test adds the parent.
        QTest::addColumn<QByteArray>("filhos");
        QTest::newRow("em ordem") << QByteArray("<Id>1</Id><Nome>T</Nome><NomeCompleto>Tênis</NomeCompleto><x/>");
        QTest::newRow("fora de ordem") << QByteArray("<x>9</x><NomeCompleto>c</NomeCompleto><Id>2</Id><Nome/>");
        // Of the sought names only Nome is here. Nom is a prefix of it, Nomes and NomeCompletoX
        // run on past a sought name, and xx starts like x, so the other five entries must come
        // back missing.
        QTest::newRow("prefixos e extensões")
            << QByteArray("<I>1</I><Nom>a</Nom><Nomes>b</Nomes><NomeCompletoX>c</NomeCompletoX><xx/><Nome>d</Nome>");
        QTest::newRow("extensões onde se espera o nome")
            << QByteArray("<Idx>0</Idx><Id>1</Id><Nomes>b</Nomes><Nome>a</Nome><NomeCompleto_>c</NomeCompleto_>");
        QTest::newRow("repetidos") << QByteArray("<Id>1</Id><Id>2</Id><Nome>a</Nome><Nome>b</Nome>");
        // The sought names have 23 and 24 letters; the row adds neighbours of 25 and 22 that are
        // not sought. A match must therefore check both the last letter and where the name ends.
        QTest::newRow("nomes longos")
            << QByteArray("<abcdefghijklmnopqrstuvw>23</abcdefghijklmnopqrstuvw><abcdefghijklmnopqrstuvwx>24"
                          "</abcdefghijklmnopqrstuvwx><abcdefghijklmnopqrstuvwxy/><abcdefghijklmnopqrstuv/>");
        // The texts measure 7, 8, 13 (nine digits and four spaces) and 24 bytes, on both sides of
        // multiples of eight.
        QTest::newRow("textos de várias medidas")
            << QByteArray("<Id><![CDATA[1234567]]></Id><Nome><![CDATA[12345678]]></Nome><x>  123456789  </x>"
                          "<NomeCompleto><![CDATA[0123456789abcdef01234567]]></NomeCompleto>");
        QTest::newRow("vazios") << QByteArray("<Id></Id><Nome><![CDATA[]]></Nome><x> </x>");
    }
    void filhosEPalavras()
    {
        QFETCH(QByteArray, filhos);
        // Position matters: achados[i] answers for nomes[i], so the array's order ties the results
        // to the names.
        static const std::array<const char *, 6> nomes = {"Id", "Nome", "NomeCompleto", "abcdefghijklmnopqrstuvw",
                                                          "abcdefghijklmnopqrstuvwx", "x"};
        static const LeitorXML::NomesFilhos<6> procurados(nomes);
        const QByteArray documento = "<item>" + filhos + "</item>";
        // The whole buffer and its slack, then the buffer alone (the last names and texts
        // then lie too near its end to be read a word at a time).
        for (const std::size_t folga : {std::size_t(32), std::size_t(0)}) {
            // The copy has 32 zero bytes after the document in both passes; what changes is how
            // much of them legivel admits to. It is made anew each time because the previous parse
            // rewrote its buffer, and declared before doc so that it outlives the nodes.
            std::vector<char> copia(std::size_t(documento.size()) + 32);
            std::memcpy(copia.data(), documento.constData(), std::size_t(documento.size()));
            pugi::xml_document doc;
            QVERIFY(doc.load_buffer_inplace(copia.data(), std::size_t(documento.size()), pugi::parse_default,
                                            pugi::encoding_utf8));
            const pugi::xml_node item = doc.first_child();
            const std::string_view legivel(copia.data(), std::size_t(documento.size()) + folga);
            const LeitorXML::Filhos<6> achados(item, procurados, legivel);
            // child() gives the first match, so in "repetidos" Id must be the element holding 1
            // and Nome the one holding a. Names absent from the row must be null on both sides.
            for (std::size_t i = 0; i < nomes.size(); ++i)
                QVERIFY2(pugi::xml_node(achados[i]) == item.child(nomes[i]), nomes[i]);
            // Takes in the children that were not sought too, so texts beside unknown names are
            // measured both ways.
            for (const pugi::xml_node &f : item.children())
                QVERIFY(LeitorXML::utf8(f, legivel) == LeitorXML::utf8(f));
        }
    }

    // The strict reader of product batches makes pugixml's tree of what it takes, and leaves
    // to pugixml whatever pugixml would change or refuse.
    void estritoComoABiblioteca_data()
    {
        QTest::addColumn<QByteArray>("lote");
        QTest::addColumn<bool>("tomado");
        const auto tomado = [](const char *nome, const QByteArray &lote) { QTest::newRow(nome) << lote << true; };
        const auto deixado = [](const char *nome, const QByteArray &lote) { QTest::newRow(nome) << lote << false; };
        tomado("usual", "<produto><Id>1</Id><Nome><![CDATA[Tênis]]></Nome><fotos><foto>a.png</foto></fotos></produto>");
        // Carriage returns are accepted here because they stand in whitespace between tags, which
        // pugixml drops. In "retorno antes do texto" they belong to a text, where pugixml turns
        // them into plain line feeds, so that lot is left.
        tomado("linhas e tabulações", "\r\n\t<produto>\r\n\t\t<Id>  7 </Id>\r\n\t</produto>\r\n<produto/>\n");
        tomado("atributos", "<produto a=\"1\" b='x y' ><d titulo=\"T\"/><d  titulo = 'U' titulo=\"V\">t</d><e x=\"\"/></produto>");
        tomado("texto misturado", "<produto><x> a <![CDATA[b]]>c<y/>d </x><![CDATA[]]><z></z><w /></produto>");
        // The first section ends at the first "]]>", so its text is a]b]]c]>]] and the lone "]>"
        // inside does not close it. In the second, &amp; stays as written, since CDATA has no
        // escapes.
        tomado("cdata com colchetes", "<produto><x><![CDATA[a]b]]c]>]]]]><![CDATA[<b>&amp;</b>]]></x></produto>");
        tomado("nomes", "<produto><a-b.c_d:e9>1 > 0</a-b.c_d:e9><_x/><A:B/></produto>");
        tomado("aninhados", "<produto>" + QByteArray(100, '<').replace('<', "<a>") + "x"
                                + QByteArray(100, '/').replace('/', "</a>") + "</produto>");
        tomado("vazio", "");
        tomado("só brancos", " \r\n\t ");
        // From here to "quebra em atributo" the lots are well formed, but pugixml would alter
        // their text: it expands escapes, joins \r\n into \n and makes a line break in an
        // attribute a space.
        deixado("escape", "<produto><x>a &amp; b</x></produto>");
        deixado("escape em atributo", "<produto><d titulo=\"a&amp;b\"/></produto>");
        deixado("retorno no texto", "<produto><x>a\r\nb</x></produto>");
        deixado("retorno antes do texto", "<produto><x>\r\na</x></produto>");
        deixado("retorno em cdata", "<produto><x><![CDATA[a\r\nb]]></x></produto>");
        deixado("quebra em atributo", "<produto><d titulo=\"a\nb\"/></produto>");
        deixado("comentário", "<produto><!-- c --></produto>");
        deixado("instrução", "<produto><?p q?></produto>");
        deixado("tipo de documento", "<!DOCTYPE produto><produto/>");
        // pugixml accepts this name; the strict reader leaves it all the same, so being left does
        // not mean the lot is malformed.
        deixado("nome além do ASCII", "<produto><ação>1</ação></produto>");
        deixado("fechamento trocado", "<produto><a>1</b></produto>");
        deixado("fechamento mais longo", "<produto><a>1</ab></produto>");
        deixado("aberto", "<produto><a>1</a>");
        deixado("fechamento a mais", "<produto/></produto>");
        deixado("texto fora", "<produto/>x");
        deixado("cdata fora", "<![CDATA[x]]><produto/>");
        deixado("outro item", "<produto/><outro/>");
        deixado("atributo sem aspas", "<produto a=1/>");
        deixado("atributos colados", "<produto a=\"1\"b=\"2\"/>");
        deixado("cdata aberto", "<produto><x><![CDATA[a]]</x></produto>");
        deixado("tag cortada", "<produto><x");
    }
    void estritoComoABiblioteca()
    {
        QFETCH(QByteArray, lote);
        QFETCH(bool, tomado);
        // The spare byte keeps both vectors non-empty, so data() can be handed to memcpy even for
        // the "vazio" lot. Two copies are needed because the trees are compared while both are
        // alive.
        std::vector<char> copia(std::size_t(lote.size()) + 1), outra(copia);
        std::memcpy(copia.data(), lote.constData(), std::size_t(lote.size()));
        std::memcpy(outra.data(), lote.constData(), std::size_t(lote.size()));
        LeitorXML::Estrito arvore;
        QCOMPARE(arvore.analisar(copia.data(), std::size_t(lote.size()), "produto"), tomado);
        if (!tomado)
            return;
        pugi::xml_document documento;
        // parse_fragment lets the document hold several top-level elements, or none, as "linhas e
        // tabulações" and "vazio" need; without it the empty lots would fail to load.
        QVERIFY(documento.load_buffer_inplace(outra.data(), std::size_t(lote.size()),
                                              pugi::parse_default | pugi::parse_fragment | pugi::parse_doctype,
                                              pugi::encoding_utf8));
        std::string onde;
        QVERIFY2(ArvoreEstrita::mesmosFilhos(documento, arvore.raiz(), onde), onde.c_str());
        // A missing node is nowhere, as in pugixml (a missing list's span is then unknown).
        const LeitorXML::NoEstrito nenhum = LeitorXML::filho(arvore.raiz().primeiroFilho(), "nenhum");
        QVERIFY(!nenhum);
        // In the empty lots there is no first child either, so the search itself starts from a
        // missing node.
        QCOMPARE(nenhum.deslocamento(), LeitorXML::filho(documento.first_child(), "nenhum").deslocamento());
        QCOMPARE(nenhum.atributo("titulo"), "");
    }

    // Every batch of the packaged product files is taken by the strict reader, as pugixml
    // reads it.
    void estritoNosArquivos()
    {
        const QDir pasta(QString::fromUtf8(Configuracao::FONTE_TESTES) + QStringLiteral("/../arquivos/xml"));
        for (const QString &nome : pasta.entryList({QStringLiteral("produto*.xml")})) {
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            const std::optional<LeitorXML::Lotes> lotes = LeitorXML::Lotes::dividir(bytes, "produtos", "produto", 4096);
            // A file that cannot be divided, or gives a single batch, fails here, since it would
            // not show what happens at the cuts.
            QVERIFY(lotes && lotes->tamanho() > 1);
            LeitorXML::Estrito arvore;
            // arvore and copia serve one batch after another, so anything left over from the
            // previous batch would show as a difference from the new documento. The second buffer
            // keeps pugixml's parse apart from the strict one.
            std::vector<char> copia, outra;
            for (std::size_t k = 0; k < lotes->tamanho(); ++k) {
                QVERIFY2(lotes->abrir(k, arvore, copia), qPrintable(nome));
                pugi::xml_document documento;
                QVERIFY(lotes->abrir(k, documento, outra));
                std::string onde;
                QVERIFY2(ArvoreEstrita::mesmosFilhos(documento, arvore.raiz(), onde), onde.c_str());
            }
        }
    }

    // An element's integer read in line is the one its text gives, up to nine digits and
    // beyond (where the in-line reading must hand over before it overflows).
    void inteiroComoOTexto_data()
    {
        QTest::addColumn<QByteArray>("valor");
        // Nine digits fit in 32 bits, since 999999999 is below 2147483647; ten may not, since
        // 2147483648 is already one too many. The remaining values bring a sign, spaces, a stray
        // letter and an empty element.
        for (const char *v : {"0", "7", "123456789", "999999999", "1234567890", "2147483647", "2147483648",
                              "9999999999", "99999999999999999999", "-5", " 42 ", "12a", ""})
            QTest::newRow(v) << QByteArray(v);
        QTest::newRow("cdata") << QByteArray("<![CDATA[8765]]>");
    }
    void inteiroComoOTexto()
    {
        QFETCH(QByteArray, valor);
        const QByteArray xml = "<r><n>" + valor + "</n></r>";
        pugi::xml_document documento;
        QVERIFY(documento.load_buffer(xml.constData(), std::size_t(xml.size())));
        const pugi::xml_node n = documento.child("r").child("n");
        // The rows carry no expected number: whatever Conversao::inteiro makes of the text, even
        // of "12a" or nothing, is what the in-line reading must return.
        QCOMPARE(LeitorXML::inteiro(n), Conversao::inteiro(LeitorXML::texto(n)));
    }
};

// No graphical application is needed here. The .moc include must stay after the class, because
// Q_OBJECT is used in a .cpp.
QTEST_GUILESS_MAIN(TesteLeitorXML)
#include "tst_leitorxml.moc"
