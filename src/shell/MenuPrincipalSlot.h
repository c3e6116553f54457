#pragma once

#include "plataforma/MolduraExtended.h"

#include <QPointer>

class Forma;
class Texto;

// A row of the main menu: background, the row's icon (one frame per row icon), title and
// subtitle, a right arrow and the new-message sign (hidden when built).
class MenuPrincipalSlot : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 132;

    explicit MenuPrincipalSlot(double x = 0, double y = 0);

    void iniciar(const QString &titulo = QString(), const QString &subtitulo = QString(), int frame = 1);
    void mostrarSinal(bool estado);
    bool isSinalVisivel() const;

    QString titulo() const;
    QString subtitulo() const;
    int frame() const;

private:
    QPointer<Forma> m_fundo;
    QPointer<MolduraExtended> m_icone;
    QPointer<Texto> m_titulo;
    QPointer<Texto> m_subtitulo;
    QPointer<MolduraExtended> m_seta;
    QPointer<MolduraExtended> m_sinal;
};
