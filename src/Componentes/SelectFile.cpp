/*
 * Runs one gallery pick as a chain: the constructor asks for permission, `aoResponderPermissao`
 * wires the picker's three outcomes and opens it, and a chosen photo goes on to `receberFoto`.
 * Each outcome first cuts the picker's signals, so a second one cannot be reported.
 */
#include "Componentes/SelectFile.h"

#include "Componentes/CameraUtil.h"
#include "Componentes/RecepcaoFoto.h"
#include "plataforma/Log.h"
#include "plataforma/Permissao.h"

#include <QTimer>

SelectFile::SelectFile(bool isCadastro, QObject *pai)
    : QObject(pai)
    , m_isCadastro(isCadastro)
{
    if (!SeletorGaleria::isDisponivel()) {
        qCDebug(logUi) << "galeria: indisponivel neste aparelho";
        // With `this` as the timer's context, the report is dropped if the object dies first.
        QTimer::singleShot(0, this, [this] { emit generico(EventoGenerico(EventoGenerico::COMPLETE)); });
        return;
    }
    m_seletor = SeletorGaleria::criar(this);
    // Connected before the request, so an answer given during the request itself is still heard.
    m_permissao = connect(&Permissao::instancia(), &Permissao::respostaGaleria, this, &SelectFile::aoResponderPermissao);
    Permissao::instancia().solicitarGaleria();
}

SelectFile::~SelectFile() { removerImagem(); }

void SelectFile::aoResponderPermissao(bool concedida)
{
    // The permission object is shared; a later answer would otherwise open the picker again.
    disconnect(m_permissao);
    if (!m_seletor)
        return;
    if (!concedida) {
        qCDebug(logUi) << "galeria: permissao recusada";
        completar();
        return;
    }
    connect(m_seletor, &SeletorGaleria::selecionou, this, [this](const EntregaFoto &entrega) {
        desligarSeletor();
        removerImagem();
        m_recepcao = receberFoto(this, m_isCadastro, QString(), entrega, [this](bool ok, const QString &nome) {
            // Forgotten before any signal goes out, so a handler that calls `removerImagem` does
            // not delete the reception during its own call-back.
            m_recepcao = nullptr;
            if (ok) {
                foto = nome;
                emit evento(MensagemEvent(MensagemEvent::LER_IMAGEM_FOTOGRAFADA, 0, nome));
            } else {
                emit generico(EventoGenerico(CameraUtil::ERRO));
            }
        });
    });
    connect(m_seletor, &SeletorGaleria::cancelou, this, [this] {
        desligarSeletor();
        emit generico(EventoGenerico(EventoGenerico::CANCEL));
    });
    connect(m_seletor, &SeletorGaleria::falhou, this, [this] {
        qCDebug(logUi) << "galeria: erro do seletor";
        desligarSeletor();
        emit generico(EventoGenerico(EventoGenerico::COMPLETE));
    });
    m_seletor->abrir();
}

void SelectFile::completar()
{
    QTimer::singleShot(0, this, [this] { emit generico(EventoGenerico(EventoGenerico::COMPLETE)); });
}

void SelectFile::desligarSeletor()
{
    if (m_seletor)
        m_seletor->disconnect(this);
}

// Abandons a reception under way; a name already stored in `foto` stays.
void SelectFile::removerImagem()
{
    if (m_recepcao) {
        m_recepcao->disconnect(this);
        delete m_recepcao;
    }
    m_recepcao = nullptr;
}

void SelectFile::limpar()
{
    if (!m_seletor)
        return;
    disconnect(m_permissao);
    m_seletor->disconnect(this);
    // Deferred, since a handler of the picker's own signal may be the caller.
    m_seletor->deleteLater();
    m_seletor = nullptr;
}
