#pragma once

#include <QObject>

// The permission requests: storage, camera and gallery. The answer always arrives later,
// never inside the call. On a desktop every permission is granted; tests can make each
// refuse.
class Permissao : public QObject {
    Q_OBJECT
public:
    static Permissao &instancia();

    void solicitarArmazenamento();
    void definirResposta(bool concedida) { m_concedida = concedida; } // for tests
    void solicitarCamera();
    void solicitarGaleria();
    void definirRespostaCamera(bool concedida) { m_camera = concedida; }   // for tests
    void definirRespostaGaleria(bool concedida) { m_galeria = concedida; } // for tests

signals:
    void respostaArmazenamento(bool concedida);
    void respostaCamera(bool concedida);
    void respostaGaleria(bool concedida);

private:
    bool m_concedida = true;
    bool m_camera = true;
    bool m_galeria = true;
};
