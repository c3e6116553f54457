/*
 * Takes the user from a tap on the thumb through the source window to the editor, with at most one
 * of those two open at a time. Each is added to the target screen, watched through its evento
 * signal and torn down here when it reports back. The camera route first waits for the permission
 * answer. The editor works directly on the thumb, so no photo passes through this class.
 */
#include "account/FotoUsuarioMC.h"

#include "account/FotoGrandeBolaTela.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/ThumbRedondo.h"
#include "plataforma/Exibicao.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Log.h"
#include "plataforma/Permissao.h"
#include "shell/Main.h"
#include "ui/LeitorImagem.h"
#include "ui/Mascara.h"

FotoUsuarioMC::FotoUsuarioMC() = default;

FotoUsuarioMC::~FotoUsuarioMC() { disconnect(m_permissao); }

QVariant FotoUsuarioMC::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    if (mudanca == ItemSceneHasChanged && scene() && !m_montado)
        montar();
    return MolduraExtended::itemChange(mudanca, valor);
}

void FotoUsuarioMC::montar()
{
    m_montado = true;
    thumb = adicionar(new ThumbRedondo, QStringLiteral("thumb"));
    connect(thumb, &ThumbRedondo::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::ABRIR_JANELA_FOTO)
            abrirJanela();
    });
}

// Null when no screen is set and the parent is not a MolduraExtended; the window and the editor
// then do not open.
MolduraExtended *FotoUsuarioMC::alvo() const
{
    if (tela)
        return tela;
    return qobject_cast<MolduraExtended *>(parentObject());
}

void FotoUsuarioMC::abrirJanela()
{
    MolduraExtended *t = alvo();
    if (!t || m_janela || m_editor)
        return;
    // Added before the window so that it stacks beneath it.
    m_mascara = t->adicionar(new Mascara, QStringLiteral("mascaraFoto"));
    // The delete button is offered only when the thumb holds an image.
    m_janela = t->adicionar(new JanelaEscolhaFoto(thumb && thumb->imagem), QStringLiteral("janelaEscolhaFoto"));
    m_janela->setY((Main::fullH - m_janela->height()) / 2);
    connect(m_janela, &JanelaEscolhaFoto::evento, this, &FotoUsuarioMC::aoEscolher);
}

void FotoUsuarioMC::removerJanelaEscolhaFoto()
{
    if (m_janela) {
        JanelaEscolhaFoto *j = m_janela;
        m_janela = nullptr;
        // This often runs inside the window's own signal, so the window is disconnected and
        // detached now but deleted later, once the signal has returned.
        j->disconnect(this);
        j->limpar();
        Exibicao::desanexar(j);
        j->deleteLater();
    }
    if (m_mascara) {
        Mascara *m = m_mascara;
        m_mascara = nullptr;
        Exibicao::desanexar(m);
        m->deleteLater();
    }
}

void FotoUsuarioMC::aoEscolher(const MensagemEvent &e)
{
    // Any choice closes the window, which is all that the close button needs, as its type matches
    // no branch below.
    removerJanelaEscolhaFoto();
    if (e.type == MensagemEvent::ABRIR_FOTO) {
        if (!CapturaCamera::isDisponivel()) {
            qCDebug(logConta) << "foto: aparelho sem camera";
            return;
        }
        // Drops the wait left by an earlier camera choice, so one answer cannot open the editor
        // twice.
        disconnect(m_permissao);
        m_permissao = connect(&Permissao::instancia(), &Permissao::respostaCamera, this, [this](bool concedida) {
            // Permissao is shared, so the listener removes itself after one answer; otherwise a
            // later request made elsewhere would open the editor.
            disconnect(m_permissao);
            if (concedida)
                abrirEditor(true);
            else
                qCDebug(logConta) << "foto: permissao da camera recusada";
        });
        // Asked only after connecting, in case the answer comes during the call.
        Permissao::instancia().solicitarCamera();
    } else if (e.type == MensagemEvent::ABRIR_GALERIA) {
        abrirEditor(false);
    } else if (e.type == MensagemEvent::EXCLUIR_FOTO) {
        if (thumb) {
            thumb->isImagemNova = false;
            thumb->removerImagem();
            thumb->setFoto(QString());
        }
    }
}

void FotoUsuarioMC::abrirEditor(bool isCamera)
{
    MolduraExtended *t = alvo();
    if (!t || m_editor || !thumb)
        return;
    m_editor = t->adicionar(new FotoGrandeBolaTela(thumb, isCamera), QStringLiteral("fotoGrande"));
    connect(m_editor, &FotoGrandeBolaTela::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::FECHAR_FOTO_GRANDE)
            onFecharFotoGrande();
    });
}

void FotoUsuarioMC::onFecharFotoGrande()
{
    if (!m_editor)
        return;
    FotoGrandeBolaTela *ed = m_editor;
    // Cleared before the teardown, so a repeated close returns at the guard above, and
    // isFotoGrande is already false when COMPLETE goes out.
    m_editor = nullptr;
    ed->disconnect(this);
    ed->limpar();
    Exibicao::desanexar(ed);
    ed->deleteLater();
    emit evento(EventoGenerico(EventoGenerico::COMPLETE));
}

void FotoUsuarioMC::limpar()
{
    disconnect(m_permissao);
    removerJanelaEscolhaFoto();
    // Same teardown as onFecharFotoGrande but without COMPLETE, so discarding the control is not
    // reported as a closed editor.
    if (m_editor) {
        FotoGrandeBolaTela *ed = m_editor;
        m_editor = nullptr;
        ed->disconnect(this);
        ed->limpar();
        Exibicao::desanexar(ed);
        ed->deleteLater();
    }
    if (thumb)
        thumb->limpar();
}
