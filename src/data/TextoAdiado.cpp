#include "data/TextoAdiado.h"

#include "shell/Utilidades.h"

#include <algorithm>
#include <cstring>

TextoAdiado TextoAdiado::Deposito::guardar(std::string_view utf8)
{
    TextoAdiado r;
    if (utf8.size() > UINT32_MAX) {
        r.m_texto = Utilidades::trim(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
        return r;
    }
    if (m_tamanho - m_usado < utf8.size()) {
        constexpr std::size_t BLOCO = 64 * 1024;
        m_tamanho = std::max(BLOCO, utf8.size());
        m_bloco = std::make_shared_for_overwrite<char[]>(m_tamanho);
        m_usado = 0;
    }
    std::memcpy(m_bloco.get() + m_usado, utf8.data(), utf8.size());
    r.m_bloco = m_bloco;
    r.m_inicio = std::uint32_t(m_usado);
    r.m_tamanho = std::uint32_t(utf8.size());
    m_usado += utf8.size();
    return r;
}

void TextoAdiado::decodificar() const
{
    m_texto = Utilidades::trim(QString::fromUtf8(m_bloco.get() + m_inicio, qsizetype(m_tamanho)));
    m_bloco.reset();
}
