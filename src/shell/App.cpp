// The controller's start-up, activation, access report, version lock, content-version
// check, soft-keyboard shift and analytics hook.
#include "shell/AppPrivado.h"
#include "shell/FabricasTelas.h"

#include "plataforma/Dispositivo.h"

#include "account/Login.h"
#include "account/VerificacaoConta.h"
#include "data/ControleVersao.h"
#include "data/LeitorCatalogo.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "plataforma/Permissao.h"
#include "plataforma/Rastro.h"
#include "plataforma/Rede.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Tema.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/Resposta.h"
#include "support/Suporte.h"
#include "training/ControleQuiz.h"
#include "training/ObjetivosControle.h"
#include "ui/Aviso.h"
#include "ui/Loading.h"
#include "ui/LoginEvent.h"
#include "ui/Popup.h"
#include "ui/TermoUso.h"
#include "ui/TextosDialogos.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {
// The same relative path is used under the installation folder and under private storage, so
// implantarApp and onCopiaTerminada must both build their paths from it.
const QString PASTA_XML = QStringLiteral("arquivos/xml");

// Copies every file under `origem` over the same relative path under `destino`, each one
// atomically. False when the source folder is missing or empty, or any file fails.
bool copiarPasta(const QString &origem, const QString &destino)
{
    const QDir raiz(origem);
    if (!raiz.exists())
        return false;
    int copiados = 0;
    QDirIterator it(origem, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = f.readAll();
        // readAll cannot report a failure itself: after a read error it returns whatever it got.
        // Without this test a truncated file would be written as if it were whole.
        if (f.error() != QFileDevice::NoError)
            return false;
        // The path below the root is kept: with origem "x/xml", the file "x/xml/a/b.xml" goes to
        // destino + "/a/b.xml". A failure stops the walk, and the files already written stay in
        // place.
        if (!Armazenamento::gravarAtomico(destino + QLatin1Char('/') + raiz.relativeFilePath(arquivo), bytes))
            return false;
        ++copiados;
    }
    return copiados > 0;
}

// Position that centres the item on the screen, cut to whole units: a width of 333 on a screen of
// 1080 gives 373.5, so x is 373. An item wider than the screen gets a negative x.
QPointF centroDaTela(const QGraphicsItem *item)
{
    return {std::trunc((Main::fullW - Exibicao::largura(item)) / 2),
            std::trunc((Main::fullH - Exibicao::altura(item)) / 2)};
}

// Today's local date as day/month/year without leading zeros.
QString dataSemZeros()
{
    // The date is read once, so day, month and year agree even if midnight passes in between.
    const QDate hoje = QDate::currentDate();
    return QStringLiteral("%1/%2/%3").arg(hoje.day()).arg(hoje.month()).arg(hoje.year());
}
} // namespace

App::App()
    : m_telas(std::make_unique<Telas>())
{
    setObjectName(QStringLiteral("app"));
    // Static methods such as deslocar and setarEventoAnalytics find the controller here. As a
    // QPointer it turns null when the App is destroyed, which is why they test it first.
    _instance = this;
    _fundoMC = adicionar(new MolduraExtended(), QStringLiteral("fundo"));

    m_leitor = new LeitorCatalogo(this);
    connect(m_leitor, &LeitorCatalogo::leituraIniciada, this, [] { ControleQuiz::lerXML(); });
    connect(m_leitor, &LeitorCatalogo::antesDaRecargaPorLogin, this, &App::descartarTelasDoCatalogo);
    // The enum travels as an int because App.h only forward-declares LeitorCatalogo and so cannot
    // name its nested type; onLeituraTerminada casts it back.
    connect(m_leitor, &LeitorCatalogo::leituraTerminada, this,
            [this](LeitorCatalogo::Fim fim) { onLeituraTerminada(int(fim)); });
}

