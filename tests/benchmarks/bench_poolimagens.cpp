// The content update's image pool against curl on the same files from the same server.
//
//   bench_poolimagens [N] [--atraso MS] [--rodadas R] [--so pool|qnam|curl] [--fechar] [--python]
//
// A loopback HTTP/1.1 server on a thread of its own (as a remote server would be) serves
// N JPEG files of 12 KiB, each reply MS late (0 by default; a real round trip is, say, 20),
// on keep-alive connections, or with --fechar closing each connection after its reply.
// With --python the files are served instead by Python's own `http.server` from a folder
// (HTTP/1.0, a connection per reply, a thread per connection): a slower server of the
// kind people try such a client against, where curl takes about 1.1-1.5 s for 2,000 files.
// One round of the pool is the update screen's step 2 on a new "banner.xml" naming the N
// images, none on the device: from the text of step 2 to the text of step 3, the stage
// shown in a window. One round of curl is
//   curl --parallel --parallel-max 5 -K <the N addresses> --output-dir <a folder>
// from its start to its exit, into a folder of the same disk. One round of qnam is the
// same N GETs through the app's one manager (Rede) with 5 slots and nothing else, the
// bodies dropped: what Qt's HTTP client costs by itself, the floor under the pool (Qt 6.4
// reads a reply's status line and headers one byte per read call on its HTTP thread, so
// that floor lies well above curl's on small files). Each round writes into a
// folder of its own (a file system slows down where files were just deleted). The sides
// alternate round by round (R rounds, 5 by default, after one not counted); --so runs
// one side alone, to time whole processes one against the other. Printed: each side's
// median, the medians of the ratios pool / curl and pool / qnam, the longest stall of the screen's thread while
// the pool runs (the largest gap between two ticks of a 16 ms timer, less 16) and, with a
// delay, the floor N x MS / 5 slots. Every image the pool wrote is checked byte for byte.
//
// Built with the tests, run by hand in the Release build:
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_poolimagens 2000
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_poolimagens 2000 --atraso 20
// A busy disk for the figures under load: a writer that flushes its own file in a loop on
// the same file system, bounded in time, started before and stopped after, for example
//   (fim=$((SECONDS+120)); while [ $SECONDS -lt $fim ]; do
//      dd if=/dev/zero of=/tmp/ocupado bs=1M count=256 conv=fsync status=none; done) &
#include "Ambiente.h"

#include "data/Atualizacao.h"
#include "data/ControleVersao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Rede.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextDocument>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int LARGURA = 450;
constexpr int ALTURA = 800;
constexpr int SLOTS = 5;
constexpr int BATIDA_MS = 16;

using Arquivos = QHash<QByteArray, QByteArray>; // path on the server -> body

// An HTTP/1.1 server for GETs of fixed files, each reply `atrasoMs` late, the connection
// kept for the next request or closed after the reply. It lives on the thread that makes
// it; the files are only read once it runs.
class Servidor : public QTcpServer {
public:
    Servidor(const Arquivos *arquivos, int atrasoMs, bool fechar)
        : m_arquivos(arquivos), m_atrasoMs(atrasoMs), m_fechar(fechar)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection())
                atender(s);
        });
    }

