/*
 * Checks how private files are written and cleaned up. Writes are cut short by a size limit or by
 * a kill, and the file is then read back to see that it holds one whole content. The clean-up is
 * judged by file names alone. Each test builds its own AmbienteTemporario first, because the paths
 * from emPrivado are expected beneath its private folder.
 */
#include "Ambiente.h"
#include "GravacaoInterrompida.h"
#include "LimiteArquivo.h"
#include "plataforma/Armazenamento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TesteArmazenamento : public QObject {
    Q_OBJECT
private slots:
    void gravacaoCortadaMantemOArquivoAnterior()
    {
        AmbienteTemporario ambiente;
        const QString caminho = Armazenamento::emPrivado("pasta/nova/arquivo.txt");
        QVERIFY(Armazenamento::gravarAtomico(caminho, "anterior")); // folders created on the way

        QString erro;
        bool gravou = true;
        {
            // 4096 bytes cannot fit under the limit, so the write stops partway. The inner block
            // destroys the limit object before the checks run.
            LimiteTamanhoArquivo limite(64); // the disk "fills up" after 64 bytes
            gravou = Armazenamento::gravarAtomico(caminho, QByteArray(4096, 'x'), &erro);
        }
        QVERIFY(!gravou);
        QVERIFY(!erro.isEmpty());
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("anterior"));
        QCOMPARE(QDir(ambiente.privado() + "/pasta/nova").entryList(QDir::Files | QDir::Hidden),
                 QStringList{"arquivo.txt"}); // no temporary file left behind
    }

    // A kill at any instant of a write leaves the old file or the new one, whole, and at
    // most a temporary file that the clean-up recognises; a file of a new name is whole or
    // absent.
    void gravacaoMortaDeixaArquivoInteiro_data()
    {
        // Qt Test runs the _data method first, then the test of the same name once per row.
        QTest::addColumn<bool>("novo");
        QTest::newRow("sobre um arquivo") << false;
        QTest::newRow("nome novo") << true;
    }
    void gravacaoMortaDeixaArquivoInteiro()
    {
        QFETCH(bool, novo);
        AmbienteTemporario ambiente;
        const QString caminho = Armazenamento::emPrivado("pasta/dados.txt");
        QVERIFY(Armazenamento::gravarAtomico(caminho, "anterior"));
        for (int i = 0; i < 15; ++i) {
            // The remove must succeed, so each round has to end with a file at this path.
            if (novo)
                QVERIFY(QFile::remove(caminho));
            const QStringList sobras = interromperGravacao(caminho);
            for (const QString &s : sobras)
                QVERIFY2(Armazenamento::isTemporario(s), qPrintable(s));
            QFile f(caminho);
            if (novo && !f.exists()) {
                QVERIFY(Armazenamento::gravarAtomico(caminho, "anterior")); // for the next round's remove
                continue;
            }
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray conteudo = f.readAll();
            // Whole means all 4194304 bytes are the same letter; a shorter file or a mix of
            // letters matches none of the three.
            QVERIFY(conteudo == "anterior" || conteudo == QByteArray(4 * 1024 * 1024, 'a')
                    || conteudo == QByteArray(4 * 1024 * 1024, 'b'));
            // With a new name the old file was removed before the write, so its text must not come
            // back.
            QVERIFY(!novo || conteudo != "anterior");
            Armazenamento::removerTemporarios(ambiente.privado());
        }
    }

    void limpezaRemoveSoOsTemporarios_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<bool>("removido");
        QTest::newRow("de uma gravação") << "pasta/dados.txt.gravando.Ab12Cd" << true;
        QTest::newRow("numa subpasta") << "a/b/favoritos.xml.gravando.000000" << true;
        // Only login.xml is recognised without the ".gravando." mark: dados.txt with the same kind
        // of six-character ending stays.
        QTest::newRow("do login, de antes") << "login.xml.Zx81Qw" << true;
        QTest::newRow("outro nome de 6 letras") << "pasta/foto.backup" << false;
        QTest::newRow("parecido de outro arquivo") << "pasta/dados.txt.Ab12Cd" << false;
        QTest::newRow("marca no meio") << "pasta/notas.gravando.txt" << false;
        QTest::newRow("sufixo curto") << "pasta/dados.txt.gravando.Ab12" << false;
    }
    void limpezaRemoveSoOsTemporarios()
    {
        QFETCH(QString, nome);
        QFETCH(bool, removido);
        AmbienteTemporario ambiente;
        const QString caminho = Armazenamento::emPrivado(nome);
        QVERIFY(QDir().mkpath(QFileInfo(caminho).path()));
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file stays empty, since the name alone decides.
        f.close();
        // The return value is the number of files removed, here at most the one just made.
        QCOMPARE(Armazenamento::removerTemporarios(ambiente.privado()), removido ? 1 : 0);
        QCOMPARE(QFile::exists(caminho), !removido);
    }
};

QTEST_MAIN(TesteArmazenamento)
#include "tst_armazenamento.moc"