App::~App()
{
    // The watcher is cut off first so that its finished signal cannot enter a controller being
    // destroyed. The wait then blocks until the worker has ended its copy.
    if (m_copia) {
        m_copia->disconnect(this);
        m_copia->waitForFinished();
    }
    if (m_relatorio) {
        // abort() makes the reply emit finished at once, so the disconnect has to come before it;
        // otherwise the report's handler would run inside this destructor.
        m_relatorio->disconnect(this);
        m_relatorio->abort();
        m_relatorio->deleteLater();
    }
}

// ---- start-up ---------------------------------------------------------------------------

void App::iniciar()
{
    _fundoMC->adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::BRANCO), QStringLiteral("_fundo"));
    _fundoMC->setPos(0, 0);
    downloadInfo();
}

// Asks for the storage permission and goes on in onPermission. The connection handle sits in a
// shared pointer because the lambda needs it to disconnect itself, yet it only exists after
// connect has returned.
void App::downloadInfo()
{
    // The answer always comes later; it is taken once.
    auto conexao = std::make_shared<QMetaObject::Connection>();
    *conexao = connect(&Permissao::instancia(), &Permissao::respostaArmazenamento, this, [this, conexao](bool ok) {
        disconnect(*conexao);
        onPermission(ok);
    });
    Permissao::instancia().solicitarArmazenamento();
}

void App::onPermission(bool concedida)
{
    if (!concedida) {
        qCWarning(logShell) << "permissão de armazenamento recusada";
        m_isPartidaEncerrada = true;
        mostrarAviso(TextosDialogos::PERMITIR_ARQUIVOS);
        return;
    }
    implantarApp();
}

// Decides between starting at once and first copying the installed data files to private storage.
// The copy runs on a worker thread and start-up resumes in onCopiaTerminada; both ways lead to
// iniciarApp.
void App::implantarApp()
{
    // Writes cut off by an earlier kill leave their temporary files; nothing else removes them.
    Armazenamento::removerTemporarios(Armazenamento::privado());
    Armazenamento::removerTemporarios(Armazenamento::emDocumentos(pastaRaiz));
    if (!ControleVersao::isXMLIntacto()) {
        const QString marcador = ControleVersao::caminhoMarcador();
        // Data files found not intact take the marker with them, since a missing marker is what
        // makes the check below choose the copy. A marker that cannot be removed is only logged.
        if (QFile::exists(marcador) && !QFile::remove(marcador))
            qCWarning(logShell) << "versao.xml não pôde ser apagado";
    }
    if (!ControleVersao::isNovaVersao()) {
        iniciarApp();
        return;
    }
    // The stored quiz answers stay: they are the only copy of answers not yet sent.
    Login::login.reset();
    // The user goes from memory and from storage, so after a copy iniciarApp finds no stored login
    // and opens the login screen.
    Login::deletarLogin();
    colocarLoading(TextosDialogos::PREPARANDO_ARQUIVOS);

    const QString origem = Armazenamento::emInstalacao(PASTA_XML);
    const QString destino = Armazenamento::emPrivado(PASTA_XML);
    m_copia = new QFutureWatcher<bool>(this);
    // Connected before setFuture, so that even a copy that ends immediately is noticed.
    connect(m_copia, &QFutureWatcher<bool>::finished, this, &App::onCopiaTerminada);
    // The lambda owns copies of both paths and touches no member, so the worker shares nothing
    // with the App object.
    m_copia->setFuture(QtConcurrent::run([origem, destino] { return copiarPasta(origem, destino); }));
}

