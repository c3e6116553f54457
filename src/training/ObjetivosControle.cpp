/*
 * Keeps the logged-in user's objectives in step between memory, two JSON files per user and the
 * server. A visit moves a matching objective from open to concluded, stores its id as pending,
 * starts a send and rewrites the cache. A fetch goes the other way: its reply replaces the cache
 * file, which is then read back into the three lists, with pending ids counted as concluded.
 * Outcomes end in aplicarBusca and aplicarEnvio, which act on a reply if the user who started the
 * request is still logged in. The pending list has to be loaded before the cache is sorted or an
 * id is added.
 */
#include "training/ObjetivosControle.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Resposta.h"
#include "shell/Servico.h"
#include "shell/Utilidades.h"
#include "training/Pedido.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

std::optional<std::int32_t> usuarioAtual()
{
    if (!Login::login)
        return std::nullopt;
    return Login::login->id;
}

// The reply body of an OK as a JSON object whose `done` is "success".
std::optional<QJsonObject> respostaSucesso(const QString &tipo, const std::optional<QString> &dados)
{
    // Another outcome type, no body, text that is not JSON, a value that is not an object and a
    // `done` other than "success" all count alike, so a refusal sent with an OK outcome is handled
    // as a failed request.
    if (tipo != ServicoEvent::OK || !dados)
        return std::nullopt;
    const LocalFiles::Json j = LocalFiles::decodificar(*dados);
    if (!j.isOk() || !j.valor.isObject())
        return std::nullopt;
    const QJsonObject o = j.valor.toObject();
    if (o.value(QStringLiteral("done")).toString() != QLatin1String("success"))
        return std::nullopt;
    return o;
}

// `Retornado` equal to 0, as a number or as a numeric text.
bool isRetornadoZero(const QJsonValue &v)
{
    if (v.isDouble())
        return v.toDouble() == 0;
    if (v.isString()) {
        bool ok = false;
        // The trimmed text must parse as a whole: " 0 " and "0.0" count as zero, while "" and "no"
        // fail the parse and do not.
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && d == 0;
    }
    // A missing or null field ends here, so such a medal gets no placard in aplicarBusca.
    return false;
}

} // namespace

QString ObjetivosControle::arquivoCache(std::int32_t usuario)
{
    return QStringLiteral("objetivos_%1.json").arg(usuario);
}

QString ObjetivosControle::arquivoEnvio(std::int32_t usuario)
{
    return QStringLiteral("objetivos_envio_%1.json").arg(usuario);
}

bool ObjetivosControle::isUsuario(std::int32_t usuario)
{
    const auto atual = usuarioAtual();
    return atual && *atual == usuario;
}

void ObjetivosControle::aguardar(const void *dono, std::function<void(Resultado)> funcao)
{
    callback = std::move(funcao);
    // An empty function clears the slot, and the owner goes with it.
    s_donoCallback = callback ? dono : nullptr;
}

void ObjetivosControle::soltarCallback(const void *dono)
{
    if (callback && s_donoCallback == dono) {
        callback = nullptr;
        s_donoCallback = nullptr;
    }
}

void ObjetivosControle::chamarCallback(Resultado r)
{
    if (!callback)
        return;
    // Emptying the slot before the call lets the function register a new one through aguardar;
    // clearing it afterwards would wipe that entry. The explicit null is needed because a
    // moved-from std::function is left in an unspecified state.
    const auto funcao = std::move(callback);
    callback = nullptr;
    s_donoCallback = nullptr;
    funcao(r);
}

void ObjetivosControle::placa(const Objetivo &obj)
{
    if (mostrarPlaca) {
        mostrarPlaca(obj);
        return;
    }
    if (Main::_instance)
        Main::_instance->showObjetivoPlaca(obj);
}

bool ObjetivosControle::isPrazoAberto(const std::optional<QString> &dataLimite, const Instante &agora)
{
    if (!dataLimite)
        return false;
    const Instante prazo = Utilidades::parseDate(*dataLimite);
    // An invalid clock reading closes the deadline too, so the comparison is made between two
    // valid instants.
    if (!prazo.isValido() || !agora.isValido())
        return false;
    return prazo >= agora;
}

// ---- Reading the cache ------------------------------------------------------------------

void ObjetivosControle::lerObjetivos()
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::lerObjetivos"));
    lerCache();
}

