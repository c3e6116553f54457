/*
 * Local HTTP and TCP servers that tests use as the remote side, all listening on loopback ports
 * the system picks. The scripted one records each request, decodes its form or multipart fields,
 * picks an answer by path and sends it at once or after a delay. The two raw ones wait for the end
 * of the request headers and then write given bytes, either in one go or drop by drop. They work
 * through signals and timers, so the event loop of their thread must run for anything to be
 * answered.
 */
#include "PeerRede.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpServerRequest>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {
// Header names match in any letter case and the first match wins. A missing header and one with an
// empty value both give an empty array.
QByteArray cabecalhoEm(const CabecalhosHttp &lista, const QByteArray &nome)
{
    for (const auto &c : lista)
        if (c.first.compare(nome, Qt::CaseInsensitive) == 0)
            return c.second;
    return QByteArray();
}

QByteArray razao(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray textoDaResposta(const RespostaRoteiro &r)
{
    QByteArray saida = "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + razao(r.status) + "\r\n";
    // HTTP gives these statuses no body, so a scripted body is dropped and no length is added for
    // them.
    const bool semCorpo = (r.status >= 100 && r.status < 200) || r.status == 204 || r.status == 304;
    // A script that sets its own Content-Length keeps it, even when it disagrees with the body;
    // this lets a test announce 100 bytes and send 10.
    if (!semCorpo && cabecalhoEm(r.cabecalhos, "Content-Length").isEmpty())
        saida += "Content-Length: " + QByteArray::number(r.corpo.size()) + "\r\n";
    for (const auto &c : r.cabecalhos)
        saida += c.first + ": " + c.second + "\r\n";
    saida += "Connection: close\r\n\r\n";
    if (!semCorpo)
        saida += r.corpo;
    return saida;
}

// The value of a parameter (name=value or name="value") of a header such as
// Content-Type or Content-Disposition.
QByteArray parametro(const QByteArray &cabecalho, const QByteArray &nome)
{
    // For form-data; name="foto" the first piece has no equals sign and is skipped, and the second
    // gives foto.
    for (QByteArray peca : cabecalho.split(';')) {
        peca = peca.trimmed();
        const qsizetype igual = peca.indexOf('=');
        if (igual < 0 || peca.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        QByteArray valor = peca.mid(igual + 1).trimmed();
        // The size check keeps a lone quote, which both starts and ends the value, from being cut
        // to a negative length.
        if (valor.size() >= 2 && valor.startsWith('"') && valor.endsWith('"'))
            valor = valor.mid(1, valor.size() - 2);
        return valor;
    }
    return QByteArray();
}

// A multipart body, read by its boundary. False when it does not follow the format.
bool lerMultipart(const QByteArray &corpo, const QByteArray &fronteira, QList<ParteMultipart> &partes)
{
    if (fronteira.isEmpty())
        return false;
    const QByteArray delimitador = "--" + fronteira;
    // The first delimiter may open the body with no line break before it; the later ones are
    // searched with theirs, since that break belongs to the delimiter and not to the data.
    qsizetype i = corpo.indexOf(delimitador);
    if (i < 0)
        return false;
    i += delimitador.size();
    while (true) {
        if (corpo.mid(i, 2) == "--")
            return true; // closing delimiter
        if (corpo.mid(i, 2) != "\r\n")
            return false;
        i += 2;
        // With boundary X, the body "--X\r\nA: b\r\n\r\nhi\r\n--X--" has its part start at 5 and
        // fim at 15. The blank line lies 4 bytes into the part, so the data is "hi", and i moves
        // to 15 + 2 + 3 = 20, where "--" closes the body.
        const qsizetype fim = corpo.indexOf("\r\n" + delimitador, i);
        if (fim < 0)
            return false;
        const QByteArray bruto = corpo.mid(i, fim - i);
        // A part with no blank line is taken as headers alone, with empty data.
        const qsizetype separador = bruto.indexOf("\r\n\r\n");
        ParteMultipart parte;
        const QByteArray cabecalhos = separador < 0 ? bruto : bruto.left(separador);
        parte.dados = separador < 0 ? QByteArray() : bruto.mid(separador + 4);
        // Splitting on the line feed leaves a carriage return at the end of each line, which the
        // trim removes.
        for (const QByteArray &linha : cabecalhos.split('\n')) {
            const QByteArray l = linha.trimmed();
            const qsizetype doisPontos = l.indexOf(':');
            if (doisPontos > 0)
                parte.cabecalhos.append({l.left(doisPontos).trimmed(), l.mid(doisPontos + 1).trimmed()});
        }
        const QByteArray disposicao = parte.cabecalho("Content-Disposition");
        parte.nome = parametro(disposicao, "name");
        parte.nomeArquivo = parametro(disposicao, "filename");
        // Parts read before a format error stay in the list even though the result is then false.
        partes.append(parte);
        i = fim + 2 + delimitador.size();
    }
}
} // namespace

QList<QPair<QString, QString>> decodificarFormulario(const QByteArray &texto)
{
    QList<QPair<QString, QString>> pares;
    const auto decodificar = [](QByteArray b) {
        // Plus signs become spaces before the percent decoding, so an encoded plus survives:
        // "a%2Bb+c" gives "a+b c".
        b.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(b));
    };
    for (const QByteArray &peca : texto.split('&')) {
        if (peca.isEmpty())
            continue;
        // Only the first equals sign separates, so "a=b=c" gives the name a and the value "b=c".
        const qsizetype igual = peca.indexOf('=');
        if (igual < 0)
            pares.append({decodificar(peca), QString()});
        else
            pares.append({decodificar(peca.left(igual)), decodificar(peca.mid(igual + 1))});
    }
    return pares;
}

