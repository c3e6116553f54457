/*
 * Checks that a list file read in batches gives the items a parse of the whole document gives, or
 * is turned down so that it can be read whole. inteiro parses everything at once, emLotes divides
 * the bytes and opens one batch after another, and both pass their nodes through descrever, so two
 * lists of strings are compared. An empty optional stands for a refusal, and a row's last column
 * says whether one is required, forbidden or left to where the cuts fall.
 */
#include "data/LeitorXML.h"

#include <QObject>
#include <QTest>

#include <pugixml.hpp>

#include <sstream>

namespace {

// Each item as pugixml writes it back, in order.
QStringList descrever(const pugi::xml_node &pai, const char *item)
{
    // Nodes of different documents are never equal, so items are compared as text. Raw format adds
    // no line breaks or indentation that could hide or cause a difference.
    QStringList r;
    for (const pugi::xml_node &n : pai.children(item)) {
        std::ostringstream s;
        n.print(s, "", pugi::format_raw);
        r << QString::fromStdString(s.str());
    }
    return r;
}

// The items of the whole document, or none when it does not parse or lacks the list.
std::optional<QStringList> inteiro(QByteArray bytes)
{
    pugi::xml_document documento;
    const pugi::xml_node lista = LeitorXML::abrirLista(bytes, documento, "produtos", nullptr);
    if (!lista)
        return std::nullopt;
    // The strings own their data, so they outlast documento and bytes, which end with this
    // function.
    return descrever(lista, "produto");
}

// The items read in batches of about `tamanho` bytes, or none when the file is to be read
// whole.
std::optional<QStringList> emLotes(const QByteArray &bytes, qsizetype tamanho)
{
    const std::optional<LeitorXML::Lotes> lotes = LeitorXML::Lotes::dividir(bytes, "produtos", "produto", tamanho);
    if (!lotes)
        return std::nullopt;
    QStringList r;
    std::vector<char> copia;
    for (std::size_t k = 0; k < lotes->tamanho(); ++k) {
        pugi::xml_document documento;
        const pugi::xml_node lote = lotes->abrir(k, documento, copia);
        if (!lote)
            return std::nullopt;
        // Written out before the next turn, which reuses copia and ends this documento, and with
        // it the batch's nodes.
        r += descrever(lote, "produto");
    }
    return r;
}

// itens go inside produtos; depois goes after its closing tag but still inside the root, which is
// how a row adds a second list.
QByteArray arquivo(const QByteArray &itens, const QByteArray &depois = "")
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoProduto>\r\n\t<produtos>\r\n" + itens
         + "\r\n\t</produtos>" + depois + "\r\n</catalogoProduto>\r\n";
}

// Has what parsing changes: a character reference, an escape, a tab in an attribute and \r\n in a
// text. Batches must come out changed in just the same way.
const QByteArray UM = "<produto><Id><![CDATA[1]]></Id><Nome>T&#234;nis &amp; cia</Nome>"
                      "<detalhes><detalhe titulo=\"A\tB\">x\r\ny</detalhe></detalhes></produto>";
const QByteArray DOIS = "<produto><Id>2</Id><Nome><![CDATA[Leve <b>azul</b>]]></Nome></produto>";
const QByteArray TRES = "<produto id=\"3\"><Id> 3 </Id><tags>a,b</tags></produto>";

// Whether a file's batches are taken: always, never (reading them would not give what the
// whole document gives), or depending on where the batches are cut.
enum { NUNCA, SEMPRE, CONFORME_O_CORTE };

} // namespace

