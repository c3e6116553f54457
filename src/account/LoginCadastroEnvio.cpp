// The registration stage's traffic with the service server: the submit chain (CPF test,
// login-name test, photo upload, save), the edit mode's load of the user record with the
// form's filling, the load of the current terms of use, and the early photo upload of
// the edit mode. Every step that fails or ends ends in the screen's error box, whose kind
// (erroCadastroCorrente) says what its OK and Back do.
#include "account/Login.h"

#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/LoginCampos.h"
#include "account/RegistroCadastro.h"
#include "account/ThumbRedondo.h"
#include "account/UploaderFotoCadastro.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Log.h"
#include "plataforma/Rede.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"
#include "ui/ArteUi.h"
#include "ui/Loading.h"
#include "ui/Mascara.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {
const QString ERRO_CADASTRO = QStringLiteral("Erro de cadastro");
const QString CPF_CADASTRADO = QStringLiteral("Este CPF já está cadastrado em nosso sistema!");
const QString LOGIN_CADASTRADO = QStringLiteral("Este login já está cadastrado em nosso sistema, favor utilizar outro!");
const QString VERIFICAR_CONEXAO = QStringLiteral("Favor verificar sua conexão com a internet!");
const QString PROBLEMA_CADASTRO = QStringLiteral("Ocorreu algum problema, tente novamente!");
const QString ERRO_FOTO = QStringLiteral("Erro enviando foto");
const QString CADASTRO_OK = QStringLiteral("Cadastro bem sucedido!");
const QString OBRIGADO = QStringLiteral("Obrigado por se registrar!");
const QString SUCESSO = QStringLiteral("Sucesso");
const QString ALTERACAO_OK = QStringLiteral("Alteração bem sucedida!");
const QString ERRO_DADOS = QStringLiteral("Erro nos dados");
const QString PROBLEMA_DADOS = QStringLiteral("Ocorreu algum problema com os dados, tente novamente mais tarde!");
const QString PROBLEMAS_CONEXAO = QStringLiteral("Problemas de conexão");
const QString OBTENDO_DADOS = QStringLiteral("Obtendo dados...");
const QString OBTENDO_TERMO = QStringLiteral("Obtendo termo de uso...");

// Passed to abrirErroCadastro, which stores it as an int in erroCadastroCorrente.
// SUCESSO_CADASTRO, DADOS_USUARIO and TERMO each have their own OK action there; VALIDACAO and
// RECUSA share the default one.
enum TipoErro { VALIDACAO = 1, RECUSA = 2, SUCESSO_CADASTRO = 3, DADOS_USUARIO = 4, TERMO = 5 };

// `done` of a reply in URL-encoded variables; none when the reply is not in that form.
std::optional<QString> done(const QByteArray &corpo, const char *operacao)
{
    // None means that the body could not be decoded at all. The completed* handlers take that as a
    // failed connection, while a decoded reply is judged by the value of `done`.
    const std::optional<Variaveis> v = Variaveis::decodificar(corpo);
    if (!v) {
        qCWarning(logConta).noquote() << operacao << ": resposta fora do formato de variáveis";
        return std::nullopt;
    }
    return v->valor(QStringLiteral("done"));
}

// Parses a reply whose top level must be a JSON object. Valid JSON of another shape, such as an
// array, gives none just as broken text does.
std::optional<QJsonObject> objeto(const QByteArray &corpo, const char *operacao)
{
    QJsonParseError falha;
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &falha);
    if (falha.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(logConta).noquote() << operacao << ": resposta ilegível";
        return std::nullopt;
    }
    return doc.object();
}

// A missing key and an explicit null count alike: {} and {"Id":null} both give false. A zero or an
// empty string is still present.
bool presente(const QJsonObject &o, const QString &chave)
{
    const QJsonValue v = o.value(chave);
    return !v.isUndefined() && !v.isNull();
}

// Turns 111.222.333-44 into 11122233344 for the request path. It works on its own copy, so the
// form's text keeps its punctuation.
QString semPontuacao(QString cpf) { return cpf.remove(u'.').remove(u'-'); }
} // namespace