void App::onCopiaTerminada()
{
    // The result must be taken before the watcher is released. The watcher is the sender of the
    // signal being handled, hence deleteLater; the null pointer then tells the destructor that no
    // copy is running.
    const bool ok = m_copia->result();
    m_copia->deleteLater();
    m_copia = nullptr;
    if (!ok) {
        // No marker: the next start tries the copy again.
        qCWarning(logShell) << "cópia dos arquivos de dados falhou";
        m_isPartidaEncerrada = true;
        removerLoading();
        mostrarAviso(FALHA_PREPARAR_ARQUIVOS);
        return;
    }
    // The walk covers the destination folder, not the list of copied files, so files that were
    // already there are marked too.
    QDirIterator it(Armazenamento::emPrivado(PASTA_XML), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        SemBackup::marcar(it.next());
    // Written only once the whole copy has succeeded, so an interrupted one is never recorded as
    // done. Failing to write it does not stop this run.
    if (!ControleVersao::updateVersao())
        qCWarning(logShell) << "marcador de versão não gravado; a próxima partida copia de novo";
    iniciarApp();
}

void App::colocarLoading(const QString &texto)
{
    removerLoading();
    m_loading = adicionar(new Loading(texto), QStringLiteral("loading"));
    m_loading->setPos(centroDaTela(m_loading));
}

void App::removerLoading()
{
    if (!m_loading)
        return;
    remover(m_loading);
    // Deleting the object clears the QPointer by itself, so no assignment is needed for the next
    // test of m_loading.
    delete m_loading.data();
}

void App::mostrarAviso(const QString &texto)
{
    if (m_aviso) {
        remover(m_aviso);
        delete m_aviso.data();
    }
    m_aviso = adicionar(new Aviso(texto), QStringLiteral("aviso"));
    m_aviso->setPos(centroDaTela(m_aviso));
}

void App::iniciarApp()
{
    removerLoading();
    // This comes before any onResume, because setarEventoAnalytics drops events while the log
    // object does not exist.
    prapararAnalytics();
    Login::getLogin();
    if (Main::_instance)
        Main::_instance->resizeHandler();
    if (!Login::login) {
        criarTelaLogin();
        return;
    }
    // The launch is counted here because onResume(false) below reports the count without raising
    // it. Only activations that arrive as events add to it there.
    Login::addContador();
    Login::salvarLogin();
    ouvirAtivacao();
    onResume(false);
    iniciarSequenciaLeituraXML();
}

void App::ouvirAtivacao()
{
    // onLoginOK comes here after every login. Without the flag each one would add another handler,
    // and a single activation would run onResume several times.
    if (m_isOuvindoAtivacao)
        return;
    m_isOuvindoAtivacao = true;
    connect(&CicloVida::instancia(), &CicloVida::ativado, this, [this] { onResume(true); });
}

void App::iniciarSequenciaLeituraXML()
{
    if (m_leitor)
        m_leitor->iniciarSequenciaLeituraXML();
}

// Takes the next step according to which read has ended. The first read also starts the content
// check, a reload after an update only restarts the banner, and a reload after a login shows the
// menu again.
void App::onLeituraTerminada(int fim)
{
    // A logout while the read ran (the version lock, an account check) left the login
    // screen open: nothing shows over it; the next login's read brings the menu. (A login
    // screen opened for the user's own data leaves the user logged in.)
    const bool saiu = !Login::login;
    switch (LeitorCatalogo::Fim(fim)) {
    case LeitorCatalogo::Fim::PrimeiraLeitura:
        // Runs even when the user has been logged out meanwhile; only the menu is held back in
        // that case.
        verificarAtualizacao();
        if (saiu)
            break;
        criarMenuPrincipal();
        // A push may ask for the conversations before there is a menu, so the request waits in
        // this flag until the menu has been made.
        if (isAbrirMensagem)
            onMenuPrincipalTicket();
        break;
    case LeitorCatalogo::Fim::RecargaAposAtualizacao:
        if (menuPrincipal)
            menuPrincipal->reiniciarBanner();
        break;
    case LeitorCatalogo::Fim::RecargaAposLogin:
        if (saiu)
            break;
        criarMenuPrincipal();
        if (menuPrincipal)
            menuPrincipal->reiniciarBanner();
        break;
    }
}

// ---- login hand-offs --------------------------------------------------------------------

void App::criarTelaLogin(bool alterarCadastro)
{
    // A request made while a login screen is open is ignored, even if it asks for the other mode.
    // Callers that want a fresh screen must close the old one first, as onLoginErro does.
    if (login)
        return;
    login = adicionar(new Login());
    login->centralizar();
    // The mode is captured by value, so the same two events lead either to the login handlers or
    // to those of the profile edit.
    connect(login.data(), &Login::evento, this, [this, alterarCadastro](const LoginEvent &e) {
        if (e.type == LoginEvent::LOGIN_OK) {
            if (alterarCadastro)
                onLoginCadastroOK();
            else
                onLoginOK(e);
        } else if (e.type == LoginEvent::LOGIN_ERRO) {
            if (alterarCadastro)
                onLoginCadastroErro();
            else
                onLoginErro();
        }
    });
    if (alterarCadastro)
        login->iniciar(Login::CADASTRO, true);
    else
        login->iniciar(Login::LOGIN);
}

void App::fecharTelaLogin()
{
    if (!login)
        return;
    Login *tela = login.data();
    // Cut off before limpar, so nothing the screen emits while it is cleaned up can come back
    // here.
    disconnect(tela, nullptr, this, nullptr);
    tela->limpar();
    remover(tela);
    // Cleared now, not when the deferred deletion happens: criarTelaLogin and onResume test this
    // pointer, and onLoginErro opens a new screen right after this call.
    login = nullptr;
    tela->deleteLater(); // it may be the sender of the event being handled
}

ControleVersao *App::controleVersao() const { return m_controleVersao; }
VerificacaoConta *App::verificacaoConta() const { return m_verificacaoConta; }
LeitorCatalogo *App::leitor() const { return m_leitor; }

void App::esquecerLogin()
{
    Login::login.reset();
    Login::deletarLogin();
}

void App::onLoginOK(const LoginEvent &)
{
    // The screen has to be gone before onResume runs below, since the background checks are
    // skipped while a login screen is open.
    fecharTelaLogin();
    ObjetivosControle::trocarUsuario();
    if (isLimparMemoria)
        CicloVida::instancia().coletarMemoria();
    iniciarSequenciaLeituraXML();
    ouvirAtivacao();
    onResume(false);
}

void App::onLoginErro()
{
    fecharTelaLogin();
    criarTelaLogin(false);
}

void App::onMenuPrincipalMeuCadastro()
{
    // The profile hub is paused and hidden, not destroyed, so that onLoginCadastroOK can restart
    // and show the same one after the edit.
    if (m_telas->meuPerfil && m_telas->meuPerfil->isVisible()) {
        m_telas->meuPerfil->pausar();
        m_telas->meuPerfil->setVisible(false);
    }
    if (menuPrincipal) {
        menuPrincipal->pausar();
        menuPrincipal->setVisible(false);
    }
    criarTelaLogin(true);
}

void App::onLoginCadastroOK()
{
    fecharTelaLogin();
    if (isLimparMemoria)
        CicloVida::instancia().coletarMemoria();
    if (m_telas->meuPerfil) {
        m_telas->meuPerfil->reiniciar();
        m_telas->meuPerfil->setVisible(true);
        criarBarraNavegacao(QStringLiteral("MEU PERFIL"));
    } else {
        criarMenuPrincipal();
    }
}

void App::onLoginCadastroErro() { onBarraVoltar(); }

// ---- activation and the access report -----------------------------------------------------

void App::onResume(bool isEvento)
{
    setarEventoAnalytics(EventoAnalytics::totalAcessos());
    Login::getLogin();

    // The flag guards the count as well as the report: while a report is in flight nothing is
    // added here, so the zeroing in completedCadastro removes only activations that were sent.
    if (Login::login && !m_isEnviandoLogin) {
        m_isEnviandoLogin = true;
        if (isEvento) {
            Login::addContador();
            Login::salvarLogin();
        }
        Variaveis v;
        v.adicionar(QStringLiteral("AppUsuarioId"), qint64(Login::login->id));
        v.adicionar(QStringLiteral("Contador"), qint64(Login::login->contador));
        v.adicionar(QStringLiteral("UltimoAcesso"), dataSemZeros());
        v.adicionar(QStringLiteral("versao_app"), qint64(versao));

        const QUrl url(Enderecos::operacao(QStringLiteral("atualizar_acesso")));
        if (!Rede::isEnderecoValido(url)) {
            qCWarning(logShell) << "atualizar_acesso: endereço inválido";
            // Releases the flag here because no reply will come to do it; otherwise no later
            // activation could report.
            notFoundCadastro();
        } else {
            QNetworkRequest pedido = Rede::requisicao(url);
            pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
            QNetworkReply *resposta = Rede::gerenciador()->post(pedido, v.codificar());
            m_relatorio = resposta;
            // The id is fixed at sending time, since Login::login may be empty or belong to
            // someone else when the answer arrives.
            const std::int32_t usuario = Login::login->id;
            connect(resposta, &QNetworkReply::finished, this, [this, resposta, usuario] {
                resposta->deleteLater();
                if (m_relatorio == resposta)
                    m_relatorio = nullptr;
                // Only a 2xx is the server's answer; a redirect's body is not.
                const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (!Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx)) {
                    qCDebug(logShell) << "atualizar_acesso: erro" << resposta->error() << "status" << status
                                      << Rede::motivoDoFim(resposta);
                    notFoundCadastro();
                    return;
                }
                completedCadastro(resposta->readAll(), usuario);
            });
        }
    }

    // Independent of the report above. At the first start the menu does not exist yet, so these
    // checks wait for a later activation, and onLeituraTerminada starts the version check itself.
    if (menuPrincipal && !login) {
        verificarAtualizacao();
        VerificadorMensagens::buscarConversas();
        Uploader::executar();
        ObjetivosControle::lerObjetivos();
        ObjetivosControle::updateListaEnvio();
        ObjetivosControle::buscarObjetivos();
    }

    // Push starts once per run. Each path to onResume begins after a login was found or made, so
    // it never starts before the first one.
    if (!m_isPushIniciado) {
        m_isPushIniciado = true;
        PushNotification::iniciar();
    }
}

