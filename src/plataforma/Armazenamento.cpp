#include "plataforma/Armazenamento.h"

#include "Configuracao.h"
#include "plataforma/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
QString &raizInstalacao() { static QString s; return s; }
QString &raizPrivado() { static QString s; return s; }
QString &raizDocumentos() { static QString s; return s; }

QString juntar(const QString &raiz, const QString &relativo)
{
    if (relativo.isEmpty())
        return raiz;
    const QString limpa = QDir::cleanPath(raiz);
    const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + relativo);
    if (caminho != limpa && !caminho.startsWith(limpa + QLatin1Char('/'))) {
        qCWarning(logPlataforma) << "caminho fora da pasta do app recusado";
        return QString();
    }
    return caminho;
}
} // namespace

QString Armazenamento::instalacao()
{
    if (raizInstalacao().isEmpty())
        raizInstalacao() = QString::fromUtf8(Configuracao::PASTA_INSTALACAO);
    return raizInstalacao();
}

QString Armazenamento::privado()
{
    if (raizPrivado().isEmpty())
        raizPrivado() = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return raizPrivado();
}

QString Armazenamento::documentos()
{
    if (raizDocumentos().isEmpty())
        raizDocumentos() = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return raizDocumentos();
}

void Armazenamento::definirInstalacao(const QString &pasta) { raizInstalacao() = pasta; }
void Armazenamento::definirPrivado(const QString &pasta) { raizPrivado() = pasta; }
void Armazenamento::definirDocumentos(const QString &pasta) { raizDocumentos() = pasta; }

QString Armazenamento::emInstalacao(const QString &relativo) { return juntar(instalacao(), relativo); }
QString Armazenamento::emPrivado(const QString &relativo) { return juntar(privado(), relativo); }
QString Armazenamento::emDocumentos(const QString &relativo) { return juntar(documentos(), relativo); }

bool Armazenamento::isNomeSimples(const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    return !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\'))
        && !nome.contains(QChar(0));
}

bool Armazenamento::isCaminhoSimples(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    for (const QString &parte : caminho.split(QLatin1Char('/'))) {
        if (!isNomeSimples(parte))
            return false;
    }
    return true;
}

bool Armazenamento::gravarAtomico(const QString &caminho, const QByteArray &dados, QString *erro)
{
    if (caminho.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("caminho vazio");
        return false;
    }
    const QFileInfo info(caminho);
    if (!QDir().mkpath(info.absolutePath())) {
        if (erro)
            *erro = QStringLiteral("não foi possível criar a pasta");
        return false;
    }
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    // QSaveFile commits even when the final flush wrote only part of the data (a full
    // disk, a size limit), so the flush is checked here, and the size on disk with it.
    if (arquivo.write(dados) != dados.size() || !arquivo.flush() || arquivo.size() != dados.size()) {
        if (erro)
            *erro = QStringLiteral("gravação incompleta");
        arquivo.cancelWriting();
        return false;
    }
    if (!arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    return true;
}
