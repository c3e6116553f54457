/*
 * Runs a chain of background requests for the logged-in user, each step started by the reply to
 * the one before. verificarStatus reads the user record, completedAlterar logs out or keeps its
 * values, verificarTermoDeUso asks for newer terms, and completedTermoUso either offers them or
 * goes on to the quiz results and the address request. A failed or unreadable reply ends the run
 * quietly. The user's id travels with the requests, so a late answer cannot act on another login.
 * The dialogs share App's slot termoUso, so one must be closed before the next can open.
 */
#include "account/VerificacaoConta.h"

#include "account/Login.h"
#include "plataforma/Log.h"
#include "plataforma/Rede.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"
#include "training/ControleQuiz.h"
#include "ui/TermoUso.h"
#include "ui/TermoUsoEvent.h"
#include "ui/TextosDialogos.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

namespace T = TextosDialogos;

namespace {
constexpr int PRAZO_MS = 60000;
constexpr qint64 MAX_RESPOSTA = 1024 * 1024;
// fecharDialogoConta leaves a dialog with this object name open, though it sits in the same slot.
const QString NOME_AVISO_VERSAO = QStringLiteral("avisoVersao");

std::optional<QJsonObject> objeto(const QByteArray &bytes)
{
    const QJsonDocument d = QJsonDocument::fromJson(bytes);
    if (!d.isObject())
        return std::nullopt;
    return d.object();
}

// A key holding a JSON null counts as missing, just like a key that is not there.
bool ausente(const QJsonObject &o, const QString &chave)
{
    const QJsonValue v = o.value(chave);
    return v.isUndefined() || v.isNull();
}
} // namespace

VerificacaoConta::VerificacaoConta(App *app)
    : QObject(app)
    , m_app(app)
{
}

void VerificacaoConta::pedir(const QString &operacao, std::function<void(std::optional<QByteArray>)> aoTerminar,
                             const QByteArray &corpo, bool post)
{
    QNetworkRequest pedido = Rede::requisicao(QUrl(Enderecos::operacao(operacao)), PRAZO_MS, MAX_RESPOSTA);
    QNetworkReply *r;
    if (post) {
        pedido.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        r = Rede::gerenciador()->post(pedido, corpo);
    } else {
        r = Rede::gerenciador()->get(pedido);
    }
    // Only the part before the first slash is logged: dados_usuario/ana shows as dados_usuario,
    // and the login name stays out of the log.
    const QString nome = operacao.section(QLatin1Char('/'), 0, 0);
    // With this object as the context, the connection ends with it, so aoTerminar never runs on a
    // destroyed VerificacaoConta.
    connect(r, &QNetworkReply::finished, this, [r, nome, aoTerminar] {
        r->deleteLater();
        const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = Rede::isSucesso(r, Rede::Aceitos::Qualquer2xx);
        qCDebug(logConta) << nome << (ok ? "ok" : "falhou") << "HTTP" << status << r->error();
        aoTerminar(ok ? std::optional<QByteArray>(r->readAll()) : std::nullopt);
    });
}

bool VerificacaoConta::isDoUsuario(std::int32_t usuario)
{
    // With no login the reply also passes, so completedAlterar and onTermoUsoAceito check
    // Login::login again before they read it.
    if (!Login::login || Login::login->id == usuario)
        return true;
    qCDebug(logConta) << "verificação de conta de outro usuário descartada";
    return false;
}

void VerificacaoConta::verificarStatus()
{
    if (!Login::login)
        return;
    const std::int32_t usuario = Login::login->id;
    pedir(QStringLiteral("dados_usuario/") + Resposta::segmento(Login::login->nome), [this, usuario](std::optional<QByteArray> r) {
        if (r && isDoUsuario(usuario))
            completedAlterar(*r, usuario);
    });
}

std::optional<VerificacaoConta::Conta> VerificacaoConta::lerConta(const QByteArray &resposta)
{
    const auto o = objeto(resposta);
    if (!o || ausente(*o, QStringLiteral("Id")) || Resposta::texto(*o, QStringLiteral("Id")).isEmpty())
        return std::nullopt;
    Conta c;
    c.ativo = Resposta::texto(*o, QStringLiteral("Status")) != QLatin1String("0");
    c.tipo = Resposta::texto(*o, QStringLiteral("TipoUsuario"));
    c.termoUso = Resposta::inteiro(*o, QStringLiteral("TermoUsoVersao"));
    c.enderecoDesatualizado = ausente(*o, QStringLiteral("DataNascimento"));
    return c;
}

void VerificacaoConta::completedAlterar(const QByteArray &resposta, std::int32_t usuario)
{
    const auto c = lerConta(resposta);
    if (!c)
        return;
    if (!c->ativo) {
        m_app->onBarraHome();
        sair();
        return;
    }
    termoUsoCorrente = c->termoUso;
    isEnderecoDesatualizado = c->enderecoDesatualizado;
    if (!Login::login)
        return;
    // A user type that differs from the stored one ends the login instead of being taken over.
    if (Login::login->tipo != c->tipo) {
        m_app->onBarraHome();
        sair();
        if (m_app->termoUso) // the version notice stays where it is
            return;
        abrirDialogo(new TermoUso(TermoUso::OK, T::AVISO, T::PERFIL_ALTERADO, {T::OK}, false, -1, 1),
                     QStringLiteral("avisoConta"), [this](const QString &) { fecharDialogoConta(); });
        return;
    }
    Login::login->tipo = c->tipo;
    Login::salvarLogin();
    verificarTermoDeUso(usuario);
}

