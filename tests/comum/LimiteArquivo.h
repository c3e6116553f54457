#pragma once

// While alive, no file of the process may grow beyond `bytes`: a larger write fails half-way
// (EFBIG) as on a full disk. The signal that the limit raises is ignored meanwhile. Root
// passes every permission check, so this is how tests make a write fail.
class LimiteTamanhoArquivo {
public:
    explicit LimiteTamanhoArquivo(long bytes);
    ~LimiteTamanhoArquivo();
    LimiteTamanhoArquivo(const LimiteTamanhoArquivo &) = delete;
    LimiteTamanhoArquivo &operator=(const LimiteTamanhoArquivo &) = delete;

private:
    unsigned long long m_anteriorAtual = 0;
    unsigned long long m_anteriorMaximo = 0;
    void (*m_sinalAnterior)(int) = nullptr;
};
