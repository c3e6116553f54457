#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/ArteUi.h"
#include "ui/TermoUsoEvent.h"

#include <QStringList>

// What TermoUso and Popup share: three pairs of a label and a hit area (`_ok` with
// `_okBTN`, `_sim` with `_simBTN`, `_nao` with `_naoBTN`), one shown in the one-button mode
// and two in the yes/no mode, and the answer each hit area sends. The dialog only reports
// the tap; its owner removes it.
class DialogoResposta : public MolduraExtended {
    Q_OBJECT
public:
    ~DialogoResposta() override;

    bool isSimNao() const { return m_simNao; }
    const QString &modo() const { return m_modo; }

signals:
    void evento(const TermoUsoEvent &evento);

protected:
    // `modoSimNao` is the class's own constant for the yes/no mode; any other mode shows
    // the single button.
    DialogoResposta(const QString &modo, const QString &modoSimNao, const QStringList &textoBotoes);

    // Builds the three buttons (the single one `larguraSimples` wide, the pair 0.4 of the
    // box wide each) and places them with their tops at `topo`: the single button centred
    // in the box, the no button 0.066 of the box width from its left edge and the yes button
    // 0.066 of the box width to the right of the no button.
    void criarBotoes(double caixaX, double caixaLargura, double larguraSimples, double topo);
    // The top of the buttons, in this dialog's coordinates.
    double topoBotoes() const { return m_topoBotoes; }
    void desarmarBotoes();

private:
    void armar(Forma *area, const QString &tipo);

    QString m_modo;
    bool m_simNao;
    QStringList m_textoBotoes;
    double m_topoBotoes = 0;
    GrupoOuvintes m_ouvintes;
};
