#pragma once

// Network peers for tests: a real HTTP server on the loopback interface with scripted
// replies, a raw TCP server for broken connections, and a port nobody listens on.
//
//     PeerRede peer;                                  // listens on 127.0.0.1, a free port
//     peer.responder("/index2.php/servicos/x", 200, R"({"done":"success"})");
//     peer.responder("/lento", {200, "ok", {}, 3000}); // answered 3 s later, without blocking
//     peer.enfileirar("/y", {500});                   // the first request gets 500, later ones
//     peer.enfileirar("/y", {204});                   //   the next queued reply, then /y's script
//     Servico::getInstance()->executar(peer.url("index2.php/servicos/x"), "tag", variaveis);
//     QVERIFY(peer.esperarPedidos(1));
//     const PedidoRecebido p = peer.ultimo();         // method, path, query, headers, body,
//     QCOMPARE(p.campo("Senha"), "x");                //   form fields and multipart parts
//
// A path without a script gets the default reply (404 with an empty body unless changed
// with responderPadrao). Every reply closes its connection, so each request arrives on a
// connection of its own. Paths are compared decoded, without the query.
//
//     PeerTcpBruto quebra("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nmeio");
//         // writes those bytes once the request has arrived, then closes the connection
//     PeerTcpBruto mudo{QByteArray()};                // accepts and never answers
//     const QString recusado = urlRecusada();         // http://127.0.0.1:<port nobody holds>/

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

using CabecalhosHttp = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body.
struct ParteMultipart {
    QByteArray nome;        // name="..." of its Content-Disposition
    QByteArray nomeArquivo; // filename="...", empty for a plain field
    CabecalhosHttp cabecalhos;
    QByteArray dados;

    QByteArray cabecalho(const QByteArray &nome) const; // case-insensitive, first match
};

// One request as the peer received it.
struct PedidoRecebido {
    QByteArray metodo;        // "GET", "POST", ...
    QString caminho;          // decoded path, "/index2.php/servicos/x"
    QByteArray caminhoBruto;  // the path percent-encoded as it came
    QByteArray consultaBruta; // the query as it came, without "?"
    CabecalhosHttp cabecalhos;
    QByteArray corpo;
    QList<QPair<QString, QString>> campos; // fields of an x-www-form-urlencoded body
    QList<ParteMultipart> partes;          // parts of a multipart/form-data body
    bool multipartValido = true;           // false when a multipart body could not be read

    QByteArray cabecalho(const QByteArray &nome) const;
    // A form field: from the urlencoded body, else the multipart part of that name.
    QString campo(const QString &nome) const;
    bool temCampo(const QString &nome) const;
    // A query variable ("+" is a blank).
    QString variavel(const QString &nome) const;
    const ParteMultipart *parte(const QByteArray &nome) const;
};

// A scripted reply: status, body, extra headers and a delay before it is sent.
struct RespostaRoteiro {
    RespostaRoteiro(int status_ = 200, QByteArray corpo_ = {}, CabecalhosHttp cabecalhos_ = {}, int atrasoMs_ = 0)
        : status(status_), corpo(std::move(corpo_)), cabecalhos(std::move(cabecalhos_)), atrasoMs(atrasoMs_)
    {
    }
    int status = 200;
    QByteArray corpo;
    CabecalhosHttp cabecalhos;
    int atrasoMs = 0;
};

class PeerRede : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit PeerRede(QObject *parent = nullptr);
    ~PeerRede() override;

    quint16 porta() const { return m_porta; }
    // "http://127.0.0.1:<porta>/"
    QString base() const;
    // base() followed by `caminho` (a leading "/" is dropped).
    QString url(const QString &caminho) const;

    void responder(const QString &caminho, const RespostaRoteiro &resposta);
    void responder(const QString &caminho, int status, const QByteArray &corpo = {}, int atrasoMs = 0);
    void enfileirar(const QString &caminho, const RespostaRoteiro &resposta);
    void responderPadrao(const RespostaRoteiro &resposta);

    QList<PedidoRecebido> pedidos() const { return m_pedidos; }
    QList<PedidoRecebido> pedidos(const QString &caminho) const;
    PedidoRecebido ultimo() const { return m_pedidos.isEmpty() ? PedidoRecebido() : m_pedidos.last(); }
    void esquecerPedidos() { m_pedidos.clear(); }
    // Processes events until `quantos` requests in all have arrived, or `limiteMs` passed.
    bool esperarPedidos(int quantos, int limiteMs = 5000);

signals:
    void pedidoRecebido(const PedidoRecebido &pedido);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    RespostaRoteiro roteiroPara(const QString &caminho);

    quint16 m_porta = 0;
    QHash<QString, RespostaRoteiro> m_roteiros;
    QHash<QString, QQueue<RespostaRoteiro>> m_filas;
    RespostaRoteiro m_padrao{404, {}, {}, 0};
    QList<PedidoRecebido> m_pedidos;
};

// A raw TCP peer on 127.0.0.1: for each connection it waits for the request's headers,
// writes `resposta` and closes the connection. An empty `resposta` never answers and
// keeps the connection open (a stalled server).
class PeerTcpBruto : public QTcpServer {
    Q_OBJECT
public:
    explicit PeerTcpBruto(const QByteArray &resposta, QObject *parent = nullptr);

    QString base() const;
    QString url(const QString &caminho) const;
    int conexoes() const { return m_conexoes; }

private:
    void aoConectar();

    QByteArray m_resposta;
    int m_conexoes = 0;
};

// A raw TCP peer on 127.0.0.1 that trickles: for each connection it waits for the request's
// headers, writes `inicio` (a status line and headers, say), then one `gota` every
// `intervaloMs` for as long as the client stays connected. With a body set by `gotejarCorpo`,
// it writes that body one byte per interval instead, then nothing more.
//
//     PeerGotejando lento("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n", 50);
//     PeerGotejando fim("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", 50);
//     fim.gotejarCorpo("done=success");               // a whole reply, 600 ms long
class PeerGotejando : public QTcpServer {
    Q_OBJECT
public:
    PeerGotejando(const QByteArray &inicio, int intervaloMs, const QByteArray &gota = "x", QObject *parent = nullptr);

    QString base() const;
    QString url(const QString &caminho) const;
    // Requests whose headers have arrived, and connections the client has closed.
    int pedidos() const { return m_pedidos; }
    int fechadas() const { return m_fechadas; }
    void gotejarCorpo(const QByteArray &corpo) { m_corpo = corpo; }

private:
    void aoConectar();

    QByteArray m_inicio;
    QByteArray m_gota;
    QByteArray m_corpo;
    int m_intervaloMs;
    int m_pedidos = 0;
    int m_fechadas = 0;
};

// A loopback port with no listener (connections to it are refused), and its base address.
quint16 portaRecusada();
QString urlRecusada();

// Form text ("a=b&c=d", "+" a blank) as name and value pairs.
QList<QPair<QString, QString>> decodificarFormulario(const QByteArray &texto);