// A list file read in batches gives the items of the whole document, or is read whole.
class TesteLotes : public QObject {
    Q_OBJECT
private slots:
    void comoODocumento_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("emLotes");
        const QByteArray tres = UM + "\r\n\t\t" + DOIS + "\n\t\t" + TRES;
        QTest::newRow("itens comuns") << arquivo(tres) << int(SEMPRE);
        QTest::newRow("com marca de ordem") << "\xEF\xBB\xBF" + arquivo(tres) << int(SEMPRE);
        // A cut can land on the <produto> inside the comment, giving pieces that do not parse.
        // With a large size there is no such cut and the file is read.
        QTest::newRow("comentario entre itens") << arquivo(UM + "<!-- <produto> -->" + DOIS) << int(CONFORME_O_CORTE);
        QTest::newRow("item vazio") << arquivo(UM + "<produto/>" + DOIS) << int(SEMPRE);
        QTest::newRow("marca do item dentro de CDATA")
            << arquivo("<produto><Nome><![CDATA[</produto><produto>]]></Nome></produto>" + DOIS)
            << int(CONFORME_O_CORTE);
        QTest::newRow("texto entre itens") << arquivo(UM + "solto" + DOIS) << int(NUNCA);
        QTest::newRow("CDATA entre itens") << arquivo(UM + "<![CDATA[x]]>" + DOIS) << int(NUNCA);
        QTest::newRow("tipo de documento na lista") << arquivo(UM + "<!DOCTYPE x>" + DOIS) << int(NUNCA);
        // A zero byte is refused between items but accepted after the root's end, as the next row
        // shows.
        QTest::newRow("byte nulo entre itens") << arquivo(UM + QByteArray(1, '\0') + DOIS) << int(NUNCA);
        QTest::newRow("byte nulo no fim") << arquivo(UM + DOIS) + QByteArray(1, '\0') << int(SEMPRE);
        QTest::newRow("outro elemento na lista") << arquivo(UM + "<outro/>" + DOIS) << int(NUNCA);
        QTest::newRow("item aninhado") << arquivo("<produto><produto>1</produto></produto>" + DOIS) << int(CONFORME_O_CORTE);
        QTest::newRow("segunda lista") << arquivo(UM, "<produtos>" + DOIS + "</produtos>") << int(NUNCA);
        QTest::newRow("item antes da lista") << QByteArray("<r>" + DOIS + "<produtos>" + UM + "</produtos></r>") << int(NUNCA);
        // "</produto >" is well-formed XML, yet the batches are refused; the whole document
        // remains the way to read it.
        QTest::newRow("ultimo fechado com espaco") << arquivo(UM + DOIS + "<produto>x</produto >") << int(NUNCA);
        QTest::newRow("item mal formado") << arquivo(UM + "<produto><Id>1</produto>" + DOIS) << int(NUNCA);
        // The first 200 bytes end inside the first item, so neither it nor the list is closed.
        QTest::newRow("fim cortado") << arquivo(UM + DOIS).left(200) << int(NUNCA);
        QTest::newRow("sem itens") << arquivo("") << int(NUNCA);
        QTest::newRow("lista vazia sem fim") << QByteArray("<r><produtos>") + UM << int(NUNCA);
    }
    void comoODocumento()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, emLotes);
        const std::optional<QStringList> esperado = inteiro(bytes);
        // One byte asks for the smallest batches, 150 for batches of about an item, and 1 << 20 is
        // larger than each of the rows, so nothing is split.
        for (const qsizetype tamanho : {qsizetype(1), qsizetype(150), qsizetype(1 << 20)}) {
            // The column's variable hides the function of the same name, hence the leading ::.
            const std::optional<QStringList> lido = ::emLotes(bytes, tamanho);
            if (emLotes != CONFORME_O_CORTE)
                QCOMPARE(lido.has_value(), emLotes == SEMPRE);
            if (lido) {
                // Batches may not accept a file that the whole reading refuses.
                QVERIFY(esperado.has_value());
                QCOMPARE(*lido, *esperado);
            }
        }
    }

    // The batches cut at items and cover them all; the file's bytes stay as they were.
    void cortes()
    {
        QByteArray itens;
        // Each name carries <produto> inside CDATA, where a cut would break the item.
        for (int i = 0; i < 50; ++i)
            itens += "\n<produto><Id>" + QByteArray::number(i) + "</Id><Nome><![CDATA[<produto>]]></Nome></produto>";
        const QByteArray bytes = arquivo(itens);
        // Built from pointer and size to get bytes of its own. A plain copy would share them with
        // bytes, and a stray write would change both and go unseen.
        const QByteArray copia(bytes.constData(), bytes.size());
        const std::optional<LeitorXML::Lotes> lotes = LeitorXML::Lotes::dividir(bytes, "produtos", "produto", 300);
        // The items take about 3240 bytes, nearly eleven times 300, so more than five batches
        // still leaves room for cuts that fall late.
        QVERIFY(lotes && lotes->tamanho() > 5);
        QStringList lidos;
        pugi::xml_document documento;
        std::vector<char> analisado;
        for (std::size_t k = 0; k < lotes->tamanho(); ++k) {
            const pugi::xml_node lote = lotes->abrir(k, documento, analisado);
            QVERIFY(lote);
            for (const pugi::xml_node &n : lote.children("produto"))
                lidos << QString::fromUtf8(n.child_value("Id"));
        }
        // The count with both ends shows that no item was lost or read twice at a cut.
        QCOMPARE(lidos.size(), 50);
        QCOMPARE(lidos.first(), QStringLiteral("0"));
        QCOMPARE(lidos.last(), QStringLiteral("49"));
        QCOMPARE(bytes, copia);
    }
};

QTEST_GUILESS_MAIN(TesteLotes)
#include "tst_lotes.moc"