private:
    struct Conexao {
        QByteArray entrada;
        bool ocupada = false; // a reply is on its way; the next request waits for it
    };

    void atender(QTcpSocket *s)
    {
        auto conexao = std::make_shared<Conexao>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, conexao] {
            conexao->entrada += s->readAll();
            proximo(s, conexao);
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

    void proximo(QTcpSocket *s, const std::shared_ptr<Conexao> &conexao)
    {
        const qsizetype fim = conexao->entrada.indexOf("\r\n\r\n");
        if (conexao->ocupada || fim < 0)
            return;
        const QByteArray linha = conexao->entrada.left(conexao->entrada.indexOf("\r\n"));
        conexao->entrada.remove(0, fim + 4);
        const QList<QByteArray> partes = linha.split(' ');
        const auto achado = m_arquivos->constFind(partes.size() > 1 ? partes.at(1) : QByteArray());
        const QByteArray fechamento = m_fechar ? "Connection: close\r\n" : "";
        const QByteArray resposta = achado == m_arquivos->constEnd()
            ? "HTTP/1.1 404 Not Found\r\n" + fechamento + "Content-Length: 0\r\n\r\n"
            : "HTTP/1.1 200 OK\r\n" + fechamento + "Content-Type: image/jpeg\r\nContent-Length: "
                  + QByteArray::number(achado->size()) + "\r\n\r\n" + *achado;
        const auto enviar = [this, conexao, resposta](QTcpSocket *socket) {
            socket->write(resposta);
            conexao->ocupada = false;
            if (m_fechar)
                socket->disconnectFromHost();
            else
                proximo(socket, conexao);
        };
        if (m_atrasoMs == 0) {
            enviar(s);
            return;
        }
        conexao->ocupada = true;
        const QPointer<QTcpSocket> vivo(s);
        QTimer::singleShot(m_atrasoMs, s, [vivo, enviar] {
            if (vivo)
                enviar(vivo);
        });
    }

    const Arquivos *m_arquivos;
    int m_atrasoMs;
    bool m_fechar;
};

