#pragma once

#include "account/Perfil.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// The level report's fetch and cache (static only). One fetch at a time: POST
// nivelservice/usuario at the objectives base through Servico; the one waiting party, the
// callback, gets true on completion or false on cancellation, once, and is then cleared.
// The callback is tied to a context object: when the context is gone it is not called.
// The fetch keeps the id it was sent for: a reply for anyone but the current user only
// ends the fetch (cancellation) and writes nothing.
class MeuPerfilRelatorioControle {
public:
    MeuPerfilRelatorioControle() = delete;

    static inline const QString OPERACAO = QStringLiteral("operacaoMeuPerfilControle");

    // The current user's level record, as last read from the cache.
    static inline std::optional<Perfil> perfil;
    // The decoded cache.
    static inline QJsonObject objeto;

    // Registers the one waiting party (the last to ask is answered).
    static void definirCallback(QObject *contexto, std::function<void(bool)> callback);
    static void buscarObjetivos();
    static void lerPerfil();

    static bool isBuscando();
    // "perfil_" + the id + ".json" in private storage.
    static QString arquivoCache(int id);

private:
    static void responder(bool ok);
};