// ---- Requests and the error box ----------------------------------------------------------

void Login::pedir(const QString &caminho, std::function<void(std::optional<QByteArray>)> aoTerminar)
{
    limparLoader();
    const QUrl url(Enderecos::operacao(caminho));
    // Only the part before the first slash is kept: "verifica_cpf/11122233344" gives
    // "verifica_cpf", so this name carries no user value into the log.
    const QString nome = caminho.section(u'/', 0, 0);
    if (!Rede::isEnderecoValido(url)) {
        qCWarning(logConta).noquote() << nome << ": endereço do servidor inválido";
        // Here the callback runs before pedir returns, while for a sent request it runs from the
        // finished signal. Callers must work in both cases.
        aoTerminar(std::nullopt);
        return;
    }
    QNetworkReply *resposta = Rede::gerenciador()->get(Rede::requisicao(url));
    // loader marks the one request whose answer still counts; the finished handler compares its
    // own reply with it.
    loader = resposta;
    qCDebug(logConta).noquote() << nome << ": pedido";
    connect(resposta, &QNetworkReply::finished, this, [this, resposta, nome, aoTerminar] {
        // A reply that is no longer the current one ends here without calling aoTerminar, so a
        // late answer cannot push the chain forward twice.
        if (loader != resposta)
            return;
        // Cleared before the callback, because the callback may call pedir again, as completedCPF
        // does through verificarLogin. Clearing it afterwards would wipe out the new request.
        loader = nullptr;
        // Deletion waits for the event loop, since the reply is still emitting its signal and its
        // attributes and body are read below.
        resposta->deleteLater();
        const int status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx)) {
            qCWarning(logConta).noquote() << nome << ": falhou," << resposta->error() << "status" << status
                                          << Rede::motivoDoFim(resposta);
            aoTerminar(std::nullopt);
            return;
        }
        aoTerminar(resposta->readAll());
    });
}

void Login::abrirErroCadastro(int tipo, const QString &titulo, const QString &texto)
{
    // Successes pass through here too, so the same box closes a finished registration; only the
    // kind and the texts differ.
    erroCadastroCorrente = tipo;
    std::function<void()> aoOk;
    switch (tipo) {
    case SUCESSO_CADASTRO: aoOk = [this] { onCadastroOK(); }; break;
    case DADOS_USUARIO: aoOk = [this] { onErroAlterarConexao(); }; break;
    case TERMO: aoOk = [this] { onErroTermo(); }; break;
    default: aoOk = [this] { onErroLogin(); }; break;
    }
    abrirErro(titulo, texto, std::move(aoOk));
}

// ---- Submit chain ----------------------------------------------------------------------

void Login::verificarCPF()
{
    // Head of the submit chain. Each step starts the next one from its reply: CPF, login name,
    // photo if new, then the record. Any failure stops the chain with a box.
    const QString cpf = semPontuacao(valoresCadastro().cpf);
    pedir(QStringLiteral("verifica_cpf/") + Resposta::segmento(cpf), [this](std::optional<QByteArray> corpo) {
        if (corpo)
            completedCPF(*corpo);
        else
            notFoundCPF();
    });
}

// Here "success" means that the CPF was found, so it is already registered and the chain stops.
// Any other decoded answer lets it go on to the login name.
void Login::completedCPF(const QByteArray &corpo)
{
    const std::optional<QString> d = done(corpo, "verifica_cpf");
    if (!d)
        notFoundCPF();
    else if (*d == QLatin1String("success"))
        abrirErroCadastro(RECUSA, ERRO_CADASTRO, CPF_CADASTRADO);
    else
        verificarLogin();
}

void Login::notFoundCPF() { abrirErroCadastro(RECUSA, ERRO_CADASTRO, VERIFICAR_CONEXAO); }

void Login::verificarLogin()
{
    const QString nome = valoresCadastro().login;
    pedir(QStringLiteral("verifica_login//") + Resposta::segmento(nome), [this](std::optional<QByteArray> corpo) {
        if (corpo)
            completedLogin(*corpo);
        else
            notFoundLogin();
    });
}