// The server on a thread of its own.
class ServidorEmLinha {
public:
    ServidorEmLinha(const Arquivos *arquivos, int atrasoMs, bool fechar)
        : m_contexto(new QObject)
    {
        m_contexto->moveToThread(&m_linha);
        QObject::connect(&m_linha, &QThread::finished, m_contexto, &QObject::deleteLater);
        m_linha.start();
        QMetaObject::invokeMethod(
            m_contexto,
            [this, arquivos, atrasoMs, fechar] {
                m_servidor = std::make_unique<Servidor>(arquivos, atrasoMs, fechar);
                m_servidor->listen(QHostAddress::LocalHost, 0);
                m_porta = m_servidor->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServidorEmLinha()
    {
        QMetaObject::invokeMethod(m_contexto, [this] { m_servidor.reset(); }, Qt::BlockingQueuedConnection);
        m_linha.quit();
        m_linha.wait();
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_porta); }

private:
    QThread m_linha;
    QObject *m_contexto;
    std::unique_ptr<Servidor> m_servidor;
    quint16 m_porta = 0;
};

QString nomeImagem(int i) { return QStringLiteral("img-%1.jpg").arg(i, 5, 10, QLatin1Char('0')); }

QByteArray jpeg(QRandomGenerator &g)
{
    QByteArray b(12 * 1024, Qt::Uninitialized);
    for (char &c : b)
        c = char(g.bounded(256));
    b[0] = char(0xFF);
    b[1] = char(0xD8);
    b[b.size() - 2] = char(0xFF);
    b[b.size() - 1] = char(0xD9);
    return b;
}

QByteArray bannerXml(int n)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoBanners>\r\n\t<banners>\r\n";
    for (int i = 0; i < n; ++i)
        x += "\t\t<banner><Id>" + QByteArray::number(i + 1) + "</Id><ImagemUrl><![CDATA["
           + nomeImagem(i).toUtf8() + "]]></ImagemUrl></banner>\r\n";
    return x + "\t</banners>\r\n</catalogoBanners>";
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Rodada {
    double ms = -1;      // -1: the round did not finish
    double paradaMs = 0; // longest stall of the GUI thread
};

// One run of step 2 on the update screen, into private storage at `privado`, which holds
// none of the images.
Rodada rodadaPool(Palco &palco, int n, const Arquivos &arquivos, const QString &privado)
{
    Armazenamento::definirPrivado(privado);
    ControleVersao::tabelaLocal = {{QStringLiteral("banner.xml"), QStringLiteral("A")}};
    ControleVersao::tabelaWEB = std::vector<Modulo>{{QStringLiteral("banner.xml"), QStringLiteral("B")}};
    ControleVersao::tabelaAtualizar = {0};

    auto *tela = palco.raiz()->adicionar(new Atualizacao());
    tela->iniciar();
    tela->avisar(true);
    auto *texto = tela->filho<Texto>(QStringLiteral("_texto"));

    Rodada r;
    QElapsedTimer relogio, batida;
    QTimer coracao;
    coracao.setTimerType(Qt::PreciseTimer);
    coracao.setInterval(BATIDA_MS);
    QObject::connect(&coracao, &QTimer::timeout, [&] {
        r.paradaMs = std::max(r.paradaMs, double(batida.nsecsElapsed()) / 1e6 - BATIDA_MS);
        batida.restart();
    });
    QEventLoop laco;
    bool fim = false;
    QObject::connect(texto->document(), &QTextDocument::contentsChanged, &laco, [&] {
        const QString t = texto->text();
        if (t == Atualizacao::TEXTO_PASSO2 && !relogio.isValid()) {
            relogio.start();
            batida.start();
            coracao.start();
        } else if (t == Atualizacao::TEXTO_PASSO3 && relogio.isValid() && r.ms < 0) {
            r.ms = double(relogio.nsecsElapsed()) / 1e6;
            coracao.stop();
        } else if (t == Atualizacao::TEXTO_SUCESSO || t == Atualizacao::TEXTO_ERRO) {
            fim = true;
            laco.quit();
        }
    });
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, &laco, &QEventLoop::quit);
    limite.start(300000);

    auto *botao = tela->filho<QGraphicsObject>(QStringLiteral("_botao"));
    palco.roteador()->tocar(botao->mapToScene(Exibicao::limitesLocais(botao).center()));
    if (!fim)
        laco.exec();
    coracao.stop();
    if (tela->texto() != Atualizacao::TEXTO_SUCESSO)
        r.ms = -1;
    palco.raiz()->remover(tela);
    tela->limpar();
    delete tela;

    for (int i = 0; i < n && r.ms >= 0; ++i) {
        QFile f(Armazenamento::emPrivado(QStringLiteral("arquivos/banner/") + nomeImagem(i)));
        if (!f.open(QIODevice::ReadOnly)
            || f.readAll() != arquivos.value("/uploads/banner/" + nomeImagem(i).toUtf8())) {
            std::printf("imagem errada ou ausente: %s\n", qPrintable(nomeImagem(i)));
            r.ms = -1;
        }
    }
    return r;
}

// One run of the same GETs through the app's manager, five at a time, the bodies dropped.
Rodada rodadaQnam(int n, const QString &base)
{
    Rodada r;
    int proximo = 0, feitos = 0;
    bool ok = true;
    QEventLoop laco;
    std::function<void()> iniciar = [&] {
        const QUrl url(base + QStringLiteral("uploads/banner/") + nomeImagem(proximo++));
        QNetworkReply *resposta = Rede::gerenciador()->get(Rede::requisicao(url, Rede::Tipo::Download));
        QObject::connect(resposta, &QNetworkReply::finished, &laco, [&, resposta] {
            ok = ok && Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx) && resposta->readAll().size() == 12 * 1024;
            resposta->deleteLater();
            if (++feitos == n)
                laco.quit();
            else if (proximo < n)
                iniciar();
        });
    };
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < std::min(n, SLOTS); ++i)
        iniciar();
    laco.exec();
    r.ms = ok ? double(relogio.nsecsElapsed()) / 1e6 : -1;
    if (!ok)
        std::printf("qnam: resposta errada\n");
    return r;
}

// One run of curl on the same files, into the empty folder `pasta` on the same disk.
Rodada rodadaCurl(const QString &lista, const QString &pasta)
{
    QDir().mkpath(pasta);
    QProcess curl;
    QElapsedTimer relogio;
    relogio.start();
    curl.start(QStringLiteral("curl"), {QStringLiteral("--parallel"), QStringLiteral("--parallel-max"),
                                        QString::number(SLOTS), QStringLiteral("-sS"), QStringLiteral("-K"), lista,
                                        QStringLiteral("--output-dir"), pasta});
    Rodada r;
    if (curl.waitForFinished(300000) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0)
        r.ms = double(relogio.nsecsElapsed()) / 1e6;
    else
        std::printf("curl falhou: %s %s\n", qPrintable(curl.errorString()), curl.readAllStandardError().constData());
    return r;
}

} // namespace

