#pragma once

#include <QAbstractHttpServer>
#include <QHash>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <functional>

// The stand-in for the service and content servers, on the loopback interface only.
//
// - GET /xml/<caminho> and GET /uploads/<caminho> serve the files under the data folder's
//   xml/ and uploads/ folders. A path with "." or ".." segments, or one that leads out of
//   its folder (through a link, say), is refused with 403.
// - GET or POST /index2.php/servicos/<operacao>[/<resto>] calls the operation registered
//   under that name (the longest registered name that matches whole segments). GET fields
//   come from the query, POST fields from the form-encoded body.
// - Anything else is answered 404.
//
// The data folder also holds semente.json, the seed of the server's records (demo accounts
// and the like). It is read once at start into dados(); operations read and change that copy
// in memory, and the file on disk is never written.
class Servidor : public QAbstractHttpServer {
public:
    struct Pedido {
        QHttpServerRequest::Method metodo = QHttpServerRequest::Method::Unknown;
        QString operacao;              // the registered name that matched
        QString resto;                 // the decoded path after the name ("" when none)
        QMap<QString, QString> campos; // query fields (GET) or form fields (POST)
        const QHttpServerRequest *bruto = nullptr; // headers and raw body (multipart)

        QString campo(const QString &nome) const { return campos.value(nome); }
    };
    using Operacao = std::function<QHttpServerResponse(const Pedido &pedido, Servidor &servidor)>;

    explicit Servidor(const QString &pastaDados, QObject *parent = nullptr);

    // Reads semente.json; false with a reason when it is missing or not a JSON object.
    bool carregarSemente(QString *erro = nullptr);

    // Registers an operation under index2.php/servicos/. The name may hold "/" (for
    // instance "liga/salvar_resposta_partida"). Both GET and POST reach the handler; it
    // answers whatever the real operation answers (status and body).
    void adicionarOperacao(const QString &nome, Operacao operacao);

    // Listens on 127.0.0.1; 0 picks a free port. The port listened on, or 0 on failure.
    quint16 escutar(quint16 porta);

    QJsonObject &dados() { return m_dados; }
    // Files received by operations (photo uploads), kept in memory only and served under
    // uploads/ by their path there ("usuario/<nome>", "ticket_mensagem/<nome>") before the
    // files of the data folder; they never reach it.
    QHash<QString, QByteArray> &uploadsEmMemoria() { return m_uploadsEmMemoria; }
    QString pastaDados() const { return m_pasta; }

    // The answer to one request (all of the routing; public for the tests).
    QHttpServerResponse responder(const QHttpServerRequest &pedido);

    // Fields of a form-encoded text ("a=1&b=x+y"): "+" is a blank, %XX are UTF-8 bytes.
    static QMap<QString, QString> lerFormulario(const QByteArray &texto);

protected:
    bool handleRequest(const QHttpServerRequest &pedido, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &pedido, QTcpSocket *socket) override;

private:
    QHttpServerResponse servirArquivo(const QString &pasta, const QString &caminhoCodificado);
    QHttpServerResponse chamarOperacao(const QHttpServerRequest &pedido, const QString &caminhoCodificado);

    QString m_pasta;
    QJsonObject m_dados;
    QHash<QString, Operacao> m_operacoes;
    QHash<QString, QByteArray> m_uploadsEmMemoria;
};

// The postal-code lookup under /cep/ (OperacoesCep.cpp).
QHttpServerResponse responderCep(const QString &caminho);

// Registers every service operation the stand-in implements (Operacoes.cpp).
void registrarOperacoes(Servidor &servidor);