// Rebuilds the three lists from the cache file. They are emptied first, so a missing or unreadable
// file, or no login, leaves them empty rather than stale.
void ObjetivosControle::lerCache()
{
    objetivos.clear();
    objetivosConcluidos.clear();
    medalhas.clear();
    const auto usuario = usuarioAtual();
    if (!usuario)
        return;
    // The pending ids decide which cached objectives are already concluded, so they are
    // loaded first: otherwise an objective completed offline would read as open again.
    carregarListaEnvio();
    const Instante agora = relogio ? relogio() : Instante::agora();
    const LocalFiles::Json j = LocalFiles::lerJsonObject(arquivoCache(*usuario));
    if (!j.temValor())
        return;
    if (!j.valor.isObject()) {
        qCWarning(logTreino) << "cache de objetivos sem objeto";
        return;
    }
    const QJsonObject o = j.valor.toObject();
    const QJsonArray ativos = o.value(QStringLiteral("objetivos_ativos")).toArray();
    for (const QJsonValue &v : ativos) {
        const Objetivo obj(v.toObject());
        // With ids 4, 5 and 6 active in the file, 5 pending and 6 past its deadline, 4 goes to the
        // open list, 5 to the concluded one and 6 to neither. The pending test comes first, so an
        // objective completed in time stays concluded after its deadline passes.
        const bool pendente = listaEnvio && listaEnvio->contains(obj.id);
        if (pendente)
            objetivosConcluidos.append(obj);
        else if (isPrazoAberto(obj.dataLimite, agora))
            objetivos.append(obj);
    }
    for (const QJsonValue &v : o.value(QStringLiteral("objetivos_concluidos")).toArray())
        objetivosConcluidos.append(Objetivo(v.toObject()));
    for (const QJsonValue &v : o.value(QStringLiteral("medalhas")).toArray()) {
        Objetivo m;
        m.iniciarMedalha(v.toObject());
        medalhas.append(m);
    }
    qCDebug(logTreino) << "objetivos lidos:" << objetivos.size() << "abertos," << objetivosConcluidos.size()
                       << "concluídos," << medalhas.size() << "medalhas";
}

// Writes the lists under the keys that lerCache reads. Callers change memory first, because the
// file becomes a picture of the lists at this moment.
void ObjetivosControle::gravarCacheDaMemoria()
{
    const auto usuario = usuarioAtual();
    if (!usuario)
        return;
    QJsonArray ativos, concluidos, lista;
    for (const Objetivo &o : std::as_const(objetivos))
        ativos.append(o.paraJson());
    for (const Objetivo &o : std::as_const(objetivosConcluidos))
        concluidos.append(o.paraJson());
    for (const Objetivo &o : std::as_const(medalhas))
        lista.append(o.paraJsonMedalha());
    const QJsonObject cache{{QStringLiteral("done"), QStringLiteral("success")},
                            {QStringLiteral("objetivos_ativos"), ativos},
                            {QStringLiteral("objetivos_concluidos"), concluidos},
                            {QStringLiteral("medalhas"), lista}};
    // Every visit to a list or hub lands here, so an unchanged cache is not written again
    // (an atomic write with its flush, on the screen's thread).
    const QString arquivo = arquivoCache(*usuario);
    // QJsonObject keeps its keys sorted, so equal lists give equal text and the comparison below
    // can be made on the text.
    const QString texto = LocalFiles::codificarObjeto(cache);
    const LocalFiles::Texto atual = LocalFiles::ler(arquivo, false);
    if (atual.isOk() && atual.texto == texto && LocalFiles::isExiste(arquivo))
        return;
    if (!LocalFiles::salvar(arquivo, texto))
        qCWarning(logTreino) << "cache de objetivos não gravado";
}

// ---- Visits -----------------------------------------------------------------------------

void ObjetivosControle::verificar(const QString &tipoArea, const std::optional<QString> &valorArea)
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::verificar %1 %2").arg(tipoArea, valorArea.value_or(QString())).trimmed());
    if (!usuarioAtual())
        return;
    // Both parts of the area must match, and an absent valorArea matches an objective that has
    // none. The first match ends the loop, so one visit completes at most one objective.
    for (qsizetype i = 0; i < objetivos.size(); ++i) {
        const Objetivo &o = objetivos[i];
        if (o.tipoArea != tipoArea || o.valorArea != valorArea)
            continue;
        // A copy is needed because removeAt below destroys the element that `o` refers to.
        const Objetivo concluido = o.clone();
        qCDebug(logTreino) << "objetivo concluído:" << concluido.id;
        placa(concluido.clone());
        carregarListaEnvio();
        // The pending id is saved before the cache is rewritten. If the app stops in between, the
        // cache still lists the objective as open, but lerCache finds the id pending and reads it
        // as concluded.
        if (listaEnvio) {
            listaEnvio->append(concluido.id);
            salvarListaEnvio();
        }
        objetivos.removeAt(i);
        objetivosConcluidos.append(concluido);
        ObjetivosEnvio::enviarObjetivos();
        break;
    }
    gravarCacheDaMemoria();
}

