#pragma once

#include <QObject>

// The storage permission request. The answer always arrives later, never inside
// the call. On a desktop the permission is granted; tests can make it refuse.
class Permissao : public QObject {
    Q_OBJECT
public:
    static Permissao &instancia();

    void solicitarArmazenamento();
    void definirResposta(bool concedida) { m_concedida = concedida; } // for tests

signals:
    void respostaArmazenamento(bool concedida);

private:
    bool m_concedida = true;
};
