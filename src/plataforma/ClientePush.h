#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// The device's push-notification service client. A desktop has no push service: this
// client is supported, has no device token unless one is given (tests), and delivers a
// selected notification from `--push JSON` once the service has been set up, or from
// `entregarSelecionada`. Every notification carries its payload as text.
class ClientePush : public QObject {
    Q_OBJECT
public:
    enum class Servico { Android, Apple };
    enum class Autorizacao { NaoDeterminado, Autorizado, Negado };
    struct Acao {
        QString titulo;
        QString identificador;
        bool destrutiva = false;
        QString icone;
    };
    struct Categoria {
        QString identificador;
        QList<Acao> acoes;
    };

    static ClientePush &instancia();

    bool inicializar();
    bool isSuportado() const;
    bool isAndroidDisponivel() const;
    void escolherServico(Servico servico, const QString &remetente = QString());
    void setMostrarEmPrimeiroPlano(bool mostrar) { m_primeiroPlano = mostrar; }
    void adicionarCategoria(const Categoria &categoria) { m_categorias.append(categoria); }
    bool configurar();
    bool isConfigurado() const { return m_configurado; }
    Autorizacao statusAutorizacao() const { return m_autorizacao; }
    void pedirAutorizacao();
    void registrar();

    // A notification the user tapped, or one that arrived while the app runs.
    void entregarSelecionada(const QString &payload);
    void entregarRecebida(const QString &payload);

    // What was set, for tests.
    std::optional<Servico> servico() const { return m_servico; }
    const QList<Categoria> &categorias() const { return m_categorias; }
    bool isPrimeiroPlano() const { return m_primeiroPlano; }
    int pedidosAutorizacao() const { return m_pedidosAutorizacao; }

    // The desktop's stand-ins for the device (tests set them before the set-up).
    static inline bool suportado = true;
    static inline bool androidDisponivel = false;
    static inline QString tokenDispositivo;          // none: registration fails
    static inline Autorizacao autorizacaoInicial = Autorizacao::Autorizado;
    static inline Autorizacao autorizacaoAposPedido = Autorizacao::Autorizado;
    // Back to a fresh run (tests).
    static void reiniciar();

signals:
    void autorizacaoMudou(ClientePush::Autorizacao status);
    void registroSucesso(const QString &token);
    void registroFalha(const QString &motivo);
    void registroEmAndamento();
    void registroDesfeito();
    void registroErro(const QString &motivo);
    void notificacaoRecebida(const QString &payload);
    void notificacaoSelecionada(const QString &payload);
    void acaoSelecionada(const QString &identificador, const QString &payload);
    void grupoSelecionado(const QString &payload);

private:
    ClientePush() = default;

    bool m_inicializado = false;
    bool m_configurado = false;
    bool m_primeiroPlano = false;
    bool m_pushEntregue = false;
    int m_pedidosAutorizacao = 0;
    std::optional<Servico> m_servico;
    QString m_remetente;
    QList<Categoria> m_categorias;
    Autorizacao m_autorizacao = Autorizacao::NaoDeterminado;
};
