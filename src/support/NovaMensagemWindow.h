#pragma once

#include "plataforma/MolduraExtended.h"
#include "shell/TelasContrato.h"
#include "support/TicketEvent.h"
#include "ui/Loading.h"

#include <QGraphicsProxyWidget>
#include <QPointer>

class Forma;
class QPlainTextEdit;
class Texto;
struct EventoToque;

// A multi-line text input on the stage, in the app's look.
class CampoTextoMultilinha : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    CampoTextoMultilinha(double largura, double altura, QGraphicsItem *pai = nullptr);
    QPlainTextEdit *campo() const { return m_campo; }
    QString text() const;
    void setText(const QString &texto);
    void desfocar();

signals:
    void alterado();

private:
    QPlainTextEdit *m_campo;
};

// The composer of a new message of the open conversation (ConversaTela::conversa). OK
// (enabled from 2 trimmed characters; Enter adds a line and never sends) puts the message,
// its text exactly as typed, once into the unsent-message queue and its file, then sends
// ENVIAR_MENSAGEM and shows its sending state; Cancel sends CANCELAR in either stage. The
// owner removes it. This version carries text only: it has no photo slots.
class NovaMensagemWindow : public MolduraExtended, public NovaMensagemBase {
    Q_OBJECT
public:
    static inline QPointer<NovaMensagemWindow> _instance;
    static inline const QString ENVIANDO = QStringLiteral("Enviando mensagem...");

    NovaMensagemWindow();
    ~NovaMensagemWindow() override;

    int estagioCorrente = 0;
    bool isAddedInArray = false;
    QString foto1 = QStringLiteral("");
    QString foto2 = QStringLiteral("");
    QString foto3 = QStringLiteral("");

    void limpar();
    void onOk();
    void onCancelar();
    bool isOkAtivo() const;
    void testarOk();

    bool isJanelaEscolhaFoto() const override { return false; }
    void removerJanelaEscolhaFoto() override {}
    bool isFotoGrande() const override { return false; }
    void onFecharFotoGrande() override {}
    bool isJanelaOpcoes() const override { return false; }
    void limparJanelaOpcoes() override {}

    CampoTextoMultilinha *nome() const { return m_nome; }
    MolduraExtended *botaoOk() const { return m_ok; }
    MolduraExtended *botaoCancelar() const { return m_cancelar; }
    Texto *mensagem() const { return m_mensagem; }

signals:
    void evento(const TicketEvent &evento);

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    static double Main_largura();
    void aoMostrar();
    void configurarEstagio(int estagio);

    Forma *m_fundo;
    Texto *m_titulo;
    CampoTextoMultilinha *m_nome;
    Forma *m_nomeFundo;
    Texto *m_mensagem;
    MolduraExtended *m_ok;
    MolduraExtended *m_cancelar;
    Loading *m_loading;
    QPointer<QObject> m_contexto;
    bool m_mostrado = false;
};
