#pragma once

#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"

#include <QPointer>
#include <QString>

class Forma;
class LeitorImagem;
class Texto;

// One entry of the category combo of the catalogue lists: the background `_fundo`, the
// entry's name `_titulo` and its logo (81 by 81, at fullW - 100, 3), loaded at once.
class BomSlot : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 98;

    explicit BomSlot(double x = 0, double y = 0);

    int id = 0;
    QString logo;
    QPointer<LeitorImagem> imagem;

    void iniciar(int id, const QString &titulo, const QString &logo);
    void limpar();

    Texto *titulo() const { return m_titulo; }

private:
    Forma *m_fundo;
    Texto *m_titulo;
};
