#include "passeio/GaleriaMenu.h"

#include "passeio/Passeio.h"

#include "data/LeitorCatalogo.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/AutoComplete.h"
#include "ui/PopupBusca.h"
#include "ui/TextfieldPrompt.h"


GaleriaMenu::GaleriaMenu() { setObjectName(QStringLiteral("galeriaMenu")); }

GaleriaMenu::~GaleriaMenu()
{
    delete m_menu;
    MenuPrincipal::_instance = m_menuAnterior;
    BarraMenuInicial::_instance = m_barraAnterior;
    if (m_leuCatalogo) {
        LeitorCatalogo::esvaziarCatalogo();
        App::tags = ConjuntoTags();
    }
}

void GaleriaMenu::montar()
{
    if (m_menu)
        return;
    if (App::banners.empty() && App::produtos.empty())
        m_leuCatalogo = Passeio::lerCatalogoDeExemplo();
    m_menuAnterior = MenuPrincipal::_instance;
    m_barraAnterior = BarraMenuInicial::_instance;
    m_menu = adicionar(new MenuPrincipal(), QStringLiteral("menu"));
    m_menu->iniciar();
}

void GaleriaMenu::tocarLinha(Roteador *r, const QString &id)
{
    if (!m_menu || !r)
        return;
    if (MenuPrincipalSlot *l = m_menu->linha(id))
        r->tocar(l->mapToScene(QPointF(300, MenuPrincipalSlot::ALTURA / 2)));
}

void GaleriaMenu::abrirContexto(Roteador *r)
{
    if (m_menu && r)
        r->tocar(m_menu->botaoContexto()->mapToScene(QPointF(36, 36)));
}

void GaleriaMenu::abrirBusca(Roteador *r, const QString &digitado)
{
    if (!m_menu || !r)
        return;
    r->tocar(m_menu->barra()->mapToScene(QPointF(36, 36)));
    PopupBusca *p = m_menu->popupBusca();
    if (!p || !p->campo)
        return;
    // As typed by the user: one edit per character.
    QLineEdit *e = p->campo->getTextField()->campo();
    for (const QChar c : digitado) {
        e->insert(QString(c));
        emit p->campo->getTextField()->alterado();
    }
}