// The count stays untouched, so the next report carries the total: 3 activations that failed to be
// sent become 4 with the next one.
void App::notFoundCadastro() { m_isEnviandoLogin = false; }

void App::completedCadastro(const QByteArray &resposta, std::int32_t usuario)
{
    // Released before any of the early returns, so an unreadable or refused answer does not block
    // later reports.
    m_isEnviandoLogin = false;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta);
    if (!doc.isObject()) {
        qCDebug(logShell) << "atualizar_acesso: resposta não é JSON";
        return;
    }
    const QJsonObject o = doc.object();
    if (Resposta::texto(o, QStringLiteral("done")) != QLatin1String("success"))
        return;
    // The count belongs to the user it was sent for: another user logged in meanwhile
    // keeps the activations not yet reported.
    if (Login::login && Login::login->id == usuario) {
        Login::login->contador = 0;
        Login::salvarLogin();
    }
    const QJsonValue travas = o.value(QStringLiteral("travas"));
    // Tested outside the user check above, because the lock concerns the app's version and applies
    // whoever is logged in.
    const int indice = isVersaoTravada(travas);
    if (indice == -1)
        return;
    qCInfo(logShell) << "versão" << versao << "travada pelo servidor";
    // The order matters: Home tears down the open screens but shows the menu, so the menu is
    // hidden afterwards. The login screen opens next, and the notice comes last to lie on top of
    // it.
    onBarraHome();
    Login::login.reset();
    Login::deletarLogin();
    if (menuPrincipal)
        menuPrincipal->setVisible(false);
    onMenuPrincipalLogin();
    abrirAvisoVersao(Resposta::texto(travas.toArray().at(indice).toObject(), QStringLiteral("Texto")));
}

