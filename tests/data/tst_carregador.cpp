/*
 * Drives LeitorCatalogo, which fills the static vectors of App from XML files, and checks what it
 * leaves there against fixed ids, against a plainer second parse or against another reading. Each
 * test runs between init(), which sets up an environment, the small basic catalogue and a fresh
 * loader, and cleanup(), which takes them down, because App and Login hold state shared by the
 * whole process. A typical test logs in with a user type, starts the reading, waits for the
 * reported end and then looks at the vectors. The larger tests turn each shoe into text with
 * descrever(), so that two readings can be compared field by field and in order.
 */
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "Configuracao.h"
#include "data/Assunto.h"
#include "data/Banner.h"
#include "data/Bom.h"
#include "data/Categoria.h"
#include "data/Historias.h"
#include "data/Linha.h"
#include "data/Mochila.h"
#include "data/Parte.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"
#include "data/Video.h"

#include "account/Login.h"
#include "data/ControleVersao.h"
#include "data/LeitorCatalogo.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "data/Conversao.h"
#include "data/LeitorXML.h"
#include "shell/App.h"
#include "shell/Utilidades.h"
#include "shell/VectorUtil.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

using Ids = QList<int>;
// Lets a QVariant hold the enum: QSignalSpy keeps signal arguments as QVariants, and the tests
// take the end out of them again with value<Fim>().
Q_DECLARE_METATYPE(LeitorCatalogo::Fim)

namespace {

// Reduces a vector to its ids in the order held, so that one QCOMPARE checks filtering, count and
// order together.
template <class V>
Ids idsDe(const V &vetor)
{
    Ids r;
    for (const auto &item : vetor)
        r.append(item.id);
    return r;
}

// Linear search through App::produtos. The reference points into that vector, so it is no longer
// valid once a reading or a reset rebuilds it. An absent id ends the whole test process through
// qFatal, so ask just for shoes the logged-in type can see: as VL, 110 is there but 114 is not.
const Produto &produtoPorId(int id)
{
    for (const Produto &p : App::produtos)
        if (p.id == id)
            return p;
    qFatal("produto %d ausente", id);
}

// Without a value the file is just removed, and the result is true whether or not there was one;
// an empty QByteArray is a different case and asks for a file without bytes. As the old file goes
// first, a failed write cannot leave the earlier content behind for the loader to read.
bool reescrever(const QString &nome, const std::optional<QByteArray> &bytes)
{
    const QString caminho = Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome);
    QFile::remove(caminho);
    if (!bytes)
        return true;
    return Armazenamento::gravarAtomico(caminho, *bytes);
}

// An unopenable file and an empty one both give an empty array, so callers that edit the content
// first check that the piece they look for was found.
QByteArray lerInstalado(const QString &nome)
{
    QFile f(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The character data of an element through the XML library's own calls: CDATA sections
// as written, plain character data without white space at its two ends, joined.
QString textoPlano(const pugi::xml_node &elemento)
{
    std::string junto;
    for (const pugi::xml_node &n : elemento.children()) {
        // value() gives an empty string, not null, for nodes that have no value, so the view can
        // be built for every kind of node.
        std::string_view v = n.value();
        if (n.type() == pugi::node_pcdata) {
            const std::size_t ini = v.find_first_not_of(" \t\r\n");
            // A blank piece has no first character to start from, and substr at npos would throw,
            // so it becomes an empty view. Otherwise the length is last + 1 - first: for two
            // blanks, "ab" and one blank, that is 3 + 1 - 2 = 2.
            v = ini == std::string_view::npos ? std::string_view() : v.substr(ini, v.find_last_not_of(" \t\r\n") + 1 - ini);
        }
        // Child elements add nothing and the pieces are joined without a separator, so 3<!-- x
        // -->4 reads as 34.
        if (n.type() == pugi::node_cdata || n.type() == pugi::node_pcdata)
            junto += v;
    }
    return QString::fromStdString(junto);
}

// The shoes of a product file read the plain way, element by element through the XML
// library's calls, for the user type `tipo`, with the derived fields; in file order.
std::vector<Produto> referenciaProdutos(const QString &caminho, const QString &tipo)
{
    // An unreadable file gives the same empty list as a file without shoes, so callers also check
    // a size; otherwise two empty lists would compare equal.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    pugi::xml_document doc;
    // The encoding is named, so pugixml does not work it out from the bytes. textoPlano() relies
    // on this, as fromStdString() takes its input as UTF-8.
    doc.load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8);
    // A child that is absent is a null node with no children, so this gives an empty text instead
    // of failing.
    const auto valor = [](const pugi::xml_node &n, const char *nome) { return textoPlano(n.child(nome)); };
    const auto ids = [](const pugi::xml_node &c, const char *filho) {
        QList<std::int32_t> r;
        // Each element of the given name makes one entry, an empty one included, while elements of
        // other names are passed over.
        for (const pugi::xml_node &n : c.children(filho))
            r.append(Conversao::inteiro(textoPlano(n)));
        return r;
    };
    std::vector<Produto> r;
    for (const pugi::xml_node &n : doc.document_element().child("produtos").children("produto")) {
        // The audience test is a substring search: a shoe whose text names several types matches
        // each of them, and an empty `tipo` matches every shoe.
        if (!valor(n, "Publico").contains(tipo))
            continue;
        Produto p;
        p.id = Conversao::inteiro(valor(n, "Id"));
        p.nome = valor(n, "Nome");
        // textoPlano() leaves CDATA as written, so blanks inside it survive in fields such as the
        // name; the description and the occasion are trimmed here as well.
        p.descricao = Utilidades::trim(valor(n, "Descricao"));
        p.video = valor(n, "VideoUrl");
        p.bom_id = Conversao::inteiro(valor(n, "BomId"));
        p.linha_id = Conversao::inteiro(valor(n, "LinhaId"));
        p.ocasiao = Utilidades::trim(valor(n, "Ocasiao"));
        p.numeracao = valor(n, "NumeracaoDe") + QStringLiteral(" a ") + valor(n, "NumeracaoAte");
        // One price text feeds two fields, the string for display and the number for sorting. Shoe
        // 101 of the basic catalogue is expected to have "399,90" and 399.9.
        p.preco = Conversao::precoTexto(valor(n, "Preco"));
        p.precoNumber = Conversao::precoNumero(valor(n, "Preco"));
        p.pertenceLinhaTRV = valor(n, "PertenceLinhaTRV");
        p.publico = valor(n, "Publico");
        p.novidade = valor(n, "Novidade");
        p.peso = valor(n, "Peso");
        p.pisada = valor(n, "Pisada");
        p.tecnologias = ids(n.child("tecnologias"), "tecnologia_id");
        p.tags = valor(n, "tags");
        for (const pugi::xml_node &foto : n.child("fotos").children("foto"))
            p.fotos.append(textoPlano(foto));
        for (const pugi::xml_node &d : n.child("detalhes").children("detalhe"))
            p.detalhes.append(Detalhe(QString::fromUtf8(d.attribute("titulo").value()), textoPlano(d)));
        p.produtos = ids(n.child("produtos"), "produto_id");
        // Line name, colour and favourite mark come from what a reading has left in memory, so the
        // result depends on when this function runs. Called before a reading it serves for the ids
        // alone; called after one, its shoes can be compared with the loader's.
        p.linha = LeitorCatalogo::buscarLinhaById(p.linha_id);
        p.cor = LeitorCatalogo::buscarCorById(p.linha_id);
        p.favorito = LeitorCatalogo::isFavorito(p.id);
        r.push_back(std::move(p));
    }
    return r;
}

// Puts a shoe into one text with a field per line in a fixed order, so that a failed comparison
// shows which field differs. A field added to Produto takes part in the comparisons only once it
// is added here too.
QString descrever(const Produto &p)
{
    QStringList d;
    for (const Detalhe &x : p.detalhes)
        d << x.nome() + QLatin1Char('=') + x.texto();
    // Seventeen significant digits tell any two different doubles apart. NaN becomes the text
    // "nan", so two shoes without a usable price compare equal here, which NaN == NaN would not
    // give.
    QStringList partes = {QString::number(p.id), p.nome, p.descricao, p.video, QString::number(p.bom_id),
                          QString::number(p.linha_id), p.linha, QString::number(p.cor, 16), p.ocasiao, p.numeracao,
                          p.preco, QString::number(p.precoNumber, 'g', 17), p.pertenceLinhaTRV, p.publico,
                          p.novidade, p.peso, p.pisada, p.tags, p.fotos.join(QLatin1Char('|')),
                          d.join(QLatin1Char('|')), p.favorito ? QStringLiteral("fav") : QStringLiteral("-")};
    // An empty list still adds its own empty line, so the technology ids cannot be mistaken for
    // the related shoes.
    for (const auto *lista : {&p.tecnologias, &p.produtos}) {
        QStringList v;
        for (std::int32_t i : *lista)
            v << QString::number(i);
        partes << v.join(QLatin1Char(','));
    }
    return partes.join(QLatin1Char('\n'));
}

// Generates a catalogue of `tenis` shoes into `pasta` and installs it in private storage.
bool instalarGerado(const QTemporaryDir &pasta, int tenis)
{
    // A python3 that does not start, a run of more than 60 seconds and an exit code other than 0
    // all give false. On such a return the destructor of the local QProcess ends a generator that
    // is still running.
    QProcess gerador;
    gerador.start(QStringLiteral("python3"),
                  {QString::fromUtf8(Configuracao::FONTE_TESTES) + QStringLiteral("/../ferramentas/catalogo/gerar_amostra.py"),
                   QStringLiteral("--tenis"), QString::number(tenis), QStringLiteral("--saida"), pasta.path()});
    if (!gerador.waitForFinished(60000) || gerador.exitCode() != 0)
        return false;
    QString xml = pasta.path();
    // The XML may lie directly in the folder or below it in arquivos/xml; the deeper folder is
    // taken when it exists.
    if (QDir(xml + QStringLiteral("/arquivos/xml")).exists())
        xml += QStringLiteral("/arquivos/xml");
    return CatalogoTeste::instalar(xml);
}

// The loader's log lines, kept while this lives.
class RegistroDados {
public:
    // The message handler is global to the process, so the earlier one is kept and the destructor
    // puts it back. While this object lives, messages of other categories are dropped and not
    // passed on to the earlier handler. Instances must not overlap, because they share one list.
    RegistroDados()
    {
        s_linhas.clear();
        m_anterior = qInstallMessageHandler(&RegistroDados::guardar);
    }
    ~RegistroDados() { qInstallMessageHandler(m_anterior); }
    // The lines kept since the last call.
    static QStringList tomar() { return std::exchange(s_linhas, {}); }

private:
    // Qt takes a plain function pointer here, which is why this function and the list it fills are
    // static. The severity goes in front as a number, so two logs with the same words but
    // different levels do not compare equal.
    static void guardar(QtMsgType tipo, const QMessageLogContext &ctx, const QString &msg)
    {
        if (qstrcmp(ctx.category, "pontaria.dados") == 0)
            s_linhas.append(QString::number(int(tipo)) + QLatin1Char(' ') + msg);
    }
    static inline QStringList s_linhas;
    QtMessageHandler m_anterior = nullptr;
};

// What a reading left as the app and its tests see it: its end, the files it reported,
// the shoes field by field in order, the search words and the loader's log lines.
struct Resultado {
    std::optional<LeitorCatalogo::Fim> fim;
    // produtos has one descrever() text per shoe and arquivos the names in the order of the
    // signals. They are copies as text, so they outlast the vectors, which are emptied before the
    // next reading.
    QStringList arquivos, produtos, tags, log;
};

// What happens to the product file once the worker has read it ahead.
enum class Mudanca { Nenhuma, Substituido, Removido, Consertado, Ilegivel };

} // namespace

