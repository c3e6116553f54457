/*
 * Resolves paths under the app's storage roots, checks names and writes files so that a reader
 * sees the old content or the new, not a mixture. Each root is worked out on first use unless a
 * setter gave it earlier, and the em... methods join relative paths to it through juntar().
 * gravarAtomico() fills a temporary file beside the target and then puts it in place. The removal
 * methods recognise leftovers of that step by name through isTemporario(), so the mark and the
 * patterns must agree.
 */
#include "plataforma/Armazenamento.h"

#include "Configuracao.h"
#include "plataforma/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {
// Empty means not chosen yet: setting a root to an empty text brings its default back at the next
// read.
QString &raizInstalacao() { static QString s; return s; }
QString &raizPrivado() { static QString s; return s; }
QString &raizDocumentos() { static QString s; return s; }

QString juntar(const QString &raiz, const QString &relativo)
{
    if (relativo.isEmpty())
        return raiz;
    const QString limpa = QDir::cleanPath(raiz);
    const QString caminho = QDir::cleanPath(raiz + QLatin1Char('/') + relativo);
    // The added slash stops a sibling folder from passing as the root: under "/dados/app",
    // "../app2/x" becomes "/dados/app2/x", which starts with "/dados/app" but not with
    // "/dados/app/". The comparison needs both sides cleaned first.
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
    // split() keeps empty parts, and an empty part is not a bare name, so "a//b" and "a/" are
    // refused as well as "/a".
    for (const QString &parte : caminho.split(QLatin1Char('/'))) {
        if (!isNomeSimples(parte))
            return false;
    }
    return true;
}

namespace {
const QString MARCA_TEMPORARIO = QStringLiteral(".gravando.");
// Six characters because QTemporaryFile replaces the XXXXXX of the template with as many; a change
// to the template in gravarAtomico() must be made here too.
const QRegularExpression PADRAO_TEMPORARIO(QStringLiteral("^.+\\.gravando\\.[A-Za-z0-9]{6}$"));
// Files our writes left before they had their own mark (Qt's QSaveFile: "<name>.XXXXXX"),
// for the one file that holds personal data.
const QRegularExpression PADRAO_ANTIGO_LOGIN(QStringLiteral("^login\\.xml\\.[A-Za-z0-9]{6}$"));
} // namespace

// Expects a bare file name: the login pattern is anchored at the start and would not match a full
// path.
bool Armazenamento::isTemporario(const QString &nomeArquivo)
{
    return PADRAO_TEMPORARIO.match(nomeArquivo).hasMatch() || PADRAO_ANTIGO_LOGIN.match(nomeArquivo).hasMatch();
}

bool Armazenamento::gravarAtomico(const QString &caminho, const QByteArray &dados, QString *erro, Sincronia sincronia)
{
    const auto falhar = [erro](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    if (caminho.isEmpty())
        return falhar(QStringLiteral("caminho vazio"));
    const QFileInfo info(caminho);
    if (!QDir().mkpath(info.absolutePath()))
        return falhar(QStringLiteral("não foi possível criar a pasta"));
    if (info.isDir())
        return falhar(QStringLiteral("o destino é uma pasta"));

    // Created in the target's own folder because a rename cannot cross file systems.
    QTemporaryFile temporario(info.absoluteFilePath() + MARCA_TEMPORARIO + QStringLiteral("XXXXXX"));
    if (!temporario.open())
        return falhar(temporario.errorString());
    // A short write shows in the size on disk (a full disk, a size limit), so both are
    // checked before the new file takes the old one's place.
    if (temporario.write(dados) != dados.size() || !temporario.flush() || temporario.size() != dados.size()
        || (sincronia == Sincronia::Disco && ::fsync(temporario.handle()) != 0))
        return falhar(QStringLiteral("gravação incompleta")); // the temporary file goes with it
    if (!info.exists()) {
        // A new name: the file takes it at once (on Linux the unnamed file is linked in
        // under it), one entry made where a temporary name and a rename make two. When the
        // name appeared meanwhile, the write goes the long way and replaces it.
        if (temporario.rename(info.absoluteFilePath())) {
            // Otherwise the destructor would delete the file that has just taken its final name.
            temporario.setAutoRemove(false);
            return true;
        }
        // Still no such file means the rename failed for another reason. If there is one, the call
        // below reads the file's state afresh and takes the replacing branch.
        if (!QFileInfo::exists(caminho))
            return falhar(temporario.errorString());
        return gravarAtomico(caminho, dados, erro, sincronia);
    }
    // A temporary file is created for its owner alone, so the permissions of the file being
    // replaced are carried over.
    temporario.setPermissions(QFile::permissions(caminho));
    // Asking for the name gives an unnamed temporary file a real one, which the rename below
    // needs; hence before close().
    const QString nomeTemporario = temporario.fileName();
    temporario.close();
    // The system call replaces an existing target in one step, while QFile::rename refuses one. If
    // it fails, auto-remove is still on and the temporary file is deleted.
    if (::rename(QFile::encodeName(nomeTemporario).constData(), QFile::encodeName(info.absoluteFilePath()).constData()) != 0)
        return falhar(QString::fromLocal8Bit(std::strerror(errno)));
    temporario.setAutoRemove(false); // its name is the target's now
    return true;
}

// Call it while no write is running under the folder: a live temporary file has the same form of
// name and would be removed too. A file that cannot be deleted is left and not counted.
int Armazenamento::removerTemporarios(const QString &pasta)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return 0;
    int removidos = 0;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        if (isTemporario(it.fileName()) && QFile::remove(arquivo))
            ++removidos;
    }
    if (removidos > 0)
        qCInfo(logPlataforma) << "arquivos temporários de gravações interrompidas removidos:" << removidos;
    return removidos;
}

int Armazenamento::removerTemporariosDe(const QString &caminho)
{
    const QFileInfo info(caminho);
    QDir pasta = info.absoluteDir();
    if (caminho.isEmpty() || !pasta.exists())
        return 0;
    int removidos = 0;
    const QStringList nomes = pasta.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &nome : nomes) {
        const QString resto = nome.mid(info.fileName().size());
        // The rest of the name must begin with the mark, or be a dot and six characters as in the
        // old login form. So for "login", "login.xml.gravando.Ab12Cd" is left alone: its rest
        // starts with ".xml" and it belongs to "login.xml".
        const bool meu = isTemporario(nome) && (resto.startsWith(MARCA_TEMPORARIO) || resto.size() == 7);
        if (meu && pasta.remove(nome))
            ++removidos;
    }
    return removidos;
}
