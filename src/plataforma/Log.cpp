/*
 * Defines the logging categories under the shared prefix pontaria, so one Qt filter rule such as
 * pontaria.*=false silences them together and a full name picks out one.
 */
#include "plataforma/Log.h"

Q_LOGGING_CATEGORY(logPlataforma, "pontaria.plataforma")
Q_LOGGING_CATEGORY(logShell, "pontaria.shell")
Q_LOGGING_CATEGORY(logServico, "pontaria.servico")
Q_LOGGING_CATEGORY(logDados, "pontaria.dados")
Q_LOGGING_CATEGORY(logUi, "pontaria.ui")
Q_LOGGING_CATEGORY(logConta, "pontaria.conta")
Q_LOGGING_CATEGORY(logCatalogo, "pontaria.catalogo")
Q_LOGGING_CATEGORY(logConteudo, "pontaria.conteudo")
Q_LOGGING_CATEGORY(logTreino, "pontaria.treino")
Q_LOGGING_CATEGORY(logSuporte, "pontaria.suporte")