// Reads the answer the same way round as completedCPF: "success" means that the name is taken, and
// any other decoded value moves on to the photo step.
void Login::completedLogin(const QByteArray &corpo)
{
    const std::optional<QString> d = done(corpo, "verifica_login");
    if (!d)
        notFoundLogin();
    else if (*d == QLatin1String("success"))
        abrirErroCadastro(RECUSA, ERRO_CADASTRO, LOGIN_CADASTRADO);
    else
        enviarCadastro();
}

void Login::notFoundLogin() { abrirErroCadastro(RECUSA, ERRO_CADASTRO, VERIFICAR_CONEXAO); }

// The photo step: a new image made in the editor goes up before the record.
void Login::enviarCadastro()
{
    // With no thumb, no image, or an image that is not new, there is nothing to upload and the
    // record is sent directly.
    const ThumbRedondo *t = thumbCadastro();
    if (t && t->imagem && t->isImagemNova)
        enviarImagem();
    else
        enviarCadastroCampos();
}

namespace {
// The upload of the photo of `thumb`, or nothing when its name cannot be a file name.
bool enviarFoto(UploaderFotoCadastro *u, const ThumbRedondo *thumb)
{
    const QString nome = thumb ? thumb->foto() : QString();
    // The name is joined to a folder path, so it must be a plain file name. On false no upload was
    // started and no event will come, so the caller has to end the step itself.
    if (!Armazenamento::isNomeSimples(nome))
        return false;
    u->enviar(App::pastaRaiz + QStringLiteral("/cadastro/") + nome);
    return true;
}
} // namespace

void Login::enviarImagem()
{
    // A former upload is dropped first, so that only the newest uploader can move the chain on.
    removerUploader();
    uploader = new UploaderFotoCadastro(this);
    // Connected before the upload starts, so an event raised while it is starting is not lost.
    // Every type other than UPLOAD_SUCCESS ends the step as a failure.
    connect(uploader, &UploaderFotoCadastro::evento, this, [this](const UploaderEvents &e) {
        if (e.type == UploaderEvents::UPLOAD_SUCCESS)
            onUploadSuccess();
        else
            onUploadError();
    });
    // No event follows a refused name, so the error path is called by hand; otherwise the submit
    // chain would stop with no box.
    if (!enviarFoto(uploader, thumbCadastro())) {
        qCWarning(logConta) << "cadastro: foto sem nome de arquivo válido";
        onUploadError();
    }
}

void Login::onUploadSuccess()
{
    removerUploader();
    enviarCadastroCampos();
}

void Login::onUploadError()
{
    // A failed photo ends the chain before the record is sent. The user has to submit again, and
    // the image is still marked new, so it will be uploaded again.
    removerUploader();
    removerLoading();
    if (mascara)
        mascara->hide();
    abrirErroCadastro(RECUSA, ERRO_FOTO, VERIFICAR_CONEXAO);
}

void Login::removerUploader()
{
    if (!uploader)
        return;
    // The order matters. The member is cleared first, so a nested call finds nothing to do; the
    // signals are cut before limpar, so nothing it emits comes back here; and deletion is deferred
    // because this can run inside the uploader's own event.
    UploaderFotoCadastro *u = uploader;
    uploader = nullptr;
    u->disconnect(this);
    u->limpar();
    u->deleteLater();
}

// The save: salvar_usuario in a new registration, atualizar_usuario in the edit.
void Login::enviarCadastroCampos()
{
    // The record is built from the form at this moment, after any photo upload has succeeded. The
    // edit flag chooses the operation and also travels inside the values.
    const Variaveis registro = RegistroCadastro::registro(valoresCadastro(), App::versao);
    enviar(alterar ? QStringLiteral("atualizar_usuario") : QStringLiteral("salvar_usuario"), registro,
           [this](std::optional<QByteArray> corpo) {
               if (corpo)
                   completedCadastro(*corpo);
               else
                   notFoundCadastro();
           });
}

