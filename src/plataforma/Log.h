#pragma once

#include <QLoggingCategory>

// Debug-log categories. The log never holds a password, a CPF, a token or a reply body.
Q_DECLARE_LOGGING_CATEGORY(logPlataforma)
Q_DECLARE_LOGGING_CATEGORY(logShell)
Q_DECLARE_LOGGING_CATEGORY(logServico)
Q_DECLARE_LOGGING_CATEGORY(logDados)
Q_DECLARE_LOGGING_CATEGORY(logUi)
Q_DECLARE_LOGGING_CATEGORY(logConta)
Q_DECLARE_LOGGING_CATEGORY(logCatalogo)
Q_DECLARE_LOGGING_CATEGORY(logConteudo)
Q_DECLARE_LOGGING_CATEGORY(logTreino)
Q_DECLARE_LOGGING_CATEGORY(logSuporte)
