#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QVariantAnimation>

// The busy box: a looping animation with an optional caption `_titulo` (shown only when not
// empty) on the background box `_fundo` (shown unless switched off). It sends nothing;
// the owner places it, usually centred over a dim layer of its own, and removes it when
// its work ends. The animation runs only while the box is on the stage.
class Loading : public MolduraExtended {
    Q_OBJECT
public:
    explicit Loading(const QString &tituloJanela, bool isFundoVisible = true);

    // The busy animation's current step, 0 to PASSOS - 1.
    int passo() const { return m_passo; }
    bool isAnimando() const { return !m_animacao.isNull(); }

    static constexpr int PASSOS = 12;
    static constexpr int MS_POR_PASSO = 80;

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void girar();

    MolduraExtended *m_roda;
    QPointer<QVariantAnimation> m_animacao;
    qint64 m_inicio = 0;
    int m_passo = 0;
};