// Python's http.server over a folder holding the files, in a child process.
class ServidorPython {
public:
    ServidorPython(const Arquivos &arquivos, const QString &pasta)
    {
        for (auto it = arquivos.begin(); it != arquivos.end(); ++it) {
            const QString caminho = pasta + QString::fromUtf8(it.key());
            QDir().mkpath(QFileInfo(caminho).absolutePath());
            QFile f(caminho);
            if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
                return;
        }
        QTcpServer livre; // a free port, released for the child
        if (!livre.listen(QHostAddress::LocalHost, 0))
            return;
        m_porta = livre.serverPort();
        livre.close();
        // Its log of every request would fill a pipe nobody reads while curl runs.
        m_processo.setStandardOutputFile(QProcess::nullDevice());
        m_processo.setStandardErrorFile(QProcess::nullDevice());
        m_processo.start(QStringLiteral("python3"), {QStringLiteral("-m"), QStringLiteral("http.server"),
                                                     QString::number(m_porta), QStringLiteral("--bind"),
                                                     QStringLiteral("127.0.0.1"), QStringLiteral("--directory"), pasta});
        if (!m_processo.waitForStarted(5000))
            return;
        for (int i = 0; i < 100; ++i) { // until it listens
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_porta);
            if (s.waitForConnected(100)) {
                m_pronto = true;
                return;
            }
            QThread::msleep(50);
        }
    }
    ~ServidorPython()
    {
        m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    bool isPronto() const { return m_pronto; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_porta); }

