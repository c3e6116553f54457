#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>

// A text that a record may hold as the UTF-8 bytes of its file until it is first read: it
// reads as the bytes decoded and trimmed (Utilidades::trim), decoded once, on the thread
// that reads the records. It takes a QString as well, kept as given; either way it reads
// as a const QString &.
class TextoAdiado {
public:
    TextoAdiado() = default;
    TextoAdiado(const QString &texto) : m_texto(texto) {}
    TextoAdiado(QString &&texto) : m_texto(std::move(texto)) {}
    TextoAdiado &operator=(const QString &texto) { return *this = TextoAdiado(texto); }
    TextoAdiado &operator=(QString &&texto) { return *this = TextoAdiado(std::move(texto)); }

    const QString &texto() const
    {
        if (m_bloco)
            decodificar();
        return m_texto;
    }
    operator const QString &() const { return texto(); }
    bool isEmpty() const { return texto().isEmpty(); }
    void clear() { *this = TextoAdiado(); }

    // Where a reader puts the bytes of the texts it defers: blocks that the texts share, so
    // that a text costs no allocation of its own. Filled by one thread.
    class Deposito {
    public:
        TextoAdiado guardar(std::string_view utf8);

    private:
        std::shared_ptr<char[]> m_bloco;
        std::size_t m_usado = 0, m_tamanho = 0;
    };

private:
    void decodificar() const;

    mutable std::shared_ptr<const char[]> m_bloco; // none once decoded or when given a text
    std::uint32_t m_inicio = 0, m_tamanho = 0;
    mutable QString m_texto;
};
