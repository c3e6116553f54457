/*
 * Checks the three favourites lists and the XML file that follows each of them. A toggle in App
 * changes the list in memory and then rewrites its whole file, and the tests read that file back
 * and compare it with golden bytes. The lists are global state, so init empties them and makes a
 * new temporary environment before each test or data row. The order of toggles matters, since an
 * added id goes to the end and the files are compared byte for byte.
 */
#include "Ambiente.h"

#include "data/Favoritos.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTest>

#include <functional>
#include <memory>

namespace {

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray golden(const char *nome)
{
    return ler(pastaDados() + QStringLiteral("/favoritos/") + QString::fromLatin1(nome));
}

// One list under test. The pointer does not own the list, and alternar must be the toggle for that
// same list and for the file named in arquivo.
struct Tipo {
    QString arquivo;
    QList<std::int32_t> *lista;
    std::function<void(std::int32_t)> alternar;
};

} // namespace

// Lets QTest hold a Tipo in a data column. The macro has to stand at global scope, outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Tipo)

class TesteFavoritos : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;

private slots:
    void init()
    {
        m_ambiente = std::make_unique<AmbienteTemporario>();
        App::favoritos.clear();
        App::favoritosVestuario.clear();
        App::favoritosMochila.clear();
    }
    void cleanup() { m_ambiente.reset(); }

    void bytesExatosNasTresListas_data()
    {
        QTest::addColumn<Tipo>("tipo");
        QTest::newRow("tenis") << Tipo{XMLS::FAVORITOS, &App::favoritos, App::updateFavoritos};
        QTest::newRow("vestuario") << Tipo{XMLS::FAVORITOS_VESTUARIO, &App::favoritosVestuario,
                                           App::updateFavoritosVestuario};
        QTest::newRow("mochila") << Tipo{XMLS::FAVORITOS_MOCHILA, &App::favoritosMochila,
                                         App::updateFavoritosMochila};
    }
    // Marking 5, 9 and 2 and unmarking 9 leaves 5 and 2 in that order; each toggle rewrites
    // the whole file in the documents folder, marked to stay out of backups.
    void bytesExatosNasTresListas()
    {
        QFETCH(Tipo, tipo);
        const QString caminho =
            Armazenamento::emDocumentos(QStringLiteral("vurivo/xml/") + tipo.arquivo);
        const QByteArray vazio = golden("vazio.xml");
        // The fixed size catches a golden file that is missing or whose line endings were
        // converted, before it is used as the reference.
        QCOMPARE(vazio.size(), 214);
        QCOMPARE((Favoritos::obterCabecalho() + Favoritos::gerarLinhas({}) + Favoritos::obterRodape()).toUtf8(),
                 vazio);

        tipo.alternar(5);
        tipo.alternar(9);
        tipo.alternar(2);
        tipo.alternar(9);
        QCOMPARE(*tipo.lista, (QList<std::int32_t>{5, 2}));
        tipo.alternar(-17);
        tipo.alternar(1234567);
        QCOMPARE(ler(caminho), golden("com-ids.xml"));
        // An entry takes 25 bytes besides its digits: two tabs, the tags of 10 and 11 characters,
        // and CR LF. The four ids 5, 2, -17 and 1234567 add 1, 1, 3 and 7 characters, which makes
        // 326 in all.
        QCOMPARE(ler(caminho).size(), 214 + 4 * 25 + 1 + 1 + 3 + 7);
        QVERIFY(SemBackup::isMarcado(caminho));

        tipo.alternar(9);
        QCOMPARE(tipo.lista->last(), 9);
        // Walks over a copy because each toggle removes an id from the list itself. At the end the
        // file remains, with no entries.
        for (const std::int32_t id : QList<std::int32_t>(*tipo.lista))
            tipo.alternar(id);
        QCOMPARE(ler(caminho), vazio);
    }

    // Only the first of two equal ids goes, so the item stays a favourite.
    void alternarRemoveSoAPrimeira()
    {
        App::favoritos = {7, 3, 7};
        App::updateFavoritos(7);
        QCOMPARE(App::favoritos, (QList<std::int32_t>{3, 7}));
        App::updateFavoritos(8);
        QCOMPARE(App::favoritos, (QList<std::int32_t>{3, 7, 8}));
    }

    // A write that fails keeps the change in memory; the next toggle writes the whole list.
    void gravacaoQueFalhaNaoPerdeAMarca()
    {
        const QString pasta = Armazenamento::emDocumentos(QStringLiteral("vurivo/xml"));
        // A folder at the path of the file makes the write fail, while the parent folder stays
        // usable.
        QVERIFY(QDir().mkpath(pasta + QStringLiteral("/favorito.xml"))); // a folder where the file goes
        App::updateFavoritos(1);
        App::updateFavoritos(2);
        QCOMPARE(App::favoritos, (QList<std::int32_t>{1, 2}));
        // rmdir removes a folder only when it is empty, so this also shows that the failed writes
        // put nothing inside it.
        QVERIFY(QDir(pasta).rmdir(QStringLiteral("favorito.xml")));
        App::updateFavoritos(3);
        QVERIFY(ler(pasta + QStringLiteral("/favorito.xml"))
                    .contains("<favorito>1</favorito>\r\n\t\t<favorito>2</favorito>\r\n\t\t<favorito>3</favorito>"));
    }
};

QTEST_MAIN(TesteFavoritos)
#include "tst_favoritos.moc"
