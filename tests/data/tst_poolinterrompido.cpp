// The image pool of the content update killed (SIGKILL) at a random instant, again and
// again: every image stays whole, the old one or the new one, and each start of the app
// counts as missing exactly the images that are not in place. Each run of the update is a
// child process (this executable, started with PONTARIA_POOL_FILHO) against a loopback peer
// in the test process; the last run is left to finish.
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "PeerRede.h"

#include "data/Atualizacao.h"
#include "data/ControleVersao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>

using CatalogoTeste::banner;

namespace {

constexpr int W = 450;
constexpr int H = 800;
constexpr int IMAGENS = 80;
constexpr int MORTES = 12;
const char VARIAVEL_FILHO[] = "PONTARIA_POOL_FILHO";
const QString PASTA = QStringLiteral("arquivos/banner/");

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Large enough, and served without delay, that a kill mostly lands while some of them are
// being written.
QByteArray imagem(char marca, int i)
{
    QByteArray b(1024 * 1024 + 4096 * i, marca);
    b.replace(0, 4, "img" + QByteArray(1, char('0' + i % 10)));
    return b;
}

// The child: one start of the app on the given storage, which opens the update screen and
// presses "ATUALIZAR". It prints the pool's total once the pool has started and "fim" when
// the update has been applied.
int filho(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList partes = qEnvironmentVariable(VARIAVEL_FILHO).split(QLatin1Char(';'));
    if (partes.size() != 4)
        return 2;
    Armazenamento::definirInstalacao(partes[0]);
    Armazenamento::definirPrivado(partes[1]);
    Armazenamento::definirDocumentos(partes[2]);
    Enderecos::definirConteudo(partes[3]);
    Main::fullW = W;
    Main::fullH = H;
    // What the app's start does first (App::implantarApp) with writes an earlier kill cut off.
    Armazenamento::removerTemporarios(Armazenamento::privado());

    ControleVersao::tabelaLocal = {{QStringLiteral("banner.xml"), QStringLiteral("A")}};
    ControleVersao::tabelaWEB = std::vector<Modulo>{{QStringLiteral("banner.xml"), QStringLiteral("B")}};
    ControleVersao::tabelaAtualizar = {0};
    Palco palco(QSize(W, H));
    auto *tela = palco.raiz()->adicionar(new Atualizacao());
    tela->iniciar();
    tela->avisar(true);
    auto *texto = tela->filho<Texto>(QStringLiteral("_texto"));
    QObject::connect(texto->document(), &QTextDocument::contentsChanged, tela, [tela, texto] {
        if (texto->text() == Atualizacao::TEXTO_PASSO2) {
            // The walk and the pool's start follow at once, in the same turn.
            QTimer::singleShot(0, tela, [tela] {
                std::printf("total %d\n", tela->totalArquivosDownload);
                std::fflush(stdout);
            });
        } else if (texto->text() == Atualizacao::TEXTO_SUCESSO) {
            std::printf("fim\n");
            std::fflush(stdout);
            QCoreApplication::quit();
        }
    });
    auto *botao = tela->filho<QGraphicsObject>(QStringLiteral("_botao"));
    palco.roteador()->tocar(botao->mapToScene(Exibicao::limitesLocais(botao).center()));
    return app.exec();
}

} // namespace

