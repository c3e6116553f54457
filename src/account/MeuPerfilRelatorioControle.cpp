/*
 * Requests the current user's level record, stores the whole reply as that user's cache file and
 * rebuilds perfil and objeto from that file. A caller registers its callback with definirCallback
 * and then calls buscarObjetivos. The outcome comes back through responder, which empties the
 * callback slot. The pending callback, the busy flag and the id of the request sit in one static
 * Estado, so they are shared by the whole program.
 */
#include "account/MeuPerfilRelatorioControle.h"

#include "account/Login.h"
#include "data/LocalFiles.h"
#include "plataforma/Log.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Servico.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTimer>

namespace {
// temContexto remembers whether a context was given, because a QPointer reads null both when none
// was given and when the object has since been destroyed.
struct Estado {
    QPointer<QObject> contexto;
    bool temContexto = false;
    std::function<void(bool)> callback;
    bool buscando = false;
    int idBusca = 0;
};

Estado &estado()
{
    static Estado e;
    return e;
}

// The context of the fetch's listener: lives for the whole run.
QObject *guarda()
{
    static QObject *g = new QObject(QCoreApplication::instance());
    return g;
}
} // namespace

QString MeuPerfilRelatorioControle::arquivoCache(int id)
{
    return QStringLiteral("perfil_") + QString::number(id) + QStringLiteral(".json");
}

bool MeuPerfilRelatorioControle::isBuscando() { return estado().buscando; }

void MeuPerfilRelatorioControle::definirCallback(QObject *contexto, std::function<void(bool)> callback)
{
    Estado &e = estado();
    e.contexto = contexto;
    e.temContexto = contexto != nullptr;
    e.callback = std::move(callback);
}

// The slot is emptied before the callback runs, so a callback may register a new one and start
// another fetch without having it erased here.
void MeuPerfilRelatorioControle::responder(bool ok)
{
    Estado &e = estado();
    auto callback = std::move(e.callback);
    e.callback = nullptr;
    const bool vivo = !e.temContexto || e.contexto;
    e.contexto = nullptr;
    e.temContexto = false;
    if (callback && vivo)
        callback(ok);
}

void MeuPerfilRelatorioControle::buscarObjetivos()
{
    Estado &e = estado();
    if (e.buscando)
        return; // the fetch in flight answers the new callback
    if (!Login::login) {
        // The refusal waits for the event loop, so the callback does not run inside the caller's
        // own call to buscarObjetivos.
        QTimer::singleShot(0, guarda(), [] { responder(false); });
        return;
    }
    e.buscando = true;
    e.idBusca = Login::login->id;
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(e.idBusca));
    v.adicionar(QStringLiteral("versao_app"), qint64(App::versao));
    Servico::getInstance()->executar(Enderecos::operacaoObjetivos(QStringLiteral("nivelservice/usuario")), OPERACAO, v);
    Servico::getInstance()->escutar(guarda(), OPERACAO, [](const ServicoEvent &ev) {
        Estado &e = estado();
        e.buscando = false;
        // The user may have logged out or changed while the request was in flight. This test comes
        // before the photo and the cache are touched, so one user's reply does not end up in
        // another's record.
        if (!Login::login || Login::login->id != e.idBusca) {
            qCDebug(logConta) << "nivel: resposta de outro usuario descartada";
            responder(false);
            return;
        }
        if (ev.type != ServicoEvent::OK || !ev.dados) {
            responder(false);
            return;
        }
        const QJsonDocument doc = QJsonDocument::fromJson(ev.dados->toUtf8());
        const QJsonValue usuario = doc.isObject() ? doc.object().value(QStringLiteral("usuario")) : QJsonValue();
        if (!usuario.isObject()) {
            qCDebug(logConta) << "nivel: resposta sem usuario";
            responder(false);
            return;
        }
        const QJsonValue foto = usuario.toObject().value(QStringLiteral("Foto"));
        // A missing or null Foto clears the stored photo name instead of keeping the previous one.
        Login::login->foto = foto.isString() ? foto.toString() : QString();
        Login::salvarLogin();
        if (!LocalFiles::salvar(arquivoCache(e.idBusca), LocalFiles::codificarObjeto(doc.object())))
            qCWarning(logConta) << "nivel: cache nao gravado";
        // perfil is filled from the file just written, not from the reply in memory, so a fetch
        // and a plain lerPerfil take the same path.
        lerPerfil();
        responder(true);
    });
}

// Both fields are cleared first, so without a login or a readable cache they stay empty and do not
// keep the previous user's values.
void MeuPerfilRelatorioControle::lerPerfil()
{
    perfil.reset();
    objeto = QJsonObject();
    if (!Login::login)
        return;
    const LocalFiles::Json cache = LocalFiles::lerJsonObject(arquivoCache(Login::login->id));
    if (!cache.temValor() || !cache.valor.isObject())
        return;
    objeto = cache.valor.toObject();
    perfil = Perfil::deResposta(objeto);
}
