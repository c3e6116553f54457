#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QStringList>

// The top notice: slides in from above the overlay, stays, slides out; texts asked for
// while one shows wait in order.
class Notificador : public MolduraExtended {
    Q_OBJECT
public:
    Notificador();

    void show(const QString &texto);

    bool isAnimando = false;
    QStringList lista;

    Forma *fundo() const { return m_fundo; }
    Texto *mensagem() const { return m_mensagem; }

private:
    void exibir(const QString &texto);
    void onSaiu();

    Forma *m_fundo;
    Texto *m_mensagem;
};
