#pragma once

#include "plataforma/Arte.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/JanelaOpcoesEvent.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class BotaoOpcoes;

// A titled choice box: a title, a text and one full-width option row per label, named
// "btn0", "btn1" and so on. A tap on a row sends "CLICK" with that row's index. The owner
// centres it, adds it above its other children and, on the answer, disconnects, calls
// limpar and removes it before acting.
class JanelaOpcoes : public MolduraExtended {
    Q_OBJECT
public:
    JanelaOpcoes(const QString &_titulo, const QString &_texto, const QStringList &_botoes);
    ~JanelaOpcoes() override;

    // Centres the window in the usable screen, in the owner's coordinates.
    void centralizar();
    void limpar();

    QList<BotaoOpcoes *> botoes() const;

signals:
    void evento(const JanelaOpcoesEvent &evento);

private:
    void desarmar();

    QList<QPointer<BotaoOpcoes>> m_botoes;
    GrupoOuvintes m_ouvintes;
};