// ---- version lock -------------------------------------------------------------------------

int App::isVersaoTravada(const QJsonValue &dados)
{
    if (!dados.isArray())
        return -1;
    const QJsonArray lista = dados.toArray();
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QJsonValue v = lista.at(i).toObject().value(QStringLiteral("Versao"));
        // The version may come as a number or as text. 63, "63" and " 63 " all match version 63;
        // "63a" fails the conversion, and an entry without the field leaves ok false, so both are
        // passed over.
        bool ok = v.isDouble();
        double numero = v.toDouble();
        if (v.isString())
            numero = v.toString().trimmed().toDouble(&ok);
        if (ok && numero == versao)
            return int(i);
    }
    return -1;
}

void App::fecharTermoUso()
{
    if (!termoUso)
        return;
    TermoUso *d = termoUso.data();
    disconnect(d, nullptr, this, nullptr);
    d->limpar();
    remover(d);
    termoUso = nullptr;
    d->deleteLater();
}

void App::abrirAvisoVersao(const QString &texto)
{
    // A dialog still held (a terms or address request) is closed first, so that none of
    // them can answer for the login that the lock has just removed.
    fecharTermoUso();
    termoUso = adicionar(new TermoUso(TermoUso::OK, TextosDialogos::AVISO_ATUALIZACAO, texto,
                                      {TextosDialogos::ABRIR_LOJA}),
                         QStringLiteral("avisoVersao"));
    termoUso->setPos(0, 0);
    termoUso->criarTexto();
    connect(termoUso.data(), &TermoUso::evento, this, [this](const TermoUsoEvent &e) {
        // The handler opens the store without closing the dialog.
        if (e.type == TermoUsoEvent::OK)
            onVersao();
    });
}

