#pragma once

#include "shell/Resposta.h"

#include <QMetaObject>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// The outcome of one request of the request layer.
class ServicoEvent {
public:
    static inline const QString OK = QStringLiteral("usuarioSuccess");
    static inline const QString NAO_ENCONTRADO = QStringLiteral("usuarioNaoEncontrado");
    static inline const QString NAO_AUTORIZADO = QStringLiteral("usuarioSenhaIncorreta");
    static inline const QString ERRO = QStringLiteral("erro");

    QString type;
    // The reply body for OK; none for the other three.
    std::optional<QString> dados;
    // The caller's tag.
    QString operacao;
};
Q_DECLARE_METATYPE(ServicoEvent)

// One request in flight: the HTTP reply and the caller's tag. It decides the request's one
// outcome from the first signal that settles it and ignores everything after.
class RequisicaoCustom : public QObject {
    Q_OBJECT
public:
    RequisicaoCustom(const QString &operacao, bool isVariables, QObject *parent = nullptr);
    ~RequisicaoCustom() override;

    QString operacao;

    // Follows `resposta` (taking it over) until the outcome.
    void acompanhar(QNetworkReply *resposta);
    // Ends with ERRO on the next turn of the event loop: the request could not start.
    void falharAoIniciar(const QString &motivo);

    bool isEncerrada() const { return m_encerrada; }

signals:
    void encerrada(const ServicoEvent &evento);

private:
    void aoReceberCabecalhos();
    void aoTerminar();
    void aoFalhar(QNetworkReply::NetworkError erro);
    void encerrar(const QString &tipo, std::optional<QString> dados, const QString &detalhe);

    QPointer<QNetworkReply> m_resposta;
    bool m_isVariables = false;
    bool m_encerrada = false;
};

// The shared request layer. A caller starts a request with `executar` and then listens
// on the shared object for the outcome that carries its own tag:
//
//     Servico::getInstance()->executar(url, "operacaoX", variaveis);
//     m_conexao = Servico::getInstance()->escutar(this, "operacaoX", [this](const ServicoEvent &e) {
//         if (e.type == ServicoEvent::OK) ... else ...;
//     });
//
// Every request ends in exactly one ServicoEvent, always delivered after `executar` has
// returned (also when the request cannot start), so listening right after the call is safe.
// Every listener of `evento` sees every caller's outcomes; the tag routes them.
class Servico : public QObject {
    Q_OBJECT
public:
    // The request data: URL-encoded variables, or a text sent as it is (a GET appends a
    // non-empty text to the query, a POST sends it as the body).
    using Mensagem = std::variant<Variaveis, QString>;

    static Servico *getInstance();

    // Starts one request. `servico` is the full address, `operacao` the caller's tag;
    // `isPost` chooses POST (variables as the form body) or GET (variables in the query);
    // `isVariables` reads the reply as URL-encoded variables instead of text.
    void executar(const QString &servico, const QString &operacao, const Mensagem &mensagem,
                  bool isPost = true, bool isVariables = false);

    // The caller's side of the contract in one call: `aoReceber` runs once, for the first
    // outcome carrying `operacao`; the listening stops before it runs, and also when
    // `contexto` dies. The returned connection lets the caller stop listening earlier.
    QMetaObject::Connection escutar(QObject *contexto, const QString &operacao,
                                    std::function<void(const ServicoEvent &)> aoReceber);

    // The request most recently started (none once it has ended).
    QPointer<RequisicaoCustom> loader;

signals:
    void evento(const ServicoEvent &evento);

private:
    explicit Servico(QObject *parent);
    void despachar(RequisicaoCustom *requisicao, const ServicoEvent &evento);
};
