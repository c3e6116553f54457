#include "plataforma/Analytics.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
bool g_iniciado = false;
}

void Analytics::iniciar() { g_iniciado = true; }
bool Analytics::isIniciado() { return g_iniciado; }

QString Analytics::arquivo() { return Armazenamento::emPrivado(QStringLiteral("analytics.jsonl")); }

void Analytics::registrar(const QString &nome, const QString &parametro, const QString &valor)
{
    QJsonObject o;
    o.insert(QStringLiteral("evento"), nome);
    o.insert(QStringLiteral("parametros"), QJsonObject{{parametro, valor}});
    QByteArray linha = QJsonDocument(o).toJson(QJsonDocument::Compact);
    linha.append('\n');
    // An event log may grow without bound; it is appended, not rewritten. A torn last
    // line only loses that one event.
    QDir().mkpath(Armazenamento::privado());
    QFile f(arquivo());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(linha) != linha.size())
        qCWarning(logPlataforma) << "analytics: evento não registrado" << nome;
}
