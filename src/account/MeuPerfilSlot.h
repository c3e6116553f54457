#pragma once

#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QString>

class Forma;
class Texto;

// A row of a hub (the profile hub, the planogram hub): a background the width of the
// screen, the title `titulo`, the subtitle and an arrow at the right end. Title and
// subtitle stop short of the arrow and take no touches; a touch lands on the row.
class MeuPerfilSlot : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 120;

    explicit MeuPerfilSlot(double x = 0, double y = 0);

    // Lays the row out to the screen width and sets its texts.
    void iniciar(const QString &titulo_ = QString(), const QString &subtitutlo_ = QString());

    QPointer<Texto> titulo;
    QString textoTitulo() const;
    QString textoSubtitulo() const;

private:
    QPointer<Forma> m_fundo;
    QPointer<Texto> m_subtitulo;
    QPointer<MolduraExtended> m_seta;
};
