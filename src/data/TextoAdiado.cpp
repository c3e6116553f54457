/*
 * Packs UTF-8 texts into shared memory blocks and turns them into Qt strings only when decoded.
 * Each deferred value keeps a share of its block with a 32-bit offset and length; decodificar
 * builds the value and drops that share, and a block is freed once nothing holds it.
 */
#include "data/TextoAdiado.h"

#include "shell/Utilidades.h"

#include <algorithm>
#include <cstring>

char *DepositoUtf8::reservar(std::size_t tamanho)
{
    // Room left at the end of the old block is abandoned: with 60000 of 65536 bytes used, a
    // request for 6000 opens a new block. Texts already in the old one keep it alive.
    if (m_tamanho - m_usado < tamanho) {
        constexpr std::size_t BLOCO = 64 * 1024;
        m_tamanho = std::max(BLOCO, tamanho);
        m_bloco = std::make_shared_for_overwrite<char[]>(m_tamanho);
        m_usado = 0;
    }
    char *r = m_bloco.get() + m_usado;
    m_usado += tamanho;
    return r;
}

// A text: its bytes.
TextoAdiado DepositoUtf8::texto(std::string_view utf8)
{
    TextoAdiado r;
    // Too long for the 32-bit fields, so it is decoded at once, with the same trimming as the
    // deferred path.
    if (utf8.size() > UINT32_MAX) {
        r.m_valor = Utilidades::trim(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        return r;
    }
    char *destino = reservar(utf8.size());
    std::memcpy(destino, utf8.data(), utf8.size());
    // Must follow reservar, which may have switched to a new block.
    r.m_bloco = m_bloco;
    r.m_inicio = std::uint32_t(destino - m_bloco.get());
    r.m_tamanho = std::uint32_t(utf8.size());
    return r;
}

// Needs the block, so it can run only once per value.
template <>
void TextoAdiado::decodificar() const
{
    m_valor = Utilidades::trim(QString::fromUtf8(m_bloco.get() + m_inicio, qsizetype(m_tamanho)));
    m_bloco.reset();
}

// A list of texts: how many, then each text's length and bytes.
TextosAdiados DepositoUtf8::textos(const std::string_view *utf8, std::size_t quantos)
{
    TextosAdiados r;
    // For "ab" and an empty text this comes to 4 + (4 + 2) + (4 + 0) = 14 bytes.
    std::size_t tamanho = sizeof(std::uint32_t);
    for (std::size_t i = 0; i < quantos; ++i)
        tamanho += sizeof(std::uint32_t) + utf8[i].size();
    if (tamanho > UINT32_MAX || quantos > UINT32_MAX) {
        for (std::size_t i = 0; i < quantos; ++i)
            r.m_valor.append(QString::fromUtf8(utf8[i].data(), qsizetype(utf8[i].size())));
        return r;
    }
    char *destino = reservar(tamanho);
    r.m_bloco = m_bloco;
    r.m_inicio = std::uint32_t(destino - m_bloco.get());
    r.m_tamanho = std::uint32_t(tamanho);
    const auto escrever = [&destino](std::uint32_t n) {
        // Copied bytewise because texts of any length come before it, so the position may not be
        // aligned for a 32-bit integer.
        std::memcpy(destino, &n, sizeof n);
        destino += sizeof n;
    };
    escrever(std::uint32_t(quantos));
    for (std::size_t i = 0; i < quantos; ++i) {
        escrever(std::uint32_t(utf8[i].size()));
        std::memcpy(destino, utf8[i].data(), utf8[i].size());
        destino += utf8[i].size();
    }
    return r;
}

// Reads back in the order textos wrote. Unlike a single text, the items are not trimmed.
template <>
void TextosAdiados::decodificar() const
{
    const char *d = m_bloco.get() + m_inicio;
    const auto ler = [&d] {
        std::uint32_t n;
        std::memcpy(&n, d, sizeof n);
        d += sizeof n;
        return n;
    };
    QStringList lista;
    const std::uint32_t quantos = ler();
    lista.reserve(qsizetype(quantos));
    for (std::uint32_t i = 0; i < quantos; ++i) {
        const std::uint32_t n = ler();
        lista.append(n ? QString::fromUtf8(d, qsizetype(n)) : QStringLiteral("")); // as LeitorXML::texto
        d += n;
    }
    m_valor = std::move(lista);
    m_bloco.reset();
}