void Login::completedCadastro(const QByteArray &corpo)
{
    const std::optional<QString> d = done(corpo, alterar ? "atualizar_usuario" : "salvar_usuario");
    if (!d) {
        notFoundCadastro();
        return;
    }
    // The server answered but did not save. This shows the general problem text, unlike an
    // undecodable reply, which is shown as a connection problem.
    if (*d != QLatin1String("success")) {
        abrirErroCadastro(RECUSA, ERRO_CADASTRO, PROBLEMA_CADASTRO);
        return;
    }
    // Read from the form again rather than kept from the request, so the form must still exist and
    // hold what was sent. Without campos the photo, login and password would come back empty.
    const RegistroCadastro::Valores v = valoresCadastro();
    if (alterar) {
        // The only thing the edit writes on the device: the stored login's photo name.
        if (login) {
            login->foto = v.foto;
            salvarLogin();
        }
        qCInfo(logConta) << "cadastro alterado";
        abrirErroCadastro(SUCESSO_CADASTRO, SUCESSO, ALTERACAO_OK);
    } else {
        // Kept in memory only, for the login stage that follows.
        loginTemp = v.login;
        senhaTemp = v.senha;
        qCInfo(logConta) << "cadastro salvo";
        abrirErroCadastro(SUCESSO_CADASTRO, CADASTRO_OK, OBRIGADO);
    }
}

void Login::notFoundCadastro() { abrirErroCadastro(RECUSA, ERRO_CADASTRO, VERIFICAR_CONEXAO); }

// ---- Edit load ------------------------------------------------------------------------------

void Login::buscarDadosCadastro()
{
    // A loading already on screen is kept, with its own text.
    if (!loading)
        colocarLoading(OBTENDO_DADOS);
    // The request is keyed by the stored login's name, so without a login there is nothing to ask
    // for.
    if (!login) {
        qCWarning(logConta) << "dados_usuario: ninguém logado";
        abrirErroCadastro(DADOS_USUARIO, ERRO_DADOS, PROBLEMA_DADOS);
        return;
    }
    pedir(QStringLiteral("dados_usuario/") + Resposta::segmento(login->nome), [this](std::optional<QByteArray> corpo) {
        if (corpo)
            completedAlterar(*corpo);
        else
            notFoundAlterar();
    });
}

void Login::completedAlterar(const QByteArray &corpo)
{
    const std::optional<QJsonObject> o = objeto(corpo, "dados_usuario");
    if (!o) {
        notFoundAlterar();
        return;
    }
    // Id decides whether a user record came back. An object without it is a data error, while an
    // unreadable body is reported as a connection problem.
    if (!presente(*o, QStringLiteral("Id"))) {
        abrirErroCadastro(DADOS_USUARIO, ERRO_DADOS, PROBLEMA_DADOS);
        return;
    }
    if (mascara)
        mascara->hide();
    removerLoading();
    const RegistroCadastro::Dados dados = RegistroCadastro::ler(*o);
    preencherCadastro(dados);

    // Put up before the terms request, whose own test then finds a loading and adds no second one.
    // The user sees the text change from the data stage to the terms stage.
    colocarLoading(OBTENDO_TERMO);
    buscarDadosTermoUso();
    // The photo is set without waiting for the terms reply, which normally arrives later through
    // the event loop.
    if (ThumbRedondo *t = thumbCadastro())
        t->configurar(dados.foto);
}

void Login::notFoundAlterar() { abrirErroCadastro(DADOS_USUARIO, PROBLEMAS_CONEXAO, VERIFICAR_CONEXAO); }

void Login::onErroAlterarConexao()
{
    // The edit cannot go on without the user's record, so OK closes the box and reports LOGIN_ERRO
    // to the listeners instead of returning to the form.
    fecharErro();
    emit evento(LoginEvent(LoginEvent::LOGIN_ERRO));
}

// ---- Terms load ---------------------------------------------------------------------------

void Login::buscarDadosTermoUso()
{
    // The edit arrives here with a loading already up, from completedAlterar; a caller without one
    // gets it here.
    if (!loading)
        colocarLoading(OBTENDO_TERMO);
    pedir(QStringLiteral("get_termouso/0"), [this](std::optional<QByteArray> corpo) {
        if (corpo)
            completedTermoUso(*corpo);
        else
            notFoundTermoUso();
    });
}

