#pragma once

#include <QList>
#include <QString>
#include <QTemporaryDir>

// Points the three storage roots at fresh temporary folders for one test; the
// installation folder stays the source tree unless a test names another. The server
// addresses point at a port nobody holds until the test names a peer (restored after).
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
    struct Endereco {
        QString (*ler)();
        void (*definir)(const QString &);
        const char *embutido;
        QString recusado;
        bool trocado = false;
    };

    QTemporaryDir m_raiz;
    QString m_instalacaoAnterior;
    QList<Endereco> m_enderecos;
};

// The folder of the committed test fixtures (tests/dados).
QString pastaDados();
