#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string_view>

// A value that a record may hold as the UTF-8 bytes of its file until it is first read,
// then decoded once, on the thread that reads the records. It takes a value as well, kept
// as given; either way it reads as a const T & (and through T's usual reading calls).
//   TextoAdiado: a text, the bytes decoded and trimmed (Utilidades::trim);
//   TextosAdiados: a list of texts, each decoded as it was written.
template <class T>
class Adiado {
public:
    Adiado() = default;
    Adiado(const T &valor) : m_valor(valor) {}
    Adiado(T &&valor) : m_valor(std::move(valor)) {}
    Adiado &operator=(const T &valor) { return *this = Adiado(valor); }
    Adiado &operator=(T &&valor) { return *this = Adiado(std::move(valor)); }

    const T &valor() const
    {
        if (m_bloco)
            decodificar();
        return m_valor;
    }
    operator const T &() const { return valor(); }
    friend bool operator==(const Adiado &a, const T &b) { return a.valor() == b; }

    bool isEmpty() const { return valor().isEmpty(); }
    qsizetype size() const { return valor().size(); }
    auto begin() const { return valor().begin(); }
    auto end() const { return valor().end(); }
    decltype(auto) first() const { return valor().first(); }
    decltype(auto) at(qsizetype i) const { return valor().at(i); }
    decltype(auto) operator[](qsizetype i) const { return valor()[i]; }
    template <class S>
    auto join(const S &separador) const { return valor().join(separador); }
    template <class V>
    void append(V &&v)
    {
        valor();
        m_valor.append(std::forward<V>(v));
    }
    void clear() { *this = Adiado(); }

private:
    friend class DepositoUtf8;
    void decodificar() const;

    mutable std::shared_ptr<const char[]> m_bloco; // none once decoded or when given a value
    std::uint32_t m_inicio = 0, m_tamanho = 0;
    mutable T m_valor;
};

using TextoAdiado = Adiado<QString>;
using TextosAdiados = Adiado<QStringList>;
template <>
void TextoAdiado::decodificar() const;
template <>
void TextosAdiados::decodificar() const;

// Where a reader puts the bytes of the values it defers: blocks that the values share, so
// that a value costs no allocation of its own. Filled by one thread.
class DepositoUtf8 {
public:
    TextoAdiado texto(std::string_view utf8);
    // The texts, each given as its bytes.
    TextosAdiados textos(const std::string_view *utf8, std::size_t quantos);

private:
    // Room for `tamanho` bytes, in the current block or a new one: where they go.
    char *reservar(std::size_t tamanho);

    std::shared_ptr<char[]> m_bloco;
    std::size_t m_usado = 0, m_tamanho = 0;
};