// ---- The pending list -------------------------------------------------------------------

void ObjetivosControle::updateListaEnvio(std::int32_t id)
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::updateListaEnvio %1").arg(id));
    if (!usuarioAtual())
        return;
    carregarListaEnvio();
    // The default id of -1 asks for the load alone.
    if (id != -1 && listaEnvio) {
        listaEnvio->append(id);
        salvarListaEnvio();
    }
}

// Leaves a loaded list alone, even an empty one, so ids added in memory are not replaced by the
// file's. A missing or unreadable file gives an empty list, not an unloaded one.
void ObjetivosControle::carregarListaEnvio()
{
    const auto usuario = usuarioAtual();
    if (!usuario || listaEnvio)
        return;
    QList<std::int32_t> ids;
    const LocalFiles::Json j = LocalFiles::lerJsonObject(arquivoEnvio(*usuario));
    if (j.estado == LocalFiles::Estado::Invalido || (j.temValor() && !j.valor.isObject()))
        qCWarning(logTreino) << "lista de envio ilegível; lida como vazia";
    for (const QJsonValue &v : j.valor.toObject().value(QStringLiteral("ids")).toArray())
        ids.append(Resposta::inteiro(v));
    listaEnvio = ids;
}

void ObjetivosControle::salvarListaEnvio()
{
    const auto usuario = usuarioAtual();
    if (!usuario || !listaEnvio)
        return;
    QJsonArray ids;
    for (std::int32_t id : std::as_const(*listaEnvio))
        ids.append(id);
    if (!LocalFiles::salvar(arquivoEnvio(*usuario), LocalFiles::codificarObjeto(QJsonObject{{QStringLiteral("ids"), ids}})))
        qCWarning(logTreino) << "lista de envio não gravada";
}

// ---- Fetching ---------------------------------------------------------------------------

void ObjetivosControle::buscarObjetivos()
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::buscarObjetivos"));
    const auto usuario = usuarioAtual();
    if (!usuario)
        return;
    if (s_buscando) {
        qCDebug(logTreino) << "busca de objetivos já em andamento";
        return;
    }
    s_buscando = true;
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(*usuario));
    v.adicionar(QStringLiteral("versao_app"), qint64(App::versao));
    // The id is captured with the request, so that aplicarBusca can compare it with whoever is
    // logged in when the reply comes.
    const std::int32_t id = *usuario;
    s_conexaoBusca = seguirPedido(nullptr, Enderecos::operacaoObjetivos(OPERACAO_BUSCA), OPERACAO_ENVIO, v,
                            [id](const ServicoEvent &e) { aplicarBusca(id, e.type, e.dados); });
}

void ObjetivosControle::aplicarBusca(std::int32_t usuario, const QString &tipo, const std::optional<QString> &dados)
{
    s_buscando = false;
    s_conexaoBusca = {};
    if (!isUsuario(usuario)) {
        qCDebug(logTreino) << "busca de objetivos de outro usuário descartada";
        return;
    }
    const std::optional<QJsonObject> resposta = respostaSucesso(tipo, dados);
    if (!resposta) {
        qCDebug(logTreino) << "busca de objetivos falhou:" << tipo;
        chamarCallback(Resultado::CANCEL);
        return;
    }
    // The reply is saved whole and read back through lerCache further down, so fresh data passes
    // the same pending and deadline checks as stored data. The save has to come first, since
    // lerCache reads the file and not the reply.
    if (!LocalFiles::salvar(arquivoCache(usuario), LocalFiles::codificarObjeto(*resposta)))
        qCWarning(logTreino) << "cache de objetivos não gravado";
    for (const QJsonValue &v : resposta->value(QStringLiteral("medalhas")).toArray()) {
        const QJsonObject m = v.toObject();
        if (!isRetornadoZero(m.value(QStringLiteral("Retornado"))))
            continue;
        Objetivo medalha;
        medalha.titulo = Objetivo::lerTexto(m, QStringLiteral("Nome"));
        medalha.badgeLogo = Objetivo::lerTexto(m, QStringLiteral("LogoUrl"));
        medalha.isMedalha = true;
        placa(medalha);
    }
    lerCache();
    // Called after lerCache, so the waiting screen finds the new lists in place.
    chamarCallback(Resultado::COMPLETE);
    ObjetivosEnvio::enviarObjetivos();
}