QByteArray ParteMultipart::cabecalho(const QByteArray &nome) const { return cabecalhoEm(cabecalhos, nome); }

QByteArray PedidoRecebido::cabecalho(const QByteArray &nome) const { return cabecalhoEm(cabecalhos, nome); }

bool PedidoRecebido::temCampo(const QString &nome) const
{
    for (const auto &c : campos)
        if (c.first == nome)
            return true;
    // Form fields are looked at first and multipart parts second, in the same order as campo uses.
    return parte(nome.toUtf8()) != nullptr;
}

QString PedidoRecebido::campo(const QString &nome) const
{
    for (const auto &c : campos)
        if (c.first == nome)
            return c.second;
    if (const ParteMultipart *p = parte(nome.toUtf8()))
        return QString::fromUtf8(p->dados);
    return QString();
}

QString PedidoRecebido::variavel(const QString &nome) const
{
    // The query is kept raw and decoded at each call; the first variable of that name wins, and an
    // absent one looks like one without a value.
    for (const auto &v : decodificarFormulario(consultaBruta))
        if (v.first == nome)
            return v.second;
    return QString();
}

const ParteMultipart *PedidoRecebido::parte(const QByteArray &nome) const
{
    // The pointer given back leads into this request's own list, so it is valid only while the
    // request lives and its parts are unchanged.
    for (const auto &p : partes)
        if (p.nome == nome)
            return &p;
    return nullptr;
}

// ---------------------------------------------------------------------------------------

PeerRede::PeerRede(QObject *parent)
    : QAbstractHttpServer(parent)
{
    // Port 0 asks the system for a free port, so several peers can run side by side; a result of 0
    // means that listening failed.
    m_porta = listen(QHostAddress::LocalHost, 0);
    if (m_porta == 0)
        qFatal("PeerRede: não foi possível ouvir em 127.0.0.1");
}

PeerRede::~PeerRede() = default;

QString PeerRede::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_porta); }

QString PeerRede::url(const QString &caminho) const
{
    // The base already ends in a slash, so a leading one is dropped: "/a" and "a" give the same
    // address.
    return base() + (caminho.startsWith(QLatin1Char('/')) ? caminho.mid(1) : caminho);
}

void PeerRede::responder(const QString &caminho, const RespostaRoteiro &resposta) { m_roteiros[caminho] = resposta; }

void PeerRede::responder(const QString &caminho, int status, const QByteArray &corpo, int atrasoMs)
{
    responder(caminho, RespostaRoteiro{status, corpo, {}, atrasoMs});
}

