/*
 * Sets up the process once and gives the targets their byte, file and failure helpers; iniciar
 * must run first, since it sets the storage roots.
 */
#include "Fuzz.h"

#include "plataforma/Armazenamento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
void calar(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

void Fuzz::iniciar(int *argc, char ***argv)
{
    static QCoreApplication *app = nullptr;
    // A repeated call returns here, so the roots never move to a second folder.
    if (app)
        return;
    qputenv("QT_LOGGING_RULES", "*=false");
    qInstallMessageHandler(&calar);
    // QCoreApplication keeps a reference to argc, so the caller's variable must outlive it.
    app = new QCoreApplication(*argc, *argv);
    static QTemporaryDir raiz; // removed at exit
    QDir(raiz.path()).mkpath(QStringLiteral("privado"));
    QDir(raiz.path()).mkpath(QStringLiteral("documentos"));
    Armazenamento::definirPrivado(raiz.filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(raiz.filePath(QStringLiteral("documentos")));
}

QByteArray Fuzz::bytes(const uint8_t *dados, size_t tamanho)
{
    // Deep copy: changing the result never touches the fuzzer's input.
    return QByteArray(reinterpret_cast<const char *>(dados), qsizetype(tamanho));
}

void Fuzz::gravar(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    // A short write fails too, so no target reads a truncated input.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        falhar("gravar o arquivo de entrada", __FILE__, __LINE__);
}

void Fuzz::falhar(const char *condicao, const char *arquivo, int linha)
{
    std::fprintf(stderr, "%s:%d: propriedade violada: %s\n", arquivo, linha, condicao);
    std::abort();
}
