#pragma once

#include "ui/DialogoResposta.h"

// The compact box over a full-screen dim layer: a title with an optional icon at its left,
// a short HTML text and one button or a yes/no pair. It always covers the usable screen;
// the owner places it at its origin, listens to `evento`, and on the answer disconnects,
// calls limpar and removes it before acting.
class Popup : public DialogoResposta {
    Q_OBJECT
public:
    static inline const QString OK = QStringLiteral("OK");
    static inline const QString SIM_NAO = QStringLiteral("SIM_NAO");
    static constexpr int ICONE_ATUALIZACAO = 1;

    Popup(const QString &modo, const QString &titulo, const QString &texto, const QStringList &textoBotoes,
          int icone = -1);

    void limpar();
};
