/*
 * Lowers the process's file size limit for the object's lifetime, then restores the limit and
 * signal handler it found.
 */
#include "LimiteArquivo.h"

#include <csignal>
#include <sys/resource.h>

LimiteTamanhoArquivo::LimiteTamanhoArquivo(long bytes)
{
    rlimit atual{};
    getrlimit(RLIMIT_FSIZE, &atual);
    m_anteriorAtual = atual.rlim_cur;
    m_anteriorMaximo = atual.rlim_max;
    m_sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    rlimit novo = atual;
    // Only the soft limit drops; the hard one stays, so an unprivileged process may raise the soft
    // one again.
    novo.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &novo);
}

LimiteTamanhoArquivo::~LimiteTamanhoArquivo()
{
    rlimit anterior{};
    anterior.rlim_cur = rlim_t(m_anteriorAtual);
    anterior.rlim_max = rlim_t(m_anteriorMaximo);
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, m_sinalAnterior);
}
