#pragma once

#include <QTemporaryDir>

// Points the three storage roots at fresh temporary folders for one test; the
// installation folder stays the source tree unless a test names another.
class AmbienteTemporario {
public:
    AmbienteTemporario();
    ~AmbienteTemporario();

    QString instalacao() const;
    QString privado() const;
    QString documentos() const;
    // Uses an empty temporary installation folder instead of the source tree.
    void usarInstalacaoVazia();

private:
    QTemporaryDir m_raiz;
    QString m_instalacaoAnterior;
};

// The folder of the committed test fixtures (tests/dados).
QString pastaDados();
