#include "Ambiente.h"
#include "LimiteArquivo.h"
#include "plataforma/Armazenamento.h"

#include <QDir>
#include <QFile>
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
};

QTEST_MAIN(TesteArmazenamento)
#include "tst_armazenamento.moc"
