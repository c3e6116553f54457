/*
 * Holds one trend as a plain value, with both ids 0 and its texts and lists empty until filled.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// A trend.
class Tendencia {
public:
    std::int32_t id = 0;
    std::int32_t categoriaTendenciaId = 0;
    QString titulo;
    QString subTitulo;
    QString TextoDestaque;
    QString TextoPrincipal;
    QString linkPDF;
    QString nomeCategoria;
    QStringList fotos;
    QList<std::int32_t> produtos;  // related shoes
};