void VerificacaoConta::verificarTermoDeUso(std::int32_t usuario)
{
    pedir(QStringLiteral("get_termouso/") + QString::number(termoUsoCorrente), [this, usuario](std::optional<QByteArray> r) {
        if (r && isDoUsuario(usuario))
            completedTermoUso(*r);
    });
}

std::optional<VerificacaoConta::Termo> VerificacaoConta::lerTermo(const QByteArray &resposta)
{
    const auto o = objeto(resposta);
    if (!o)
        return std::nullopt;
    Termo t;
    if (ausente(*o, QStringLiteral("Versao")))
        return t;
    // The version may come as a number or as text: " 2.5 " becomes 2.5, and text that is no number
    // becomes 0.
    const QJsonValue v = o->value(QStringLiteral("Versao"));
    t.versao = v.isString() ? v.toString().trimmed().toDouble() : v.toDouble();
    t.texto = Resposta::texto(*o, QStringLiteral("Texto"));
    return t;
}

void VerificacaoConta::completedTermoUso(const QByteArray &resposta)
{
    const auto t = lerTermo(resposta);
    if (!t)
        return;
    // Tests whether there is a version, not its value: a version of 0 is still put before the
    // user.
    if (!t->versao) {
        if (ControleQuiz::isUpdate())
            m_app->enviarQuiz();
        pedirEndereco();
        return;
    }
    versaoTermo = *t->versao;
    if (m_app->termoUso)
        return; // another account dialog is open: the next run asks again
    abrirDialogo(new TermoUso(TermoUso::SIM_NAO, T::ALTERACAO_TERMO, t->texto, {T::ACEITO, T::NAO_ACEITO}),
                 QStringLiteral("termoUsoConta"), [this](const QString &tipo) {
                     if (tipo == TermoUsoEvent::ACEITOU)
                         onTermoUsoAceito();
                     else if (tipo == TermoUsoEvent::NEGOU)
                         onTermoUsoNegado();
                 });
}

void VerificacaoConta::onTermoUsoAceito()
{
    // Closing comes first, because pedirEndereco returns at once while the slot is taken.
    fecharDialogoConta();
    if (!Login::login)
        return;
    atualizarTermo();
    pedirEndereco();
}

void VerificacaoConta::onTermoUsoNegado()
{
    fecharDialogoConta();
    m_app->onBarraHome();
    sair();
}

void VerificacaoConta::atualizarTermo()
{
    // Needs a login, which onTermoUsoAceito checks before the call. The chain does not wait for
    // this reply, and a failure is only logged.
    Variaveis v;
    v.adicionar(QStringLiteral("Id"), qint64(Login::login->id));
    // Up to 15 significant digits without trailing zeros: 2.0 goes out as 2, and 2.1 as 2.1.
    v.adicionar(QStringLiteral("TermoUsoVersao"), QString::number(versaoTermo, 'g', 15));
    pedir(QStringLiteral("atualizar_usuario"), [](std::optional<QByteArray> r) {
        if (!r)
            qCDebug(logConta) << "not found termo";
    }, v.codificar(), true);
}

void VerificacaoConta::pedirEndereco()
{
    // The flag is set only when the dialog is about to open, so a run that finds the slot taken
    // leaves the request to a later one.
    if (!isEnderecoDesatualizado || isEnderecoSolicitado || m_app->termoUso)
        return;
    m_app->onBarraHome();
    isEnderecoSolicitado = true;
    abrirDialogo(new TermoUso(TermoUso::SIM_NAO, T::COMPLETE_ENDERECO, LINHAS_ENDERECO, {T::CONCORDO, T::MAIS_TARDE}),
                 QStringLiteral("pedidoEndereco"), [this](const QString &tipo) {
                     fecharDialogoConta();
                     if (tipo == TermoUsoEvent::ACEITOU && Login::login)
                         m_app->onMenuPrincipalMeuCadastro();
                 });
}

void VerificacaoConta::abrirDialogo(TermoUso *dialogo, const QString &nome, std::function<void(const QString &)> aoResponder)
{
    // The slot is overwritten without a look at what it held, so the callers first make sure that
    // it is empty.
    m_app->termoUso = m_app->adicionar(dialogo, nome);
    dialogo->setPos(0, 0);
    dialogo->criarTexto();
    connect(dialogo, &TermoUso::evento, this, [aoResponder](const TermoUsoEvent &e) { aoResponder(e.type); });
}

void VerificacaoConta::fecharDialogoConta()
{
    TermoUso *d = m_app->termoUso;
    if (!d || d->objectName() == NOME_AVISO_VERSAO)
        return;
    // The slot is emptied and the connections cut before the dialog is taken down, so nothing it
    // sends from limpar on reaches this object. The deletion is deferred because the call can come
    // from inside the dialog's own signal.
    m_app->termoUso = nullptr;
    disconnect(d, nullptr, this, nullptr);
    d->limpar();
    m_app->remover(d);
    d->deleteLater();
}

void VerificacaoConta::sair()
{
    // The dialog goes first, so no question meant for the leaving user stays open. The login is
    // dropped before the login menu is called up.
    fecharDialogoConta();
    Login::login.reset();
    Login::deletarLogin();
    m_app->onMenuPrincipalLogin();
}