void Login::completedTermoUso(const QByteArray &corpo)
{
    const std::optional<QJsonObject> o = objeto(corpo, "get_termouso");
    if (!o) {
        notFoundTermoUso();
        return;
    }
    if (!presente(*o, QStringLiteral("Versao"))) {
        abrirErroCadastro(TERMO, ERRO_DADOS, PROBLEMA_DADOS);
        return;
    }
    if (mascara)
        mascara->hide();
    removerLoading();
    // Kept in the object because valoresCadastro puts this version into each record that is sent.
    versaoTermo = Resposta::inteiro(*o, QStringLiteral("Versao"));
    textoTermo = Resposta::texto(*o, QStringLiteral("Texto"));
    // Only a new registration goes on to the initial notice; in the edit the form was already
    // filled before the terms were asked for.
    if (!alterar)
        onAvisoInicial();
}

void Login::notFoundTermoUso() { abrirErroCadastro(TERMO, PROBLEMAS_CONEXAO, VERIFICAR_CONEXAO); }

void Login::onErroTermo()
{
    fecharErro();
    emit evento(LoginEvent(LoginEvent::LOGIN_ERRO));
}

// ---- Early photo upload (edit mode) -----------------------------------------------------

// Each time the photo editor closes with a new image, the photo goes up at once; the image
// stays marked new, so the save sends it again before the record.
void Login::onCompleteFotoUsuarioMc()
{
    const ThumbRedondo *t = thumbCadastro();
    // Limited to the edit: in a new registration the photo goes up only within the submit chain.
    if (alterar && t && t->imagem && t->isImagemNova)
        enviarImagemAntecipado();
}

void Login::enviarImagemAntecipado()
{
    // Closing the editor again with another image replaces an early upload that is still running.
    removerUploaderAntecipado();
    uploaderAntecipado = new UploaderFotoCadastro(this);
    connect(uploaderAntecipado, &UploaderFotoCadastro::evento, this, [this](const UploaderEvents &e) {
        if (e.type == UploaderEvents::UPLOAD_SUCCESS)
            onUploadSuccessAntecipado();
        else
            onUploadErrorAntecipado();
    });
    // A refused name is dropped without a box, as the early upload never interrupts the user. The
    // save meets the same name again and reports it there.
    if (!enviarFoto(uploaderAntecipado, thumbCadastro()))
        removerUploaderAntecipado();
}

// isImagemNova is left as it is, so success here does not spare the save its own upload.
void Login::onUploadSuccessAntecipado() { removerUploaderAntecipado(); }

void Login::onUploadErrorAntecipado()
{
    qCDebug(logConta) << "cadastro: envio antecipado da foto falhou; o salvamento tenta de novo";
    removerUploaderAntecipado();
}

void Login::removerUploaderAntecipado()
{
    if (!uploaderAntecipado)
        return;
    // Same order as in removerUploader, for the same reasons; the two uploaders are separate, so
    // dropping one leaves the other running.
    UploaderFotoCadastro *u = uploaderAntecipado;
    uploaderAntecipado = nullptr;
    u->disconnect(this);
    u->limpar();
    u->deleteLater();
}

void Login::limparEnvioCadastro()
{
    // Both uploads end silently: with their signals cut, neither the success nor the error
    // handlers run afterwards. The request held in loader is not touched here.
    removerUploader();
    removerUploaderAntecipado();
}

// ---- The form's side ----------------------------------------------------------------------

ThumbRedondo *Login::thumbCadastro() const
{
    // Null whenever the form or its photo part is absent, so callers test the result before using
    // it.
    return campos && campos->fotoUsuarioMC ? campos->fotoUsuarioMC->thumb.data() : nullptr;
}

