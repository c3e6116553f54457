#pragma once

#include "plataforma/MolduraExtended.h"
#include "shell/BarraNavegacaoEvent.h"

#include <QPointer>

class Forma;
class Texto;

// The title bar of every screen below the main menu: Back at the left, Home at the right,
// the title centred in capitals. It only reports the taps (VOLTAR, HOME); its owner decides
// what they do. Named parts: `_tarja`, `_voltarBTN` + `_voltarMC`, `_homeBTN` + `_homeMC`,
// `_titulo`; only the two hit areas take taps.
class BarraNavegacao : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 72;

    explicit BarraNavegacao(double x = 0, double y = 0);
    ~BarraNavegacao() override;

    // Lays the bar out on the usable width and arms both buttons; once, after adding it.
    void iniciar();
    void updateTitulo(const QString &titulo_);
    void esconderHome();
    // Detaches both buttons; the owner then removes the bar.
    void limpar();

    QString titulo() const;

signals:
    void evento(const BarraNavegacaoEvent &evento);

private:
    QPointer<Forma> m_tarja;
    QPointer<Forma> m_voltarBTN;
    QPointer<MolduraExtended> m_voltarMC;
    QPointer<Forma> m_homeBTN;
    QPointer<MolduraExtended> m_homeMC;
    QPointer<Texto> m_titulo;
    int m_idVoltar = 0;
    int m_idHome = 0;
};