private:
    QProcess m_processo;
    quint16 m_porta = 0;
    bool m_pronto = false;
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser opcoes;
    const QCommandLineOption atraso(QStringLiteral("atraso"), QStringLiteral("Atraso de cada resposta (ms)."),
                                    QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption rodadasOpcao(QStringLiteral("rodadas"), QStringLiteral("Pares de rodadas."),
                                          QStringLiteral("r"), QStringLiteral("5"));
    const QCommandLineOption so(QStringLiteral("so"), QStringLiteral("Só um lado: pool ou curl."), QStringLiteral("lado"));
    const QCommandLineOption fechar(QStringLiteral("fechar"), QStringLiteral("Uma conexão por resposta."));
    const QCommandLineOption python(QStringLiteral("python"), QStringLiteral("Servidor: http.server do Python."));
    opcoes.addOptions({atraso, rodadasOpcao, so, fechar, python});
    opcoes.addPositionalArgument(QStringLiteral("N"), QStringLiteral("Quantas imagens (500)."));
    opcoes.process(app);
    const int n = opcoes.positionalArguments().isEmpty() ? 500 : std::max(1, opcoes.positionalArguments().at(0).toInt());
    const int atrasoMs = std::max(0, opcoes.value(atraso).toInt());
    const int rodadas = std::max(1, opcoes.value(rodadasOpcao).toInt());
    const bool pool = !opcoes.isSet(so) || opcoes.value(so) == QLatin1String("pool");
    const bool comQnam = !opcoes.isSet(so) || opcoes.value(so) == QLatin1String("qnam");
    const bool comCurl = !opcoes.isSet(so) || opcoes.value(so) == QLatin1String("curl");
    if (comCurl && QStandardPaths::findExecutable(QStringLiteral("curl")).isEmpty()) {
        std::printf("curl não encontrado\n");
        return 1;
    }

    AmbienteTemporario ambiente;
    ambiente.usarInstalacaoVazia();
    const QDir raiz(ambiente.privado()); // each round's folders go under it
    Main::fullW = LARGURA;
    Main::fullH = ALTURA;

    QRandomGenerator g(34);
    Arquivos arquivos;
    arquivos.insert("/xml/banner.xml", bannerXml(n));
    for (int i = 0; i < n; ++i)
        arquivos.insert("/uploads/banner/" + nomeImagem(i).toUtf8(), jpeg(g));
    std::unique_ptr<ServidorEmLinha> servidorProprio;
    std::unique_ptr<ServidorPython> servidorPython;
    QString base;
    if (opcoes.isSet(python)) {
        if (atrasoMs > 0 || opcoes.isSet(fechar)) {
            std::printf("--python não se combina com --atraso nem --fechar\n");
            return 1;
        }
        servidorPython = std::make_unique<ServidorPython>(arquivos, raiz.filePath(QStringLiteral("servidor")));
        if (!servidorPython->isPronto()) {
            std::printf("http.server do Python não respondeu\n");
            return 1;
        }
        base = servidorPython->base();
    } else {
        servidorProprio = std::make_unique<ServidorEmLinha>(&arquivos, atrasoMs, opcoes.isSet(fechar));
        base = servidorProprio->base();
    }
    Enderecos::definirConteudo(base);

    const QString lista = QDir(ambiente.documentos()).filePath(QStringLiteral("lista.txt"));
    {
        QFile f(lista);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < n; ++i)
            f.write("url = \"" + base.toUtf8() + "uploads/banner/" + nomeImagem(i).toUtf8()
                    + "\"\noutput = \"" + nomeImagem(i).toUtf8() + "\"\n");
    }

    Palco palco(QSize(LARGURA, ALTURA));
    JanelaPalco janela(&palco);
    janela.resize(LARGURA, ALTURA);
    janela.show();

    std::vector<double> tPool, tQnam, tCurl, razoes, razoesQnam, paradas;
    for (int i = 0; i <= rodadas; ++i) { // the first pair warms the caches
        Rodada a, b, q;
        if (pool)
            a = rodadaPool(palco, n, arquivos, raiz.filePath(QStringLiteral("pool-%1").arg(i)));
        if (comQnam)
            q = rodadaQnam(n, base);
        if (comCurl)
            b = rodadaCurl(lista, raiz.filePath(QStringLiteral("curl-%1").arg(i)));
        if ((pool && a.ms < 0) || (comQnam && q.ms < 0) || (comCurl && b.ms < 0))
            return 1;
        if (i == 0)
            continue;
        std::printf("rodada %d:", i);
        if (pool) {
            tPool.push_back(a.ms);
            paradas.push_back(a.paradaMs);
            std::printf(" pool %.0f ms (parada %.0f ms)", a.ms, a.paradaMs);
        }
        if (comQnam) {
            tQnam.push_back(q.ms);
            std::printf(" qnam %.0f ms", q.ms);
        }
        if (comCurl) {
            tCurl.push_back(b.ms);
            std::printf(" curl %.0f ms", b.ms);
        }
        if (pool && comQnam)
            razoesQnam.push_back(a.ms / q.ms);
        if (pool && comCurl) {
            razoes.push_back(a.ms / b.ms);
            std::printf(" razão %.2f", a.ms / b.ms);
        }
        std::printf("\n");
    }

    std::printf("%d imagens de %d bytes, atraso %d ms, %s, %d rodadas\n", n, 12 * 1024, atrasoMs,
                opcoes.isSet(python)  ? "http.server do Python"
                : opcoes.isSet(fechar) ? "conexões fechadas a cada resposta"
                                       : "conexões mantidas",
                rodadas);
    const double piso = double(n) * atrasoMs / SLOTS;
    if (pool) {
        std::printf("pool: mediana %.0f ms, maior parada da linha da tela %.0f ms\n", mediana(tPool),
                    *std::max_element(paradas.begin(), paradas.end()));
        if (piso > 0)
            std::printf("pool / piso (%.0f ms): %.2f\n", piso, mediana(tPool) / piso);
    }
    if (comQnam) {
        std::printf("qnam: mediana %.0f ms\n", mediana(tQnam));
        if (piso > 0)
            std::printf("qnam / piso (%.0f ms): %.2f\n", piso, mediana(tQnam) / piso);
    }
    if (comCurl) {
        std::printf("curl: mediana %.0f ms\n", mediana(tCurl));
        if (piso > 0)
            std::printf("curl / piso (%.0f ms): %.2f\n", piso, mediana(tCurl) / piso);
    }
    if (comQnam && comCurl)
        std::printf("razão qnam / curl (medianas): %.2f\n", mediana(tQnam) / mediana(tCurl));
    if (pool && comQnam)
        std::printf("razão pool / qnam (mediana dos pares): %.2f\n", mediana(razoesQnam));
    if (pool && comCurl)
        std::printf("razão pool / curl (mediana dos pares): %.2f\n", mediana(razoes));
    return 0;
}
