#pragma once

#include "account/JanelaEscolhaFoto.h"
#include "plataforma/MolduraExtended.h"
#include "shell/TelasContrato.h"
#include "shell/TicketEvent.h"
#include "support/FotoGrandeTela.h"
#include "ui/JanelaOpcoes.h"
#include "ui/JanelaOpcoesEvent.h"
#include "ui/Loading.h"
#include "ui/Mascara.h"
#include "ui/MensagemEvent.h"

#include <QGraphicsProxyWidget>
#include <QPointer>

class Forma;
class QPlainTextEdit;
class SelectFile;
class Thumb;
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

// The composer of a new message of the open conversation (ConversaTela::conversa), with up
// to three photos (slots `thumb0`..`thumb2`, each filled from the camera through the photo
// preview or from the gallery). OK (enabled from 2 trimmed characters; Enter adds a line
// and never sends) queues once per composer: the slots' photos in slot order into the
// photo-upload queue, then the message, its text exactly as typed, into the unsent-message
// queue and its file; then it sends ENVIAR_MENSAGEM and shows its sending state. Cancel
// sends CANCELAR in either stage. The owner removes it. The photo-source window, the
// preview and the delete dialog cover the screen that holds the composer.
class NovaMensagemWindow : public MolduraExtended, public NovaMensagemBase {
    Q_OBJECT
public:
    static inline QPointer<NovaMensagemWindow> _instance;
    static inline const QString ENVIANDO = QStringLiteral("Enviando mensagem...");
    static inline const QString EXCLUIR_TITULO = QStringLiteral("Excluir Foto");
    static inline const QString EXCLUIR_TEXTO = QStringLiteral("Deseja excluir essa foto?");
    // The slot last tapped (0 to 2; -1 before any); it outlives the composer.
    static inline int thumbSelecionado = -1;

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

    bool isJanelaEscolhaFoto() const override { return !m_janela.isNull(); }
    void removerJanelaEscolhaFoto() override;
    bool isFotoGrande() const override { return !m_fotoGrande.isNull(); }
    void onFecharFotoGrande() override;
    bool isJanelaOpcoes() const override { return !m_opcoes.isNull(); }
    void limparJanelaOpcoes() override;

    // The slot's actions, as its taps and the photo-source window's buttons ask them.
    void abrirJanelaFoto(int slot);
    void escolherFoto(const MensagemEvent &e);
    void pedirExclusao(int slot);
    void responderExclusao(int clicado);

    Thumb *thumb(int i) const;
    JanelaEscolhaFoto *janelaFoto() const { return m_janela; }
    FotoGrandeTela *fotoGrande() const { return m_fotoGrande; }
    JanelaOpcoes *janelaOpcoes() const { return m_opcoes; }
    bool isMascaraVisivel() const;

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
    MolduraExtended *cobertura();
    void mostrarMascaraFoto();
    void esconderMascaraFoto();
    void abrirFotoGrande();
    void liberarGaleria();
    QString &campoFoto(int slot);

    Forma *m_fundo;
    Texto *m_titulo;
    CampoTextoMultilinha *m_nome;
    Forma *m_nomeFundo;
    Texto *m_mensagem;
    MolduraExtended *m_ok;
    MolduraExtended *m_cancelar;
    Loading *m_loading;
    Thumb *thumb0 = nullptr;
    Thumb *thumb1 = nullptr;
    Thumb *thumb2 = nullptr;
    QPointer<Mascara> m_mascaraFoto;
    QPointer<JanelaEscolhaFoto> m_janela;
    QPointer<FotoGrandeTela> m_fotoGrande;
    QPointer<JanelaOpcoes> m_opcoes;
    QPointer<SelectFile> m_galeria;
    QMetaObject::Connection m_permissao;
    int m_slotExcluir = -1;
    QPointer<QObject> m_contexto;
    bool m_mostrado = false;
};
