/*
 * Forks a child that rewrites one file without pause, kills it after a random delay, and lists
 * what stayed beside the file.
 */
#include "GravacaoInterrompida.h"

#include "plataforma/Armazenamento.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

QStringList interromperGravacao(const QString &caminho)
{
    const QByteArray a(4 * 1024 * 1024, 'a');
    const QByteArray b(4 * 1024 * 1024, 'b');
    const pid_t filho = ::fork();
    if (filho < 0)
        return {};
    if (filho == 0) {
        // The loop has no exit, so the child ends only by a signal and never returns into the
        // test's code.
        for (int n = 0;; ++n)
            (void)Armazenamento::gravarAtomico(caminho, n % 2 ? b : a); // killed mid-write: the parent judges the file
        ::_exit(0);
    }
    ::usleep(useconds_t(QRandomGenerator::global()->bounded(1000, 60000)));
    ::kill(filho, SIGKILL);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    // Listed only after waitpid, when the child can no longer create or rename files.
    const QFileInfo info(caminho);
    return info.absoluteDir().entryList({info.fileName() + QStringLiteral(".*")},
                                        QDir::Files | QDir::Hidden | QDir::System);
}