class TestePoolInterrompido : public QObject {
    Q_OBJECT

private slots:
    void morteNoMeioDoPool()
    {
        AmbienteTemporario ambiente;
        ambiente.usarInstalacaoVazia();
        PeerRede peer;

        // The new banner file names IMAGENS new images, one of them twice (fetched twice,
        // with other bytes the second time, so the second write replaces the first), and
        // one image already stored. A stored image it no longer names goes in step 3 only.
        QStringList nomes;
        QHash<QString, QList<QByteArray>> aceitos; // the bytes each image may hold
        for (int i = 0; i < IMAGENS; ++i) {
            const QString nome = QStringLiteral("img-%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
            nomes << nome;
            const QByteArray bytes = imagem('n', i);
            aceitos[nome] = {bytes};
            peer.responder(QStringLiteral("/uploads/banner/") + nome, {200, bytes});
        }
        const QString duplicada = nomes[7];
        nomes << duplicada;
        peer.enfileirar(QStringLiteral("/uploads/banner/") + duplicada, {200, imagem('p', 7)});
        aceitos[duplicada] << imagem('p', 7);
        const QByteArray guardada = imagem('g', 1);
        const QByteArray antiga = imagem('a', 2);
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado(PASTA + QStringLiteral("guardada.jpg")), guardada));
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado(PASTA + QStringLiteral("antiga.jpg")), antiga));
        nomes << QStringLiteral("guardada.jpg");
        aceitos[QStringLiteral("guardada.jpg")] = {guardada};
        const QByteArray xmlAntigo = banner({QStringLiteral("antiga.jpg")});
        QVERIFY(Armazenamento::gravarAtomico(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/banner.xml")), xmlAntigo));
        const QByteArray xmlNovo = banner(nomes);
        peer.responder(QStringLiteral("/xml/banner.xml"), 200, xmlNovo);

        // The child is killed at a random instant once its pool runs full: the first slot
        // that is refilled has written a file, and the other slots are receiving or writing.
        QProcess processo;
        QTimer morte;
        morte.setSingleShot(true);
        morte.setTimerType(Qt::PreciseTimer);
        connect(&morte, &QTimer::timeout, &processo, &QProcess::kill); // SIGKILL
        int imagensPedidas = 0;
        bool matar = false;
        connect(&peer, &PeerRede::pedidoRecebido, this, [&](const PedidoRecebido &pedido) {
            if (pedido.caminho.startsWith(QLatin1String("/uploads/")) && ++imagensPedidas == Atualizacao::maximoSlots + 1
                && matar)
                morte.start(QRandomGenerator::global()->bounded(0, 6));
        });
        const auto faltando = [&] {
            int n = 0;
            for (const QString &nome : nomes)
                n += QFile::exists(Armazenamento::emPrivado(PASTA + nome)) ? 0 : 1;
            return n;
        };
        const QDir pasta(Armazenamento::emPrivado(PASTA));

        bool terminou = false;
        for (int vez = 0; !terminou; ++vez) {
            // The last run, or one with too little left to be cut short, is left to finish.
            const int esperado = faltando();
            matar = vez < MORTES && esperado > 35;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(VARIAVEL_FILHO),
                       QStringList{ambiente.instalacao(), ambiente.privado(), ambiente.documentos(), peer.base()}
                           .join(QLatin1Char(';')));
            processo.setProcessEnvironment(env);
            processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            imagensPedidas = 0;
            processo.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(processo.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(processo.state() == QProcess::NotRunning, 30000);
            const QList<QByteArray> linhas = processo.readAllStandardOutput().split('\n');
            terminou = linhas.contains("fim");
            QVERIFY2(!matar || !terminou, "o pool terminou antes da morte");
            QVERIFY2(matar || terminou, "a atualização não terminou");
            QVERIFY(!linhas.isEmpty());
            QCOMPARE(linhas.first(), "total " + QByteArray::number(esperado));

            // Every file in the folder is whole: an image as one of its fetches or as it was
            // stored, or a temporary file of a write cut off, which the next start removes.
            for (const QString &nome : pasta.entryList(QDir::Files | QDir::Hidden)) {
                if (Armazenamento::isTemporario(nome))
                    continue;
                if (nome == QLatin1String("antiga.jpg")) {
                    QVERIFY(!terminou);
                    QCOMPARE(ler(pasta.filePath(nome)), antiga);
                    continue;
                }
                QVERIFY2(aceitos.contains(nome), qPrintable(nome));
                QVERIFY2(aceitos[nome].contains(ler(pasta.filePath(nome))), qPrintable(nome + QStringLiteral(" partida")));
            }
            QCOMPARE(ler(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/banner.xml"))), terminou ? xmlNovo : xmlAntigo);
            if (terminou) {
                QCOMPARE(faltando(), 0);
                QVERIFY(!pasta.exists(QStringLiteral("antiga.jpg")));
                QTRY_VERIFY(pasta.entryList(QDir::Files | QDir::Hidden).size() == IMAGENS + 1);
            }
        }
    }
};

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(VARIAVEL_FILHO))
        return filho(argc, argv);
    QApplication app(argc, argv);
    TestePoolInterrompido teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_poolinterrompido.moc"
