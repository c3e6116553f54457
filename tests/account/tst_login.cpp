/*
 * Saves, loads, counts up and deletes the login record, checking both Login::login in memory and
 * the bytes of login.xml in private storage. Round-trip tests empty or alter the record before
 * reading back, so what they compare must have come from the file. Login::login is static and
 * outlives a test, so init empties it and sets up a new temporary storage before each row. The
 * helpers at the top read and write files without going through Login, which keeps the
 * expectations apart from the code under test.
 */
#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "LimiteArquivo.h"
#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/SemBackup.h"

#include <QFile>
#include <QTest>

// addColumn and QFETCH carry values through Qt's meta-type system, so the struct is declared to
// it; the macro must stay outside any namespace.
Q_DECLARE_METATYPE(LoginObject)

namespace {
QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravar(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString arquivoLogin() { return Armazenamento::emPrivado("login.xml"); }

LoginObject registro(std::int32_t id, const QString &nome, std::int32_t contador, const QString &tipo,
                     const QString &foto)
{
    LoginObject l;
    l.id = id;
    l.nome = nome;
    l.contador = contador;
    l.tipo = tipo;
    l.foto = foto;
    return l;
}

// A stored file around one login element's inner lines.
QByteArray arquivoCom(const QByteArray &interior)
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoLogin>\r\n\t<logins>\r\n" + interior
        + "\r\n\t</logins>\r\n</catalogoLogin>";
}
} // namespace