void PeerRede::enfileirar(const QString &caminho, const RespostaRoteiro &resposta) { m_filas[caminho].enqueue(resposta); }

void PeerRede::responderPadrao(const RespostaRoteiro &resposta) { m_padrao = resposta; }

QList<PedidoRecebido> PeerRede::pedidos(const QString &caminho) const
{
    QList<PedidoRecebido> r;
    for (const auto &p : m_pedidos)
        if (p.caminho == caminho)
            r.append(p);
    return r;
}

bool PeerRede::esperarPedidos(int quantos, int limiteMs)
{
    QDeadlineTimer limite(limiteMs);
    // The count covers all requests since the peer was made, not since this call: after two
    // requests, waiting for one more means passing 3. The peer answers while this loop processes
    // events.
    while (m_pedidos.size() < quantos && !limite.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return m_pedidos.size() >= quantos;
}

RespostaRoteiro PeerRede::roteiroPara(const QString &caminho)
{
    // Queued answers go first, one per request, and then the fixed answer for the path, or the
    // default. With a 503 queued and a 200 fixed, the first request gets 503 and the following
    // ones 200.
    auto fila = m_filas.find(caminho);
    if (fila != m_filas.end() && !fila->isEmpty())
        return fila->dequeue();
    return m_roteiros.value(caminho, m_padrao);
}

bool PeerRede::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    PedidoRecebido p;
    const QUrl url = request.url();
    p.caminho = url.path();
    p.caminhoBruto = url.path(QUrl::FullyEncoded).toLatin1();
    p.consultaBruta = url.query(QUrl::FullyEncoded).toLatin1();
    p.cabecalhos = request.headers();
    p.corpo = request.body();
    switch (request.method()) {
    case QHttpServerRequest::Method::Get: p.metodo = "GET"; break;
    case QHttpServerRequest::Method::Post: p.metodo = "POST"; break;
    case QHttpServerRequest::Method::Put: p.metodo = "PUT"; break;
    case QHttpServerRequest::Method::Delete: p.metodo = "DELETE"; break;
    case QHttpServerRequest::Method::Head: p.metodo = "HEAD"; break;
    default: p.metodo = "OUTRO"; break;
    }
    // Only the start of the type is compared, because a charset or boundary may follow. The
    // boundary is read from the unlowered header, since its letter case counts.
    const QByteArray tipo = p.cabecalho("Content-Type");
    if (tipo.toLower().startsWith("application/x-www-form-urlencoded"))
        p.campos = decodificarFormulario(p.corpo);
    else if (tipo.toLower().startsWith("multipart/form-data"))
        p.multipartValido = lerMultipart(p.corpo, parametro(tipo, "boundary"), p.partes);
    // Recorded before the answer is chosen, so a request whose answer is delayed, or whose client
    // gives up, is still counted.
    m_pedidos.append(p);

    const RespostaRoteiro r = roteiroPara(p.caminho);
    // Built now, so changing the script during the delay does not alter an answer already chosen.
    const QByteArray texto = textoDaResposta(r);
    // The socket can be deleted while a delayed answer waits; the QPointer then turns null and the
    // timer's call does nothing.
    const QPointer<QTcpSocket> conexao(socket);
    const auto enviar = [conexao, texto] {
        if (!conexao || conexao->state() != QAbstractSocket::ConnectedState)
            return; // the client gave up
        conexao->write(texto);
        // disconnectFromHost closes only after the pending bytes are written, so the answer is not
        // cut short.
        conexao->disconnectFromHost();
    };
    if (r.atrasoMs > 0)
        QTimer::singleShot(r.atrasoMs, this, enviar);
    else
        enviar();
    emit pedidoRecebido(p);
    return true;
}

void PeerRede::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    socket->disconnectFromHost();
}

// ---------------------------------------------------------------------------------------

PeerTcpBruto::PeerTcpBruto(const QByteArray &resposta, QObject *parent)
    : QTcpServer(parent)
    , m_resposta(resposta)
{
    if (!listen(QHostAddress::LocalHost, 0))
        qFatal("PeerTcpBruto: não foi possível ouvir em 127.0.0.1");
    connect(this, &QTcpServer::newConnection, this, &PeerTcpBruto::aoConectar);
}

