#pragma once

#include "plataforma/MolduraExtended.h"
#include "shell/BarraNavegacaoEvent.h"

#include <QPointer>

class Forma;

// The main menu's own top bar: a full-width strip, the brand logo and one button whose
// icon clip shows the search icon (frame 1) at the top level and the back arrow (frame 2)
// in a sub-level. Its tap reports BUSCAR or VOLTAR accordingly.
class BarraMenuInicial : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 72;
    static inline QPointer<BarraMenuInicial> _instance;

    BarraMenuInicial();
    ~BarraMenuInicial() override;

    void iniciar();

    bool isBuscarIcon() const { return m_isBuscarIcon; }
    void setBuscarIcon(bool valor);

signals:
    void evento(const BarraNavegacaoEvent &evento);

private:
    bool m_isBuscarIcon = true;
    QPointer<Forma> m_tarja;
    QPointer<MolduraExtended> m_logo;
    QPointer<Forma> m_botao;
    QPointer<MolduraExtended> m_icone;
    int m_idBotao = 0;
};
