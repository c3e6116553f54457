#pragma once

// Multi-key sorting of record lists.
//
// Usage: every sort of the app goes through sortOn. A field is given by a Campo: an
// accessor (a pointer to a data member, or any callable taking the element) that returns
// either text (QString) or a number (any arithmetic type), plus flags. The first field
// decides, each later one breaks ties; elements equal on every field keep their order.
//
//     struct Produto { QString nome; QString linha; double precoNumber; };
//     std::vector<Produto> produtos = ...;
//
//     // by name, ascending, as text
//     auto porNome = VectorUtil::sortOn(produtos, {{&Produto::nome}});
//     // by line name ascending, then price descending
//     auto porLinha = VectorUtil::sortOn(produtos, {
//         {&Produto::linha},
//         {&Produto::precoNumber, VectorUtil::DESCENDING | VectorUtil::NUMERIC}});
//     // any callable works as accessor, e.g. for lists of pointers
//     std::vector<std::shared_ptr<Produto>> ponteiros = ...;
//     auto porPreco = VectorUtil::sortOn(ponteiros,
//         {{[](const auto &p) { return p->precoNumber; }, VectorUtil::DESCENDING}});
//
// The list given is not changed; a sorted copy of the same container type is returned
// (std::vector or QList).
//
// Comparison rules, per field:
// - text is compared by its UTF-16 code units: upper-case before lower-case, accented
//   letters after every unaccented one; DESCENDING reverses it;
// - a numeric accessor always compares as numbers; a text accessor with NUMERIC reads the
//   text as a number (surrounding white space ignored, an empty text reads as 0, anything
//   else that is not a plain decimal number reads as NaN);
// - NaN has one fixed place: after every number, ascending and descending alike; two NaN
//   are equal on that field, so the next field decides.

#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <compare>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <numeric>
#include <type_traits>
#include <vector>

namespace VectorUtil {

// Flag values as in the original runtime's array sort options.
inline constexpr unsigned DESCENDING = 2;
inline constexpr unsigned NUMERIC = 16;

namespace detalhe {
struct Chave {
    QString texto;
    double numero = 0;
};

double lerNumero(const QString &texto);
std::strong_ordering compararTexto(const QString &a, const QString &b);
// NaN after every number; two NaN equal.
std::strong_ordering compararNumero(double a, double b, bool descendente);
} // namespace detalhe

template <typename T>
class Campo {
public:
    template <typename F>
        requires std::invocable<const F &, const T &>
    Campo(F acesso, unsigned opcoes = 0) : m_opcoes(opcoes)
    {
        using R = std::remove_cvref_t<std::invoke_result_t<const F &, const T &>>;
        if constexpr (std::is_arithmetic_v<R>) {
            m_numerico = true;
            m_numero = [acesso](const T &e) { return static_cast<double>(std::invoke(acesso, e)); };
        } else {
            static_assert(std::is_convertible_v<R, QString>, "a field gives QString or a number");
            m_numerico = (opcoes & NUMERIC) != 0;
            m_texto = [acesso](const T &e) { return QString(std::invoke(acesso, e)); };
        }
    }

    bool isNumerico() const { return m_numerico; }
    bool isDescendente() const { return (m_opcoes & DESCENDING) != 0; }

    detalhe::Chave chave(const T &e) const
    {
        detalhe::Chave c;
        if (m_numero)
            c.numero = m_numero(e);
        else if (m_numerico)
            c.numero = detalhe::lerNumero(m_texto(e));
        else
            c.texto = m_texto(e);
        return c;
    }

private:
    unsigned m_opcoes = 0;
    bool m_numerico = false;
    std::function<double(const T &)> m_numero;
    std::function<QString(const T &)> m_texto;
};

// A new container holding the elements in order (a QList or a std::vector given).
template <typename C>
std::vector<typename C::value_type> vectorToArray(const C &lista)
{
    return std::vector<typename C::value_type>(lista.begin(), lista.end());
}

template <typename C, typename Campos>
C sortOnCampos(const C &lista, const Campos &campos)
{
    using T = typename C::value_type;
    const std::size_t n = static_cast<std::size_t>(lista.size());
    const std::size_t k = static_cast<std::size_t>(campos.size());
    std::vector<const T *> elementos;
    elementos.reserve(n);
    for (const T &e : lista)
        elementos.push_back(&e);

    // Every key is read once, then indices are sorted.
    std::vector<detalhe::Chave> chaves(n * k);
    std::vector<bool> numerico(k), descendente(k);
    std::size_t j = 0;
    for (const Campo<T> &campo : campos) {
        numerico[j] = campo.isNumerico();
        descendente[j] = campo.isDescendente();
        for (std::size_t i = 0; i < n; ++i)
            chaves[i * k + j] = campo.chave(*elementos[i]);
        ++j;
    }

    std::vector<std::size_t> ordem(n);
    std::iota(ordem.begin(), ordem.end(), std::size_t(0));
    std::stable_sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t f = 0; f < k; ++f) {
            const detalhe::Chave &ca = chaves[a * k + f];
            const detalhe::Chave &cb = chaves[b * k + f];
            std::strong_ordering r = numerico[f]
                ? detalhe::compararNumero(ca.numero, cb.numero, descendente[f])
                : (descendente[f] ? detalhe::compararTexto(cb.texto, ca.texto)
                                  : detalhe::compararTexto(ca.texto, cb.texto));
            if (r != 0)
                return r < 0;
        }
        return false;
    });

    C saida;
    saida.reserve(static_cast<decltype(lista.size())>(n));
    for (std::size_t i : ordem)
        saida.push_back(*elementos[i]);
    return saida;
}

// Sorted copy by one or several fields.
template <typename C>
C sortOn(const C &lista, std::initializer_list<Campo<typename C::value_type>> campos)
{
    return sortOnCampos(lista, campos);
}

// Sorted copy by a list of fields built at run time.
template <typename C>
C sortOn(const C &lista, const QList<Campo<typename C::value_type>> &campos)
{
    return sortOnCampos(lista, campos);
}

// Sorted copy by one field.
template <typename C>
C sortOn(const C &lista, const Campo<typename C::value_type> &campo)
{
    return sortOnCampos(lista, std::initializer_list<Campo<typename C::value_type>>{campo});
}

} // namespace VectorUtil
