#pragma once

#include "shell/Instante.h"
#include "training/Objetivo.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QJsonObject;

// The objectives engine: the user's open and concluded objectives and medals, kept in the
// cache "objetivos_<id>.json", the ids completed on the device that the server has not
// confirmed yet ("objetivos_envio_<id>.json"), the visit report that completes an
// objective, and the fetch from the server. All state is static and lives for the run;
// it belongs to the user logged in (`trocarUsuario` drops it when the user changes).
//
// Screens report visits through `verificar`; the shell runs lerObjetivos,
// updateListaEnvio and buscarObjetivos at start-up and on activation. The four calls leave
// a line in Rastro first, so tests can read the order of the callers.
class ObjetivosControle {
public:
    ObjetivosControle() = delete;

    enum class Resultado { COMPLETE, CANCEL };

    static inline const QString OPERACAO_ENVIO = QStringLiteral("operacaoBuscarObjetivos");
    static inline const QString OPERACAO_BUSCA = QStringLiteral("objetivoservice/nao_realizado_por_usuario");

    static inline QList<Objetivo> objetivos;
    static inline QList<Objetivo> objetivosConcluidos;
    static inline QList<Objetivo> medalhas;
    // The pending ids in order of completion; none while not loaded.
    static inline std::optional<QList<std::int32_t>> listaEnvio;

    // The one slot for the function of the screen that waits for a fetch. A new
    // assignment replaces the old one. The function is taken out of the slot before it
    // is called.
    static inline std::function<void(Resultado)> callback;
    // Stores `funcao` for the screen `dono`; `soltarCallback(dono)` empties the slot only
    // while it still holds that screen's function.
    static void aguardar(const void *dono, std::function<void(Resultado)> funcao);
    static void soltarCallback(const void *dono);

    static void verificar(const QString &tipoArea, const std::optional<QString> &valorArea = std::nullopt);
    static void lerObjetivos();
    static void updateListaEnvio(std::int32_t id = -1);
    static void buscarObjetivos();

    // Forgets everything of the user who was logged in: the lists, the slot, the pending
    // list (unloaded) and any fetch or send in flight (its outcome is dropped).
    static void trocarUsuario();

    static bool isBuscando() { return s_buscando; }
    // The end of a fetch that `usuario` started, with its outcome type and reply text (also
    // the entry of the fuzz harness for the fetch reply).
    static void aplicarBusca(std::int32_t usuario, const QString &tipo, const std::optional<QString> &dados);
    static QString arquivoCache(std::int32_t usuario);
    static QString arquivoEnvio(std::int32_t usuario);

    // Whether a deadline text is still open at `agora` (equal counts as open; missing or
    // unreadable counts as passed).
    static bool isPrazoAberto(const std::optional<QString> &dataLimite, const Instante &agora);

    // Seams for tests: the clock of the deadline check and where placards go (Main's
    // placard by default).
    static inline std::function<Instante()> relogio;
    static inline std::function<void(const Objetivo &)> mostrarPlaca;

private:
    friend class ObjetivosEnvio;
    static void lerCache();
    static void carregarListaEnvio();
    static void salvarListaEnvio();
    static void gravarCacheDaMemoria();
    static void chamarCallback(Resultado r);
    static void placa(const Objetivo &obj);
    static bool isUsuario(std::int32_t usuario);

    static inline bool s_buscando = false;
    static inline QMetaObject::Connection s_conexaoBusca;
    static inline const void *s_donoCallback = nullptr;
};

// Sends the pending ids to the server, one send at a time; a confirmed send removes only
// the ids it carried.
class ObjetivosEnvio {
public:
    ObjetivosEnvio() = delete;

    static inline const QString OPERACAO_ENVIO = QStringLiteral("operacaoEnviarObjetivos");
    static inline const QString OPERACAO = QStringLiteral("objetivoservice/registrar");

    // The ids that the send in flight carries.
    static inline QList<std::int32_t> listaEnvioClone;

    static void enviarObjetivos();
    static bool isEnviando() { return s_enviando; }
    // Drops a send in flight (its outcome is ignored); for a change of user.
    static void reiniciar();

    // The text of ObjetivosIds: [{"ObjetivoId":"123"},...].
    static QString montarIds(const QList<std::int32_t> &ids);

    // The end of a send that `usuario` started (also the fuzz entry for the send reply).
    static void aplicarEnvio(std::int32_t usuario, const QString &tipo, const std::optional<QString> &dados);

private:
    static inline bool s_enviando = false;
    static inline QMetaObject::Connection s_conexao;
};
