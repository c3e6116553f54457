#pragma once

#include <QObject>

class QKeyEvent;

// The application's life cycle as the app sees it: activations, the hardware Back key
// (Qt::Key_Back or Escape) and the request for a memory collection.
class CicloVida : public QObject {
    Q_OBJECT
public:
    static CicloVida &instancia();

    // A Back key press. Listeners set `consumido` to keep the device's default action
    // (leaving the app) from happening.
    struct TeclaVoltar {
        bool consumido = false;
    };

    // Returns true when the key is a Back key; then dispatches teclaVoltar and, when no
    // listener consumed it, padraoVoltar.
    bool tratarTecla(const QKeyEvent &evento);
    void pressionarVoltar();

    // Called when the application becomes active (on this desktop: the window is activated).
    void ativar();

    // A memory collection request: a no-op here, counted for the tests.
    void coletarMemoria() { ++m_coletas; }
    int coletas() const { return m_coletas; }

signals:
    void ativado();
    void teclaVoltar(CicloVida::TeclaVoltar &tecla);
    void padraoVoltar(); // the device's own action for an unconsumed Back key

private:
    int m_coletas = 0;
};