// Takes a snapshot of the form for the checks, the save and the handling of its reply. Nothing is
// validated here; the texts are returned as they stand in the fields.
RegistroCadastro::Valores Login::valoresCadastro() const
{
    RegistroCadastro::Valores v;
    v.alterar = alterar;
    // Zero stands for no logged-in user.
    v.id = login ? login->id : 0;
    v.versaoTermo = versaoTermo;
    // Without a form, only the mode, the id and the terms version are filled; the texts stay
    // empty.
    if (!campos)
        return v;
    // A QPointer turns null when its field is destroyed, so a field that is gone reads as empty
    // text.
    const auto t = [](const QPointer<CampoTexto> &c) { return c ? c->text() : QString(); };
    v.cpf = t(campos->cpf);
    v.login = t(campos->login);
    v.senha = t(campos->senha);
    const ThumbRedondo *thumb = thumbCadastro();
    v.foto = thumb ? thumb->foto() : QString();
    v.nome = t(campos->nome);
    v.email = t(campos->email);
    v.celular = t(campos->celular);
    v.rede = t(campos->rede);
    v.calcado = t(campos->calcado);
    v.manequim = t(campos->manequim);
    v.mes = t(campos->mes);
    v.ano = t(campos->ano);
    v.diaNasc = t(campos->diaNasc);
    v.mesNasc = t(campos->mesNasc);
    v.anoNasc = t(campos->anoNasc);
    v.cep = t(campos->cep);
    v.rua = t(campos->rua);
    v.numero = t(campos->numero);
    v.complemento = t(campos->complemento);
    v.bairro = t(campos->bairro);
    v.estado = t(campos->estado);
    v.cidade = t(campos->cidade);
    // value() gives a default value when the selection has no entry, where plain indexing would
    // not be valid.
    v.tipoCodigo = usuariosCodigo.value(usuarioSelecionado);
    return v;
}

namespace {
// A field shown but closed to the user: no tap reaches it, and it shows faded.
void travar(CampoTexto *c)
{
    ArteUi::semToque(c);
    c->setOpacity(0.2);
}
} // namespace

void Login::preencherCadastro(const RegistroCadastro::Dados &d)
{
    // Only the form as a whole is tested. The fields below are used directly, so all of those
    // named here must already exist.
    if (!campos)
        return;
    LoginCampos &f = *campos;
    f.nome->setText(d.nome);
    f.cpf->setText(d.cpf);
    // Locking only stops input: valoresCadastro still reads the text, so the CPF goes into the
    // record with the rest.
    travar(f.cpf);
    f.email->setText(d.email);
    // The confirmation stays empty: the user types the address again before saving.
    f.celular->setText(d.celular);
    f.rede->setText(d.rede);
    f.cep->setText(d.cep);
    f.rua->setText(d.rua);
    f.numero->setText(d.numero);
    f.complemento->setText(d.complemento);
    f.bairro->setText(d.bairro);

    // Each selector is filled in two steps: the saved value is looked up to get its index, then
    // the matching setar call applies it. The state comes before the city, whose list is fetched
    // in between.
    estadoSelecionado = buscarEstado(d.estado);
    setarEstado();
    usuarioSelecionado = buscarUsuario(d.tipo);
    setarUsuario();
    buscarCidadeArquivo();
    // Without a city list (its file missing) there is no first city to take.
    cidadeSelecionado = cidades.isEmpty() ? -1 : buscarCidade(d.cidade);
    setarCidade();
    // The saved size is put into the list before the lookup, so that a size outside the usual
    // choices can still be found.
    RegistroCadastro::incluirCalcado(calcado, d.calcado);
    calcadoSelecionado = buscarCalcado(d.calcado);
    setarCalcado();
    manequimSelecionado = buscarManequim(d.manequim);
    setarManequim();
    mesSelecionado = buscarMes(d.mes);
    setarMes();
    anoSelecionado = buscarAno(d.ano);
    setarAno();
    diaNascSelecionado = buscarDia(d.diaNasc);
    setarDiaNasc();
    mesNascSelecionado = buscarMes(d.mesNasc);
    setarMesNasc();
    // As with the shoe size, the saved birth year must be in the list before buscarAnoNasc looks
    // for it.
    RegistroCadastro::incluirAnoNasc(anosNasc, d);
    anoNascSelecionado = buscarAnoNasc(d.anoNasc);
    setarAnoNasc();

    f.login->setText(d.login);
    travar(f.login);
    // The password is not filled from the record, so the form gives an empty one unless the user
    // types it.
    f.senha->setText(QString());
}
