#include "Configuracao.h"
#include "data/LeitorXML.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>

#include <pugixml.hpp>

// The in-line steps through a parsed document read what the library's calls give.
class TesteLeitorXML : public QObject {
    Q_OBJECT
private slots:
    void passosComoABiblioteca_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QDir pasta(QString::fromUtf8(Configuracao::FONTE_TESTES) + QStringLiteral("/../arquivos/xml"));
        const QStringList arquivos = pasta.entryList({QStringLiteral("*.xml")});
        QVERIFY(arquivos.size() > 10);
        for (const QString &nome : arquivos) {
            QFile f(pasta.filePath(nome));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(nome)) << f.readAll();
        }
        QTest::newRow("todos os tipos de nó")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"v\">]><?p q?><r a=\"1\" b=\"\">"
                          "<!-- c --><x>t<![CDATA[d]]>&amp;<y/>  </x><![CDATA[]]><z></z>fim</r>");
        QTest::newRow("aninhado") << QByteArray(200, '<').replace('<', "<a>") + QByteArray(200, '/').replace('/', "</a>");
        QTest::newRow("cortado") << QByteArray("<r><a>1</a><b>2");
        QTest::newRow("vazio") << QByteArray();
    }
    void passosComoABiblioteca()
    {
        QFETCH(QByteArray, bytes);
        // The check made as the library was loaded found the layout it reads.
        QVERIFY(LeitorXML::No::direto());
        for (const unsigned opcoes : {pugi::parse_default, pugi::parse_full}) {
            pugi::xml_document documento;
            documento.load_buffer(bytes.constData(), std::size_t(bytes.size()), opcoes, pugi::encoding_utf8);
            QVERIFY(LeitorXML::No::registroConfere(documento));
            // The named children as the library lists them, down the first elements.
            for (pugi::xml_node pai = documento.document_element(); pai.first_child().type() == pugi::node_element;
                 pai = pai.first_child()) {
                const char *nome = pai.first_child().name();
                std::vector<pugi::xml_node> esperados, lidos;
                for (const pugi::xml_node &n : pai.children(nome))
                    esperados.push_back(n);
                for (const LeitorXML::No n : LeitorXML::Chamados(pai, nome))
                    lidos.push_back(n);
                QVERIFY(esperados == lidos);
                QVERIFY(pugi::xml_node(LeitorXML::filho(pai, "nenhum")) == pai.child("nenhum"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TesteLeitorXML)
#include "tst_leitorxml.moc"
