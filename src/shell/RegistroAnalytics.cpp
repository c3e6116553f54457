/*
 * Starts the analytics service on construction, then writes each parameter of an event as a
 * separate record.
 */
#include "shell/RegistroAnalytics.h"

#include "plataforma/Analytics.h"
#include "plataforma/Log.h"

#include <QFileInfo>

RegistroAnalytics::RegistroAnalytics()
{
    if (!isServicoSuportado) {
        qCDebug(logShell) << "analytics: serviço não suportado neste aparelho";
        return;
    }
    Analytics::iniciar();
    m_suportado = Analytics::isIniciado();
    if (!m_suportado)
        qCWarning(logShell) << "analytics: falha ao iniciar o serviço";
}

void RegistroAnalytics::gravarLog(const EventoAnalytics &evento)
{
    if (!m_suportado)
        return;
    for (const auto &[parametro, valor] : evento.parametros) {
        // Success is judged by the file growing. A missing file has size 0, so the record that
        // creates it counts too. The second QFileInfo is needed because one object caches its
        // size.
        const qint64 antes = QFileInfo(Analytics::arquivo()).size();
        Analytics::registrar(evento.nome, parametro, valor);
        const bool ok = QFileInfo(Analytics::arquivo()).size() > antes;
        qCDebug(logShell).noquote() << "analytics:" << evento.nome << (ok ? "registrado" : "não registrado");
    }
}