QString PeerTcpBruto::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

QString PeerTcpBruto::url(const QString &caminho) const
{
    return base() + (caminho.startsWith(QLatin1Char('/')) ? caminho.mid(1) : caminho);
}

void PeerTcpBruto::aoConectar()
{
    // One newConnection signal may stand for several waiting connections, so all of them are
    // taken.
    while (QTcpSocket *s = nextPendingConnection()) {
        ++m_conexoes;
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // Each connection has its own buffer and flag, shared with the lambda that outlives this
        // call. The buffer gathers the request because its headers may arrive over several reads.
        auto recebido = std::make_shared<QByteArray>();
        auto respondido = std::make_shared<bool>(false);
        connect(s, &QTcpSocket::readyRead, s, [this, s, recebido, respondido] {
            recebido->append(s->readAll());
            // Nothing is sent until the blank line that ends the headers, and only once per
            // connection. With an empty m_resposta the peer accepts and reads but never answers,
            // leaving the client to time out.
            if (*respondido || m_resposta.isEmpty() || !recebido->contains("\r\n\r\n"))
                return;
            *respondido = true;
            s->write(m_resposta);
            s->disconnectFromHost();
        });
    }
}

PeerGotejando::PeerGotejando(const QByteArray &inicio, int intervaloMs, const QByteArray &gota, QObject *parent)
    : QTcpServer(parent)
    , m_inicio(inicio)
    , m_gota(gota)
    , m_intervaloMs(intervaloMs)
{
    if (!listen(QHostAddress::LocalHost, 0))
        qFatal("PeerGotejando: não foi possível ouvir em 127.0.0.1");
    connect(this, &QTcpServer::newConnection, this, &PeerGotejando::aoConectar);
}

QString PeerGotejando::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(serverPort()); }

QString PeerGotejando::url(const QString &caminho) const
{
    return base() + (caminho.startsWith(QLatin1Char('/')) ? caminho.mid(1) : caminho);
}

void PeerGotejando::aoConectar()
{
    while (QTcpSocket *s = nextPendingConnection()) {
        // The timer is a child of the socket, so it is deleted along with it.
        auto *gotejar = new QTimer(s);
        auto escritos = std::make_shared<qsizetype>(0);
        // The body is copied when the connection arrives, so a later change to m_corpo affects
        // only new connections.
        connect(gotejar, &QTimer::timeout, s, [this, s, gotejar, escritos, corpo = m_corpo] {
            // Without a body the same drop is sent at every tick until the connection closes.
            if (corpo.isEmpty()) {
                s->write(m_gota);
                return;
            }
            // One byte goes out per tick: "abc" takes three ticks, and then the timer stops while
            // the connection stays open.
            s->write(corpo.mid((*escritos)++, 1));
            if (*escritos == corpo.size())
                gotejar->stop();
        });
        // The timer stops first, so that no tick writes to the closed socket before deleteLater
        // takes effect.
        connect(s, &QTcpSocket::disconnected, this, [this, s, gotejar] {
            gotejar->stop();
            ++m_fechadas;
            s->deleteLater();
        });
        auto recebido = std::make_shared<QByteArray>();
        connect(s, &QTcpSocket::readyRead, s, [this, s, recebido, gotejar] {
            recebido->append(s->readAll());
            // Bytes that arrive while the drops are running neither resend the opening nor count
            // as another request.
            if (gotejar->isActive() || !recebido->contains("\r\n\r\n"))
                return;
            ++m_pedidos;
            s->write(m_inicio);
            gotejar->start(m_intervaloMs);
        });
    }
}

quint16 portaRecusada()
{
    // A privileged port nothing here serves (tcpmux). A port picked from the free ones and
    // closed again could be handed to another test's peer a moment later, which would then
    // answer this test's "refused" requests.
    return 1;
}

QString urlRecusada() { return QStringLiteral("http://127.0.0.1:%1/").arg(portaRecusada()); }