void App::onVersao() { AbridorUrl::abrir(Main::isIOS ? Enderecos::lojaIOS() : Enderecos::lojaAndroid()); }

void App::verificarStatus()
{
    Rastro::registrar(QStringLiteral("App::verificarStatus"));
    // Made once and reused for every check, unlike the version checker, which is discarded after
    // each run.
    if (!m_verificacaoConta)
        m_verificacaoConta = new VerificacaoConta(this);
    m_verificacaoConta->verificarStatus();
}

void App::enviarQuiz()
{
    Rastro::registrar(QStringLiteral("App::enviarQuiz"));
    ControleQuiz::enviar();
}

// ---- content-version check -------------------------------------------------------------------

void App::verificarAtualizacao()
{
    // A non-null pointer means that a check is running, so a second request starts none.
    // onTerminouVersao clears it to allow the next.
    if (!m_controleVersao) {
        m_controleVersao = new ControleVersao(this);
        connect(m_controleVersao, &ControleVersao::evento, this, &App::onTerminouVersao);
        m_controleVersao->montarTabelas();
    }
    if (!login)
        verificarStatus();
}

void App::onTerminouVersao(const ControleVersaoEvent &evento)
{
    // Emptied first, so a check that failed on the web side leaves no marks from an earlier one,
    // and the icon below goes off.
    ControleVersao::tabelaAtualizar.clear();
    if (evento.sucessoWEB && ControleVersao::tabelaWEB)
        ControleVersao::tabelaAtualizar = ControleVersao::marcar(ControleVersao::tabelaLocal, *ControleVersao::tabelaWEB);
    if (isAvisarAtualizacao && m_telas->atualizacao)
        m_telas->atualizacao->avisar(evento.sucessoWEB);

    if (m_controleVersao) {
        // The checker is the sender of this event, so it is cut off and deleted later; the pointer
        // is cleared at once.
        disconnect(m_controleVersao, nullptr, this, nullptr);
        m_controleVersao->deleteLater();
        m_controleVersao = nullptr;
    }

    if (!menuPrincipal)
        return;
    const bool haArquivos = !ControleVersao::tabelaAtualizar.empty();
    menuPrincipal->mostrarIconeExclamacao(haArquivos);
    // The icon follows every check, but the offer appears at most once per run, even if the user
    // ignored it.
    if (!haArquivos || isAvisoAtualizacaoExibido)
        return;
    isAvisoAtualizacaoExibido = true;
    popup = adicionar(new Popup(Popup::SIM_NAO, TextosDialogos::NOVA_ATUALIZACAO, TextosDialogos::RECOMENDAMOS_WIFI,
                                {TextosDialogos::ATUALIZAR, TextosDialogos::IGNORAR}, Popup::ICONE_ATUALIZACAO),
                      QStringLiteral("popupAtualizacao"));
    popup->setPos(0, 0);
    connect(popup.data(), &Popup::evento, this, [this](const TermoUsoEvent &e) {
        if (e.type == TermoUsoEvent::ACEITOU)
            onAtualizacaoOK();
        else if (e.type == TermoUsoEvent::NEGOU)
            onAtualizacaoIgnorar();
    });
}