void ObjetivosControle::trocarUsuario()
{
    objetivos.clear();
    objetivosConcluidos.clear();
    medalhas.clear();
    // Unloaded, not emptied: carregarListaEnvio skips a list that exists, so the old user's ids
    // would otherwise be saved under the new user's file name. The files on disk are left as they
    // are.
    listaEnvio.reset();
    callback = nullptr;
    s_donoCallback = nullptr;
    QObject::disconnect(s_conexaoBusca);
    s_conexaoBusca = {};
    // The disconnected outcome no longer reaches aplicarBusca, so the flag is lowered here;
    // otherwise later fetches would be refused.
    s_buscando = false;
    ObjetivosEnvio::reiniciar();
}

// ---- Sending ----------------------------------------------------------------------------

QString ObjetivosEnvio::montarIds(const QList<std::int32_t> &ids)
{
    QJsonArray a;
    for (std::int32_t id : ids)
        a.append(QJsonObject{{QStringLiteral("ObjetivoId"), QString::number(id)}});
    return LocalFiles::codificar(a);
}

void ObjetivosEnvio::enviarObjetivos()
{
    const auto usuario = usuarioAtual();
    if (!usuario)
        return;
    if (s_enviando) {
        qCDebug(logTreino) << "envio de objetivos já em andamento";
        return;
    }
    if (!ObjetivosControle::listaEnvio)
        return;
    // The send works on a copy, because verificar may add ids to the pending list before the reply
    // comes.
    listaEnvioClone = *ObjetivosControle::listaEnvio;
    s_enviando = true;
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(*usuario));
    v.adicionar(QStringLiteral("versao_app"), qint64(App::versao));
    v.adicionar(QStringLiteral("ObjetivosIds"), montarIds(listaEnvioClone));
    const std::int32_t id = *usuario;
    s_conexao = seguirPedido(nullptr, Enderecos::operacaoObjetivos(OPERACAO), OPERACAO_ENVIO, v,
                       [id](const ServicoEvent &e) { aplicarEnvio(id, e.type, e.dados); });
}

void ObjetivosEnvio::aplicarEnvio(std::int32_t usuario, const QString &tipo, const std::optional<QString> &dados)
{
    // Lowered first, since the enviarObjetivos call at the end would otherwise be refused as a
    // send in progress.
    s_enviando = false;
    s_conexao = {};
    const QList<std::int32_t> levados = std::exchange(listaEnvioClone, {});
    if (!ObjetivosControle::isUsuario(usuario) || !ObjetivosControle::listaEnvio) {
        qCDebug(logTreino) << "envio de objetivos de outro usuário descartado";
        return;
    }
    // After a failure the ids stay pending in memory, and the next send carries them again.
    if (!respostaSucesso(tipo, dados)) {
        qCDebug(logTreino) << "envio de objetivos falhou:" << tipo;
        return;
    }
    QList<std::int32_t> &lista = *ObjetivosControle::listaEnvio;
    // With 5 and 8 sent and 9 completed meanwhile, the list goes from 5, 8, 9 to 9. removeOne
    // takes one occurrence per id sent, so a repeat added during the send remains.
    for (std::int32_t id : levados)
        lista.removeOne(id);
    // The cache may still list a confirmed id as open (a fetch made while it was pending):
    // rewritten from memory, where it is concluded.
    ObjetivosControle::gravarCacheDaMemoria();
    if (lista.isEmpty()) {
        // An unloaded list and no file stand for nothing pending; carregarListaEnvio turns that
        // back into an empty list when one is needed.
        ObjetivosControle::listaEnvio.reset();
        if (!LocalFiles::excluir(ObjetivosControle::arquivoEnvio(usuario)))
            qCWarning(logTreino) << "lista de envio não apagada";
        return;
    }
    // What remains was added during the send, so it is saved and sent in a new request.
    ObjetivosControle::salvarListaEnvio();
    enviarObjetivos();
}

void ObjetivosEnvio::reiniciar()
{
    QObject::disconnect(s_conexao);
    s_conexao = {};
    s_enviando = false;
    listaEnvioClone.clear();
}