// Needed for a data column of this type, whose values QFETCH takes out again. It stands outside
// the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Mudanca)

class TesteCarregador : public QObject {
    Q_OBJECT
private:
    // Made before the loader and destroyed after it in each test, so the loader does not outlive
    // the environment it reads from.
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    // Replaced when a test needs a first reading again: a loader that has already read ends its
    // next start with RecargaAposLogin, a fresh one with PrimeiraLeitura.
    std::unique_ptr<LeitorCatalogo> m_leitor;

    // The login has to come before the start, since a start without one does nothing. Which end
    // comes back depends on what m_leitor did earlier, so callers that expect PrimeiraLeitura need
    // a loader that has not read yet.
    std::optional<LeitorCatalogo::Fim> lerComo(const QString &tipo)
    {
        CatalogoTeste::entrarComo(tipo);
        m_leitor->iniciarSequenciaLeituraXML();
        return CatalogoTeste::esperarFim(*m_leitor);
    }

    // A first reading as `tipo` in a fresh loader, and what it left (the log since the
    // last one); the catalogue is emptied after.
    Resultado lerRegistrando(const QString &tipo)
    {
        m_leitor = std::make_unique<LeitorCatalogo>();
        // Attached before the start, because a spy records just the signals sent after it was
        // connected.
        QSignalSpy lidos(m_leitor.get(), &LeitorCatalogo::arquivoLido);
        Resultado r;
        r.fim = lerComo(tipo);
        for (const QList<QVariant> &s : lidos)
            r.arquivos << s.at(0).toString();
        // The shoes become text before zerar() empties App, so this result can later be compared
        // with that of another reading.
        for (const Produto &p : App::produtos)
            r.produtos << descrever(p);
        r.tags = App::tags.palavras();
        // Taking the lines also clears them, so the log of one reading does not run into that of
        // the next.
        r.log = RegistroDados::tomar();
        CatalogoTeste::zerar();
        return r;
    }

private slots:
    // The environment comes first because the catalogue is installed into it, and zerar() clears
    // what an earlier test left in the static vectors. If the install fails, QVERIFY leaves this
    // function early and Qt Test does not run the test itself.
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        QVERIFY(CatalogoTeste::instalar(pastaDados() + QStringLiteral("/catalogo-basico")));
        CatalogoTeste::zerar();
        m_leitor = std::make_unique<LeitorCatalogo>();
    }
    // Qt Test calls this after a failed test too, when a reading may still be under way. The
    // loader therefore goes first, so that no pending step fills vectors that were just emptied,
    // and the environment goes last.
    void cleanup()
    {
        m_leitor.reset();
        CatalogoTeste::zerar();
        Login::login.reset();
        m_ambiente.reset();
    }

    // The files are read one per turn of the event loop, never inside the starting call,
    // in their fixed order; the end is reported once.
    void leituraEmSequenciaAssincrona()
    {
        // The spies are in place before the start because leituraIniciada is sent inside that
        // call, as the count of 1 right after it shows.
        QSignalSpy iniciada(m_leitor.get(), &LeitorCatalogo::leituraIniciada);
        QSignalSpy lidos(m_leitor.get(), &LeitorCatalogo::arquivoLido);
        QSignalSpy fim(m_leitor.get(), &LeitorCatalogo::leituraTerminada);
        CatalogoTeste::entrarComo(QStringLiteral("VL"));
        m_leitor->iniciarSequenciaLeituraXML();
        QCOMPARE(iniciada.size(), 1);
        QCOMPARE(lidos.size(), 0);
        QVERIFY(App::tecnologias.empty());
        // Already true although nothing has been read: it tells that a reading was started, not
        // that the data is there.
        QVERIFY(m_leitor->isCarregado());

        QTRY_COMPARE(fim.size(), 1);
        // The wait above stops at the first end signal. Fifty more turns of the event loop give a
        // second one the chance to arrive and fail the next check.
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(fim.size(), 1);
        QCOMPARE(fim.at(0).at(0).value<LeitorCatalogo::Fim>(), LeitorCatalogo::Fim::PrimeiraLeitura);
        QVERIFY(!m_leitor->isLendo());

        QStringList ordem;
        for (const QList<QVariant> &s : lidos)
            ordem << s.at(0).toString();
        // The lines and the three favourites files come ahead of the clothes, backpacks and shoes,
        // whose line names and favourite marks draw on them. The shoes come last of the eighteen
        // files.
        const QStringList esperada = {
            XMLS::TECNOLOGIAS, XMLS::TECNOLOGIAS_VESTUARIO, XMLS::LINHAS, XMLS::FAVORITOS,
            XMLS::FAVORITOS_VESTUARIO, XMLS::FAVORITOS_MOCHILA, XMLS::CATEGORIA, XMLS::PARTES,
            XMLS::HISTORIA, XMLS::ASSUNTO, XMLS::BOM, XMLS::BANNER, XMLS::VIDEOS, XMLS::MODULOS,
            XMLS::VESTUARIO, XMLS::MOCHILA, XMLS::TENDENCIAS, XMLS::PRODUTOS,
        };
        QCOMPARE(ordem, esperada);
    }

    // Relies on there being no login: init() makes none and cleanup() drops that of the test
    // before. The start is then ignored, with no started signal and the loaded flag left false.
    void semLoginNadaLe()
    {
        QSignalSpy iniciada(m_leitor.get(), &LeitorCatalogo::leituraIniciada);
        m_leitor->iniciarSequenciaLeituraXML();
        QCOMPARE(iniciada.size(), 0);
        QVERIFY(!m_leitor->isCarregado());
    }

    // Each row gives a user type and the ids it must see, in order, in the four vectors that are
    // filtered by audience.
    void ordensEFiltroPorTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<Ids>("banners");
        QTest::addColumn<Ids>("vestuarios");
        QTest::addColumn<Ids>("mochilas");
        QTest::addColumn<Ids>("produtos");
        // The four moved lines stand at the head, then come the others by line name, with the
        // highest price first within a line. The VL row is this list without 113 and 114, and the
        // PR row is this list without 113.
        const Ids todosSapatos = {113, 102, 101, 103, 104, 106, 105, 109, 108, 112, 107, 114, 111, 110};
        QTest::newRow("VL") << "VL" << Ids{201, 205} << Ids{304, 302, 303, 301} << Ids{402, 401, 404}
                            << Ids{102, 101, 103, 104, 106, 105, 109, 108, 112, 107, 111, 110};
        // FV takes its shoes from the restricted product file, hence the ids 151 to 153, which
        // appear in no other row.
        QTest::newRow("FV le os restritos") << "FV" << Ids{201, 202} << Ids{304, 302, 303, 301}
                                            << Ids{401, 404} << Ids{152, 151, 153};
        QTest::newRow("PR") << "PR" << Ids{201, 203} << Ids{306, 304, 302, 303, 301} << Ids{402, 401, 404}
                            << Ids{102, 101, 103, 104, 106, 105, 109, 108, 112, 107, 114, 111, 110};
        QTest::newRow("FU") << "FU" << Ids{201, 203} << Ids{306, 304, 302, 303, 301, 305}
                            << Ids{401, 405, 404} << todosSapatos;
        // An empty type is contained in each audience text, so this row sees the banners of every
        // type, five of them, where FU sees two.
        QTest::newRow("tipo vazio ve tudo") << "" << Ids{201, 202, 203, 204, 205}
                                            << Ids{306, 304, 302, 303, 301, 305}
                                            << Ids{402, 401, 403, 405, 404} << todosSapatos;
        // No audience names this type, so the filtered vectors stay empty, yet the reading ends
        // normally and the unfiltered vectors have to be as full as in the other rows.
        QTest::newRow("tipo sem publico") << "XX" << Ids{} << Ids{} << Ids{} << Ids{};
    }
    void ordensEFiltroPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(Ids, banners);
        QFETCH(Ids, vestuarios);
        QFETCH(Ids, mochilas);
        QFETCH(Ids, produtos);
        QCOMPARE(lerComo(tipo), LeitorCatalogo::Fim::PrimeiraLeitura);
        QCOMPARE(idsDe(App::banners), banners);
        QCOMPARE(idsDe(App::vestuarios), vestuarios);
        QCOMPARE(idsDe(App::mochilas), mochilas);
        QCOMPARE(idsDe(App::produtos), produtos);
        // Whatever the type: technologies and use categories by name, the rest in file order.
        QCOMPARE(idsDe(App::tecnologias), (Ids{3, 1, 4, 2}));
        QCOMPARE(idsDe(App::tecnologiasVestuario), (Ids{22, 21}));
        QCOMPARE(idsDe(App::bons), (Ids{11, 10, 12}));
        QCOMPARE(idsDe(App::linhas), (Ids{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(idsDe(App::videos), (Ids{501, 502}));
        QCOMPARE(idsDe(App::categorias), (Ids{1, 2}));
        QCOMPARE(idsDe(App::partes), (Ids{1, 2}));
        QCOMPARE(idsDe(App::historias), (Ids{1, 2}));
        QCOMPARE(idsDe(App::assuntos), (Ids{1, 2}));
        QCOMPARE(idsDe(App::tendencias), (Ids{601}));
        QVERIFY(App::noticias.empty());
        QVERIFY(App::patrocinados.empty());
        // The version table is filled from the modules file, and its seventeen entries do not
        // depend on the user type.
        QCOMPARE(ControleVersao::tabelaLocal.size(), std::size_t(17));
    }

    void camposDerivados()
    {
        // Read as VL, so the positions used below follow that row of ordensEFiltroPorTipo: clothes
        // 304, 302, 303, 301 and backpacks 402, 401, 404. Each indexed record has its id checked
        // first, so a change of order fails there and not in a field further on.
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);

        const Produto &p101 = produtoPorId(101);
        QCOMPARE(p101.linha, QStringLiteral("Corrida"));
        QCOMPARE(p101.cor, 0x0000FFu);
        QCOMPARE(p101.numeracao, QStringLiteral("34 a 44"));
        QCOMPARE(p101.descricao, QStringLiteral("Tênis 101."));
        QCOMPARE(p101.ocasiao, QStringLiteral("Treino"));
        QCOMPARE(p101.peso, QStringLiteral("280"));
        QCOMPARE(p101.novidade, QStringLiteral("N"));
        QCOMPARE(p101.pertenceLinhaTRV, QStringLiteral("N"));
        QCOMPARE(produtoPorId(108).pertenceLinhaTRV, QStringLiteral("S"));
        QCOMPARE(p101.fotos, (QStringList{QStringLiteral("p101_1.jpg"), QStringLiteral("p101_2.jpg")}));
        QCOMPARE(p101.tecnologias, (QList<std::int32_t>{1, 3}));
        // Related ids are kept as the file gives them; 999 stays in the list although the basic
        // catalogue has no such shoe.
        QCOMPARE(p101.produtos, (QList<std::int32_t>{102, 999}));
        QCOMPARE(p101.detalhes.size(), 2);
        QCOMPARE(p101.detalhes[0].nome(), QStringLiteral("Cabedal"));
        QCOMPARE(p101.detalhes[0].texto(), QStringLiteral("<p>Malha</p>"));
        QCOMPARE(p101.precoNumber, 399.9);
        QCOMPARE(p101.preco, QStringLiteral("399,90"));

        const Produto &semLinha = produtoPorId(109);
        QCOMPARE(semLinha.linha, QStringLiteral(""));
        // QCOMPARE takes a null and an empty QString as equal, so the check above cannot tell them
        // apart. The shoe's line name must be empty but not null, whereas the line of a backpack
        // is left null.
        QVERIFY(!semLinha.linha.isNull());
        QCOMPARE(semLinha.cor, 0xFF0000u);
        QCOMPARE(produtoPorId(107).cor, 0x1A2B3Cu);
        QCOMPARE(produtoPorId(112).cor, 0u); // the line's colour is empty
        // A price that gives no number is kept as NaN and not as 0, which sets shoe 110 apart from
        // shoe 111, whose price is 0.
        QVERIFY(std::isnan(produtoPorId(110).precoNumber));
        QCOMPARE(produtoPorId(111).precoNumber, 0.0);

        const Vestuario &camiseta = App::vestuarios[3];
        QCOMPARE(camiseta.id, 301);
        // The blank at the end belongs to the value: names are not trimmed, and the same spelling
        // turns up among the search words.
        QCOMPARE(camiseta.nome, QStringLiteral("Camiseta Dry "));
        QCOMPARE(camiseta.linha, QStringLiteral("Casual"));
        QCOMPARE(camiseta.descricao, QStringLiteral("Peça 301."));
        QCOMPARE(camiseta.detalhes, QStringLiteral("<p>Detalhes 301</p>"));
        QCOMPARE(camiseta.looks.size(), 2);
        QCOMPARE(camiseta.looks[0].pontos.size(), 1);
        QCOMPARE(camiseta.looks[0].pontos[0].nivel, 0);
        QCOMPARE(camiseta.looks[0].pontos[0].x, 10.5);
        QCOMPARE(camiseta.looks[1].pontos.size(), 2);
        // The nivel of these points equals the index of the look that holds them: 0 in looks[0],
        // and 1 for both points of looks[1].
        QCOMPARE(camiseta.looks[1].pontos[0].nivel, 1);
        QCOMPARE(camiseta.looks[1].pontos[1].nivel, 1);
        QCOMPARE(camiseta.looks[1].pontos[0].y, 40.25);
        const Vestuario &bermuda = App::vestuarios[1];
        QCOMPARE(bermuda.id, 302);
        QCOMPARE(bermuda.looks.size(), 1);
        // A look without points is still kept, together with its photo.
        QVERIFY(bermuda.looks[0].pontos.isEmpty());
        QCOMPARE(bermuda.looks[0].fotoUrl, QStringLiteral("look3.jpg"));
        const Vestuario &jaqueta = App::vestuarios[2];
        QCOMPARE(jaqueta.id, 303);
        QCOMPARE(jaqueta.detalhes, QStringLiteral(""));
        QVERIFY(!jaqueta.detalhes.isNull());

        // A backpack keeps no line, use category or technologies, whatever its file holds.
        const Mochila &urbana = App::mochilas[1];
        QCOMPARE(urbana.id, 401);
        QCOMPARE(urbana.linha_id, 0);
        QCOMPARE(urbana.bom_id, 0);
        QVERIFY(urbana.linha.isNull());
        QCOMPARE(urbana.cor, 0u);
        QVERIFY(urbana.tecnologias.isEmpty());
        QCOMPARE(urbana.vestuarios, (QList<std::int32_t>{301, 999}));
        QCOMPARE(urbana.fabricacao, QStringLiteral(""));

        QCOMPARE(App::videos[0].categoria, QStringLiteral("Lançamentos"));
        QCOMPARE(App::videos[1].categoria, QStringLiteral(""));
        QVERIFY(App::videos[0].ativo);
        QCOMPARE(App::videos[0].tecnologias, (QList<std::int32_t>{1, 3}));
        QCOMPARE(App::tecnologias[0].caminho, QStringLiteral("arquivos/tecnologia/"));
        QCOMPARE(App::tecnologiasVestuario[0].caminho, QStringLiteral("arquivos/tecnologia_vestuario/"));
        QCOMPARE(App::linhas[1].nome, QStringLiteral("  Aventura"));
        QCOMPARE(ControleVersao::tabelaLocal[1].nome, QStringLiteral("produto.xml"));
        QCOMPARE(ControleVersao::tabelaLocal[1].updateId, QStringLiteral("5f1a2b3c4d001"));

        QCOMPARE(App::getBomLogo(10), QStringLiteral("corrida.png"));
        QCOMPARE(App::getBomNome(11), QStringLiteral("Academia"));
        // The use categories have the ids 10, 11 and 12. An unknown id such as 77 falls back to
        // vazio.png for the logo and to an empty name.
        QCOMPARE(App::getBomLogo(77), QStringLiteral("vazio.png"));
        QCOMPARE(App::getBomNome(77), QStringLiteral(""));
    }

    void ordemDasPalavrasDeBusca()
    {
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        // Words stand in the order in which they are first met, and each one only once. Within a
        // kind that is file order and not the order of the sorted vector: the words of Camiseta,
        // clothing 301, lead the clothes although 301 is last in App::vestuarios. The empty string
        // after "Jaqueta" is a word too, as an empty tag text splits into one empty word.
        const QStringList esperadas = {
            "Amortecimento Ar", "ágil", "Absorção", "Zeta Grip", "Tecido Seco", "Respirável",
            "Camiseta Dry ", "camiseta", "dry", "Bermuda", "bermuda", "Jaqueta", "", "Agasalho", "agasalho",
            "Mochila Urbana", "mochila", "urbana", "Mochila Trilha", "trilha", "Necessaire", "necessaire",
            "Veloz 3", "corrida", "leve", "Veloz Pro", "Força", "treino", "Mini", "infantil", "Board",
            "skate", "Board Pro", "Passeio", "casual", "Trilheiro", "Sem Linha", "a", "b", "c", "Caro",
            "Sem Preço", "Cesta", "basquete",
        };
        QCOMPARE(App::tags.palavras(), esperadas);
    }

    // A favourites file of the device wins over the stored copy; the same id twice is read twice.
    void favoritosDoDispositivo()
    {
        // The list sits under a root of another name, with tabs and CRLF between the elements, and
        // still has to be found. Id 7777 belongs to no shoe and is kept all the same.
        QVERIFY(Armazenamento::gravarAtomico(
            Armazenamento::emDocumentos(QStringLiteral("vurivo/xml/favorito.xml")),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<outra>\r\n\t<favoritos>\r\n"
            "\t\t<favorito>101</favorito>\r\n\t\t<favorito>7777</favorito>\r\n\t\t<favorito>101</favorito>\r\n"
            "\t</favoritos>\r\n</outra>"));
        QVERIFY(Armazenamento::gravarAtomico(
            Armazenamento::emDocumentos(QStringLiteral("vurivo/xml/favorito_mochila.xml")), "ilegível"));
        // No file of the device is written for the clothes, so this stored copy is the one that
        // counts. Clothing 304 is the first in the order for VL, which is why the mark is looked
        // for at index 0.
        QVERIFY(reescrever(XMLS::FAVORITOS_VESTUARIO,
                           QByteArray("<r><favoritos><favorito>304</favorito></favoritos></r>")));
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        QCOMPARE(App::favoritos, (QList<std::int32_t>{101, 7777, 101}));
        QVERIFY(produtoPorId(101).favorito);
        QVERIFY(!produtoPorId(102).favorito);
        QCOMPARE(App::favoritosVestuario, (QList<std::int32_t>{304}));
        QVERIFY(App::vestuarios[0].favorito);
        QVERIFY(App::favoritosMochila.isEmpty()); // unreadable: the stored empty copy
    }

    // A file that is missing, empty or unparsable reads as empty; the reading goes on to the end.
    void arquivoDefeituosoChegaAoFim_data()
    {
        QTest::addColumn<QString>("arquivo");
        // No value means that the file is removed; an empty array means that it is there without
        // content.
        QTest::addColumn<std::optional<QByteArray>>("conteudo");
        QTest::addColumn<Ids>("produtos");
        const Ids normais = {102, 101, 103, 104, 106, 105, 109, 108, 112, 107, 111, 110};
        QTest::newRow("produto ausente") << XMLS::PRODUTOS << std::optional<QByteArray>() << Ids{};
        QTest::newRow("vestuario vazio") << XMLS::VESTUARIO << std::optional(QByteArray()) << normais;
        QTest::newRow("banner ilegivel") << XMLS::BANNER << std::optional(QByteArray("<<>>")) << normais;
        // The cut comes inside an element whose Id has already begun. The expected count is 0, so
        // the part before the cut must not turn into a backpack.
        QTest::newRow("mochila cortada") << XMLS::MOCHILA
                                         << std::optional(QByteArray("<catalogoMochila><mochilas><mochila><Id>1"))
                                         << normais;
        QTest::newRow("favorito ilegivel") << XMLS::FAVORITOS << std::optional(QByteArray("x")) << normais;
        QTest::newRow("modulos ausente") << XMLS::MODULOS << std::optional<QByteArray>() << normais;
        QTest::newRow("primeiro arquivo ausente") << XMLS::TECNOLOGIAS << std::optional<QByteArray>() << normais;
        // Without lines every shoe has the empty line name: the moved lines, then price.
        QTest::newRow("linha sem lista")
            << XMLS::LINHAS << std::optional(QByteArray("<catalogoLinhas><outra/></catalogoLinhas>"))
            << Ids{102, 101, 103, 104, 106, 105, 108, 112, 107, 109, 111, 110};
    }
    void arquivoDefeituosoChegaAoFim()
    {
        QFETCH(QString, arquivo);
        QFETCH(std::optional<QByteArray>, conteudo);
        QFETCH(Ids, produtos);
        QVERIFY(reescrever(arquivo, conteudo));
        QSignalSpy fim(m_leitor.get(), &LeitorCatalogo::leituraTerminada);
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        QCOMPARE(fim.size(), 1);
        QCOMPARE(idsDe(App::produtos), produtos);
        // Pairs each damaged file with the size of the vector it fills, so that one check serves
        // all the rows. at() throws for a file that is not listed, so a row for a new file needs
        // an entry here.
        const std::map<QString, std::size_t> tamanhos = {
            {XMLS::VESTUARIO, App::vestuarios.size()}, {XMLS::BANNER, App::banners.size()},
            {XMLS::MOCHILA, App::mochilas.size()},     {XMLS::FAVORITOS, std::size_t(App::favoritos.size())},
            {XMLS::MODULOS, ControleVersao::tabelaLocal.size()}, {XMLS::TECNOLOGIAS, App::tecnologias.size()},
            {XMLS::LINHAS, App::linhas.size()},         {XMLS::PRODUTOS, App::produtos.size()},
        };
        QCOMPARE(tamanhos.at(arquivo), std::size_t(0));
        // Damage to one file must not spill over: the clothes keep their four records unless
        // theirs is the damaged file, and the two videos are there in each row.
        if (arquivo != XMLS::VESTUARIO)
            QCOMPARE(App::vestuarios.size(), std::size_t(4));
        QCOMPARE(App::videos.size(), std::size_t(2));
    }

    // An item without one of its containers is read with that list empty.
    void containerAusenteLidoVazio()
    {
        QByteArray produtos = lerInstalado(XMLS::PRODUTOS);
        // Only the first photo list of the file is cut out. It belongs to shoe 101, so 102 keeps
        // both of its photos.
        const qsizetype ini = produtos.indexOf("<fotos>");
        // Adding the 8 characters of the closing tag makes the removal take the tag as well. If no
        // closing tag followed, indexOf would give -1 and this would be 7, which the next check
        // rejects for a list that begins further on.
        const qsizetype fim = produtos.indexOf("</fotos>", ini) + qsizetype(strlen("</fotos>"));
        QVERIFY(ini > 0 && fim > ini);
        produtos.remove(ini, fim - ini);
        QVERIFY(reescrever(XMLS::PRODUTOS, produtos));
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        QCOMPARE(App::produtos.size(), std::size_t(12));
        QVERIFY(produtoPorId(101).fotos.isEmpty());
        QCOMPARE(produtoPorId(101).detalhes.size(), 2);
        QCOMPARE(produtoPorId(102).fotos.size(), 2);
    }

    // A later login in the same run rebuilds every vector for the new user type, after the
    // screens holding indices were told to go.
    void loginPosteriorComOutroTipo()
    {
        // A first reading as FU sets the expectation, and the reload at the end has to give the
        // same ids, in the same order, and the same search words.
        QCOMPARE(lerComo(QStringLiteral("FU")), LeitorCatalogo::Fim::PrimeiraLeitura);
        const Ids banners = idsDe(App::banners), vestuarios = idsDe(App::vestuarios),
                  mochilas = idsDe(App::mochilas), produtos = idsDe(App::produtos);
        const QStringList tags = App::tags.palavras();

        // Emptied vectors and a new loader make the VL reading a first one again, so that the FU
        // login below is the later one.
        CatalogoTeste::zerar();
        m_leitor = std::make_unique<LeitorCatalogo>();
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);

        bool vetoresCheiosNoAviso = false;
        int avisos = 0;
        // The vectors are looked at while the signal is being sent, since the moment of the
        // warning is what counts: screens still holding indices need full vectors then. By the
        // time the starting call returns they are already empty, before a file has been read.
        connect(m_leitor.get(), &LeitorCatalogo::antesDaRecargaPorLogin, this, [&] {
            ++avisos;
            vetoresCheiosNoAviso = !App::produtos.empty() && !App::banners.empty();
        });
        CatalogoTeste::entrarComo(QStringLiteral("FU"));
        m_leitor->iniciarSequenciaLeituraXML();
        QCOMPARE(avisos, 1);
        QVERIFY(vetoresCheiosNoAviso);
        QVERIFY(App::produtos.empty());
        QVERIFY(App::banners.empty());
        QCOMPARE(CatalogoTeste::esperarFim(*m_leitor), LeitorCatalogo::Fim::RecargaAposLogin);
        QCOMPARE(idsDe(App::banners), banners);
        QCOMPARE(idsDe(App::vestuarios), vestuarios);
        QCOMPARE(idsDe(App::mochilas), mochilas);
        QCOMPARE(idsDe(App::produtos), produtos);
        QCOMPARE(App::tags.palavras(), tags);
    }

    // A later login keeps the favourites in memory, marks whose file could not be written
    // included, and the records show them again.
    void loginPosteriorMantemFavoritosDaMemoria()
    {
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        QVERIFY(!App::vestuarios.empty() && !App::mochilas.empty());
        // Copied as values, because the reload rebuilds both vectors and a reference into them
        // would not survive it.
        const std::int32_t vestuario = App::vestuarios.front().id, mochila = App::mochilas.front().id;
        // A folder where each favourites file goes: every write fails, the loader cannot read it.
        for (const QString &nome : {XMLS::FAVORITOS, XMLS::FAVORITOS_VESTUARIO, XMLS::FAVORITOS_MOCHILA})
            QVERIFY(QDir().mkpath(Armazenamento::emDocumentos(QStringLiteral("vurivo/xml/") + nome)));
        App::updateFavoritos(102);
        App::updateFavoritosVestuario(vestuario);
        App::updateFavoritosMochila(mochila);
        // Logging in again as the same type still brings a full reload. The order is then the same
        // as before, so front() below is the record that was marked.
        CatalogoTeste::entrarComo(QStringLiteral("VL"));
        m_leitor->iniciarSequenciaLeituraXML();
        QCOMPARE(CatalogoTeste::esperarFim(*m_leitor), LeitorCatalogo::Fim::RecargaAposLogin);
        QCOMPARE(App::favoritos, (QList<std::int32_t>{102}));
        QCOMPARE(App::favoritosVestuario, (QList<std::int32_t>{vestuario}));
        QCOMPARE(App::favoritosMochila, (QList<std::int32_t>{mochila}));
        QVERIFY(produtoPorId(102).favorito);
        QVERIFY(!produtoPorId(101).favorito);
        QVERIFY(App::vestuarios.front().favorito);
        QVERIFY(App::mochilas.front().favorito);
    }

    // The reload after a content update reads everything again, favourites from the
    // device's files, and ends in its own way once; a later login then reloads as above.
    void recargaAposAtualizacao()
    {
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        App::updateFavoritos(102);
        m_leitor->recarregarAposAtualizacao();
        QVERIFY(m_leitor->isAtualizacaoMenuPrincipal());
        QVERIFY(App::produtos.empty());
        // A reload after a login keeps the favourites in memory, but this one empties them at
        // once. The mark of 102 is back at the end because updateFavoritos() had stored it.
        QVERIFY(App::favoritos.isEmpty());
        QCOMPARE(CatalogoTeste::esperarFim(*m_leitor), LeitorCatalogo::Fim::RecargaAposAtualizacao);
        QVERIFY(!m_leitor->isAtualizacaoMenuPrincipal());
        QCOMPARE(App::favoritos, (QList<std::int32_t>{102}));
        // Shoe 102 is the first in the order for VL.
        QVERIFY(App::produtos[0].favorito);
        QCOMPARE(App::produtos.size(), std::size_t(12));

        CatalogoTeste::entrarComo(QStringLiteral("VL"));
        m_leitor->iniciarSequenciaLeituraXML();
        QCOMPARE(CatalogoTeste::esperarFim(*m_leitor), LeitorCatalogo::Fim::RecargaAposLogin);
    }

    // A second start while a reading runs changes nothing of it.
    void segundoPedidoDuranteLeitura()
    {
        QSignalSpy fim(m_leitor.get(), &LeitorCatalogo::leituraTerminada);
        CatalogoTeste::entrarComo(QStringLiteral("VL"));
        m_leitor->iniciarSequenciaLeituraXML();
        // One turn of the event loop gets the reading under way, so that the two calls below meet
        // it part way through.
        QCoreApplication::processEvents();
        m_leitor->iniciarSequenciaLeituraXML();
        m_leitor->recarregarAposAtualizacao();
        QTRY_COMPARE(fim.size(), 1);
        QCOMPARE(fim.at(0).at(0).value<LeitorCatalogo::Fim>(), LeitorCatalogo::Fim::PrimeiraLeitura);
        // Twelve shoes and four technologies are the counts of a single reading; files read twice
        // over would show here.
        QCOMPARE(App::produtos.size(), std::size_t(12));
        QCOMPARE(App::tecnologias.size(), std::size_t(4));
    }

    // The packaged catalogue reads without a single complaint for every user type, and the
    // shoes come in the fixed order: lines 3, 4, 7 and 6, then the rest by line name, each
    // group by price from the highest.
    void catalogoEmbarcado_data()
    {
        QTest::addColumn<QString>("tipo");
        for (const char *tipo : {"VL", "FV", "PR", "FU"})
            QTest::newRow(tipo) << QString::fromLatin1(tipo);
    }
    void catalogoEmbarcado()
    {
        QFETCH(QString, tipo);
        // Takes the place of the basic catalogue that init() installed.
        QVERIFY(CatalogoTeste::instalar(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml"))));
        QVERIFY(ControleVersao::isXMLIntacto());
        // From here to the end of the test function a logged warning is a failure. It is set after
        // the install, so it covers the reading and the checks.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        QCOMPARE(lerComo(tipo), LeitorCatalogo::Fim::PrimeiraLeitura);
        QVERIFY(App::produtos.size() >= 30);
        QVERIFY(!App::vestuarios.empty() && !App::mochilas.empty() && !App::banners.empty());
        QVERIFY(!App::tecnologias.empty() && !App::tecnologiasVestuario.empty());
        QCOMPARE(ControleVersao::tabelaLocal.size(), std::size_t(17));

        // Ranks a shoe by its line: 3, 4, 7 and 6 give 0 to 3, and another line gives 4, the size
        // of the list.
        const auto grupo = [](const Produto &p) {
            const Ids movidas = {3, 4, 7, 6};
            const qsizetype i = movidas.indexOf(p.linha_id);
            return i < 0 ? movidas.size() : i;
        };
        for (std::size_t i = 1; i < App::produtos.size(); ++i) {
            const Produto &a = App::produtos[i - 1], &b = App::produtos[i];
            QVERIFY2(grupo(a) <= grupo(b), qPrintable(QString::number(b.id)));
            if (grupo(a) != grupo(b))
                continue;
            // In the last group a new line name starts the prices afresh, so only the names are
            // compared at such a step. Groups 0 to 3 hold a single line each and go straight to
            // the price check.
            if (grupo(a) == 4 && a.linha != b.linha) {
                QVERIFY(a.linha < b.linha);
                continue;
            }
            // A NaN price may follow any other price but cannot stand before a number, because NaN
            // >= x is false and fails the check.
            QVERIFY(std::isnan(b.precoNumber) || a.precoNumber >= b.precoNumber);
        }
        QCOMPARE(grupo(App::produtos.front()), 0);
        for (const Produto &p : App::produtos)
            QVERIFY(p.publico.contains(tipo));
    }

    // A large generated catalogue (read on several threads) gives, field by field and in
    // order, the shoes that a plain element-by-element reading gives, sorted by sortOn by
    // line name and price with the four lines moved to the head.
    void grandeIgualAReferencia()
    {
        QTemporaryDir pasta;
        QVERIFY(instalarGerado(pasta, 1500));
        const QString produtos = Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + XMLS::PRODUTOS);
        // Taken before the reading just to learn which ids exist; the fields that need lines and
        // favourites are not used from this copy.
        const std::vector<Produto> noArquivo = referenciaProdutos(produtos, QStringLiteral("VL"));
        QVERIFY(noArquivo.size() > 1000);
        // Two shoes far apart in the file become favourites, so the marks are checked in more than
        // one place of it.
        QVERIFY(reescrever(XMLS::FAVORITOS, QStringLiteral("<r><favoritos><favorito>%1</favorito><favorito>%2</favorito></favoritos></r>")
                                                .arg(noArquivo[3].id)
                                                .arg(noArquivo[900].id)
                                                .toUtf8()));
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        QVERIFY(App::produtos.size() > 1000);

        // Moved out so that App::produtos can take the reference shoes, which
        // colocarCategoriasParaCima() then rearranges there.
        std::vector<Produto> lidos = std::move(App::produtos);
        // Parsed a second time because the lines and favourites are in memory by now, so the
        // derived fields can be filled.
        App::produtos = VectorUtil::sortOn(referenciaProdutos(produtos, QStringLiteral("VL")),
            {{&Produto::linha}, {&Produto::precoNumber, VectorUtil::DESCENDING | VectorUtil::NUMERIC}});
        // The lines are given back to front: each one is moved to the head in turn, so 3, moved
        // last, ends up first and the order becomes 3, 4, 7, 6.
        LeitorCatalogo::colocarCategoriasParaCima({6, 7, 4, 3});
        QCOMPARE(lidos.size(), App::produtos.size());
        int favoritos = 0;
        for (std::size_t i = 0; i < lidos.size(); ++i) {
            favoritos += lidos[i].favorito ? 1 : 0;
            QCOMPARE(descrever(lidos[i]), descrever(App::produtos[i]));
        }
        // Shows that the marks really were read: the texts would also match if neither side had
        // marked a shoe.
        QCOMPARE(favoritos, 2);
    }

    // The shoes read ahead from the start of the process stand in for the product step's
    // own reading only while they are what it would read: whatever happened to the file
    // or the login meanwhile, the reading reports the same files, ends the same way and
    // leaves the same shoes, search words and log lines as a reading without them.
    void antecipacaoComoLeituraSimples_data()
    {
        QTest::addColumn<QString>("guardado"); // the stored login's type; none when empty
        QTest::addColumn<QString>("tipo");     // the type logged in when the reading runs
        QTest::addColumn<Mudanca>("mudanca");
        QTest::addColumn<int>("tenis");        // a generated catalogue of so many shoes; 0: the basic one
        QTest::addColumn<bool>("aproveitada");
        const QString vl = QStringLiteral("VL"), fv = QStringLiteral("FV"), fu = QStringLiteral("FU");
        QTest::newRow("mesmo arquivo") << vl << vl << Mudanca::Nenhuma << 0 << true;
        QTest::newRow("restritos") << fv << fv << Mudanca::Nenhuma << 0 << true;
        QTest::newRow("catálogo grande") << vl << vl << Mudanca::Nenhuma << 1500 << true;
        // Shoes read ahead for VL lack 113 and 114, which FU sees, so they must not be used.
        QTest::newRow("outro tipo ao ler") << vl << fu << Mudanca::Nenhuma << 0 << false;
        // FV and VL take their shoes from different files, so here even the file read ahead is the
        // wrong one.
        QTest::newRow("restritos, outro tipo ao ler") << fv << vl << Mudanca::Nenhuma << 0 << false;
        // With no stored login there is no user type to read ahead for.
        QTest::newRow("sem login guardado") << QString() << vl << Mudanca::Nenhuma << 0 << false;
        QTest::newRow("substituído depois") << vl << vl << Mudanca::Substituido << 0 << false;
        QTest::newRow("removido depois") << vl << vl << Mudanca::Removido << 0 << false;
        QTest::newRow("consertado depois") << vl << vl << Mudanca::Consertado << 0 << false;
        QTest::newRow("ilegível") << vl << vl << Mudanca::Ilegivel << 0 << false;
    }
    void antecipacaoComoLeituraSimples()
    {
        QFETCH(QString, guardado);
        QFETCH(QString, tipo);
        QFETCH(Mudanca, mudanca);
        QFETCH(int, tenis);
        QFETCH(bool, aproveitada);
        QTemporaryDir pasta;
        if (tenis > 0)
            QVERIFY(instalarGerado(pasta, tenis));
        // In each product file a shoe without its photos (so that a report is logged), and
        // the first shoe of the file among the favourites.
        QByteArray favoritos = "<r><favoritos>";
        // Both files are prepared because the rows with FV read the restricted one and the others
        // the common one.
        for (const QString &nome : {XMLS::PRODUTOS, XMLS::PRODUTOS_RESTRITOS}) {
            QByteArray bytes = lerInstalado(nome);
            const qsizetype ini = bytes.indexOf("<fotos>");
            QVERIFY(ini > 0);
            bytes.remove(ini, bytes.indexOf("</fotos>", ini) + qsizetype(strlen("</fotos>")) - ini);
            QVERIFY(reescrever(nome, bytes));
            // Finds the first Id with or without a CDATA section and leading blanks; the number is
            // in group 2, as group 1 is the optional CDATA opening. Both <Id>101 and <Id><![CDATA[
            // 101 give 101.
            const QRegularExpressionMatch id =
                QRegularExpression(QStringLiteral("<Id>(<!\\[CDATA\\[)?\\s*(\\d+)")).match(QString::fromUtf8(bytes));
            QVERIFY(id.hasMatch());
            favoritos += "<favorito>" + id.captured(2).toUtf8() + "</favorito>";
        }
        QVERIFY(reescrever(XMLS::FAVORITOS, favoritos + "</favoritos></r>"));
        // Leaves the state of a process that has just started: the login is saved on the device
        // but not yet in memory, and the reading ahead has to find it there.
        if (!guardado.isEmpty()) {
            CatalogoTeste::entrarComo(guardado);
            Login::salvarLogin();
            Login::login.reset();
        }
        const QString arquivo = guardado == QStringLiteral("FV") ? XMLS::PRODUTOS_RESTRITOS : XMLS::PRODUTOS;
        // Read after the edits above, so a later restore brings back the file that already lacks a
        // photo list, and the report about it is still logged.
        const QByteArray original = lerInstalado(arquivo);
        // Half of the file does not parse. For Consertado the whole file returns once the worker
        // has read the broken one; for Ilegivel it stays cut.
        if (mudanca == Mudanca::Consertado || mudanca == Mudanca::Ilegivel)
            QVERIFY(reescrever(arquivo, original.left(original.size() / 2)));

        // In place before the worker starts, so a line logged by it would be seen by the check
        // after esperar().
        RegistroDados registro;
        Resultado antecipada;
        {
            // The block limits the life of the read-ahead shoes, so that the plain reading after
            // it runs without them.
            LeitorCatalogo::Antecipacao antecipacao;
            // Waits for the worker to finish, so the changes below surely come after its reading
            // and not in the middle of it.
            antecipacao.esperar();
            QVERIFY(RegistroDados::tomar().isEmpty()); // the worker logs nothing
            // The new content has "Novo " in front of the names, so shoes kept from the old file
            // would show in the comparison. replace() works in place, hence the copy of the
            // original.
            if (mudanca == Mudanca::Substituido)
                QVERIFY(reescrever(arquivo, QByteArray(original).replace("<Nome><![CDATA[", "<Nome><![CDATA[Novo ")));
            else if (mudanca == Mudanca::Removido)
                QVERIFY(reescrever(arquivo, std::nullopt));
            else if (mudanca == Mudanca::Consertado)
                QVERIFY(reescrever(arquivo, original));
            antecipada = lerRegistrando(tipo);
            // On a machine with a single hardware thread the shoes read ahead are not expected to
            // be used, and only the equality checks below count.
            QCOMPARE(antecipacao.isAproveitada(), aproveitada && QThread::idealThreadCount() > 1);
        }
        // Reads the same changed file with a new loader. This is the yardstick for the checks that
        // follow.
        const Resultado simples = lerRegistrando(tipo);

        QCOMPARE(antecipada.fim, std::optional(LeitorCatalogo::Fim::PrimeiraLeitura));
        QCOMPARE(antecipada.fim, simples.fim);
        QCOMPARE(antecipada.arquivos, simples.arquivos);
        QCOMPARE(antecipada.log, simples.log);
        QCOMPARE(antecipada.tags, simples.tags);
        QCOMPARE(antecipada.produtos.size(), simples.produtos.size());
        for (qsizetype i = 0; i < simples.produtos.size(); ++i)
            QCOMPARE(antecipada.produtos[i], simples.produtos[i]);
        const bool semProdutos = mudanca == Mudanca::Removido || mudanca == Mudanca::Ilegivel;
        QCOMPARE(simples.produtos.isEmpty(), semProdutos);
        // Guards against two logs that are equal because both are empty: a file that is gone or
        // cut must be reported as read empty, and otherwise the photo list cut out above must be
        // reported.
        QVERIFY(simples.log.join(QLatin1Char('\n')).contains(semProdutos ? QStringLiteral("lido como vazio")
                                                                         : QStringLiteral("contêineres ausentes")));
        QVERIFY(simples.produtos.join(QString()).contains(QStringLiteral("\nfav\n")) || semProdutos);
    }

    // Lists that recur from shoe to shoe are shared between the records read: id lists and
    // detail lists alike in all but a piece (ids that join into the same digits, titles
    // and texts that join into the same bytes, a text in two pieces, an entity, an empty
    // section, another element among the details) each still read as their own.
    void listasQuaseIguaisComoReferencia()
    {
        // The short <i> is renamed below to the element each list needs. Ids 3 and 4 as two
        // elements and 34 as one have the same digits, yet must read as {3, 4} and {34}; sharing
        // by the joined text alone would mix them up.
        const QByteArray ids[] = {
            "", "<i>3</i>", "<i>3</i><i>4</i>", "<i>34</i>", "<i>3</i><i></i><i>4</i>", "<i> 3 </i>",
            "<i><![CDATA[3]]></i>", "<i>3<!-- x -->4</i>", "<i/><i>3</i>", "<i><![CDATA[]]></i>", "<i>3&#52;</i>",
            "<i>3</i><x>9</x><i>4</i>",
        };
        // The same trap for details: title "ab" with text "c" and title "a" with text "bc" both
        // join into "abc", but are different details.
        const QByteArray detalhes[] = {
            "",
            "<detalhe titulo=\"ab\">c</detalhe>",
            "<detalhe titulo=\"a\">bc</detalhe>",
            "<detalhe titulo=\"ab\">c</detalhe><detalhe titulo=\"\">d</detalhe>",
            "<detalhe titulo=\"ab\">cd</detalhe>",
            "<detalhe titulo=\"ab\"><![CDATA[c]]></detalhe>",
            "<detalhe titulo=\"ab\"> c </detalhe>",
            "<detalhe titulo=\"ab\">c<![CDATA[d]]></detalhe>",
            "<detalhe titulo=\"ab\">c&amp;d</detalhe>",
            "<detalhe>c</detalhe>",
            "<detalhe titulo=\"ab\"><![CDATA[]]></detalhe>",
            "<detalhe titulo=\"ab\">c</detalhe><outro titulo=\"x\">y</outro>",
            "<detalhe titulo=\"ab\" titulo2=\"z\">c</detalhe>",
        };
        QByteArray itens;
        const int nIds = int(std::size(ids)), nDetalhes = int(std::size(detalhes));
        for (int i = 0; i < 1200; ++i) {
            // The lists change at different paces, technologies with each shoe, details with every
            // second and related ids with every third, so equal lists recur in changing
            // combinations over the 12 id lists and 13 detail lists.
            QByteArray tec = ids[i % nIds], rel = ids[(i / 3) % nIds];
            // Replacing "<i" covers both <i> and <i/>. The closing tag begins with "</" and so
            // needs a replacement of its own.
            tec.replace("<i", "<tecnologia_id").replace("</i>", "</tecnologia_id>");
            rel.replace("<i", "<produto_id").replace("</i>", "</produto_id>");
            // Lines repeat every 9 shoes and prices every 17, so a pair of the two returns after 9
            // * 17 = 153 shoes. Such ties must fall as they do under sortOn.
            itens += "<produto><Id>" + QByteArray::number(1000 + i) + "</Id><Nome>T" + QByteArray::number(i)
                   + "</Nome><LinhaId>" + QByteArray::number(i % 9) + "</LinhaId><Preco>" + QByteArray::number(i % 17)
                   + "</Preco><Publico>VL</Publico><tecnologias>" + tec + "</tecnologias><fotos/><detalhes>"
                   + detalhes[(i / 2) % nDetalhes] + "</detalhes><produtos>" + rel + "</produtos></produto>\n";
        }
        QVERIFY(reescrever(XMLS::PRODUTOS, "<catalogoProduto><produtos>\n" + itens + "</produtos></catalogoProduto>"));
        const QString produtos = Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + XMLS::PRODUTOS);
        QCOMPARE(lerComo(QStringLiteral("VL")), LeitorCatalogo::Fim::PrimeiraLeitura);
        std::vector<Produto> lidos = std::move(App::produtos);
        App::produtos = VectorUtil::sortOn(referenciaProdutos(produtos, QStringLiteral("VL")),
            {{&Produto::linha}, {&Produto::precoNumber, VectorUtil::DESCENDING | VectorUtil::NUMERIC}});
        LeitorCatalogo::colocarCategoriasParaCima({6, 7, 4, 3});
        QCOMPARE(lidos.size(), std::size_t(1200));
        QCOMPARE(lidos.size(), App::produtos.size());
        for (std::size_t i = 0; i < lidos.size(); ++i)
            QCOMPARE(descrever(lidos[i]), descrever(App::produtos[i]));
    }

    // The shoes' order against sortOn's on ties, prices that are not numbers, zeros of
    // either sign and infinities, and line names that differ only in case or accent.
    void ordemDosProdutosComoSortOn()
    {
        const QStringList linhas = {QStringLiteral("Corrida"), QStringLiteral("corrida"), QStringLiteral("Órbita"),
                                    QStringLiteral("Orbita"), QString(), QStringLiteral("Z")};
        // 10 and NaN each occur twice, which gives ties even among shoes next to each other in the
        // sorted order.
        const double precos[] = {10, 99.9, qQNaN(), 10, 500, qQNaN(), 0, -1, -0.0, qInf(), -qInf()};
        std::vector<Produto> v;
        for (int i = 0; i < 120; ++i) {
            Produto p;
            p.id = i;
            // The steps 7 and 5 share no factor with the list lengths 6 and 11, so both lists are
            // run through in full. The 66 pairs of line and price all occur in the first 66 shoes,
            // and most of them again by the 120th.
            p.linha = linhas[(i * 7) % linhas.size()];
            p.precoNumber = precos[(i * 5) % std::size(precos)];
            v.push_back(p);
        }
        // Worked out before ordenarProdutos() rearranges v. Ids are enough to compare, since each
        // one is the shoe's place before sorting.
        const Ids esperado = idsDe(VectorUtil::sortOn(v, {{&Produto::linha},
                                                          {&Produto::precoNumber, VectorUtil::DESCENDING | VectorUtil::NUMERIC}}));
        LeitorCatalogo::ordenarProdutos(v);
        QCOMPARE(idsDe(v), esperado);
    }

    // The search words of a tag text: those of split(","), empty words included, each once.
    void palavrasDasTags_data()
    {
        QTest::addColumn<QStringList>("textos");
        // A null text is not the same as no words: split() gives one empty word for it.
        QTest::newRow("vazio") << QStringList{QString()};
        // The first text gives three empty words and the second "a" and an empty one, which leaves
        // two different words, the empty one first.
        QTest::newRow("vírgulas") << QStringList{QStringLiteral(",,"), QStringLiteral("a,")};
        // Words are not trimmed, so " run" with its blank counts apart from "run": the result is
        // leve, run, macio and " run".
        QTest::newRow("repetidas") << QStringList{QStringLiteral("leve,run,leve"), QStringLiteral("run,macio, run")};
        QTest::newRow("acentos") << QStringList{QStringLiteral("ágil,Ágil,agil")};
    }
    void palavrasDasTags()
    {
        QFETCH(QStringList, textos);
        // Built with split() and one adicionar() per word, so the two sides differ just in how the
        // text is cut.
        ConjuntoTags esperado;
        for (const QString &t : textos)
            for (const QString &palavra : t.split(QLatin1Char(',')))
                esperado.adicionar(palavra);
        // The set is shared by the whole process and cortarTags() adds to it, so it starts out
        // empty here.
        App::tags = ConjuntoTags();
        for (const QString &t : textos)
            LeitorCatalogo::cortarTags(t);
        QCOMPARE(App::tags.palavras(), esperado.palavras());
        // The comparison above settles content and order; this asks contem() for each word as
        // well.
        for (const QString &palavra : esperado.palavras())
            QVERIFY(App::tags.contem(palavra));
    }

    void arquivosObrigatorios()
    {
        QVERIFY(ControleVersao::isXMLIntacto());
        QCOMPARE(XMLS::todos.size(), 21);
        QVERIFY(!XMLS::todos.contains(XMLS::QUIZ_RESULTADO));
        // One absent file is enough to turn the check false. This one is not among the eighteen
        // that the sequence reads, so an intact catalogue asks for more files than the loader
        // itself goes through.
        QVERIFY(reescrever(XMLS::CONSTRUTOR, std::nullopt));
        QVERIFY(!ControleVersao::isXMLIntacto());
    }
};

// Supplies main() and the application object whose event loop drives the readings. The moc output
// is included after the class because a Q_OBJECT class declared in a .cpp file gets its
// meta-object code that way.
QTEST_MAIN(TesteCarregador)
#include "tst_carregador.moc"
