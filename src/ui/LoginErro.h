#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LoginEvent.h"

// The notice box: a title `_titulo`, a text `_texto` and the OK button `_ok`, which sends
// LOGIN_OK once configurar has armed it. configurar may be called again to reuse the box;
// limpar disarms OK.
class LoginErro : public MolduraExtended {
    Q_OBJECT
public:
    LoginErro();
    ~LoginErro() override;

    void configurar(const QString &titulo, const QString &texto);
    void limpar();

    bool isArmado() const { return m_ouvinte != 0; }

signals:
    void evento(const LoginEvent &evento);

private:
    void diagramar();

    Forma *m_fundo;
    Texto *m_titulo;
    Texto *m_texto;
    MolduraExtended *m_ok;
    int m_ouvinte = 0;
};