void App::fecharPopup()
{
    if (!popup)
        return;
    Popup *p = popup.data();
    disconnect(p, nullptr, this, nullptr);
    p->limpar();
    remover(p);
    popup = nullptr;
    p->deleteLater();
}

void App::onAtualizacaoOK()
{
    // Closed before the update screen opens, so the offer does not remain over it.
    fecharPopup();
    onMenuPrincipalAtualizacao();
}

void App::onAtualizacaoIgnorar() { fecharPopup(); }

// ---- soft keyboard --------------------------------------------------------------------------

void App::deslocar(const QGraphicsItem *alvo, double espacamento)
{
    App *app = _instance;
    if (!app)
        return;
    // Never on iOS, and only where a soft keyboard covers the screen.
    const bool mover = !Main::isIOS && Dispositivo::atual().isTecladoVirtual;
    // Design units times this give stage pixels.
    const double escala = Main::appScale * Main::escala;
    if (alvo) {
        if (mover) {
            const double parte = Main::isPhone ? 0.3 : 0.2;
            // With fullH 1000, espacamento 50 and escala 2, a phone moves to -(300 + 50) * 2 =
            // -700 and a larger screen to -(200 + 50) * 2 = -500. The min stops a strongly
            // negative espacamento from pushing the app below its place.
            app->setY(std::min(0.0, -(Main::fullH * parte + espacamento) * escala));
        }
        isAppDeslocado = true;
    } else if (espacamento == 0) {
        if (mover)
            app->setY(0);
        isAppDeslocado = false;
    } else {
        if (mover) {
            // `espacamento` is a stage position in pixels.
            if (Main::isPhone) {
                // Brings the position up to mid-screen. With fullH 1000 and escala 2 the middle is
                // at 1000 pixels: a position of 1500 gives -500, while 800 gives 0.
                app->setY(std::min(0.0, -(espacamento - Main::fullH * 0.5 * escala)));
            } else {
                const double alturaPalco = Palco::atual() ? Palco::atual()->stageHeight() : Main::fullH * escala;
                // Only positions in the lowest 40% of the stage cause a shift. On a stage 2000
                // high the limit is 1200, so 1500 gives -300, while 1100 leaves the current y as
                // it is.
                if (espacamento > alturaPalco * 0.6)
                    app->setY(std::min(0.0, -(espacamento - alturaPalco * 0.6)));
            }
        }
        isAppDeslocado = true;
    }
}

// ---- analytics -----------------------------------------------------------------------------

void App::prapararAnalytics()
{
    // Repeated calls keep the existing log object.
    if (!m_analytics)
        m_analytics = std::make_unique<RegistroAnalytics>();
}

void App::setarEventoAnalytics(const EventoAnalytics &evento)
{
    // Events that arrive before prapararAnalytics, or when there is no controller, are dropped
    // without notice.
    if (_instance && _instance->m_analytics)
        _instance->m_analytics->gravarLog(evento);
}
