// Stand-in for the main menu (see the header).
#include "shell/MenuPrincipal.h"

#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

MenuPrincipal::MenuPrincipal()
{
    setObjectName(QStringLiteral("menuPrincipal"));
    m_exclamacao = adicionar(new MolduraExtended(), QStringLiteral("_exclamacao"));
    m_exclamacao->setVisible(false);
}

void MenuPrincipal::iniciar()
{
    _instance = this;
    adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    m_exclamacao->setPos(Main::fullW - 20, 25);
    trazerParaFrente(m_exclamacao);
}

void MenuPrincipal::mostrarIconeExclamacao(bool estado) { m_exclamacao->setVisible(estado); }
