// The stand-in server's access report and content-version table.
#include "Servidor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

// The server runs in the test's own thread over a temporary folder, so a request can only be
// answered while the event loop turns. initTestCase writes the folder, loads the seed, registers
// the operations and starts listening; the two test slots then post to the chosen port.
class TesteServidorControle : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta;
    // Declared after m_pasta, so the server is destroyed before the folder it reads is removed.
    std::unique_ptr<Servidor> m_servidor;
    quint16 m_porta = 0;
    QNetworkAccessManager m_rede;

    // A failed QVERIFY marks the test as failed but returns from this helper alone. The file is
    // flushed and closed when f leaves scope, so whoever opens it afterwards reads the full
    // content.
    void gravar(const QString &relativo, const QByteArray &bytes)
    {
        const QString caminho = m_pasta.filePath(relativo);
        QVERIFY(QDir().mkpath(QFileInfo(caminho).absolutePath()));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Takes a body that is already form-encoded. With no reply within 5 seconds, or a body that is
    // not JSON, the result is a null document, whose object() and array() are empty.
    QJsonDocument postar(const QString &operacao, const QByteArray &corpo)
    {
        // The operation name goes in last, so a percent sign inside it cannot be taken for another
        // placeholder.
        QNetworkRequest pedido(QUrl(QStringLiteral("http://127.0.0.1:%1/index2.php/servicos/%2").arg(m_porta).arg(operacao)));
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply *r = m_rede.post(pedido, corpo);
        // qWaitFor keeps processing events, which also lets the server answer; a blocking wait
        // would stall both ends.
        if (!QTest::qWaitFor([r] { return r->isFinished(); }, 5000))
            return {};
        const QByteArray bytes = r->readAll();
        r->deleteLater();
        return QJsonDocument::fromJson(bytes);
    }

private slots:
    void initTestCase()
    {
        gravar(QStringLiteral("semente.json"), R"({"usuarios": []})");
        gravar(QStringLiteral("xml/produto.xml"), "<produtos/>");
        gravar(QStringLiteral("xml/bom.xml"), "<boms/>");
        // The table names produto.xml, which the folder holds, and linha.xml, which it does not,
        // while bom.xml is in the folder but not in the table. tabelaDaPastaDeConteudo needs all
        // three cases.
        gravar(QStringLiteral("xml/modulos.xml"),
               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoModulos>\r\n\t<modulos>\r\n\t\t<modulo>\r\n"
               "\t\t\t<nome>produto.xml</nome>\r\n\t\t\t<UpdateId>abc0000000001</UpdateId>\r\n\t\t</modulo>\r\n"
               "\t\t<modulo>\r\n\t\t\t<nome>linha.xml</nome>\r\n\t\t\t<UpdateId>def0000000002</UpdateId>\r\n\t\t</modulo>\r\n"
               "\t</modulos>\r\n</catalogoModulos>");
        m_servidor = std::make_unique<Servidor>(m_pasta.path());
        QVERIFY(m_servidor->carregarSemente());
        registrarOperacoes(*m_servidor);
        // Port 0 lets the system pick a free port; a return of 0 counts as failure.
        m_porta = m_servidor->escutar(0);
        QVERIFY(m_porta != 0);
    }

    void relatorioDeAcessoComESemTravas()
    {
        QJsonObject o = postar(QStringLiteral("atualizar_acesso"),
                               "AppUsuarioId=42&Contador=3&UltimoAcesso=5%2F3%2F2024&versao_app=63").object();
        QCOMPARE(o.value(QStringLiteral("done")).toString(), QStringLiteral("success"));
        QVERIFY(!o.contains(QStringLiteral("travas")));
        const QJsonArray acessos = m_servidor->dados().value(QStringLiteral("acessos")).toArray();
        QCOMPARE(acessos.size(), 1);
        QCOMPARE(acessos.at(0).toObject().value(QStringLiteral("UltimoAcesso")).toString(), QStringLiteral("5/3/2024"));

        const QJsonArray travas{QJsonObject{{"Versao", 63}, {"Texto", "Atualize"}}};
        // dados() is the server's live data, so the entry shows up in the next reply without a
        // restart. It is removed again below, leaving the data without it for later slots.
        m_servidor->dados().insert(QStringLiteral("travas"), travas);
        o = postar(QStringLiteral("atualizar_acesso"), "AppUsuarioId=42&Contador=1").object();
        QCOMPARE(o.value(QStringLiteral("travas")).toArray(), travas);
        m_servidor->dados().remove(QStringLiteral("travas"));

        // Without AppUsuarioId the report is refused.
        o = postar(QStringLiteral("atualizar_acesso"), "Contador=1").object();
        QCOMPARE(o.value(QStringLiteral("done")).toString(), QStringLiteral("fail"));
    }

    void tabelaDaPastaDeConteudo()
    {
        const QJsonDocument d = postar(QStringLiteral("xml_update_data"), {});
        QVERIFY(d.isArray());
        const QJsonArray t = d.array();
        // bom.xml, produto.xml and linha.xml; modulos.xml lies in the same folder but gets no row.
        QCOMPARE(t.size(), 3);
        // By name; the listed file keeps its token, the other gets one from its bytes; then
        // the table's entries for files the folder does not hold.
        QCOMPARE(t.at(0).toObject().value(QStringLiteral("Modulo")).toString(), QStringLiteral("bom.xml"));
        // The 40 hex digits of the SHA-1 are cut to the first 13, so the token changes when the
        // file's bytes change.
        QCOMPARE(t.at(0).toObject().value(QStringLiteral("UpdateId")).toString(),
                 QString::fromLatin1(QCryptographicHash::hash("<boms/>", QCryptographicHash::Sha1).toHex().left(13)));
        QCOMPARE(t.at(1).toObject().value(QStringLiteral("Modulo")).toString(), QStringLiteral("produto.xml"));
        QCOMPARE(t.at(1).toObject().value(QStringLiteral("UpdateId")).toString(), QStringLiteral("abc0000000001"));
        QCOMPARE(t.at(2).toObject().value(QStringLiteral("Modulo")).toString(), QStringLiteral("linha.xml"));
        QCOMPARE(t.at(2).toObject().value(QStringLiteral("UpdateId")).toString(), QStringLiteral("def0000000002"));
    }
};

QTEST_MAIN(TesteServidorControle)
#include "tst_servidorcontrole.moc"
