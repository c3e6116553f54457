#pragma once

#include "data/TextoAdiado.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>

// What shoes, apparel and backpacks have in common. Screens that mix shoes and apparel
// (the items of one technology) hold them through this base.
class ItemBase {
public:
    ItemBase() = default;
    ItemBase(const ItemBase &) = default;
    ItemBase(ItemBase &&) noexcept = default;
    ItemBase &operator=(const ItemBase &) = default;
    ItemBase &operator=(ItemBase &&) noexcept = default;
    virtual ~ItemBase() = default;

    std::int32_t id = 0;        // catalogue id; lookups by id take the first match
    std::int32_t linha_id = 0;  // id of the product line
    QString linha;              // name of that line, copied at load ("" when unknown)
    std::uint32_t cor = 0;      // 0xRRGGBB of that line (0xFF0000 when unknown)
    std::int32_t bom_id = 0;    // id of the use category
    QString nome;
    QString preco;              // display text, "," as decimal mark
    double precoNumber = std::numeric_limits<double>::quiet_NaN();
    TextoAdiado descricao;     // decoded when first read
    QString video;              // link of the item's video, "" when it has none
    QString tags;               // search words separated by ","
    bool favorito = false;      // mirrors the device's favourite list of its kind
    TextosAdiados fotos;        // photo file names; the first is the list thumbnail
    QList<std::int32_t> tecnologias;
};