class TesteLogin : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        Login::login.reset();
    }
    void cleanup()
    {
        m_estado.reset();
        m_ambiente.reset();
    }

    void gravaOsBytesExatosNaRaizDoArmazenamento_data()
    {
        QTest::addColumn<LoginObject>("registro");
        QTest::addColumn<QString>("dourado");
        QTest::newRow("usuário 15") << registro(15, "maria.souza", 0, "FV", "foto_15_1650000000.jpg")
                                    << "login_15.xml";
        // Negative id, markup characters, a trailing blank and a null photo in one record. The
        // name must come back with its final space; a null QString equals an empty one, so either
        // passes for the photo.
        QTest::newRow("escapes, brancos e foto ausente")
            << registro(-2, "João & <Cia> ", 7, "VL", QString()) << "login_escapes.xml";
    }
    void gravaOsBytesExatosNaRaizDoArmazenamento()
    {
        QFETCH(LoginObject, registro);
        QFETCH(QString, dourado);
        Login::login = registro;
        Login::salvarLogin();
        const QByteArray esperado = lerArquivo(pastaDados() + "/login/" + dourado);
        // lerArquivo gives empty bytes for a missing file, so without this check a missing golden
        // file and a save that wrote nothing would compare as equal.
        QVERIFY(!esperado.isEmpty());
        // The path is built from the test's own directory and not through arquivoLogin, so a wrong
        // location for login.xml would show too.
        QCOMPARE(lerArquivo(m_ambiente->privado() + "/login.xml"), esperado);
        QVERIFY(SemBackup::isMarcado(arquivoLogin()));

        Login::salvarLogin(); // the same record twice, the same bytes
        QCOMPARE(lerArquivo(arquivoLogin()), esperado);

        Login::login.reset();
        Login::getLogin();
        QVERIFY(Login::login.has_value());
        QCOMPARE(Login::login->id, registro.id);
        QCOMPARE(Login::login->nome, registro.nome);
        QCOMPARE(Login::login->contador, registro.contador);
        QCOMPARE(Login::login->tipo, registro.tipo);
        QCOMPARE(Login::login->foto, registro.foto);
    }

    void leituraDoArquivo_data()
    {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<bool>("presente");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("contador");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("foto");

        QTest::newRow("sem tipo")
            << arquivoCom("\t\t<login><id>3</id><nome>ana</nome><contador>2</contador><foto>f.jpg</foto></login>")
            << true << 3 << "ana" << 2 << "VL" << "f.jpg";
        QTest::newRow("tipo vazio")
            << arquivoCom("\t\t<login><id>3</id><nome>ana</nome><contador>2</contador><tipo></tipo></login>")
            << true << 3 << "ana" << 2 << "VL" << "";
        QTest::newRow("só id, nome e contador")
            << arquivoCom("\t\t<login>\r\n\t\t\t<id>9</id>\r\n\t\t\t<nome>bia</nome>\r\n\t\t\t<contador>1</contador>\r\n\t\t</login>")
            << true << 9 << "bia" << 1 << "VL" << "";
        // The first login must win whole, with nothing merged from the second; contador is absent
        // in both and ends as 0.
        QTest::newRow("o primeiro login vale")
            << arquivoCom("\t\t<login><id>1</id><nome>primeiro</nome><tipo>PR</tipo></login>"
                          "<login><id>2</id><nome>segundo</nome><tipo>FU</tipo></login>")
            << true << 1 << "primeiro" << 0 << "PR" << "";
        QTest::newRow("números ilegíveis dão zero")
            << arquivoCom("\t\t<login><id>x1</id><nome>c</nome><contador></contador><tipo>FU</tipo></login>")
            << true << 0 << "c" << 0 << "FU" << "";
        // arquivoCom declares ISO-8859-1, but these bytes are UTF-8. A parser that obeyed the
        // declaration would turn each of the two-byte letters ç and ã into two characters and fail
        // the name.
        QTest::newRow("UTF-8 apesar da declaração")
            << arquivoCom("\t\t<login><id>4</id><nome>Joca Conceição</nome><tipo>VL</tipo></login>")
            << true << 4 << "Joca Conceição" << 0 << "VL" << "";
        QTest::newRow("nome só de brancos") << arquivoCom("\t\t<login><id>5</id><nome>  </nome></login>") << true
                                            << 5 << "  " << 0 << "VL" << "";
        // From here on presente is false: the zero and empty columns only fill the table, as the
        // test then compares with the earlier record.
        QTest::newRow("XML quebrado") << QByteArray("<catalogoLogin><logins><login><id>1</id>") << false << 0 << ""
                                      << 0 << "" << "";
        QTest::newRow("sem logins") << QByteArray("<catalogoLogin><login><id>1</id></login></catalogoLogin>")
                                    << false << 0 << "" << 0 << "" << "";
        QTest::newRow("logins vazio") << arquivoCom("") << false << 0 << "" << 0 << "" << "";
        QTest::newRow("arquivo vazio") << QByteArray() << false << 0 << "" << 0 << "" << "";
    }
    void leituraDoArquivo()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(bool, presente);
        QFETCH(int, id);
        QFETCH(QString, nome);
        QFETCH(int, contador);
        QFETCH(QString, tipo);
        QFETCH(QString, foto);

        // A record already in memory: replaced by a readable file, kept otherwise.
        const LoginObject anterior = registro(77, "anterior", 5, "FV", "a.jpg");
        Login::login = anterior;
        gravar(arquivoLogin(), conteudo);
        Login::getLogin();
        QVERIFY(Login::login.has_value());
        // For the empty file the id column says 0 but the expected id is 77, the one already in
        // memory.
        const LoginObject esperado = presente ? registro(id, nome, contador, tipo, foto) : anterior;
        QCOMPARE(Login::login->id, esperado.id);
        QCOMPARE(Login::login->nome, esperado.nome);
        QCOMPARE(Login::login->contador, esperado.contador);
        QCOMPARE(Login::login->tipo, esperado.tipo);
        QCOMPARE(Login::login->foto, esperado.foto);
        // gravar writes with a plain QFile and marks nothing, so the mark is expected from
        // getLogin, even when the content could not be parsed.
        QVERIFY(SemBackup::isMarcado(arquivoLogin()));
    }

    void semArquivoNadaMuda()
    {
        Login::getLogin();
        QVERIFY(!Login::login.has_value());

        Login::login = registro(8, "x", 1, "VL", "");
        Login::getLogin();
        QCOMPARE(Login::login->nome, QString("x"));

        Login::deletarLogin(); // no file: nothing happens, the record stays
        QVERIFY(Login::login.has_value());
    }

    void contadorSoVaiAoArquivoAoSalvar()
    {
        Login::addContador(); // no record: nothing
        QVERIFY(!Login::login.has_value());
        Login::salvarLogin(); // no record: no file
        QVERIFY(!QFile::exists(arquivoLogin()));

        Login::login = registro(15, "m", 2, "FV", "");
        Login::salvarLogin();
        // Memory goes from 2 to 3 while the file keeps 2, so getLogin brings 2 back and the
        // unsaved step is lost. The second round saves before reloading and so keeps 3.
        Login::addContador();
        QCOMPARE(Login::login->contador, 3);
        Login::getLogin();
        QCOMPARE(Login::login->contador, 2);
        Login::addContador();
        Login::salvarLogin();
        Login::login.reset();
        Login::getLogin();
        QCOMPARE(Login::login->contador, 3);
    }

    // A server's text with characters no XML file may hold: the file stays readable (the
    // user stays logged in) and those characters are left out.
    void caracteresDeControleNaoEstragamOArquivo()
    {
        // The explicit length stops fromUtf8 from ending at the embedded NUL. The 14 bytes are 13
        // of text plus the literal's own terminator, so two NULs and one 0x01 must go to leave the
        // 11 characters of foto_15.jpg.
        Login::login = registro(15, "maria", 0, "FV", QString::fromUtf8("foto\0_15\x01.jpg", 14));
        Login::salvarLogin();
        Login::login.reset();
        Login::getLogin();
        QVERIFY(Login::login.has_value());
        QCOMPARE(Login::login->id, 15);
        QCOMPARE(Login::login->foto, QStringLiteral("foto_15.jpg"));
        QCOMPARE(Login::login->tipo, QStringLiteral("FV"));
    }

    void deletarApagaSoOArquivo()
    {
        Login::login = registro(15, "m", 0, "FV", "");
        Login::salvarLogin();
        QVERIFY(QFile::exists(arquivoLogin()));
        Login::deletarLogin();
        QVERIFY(!QFile::exists(arquivoLogin()));
        QCOMPARE(Login::login->id, 15);
    }

    void gravacaoInterrompidaMantemOArquivoAnterior()
    {
        Login::login = registro(15, "maria.souza", 0, "FV", "foto_15_1650000000.jpg");
        Login::salvarLogin();
        const QByteArray antes = lerArquivo(arquivoLogin());

        // The name grows from 11 to 400 characters, so the new file needs 389 bytes more than the
        // old one, far past the 10 spare bytes allowed below.
        Login::login->nome = QString(400, QLatin1Char('n'));
        {
            LimiteTamanhoArquivo limite(antes.size() + 10); // the new file cannot be written whole
            Login::salvarLogin();
        }
        // Equal bytes mean the failed save neither truncated nor replaced the earlier file.
        QCOMPARE(lerArquivo(arquivoLogin()), antes);
        QCOMPARE(Login::login->nome.size(), 400); // the record in memory stays valid
    }

private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
};

QTEST_MAIN(TesteLogin)
#include "tst_login.moc"
