/*
 * Sets up a working main menu on its own and drives it with simulated taps, the way a user would.
 * montar builds the menu once, first reading a sample catalogue when App holds neither banners nor
 * products. The other actions tap through a Roteador and do nothing until montar has run. The
 * destructor empties the shared catalogue and tags only if this object was the one that filled
 * them.
 */
#include "shell/GaleriaMenu.h"

#include "account/Login.h"
#include "data/LeitorCatalogo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "ui/AutoComplete.h"
#include "ui/PopupBusca.h"
#include "ui/TextfieldPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

GaleriaMenu::GaleriaMenu() { setObjectName(QStringLiteral("galeriaMenu")); }

GaleriaMenu::~GaleriaMenu()
{
    if (m_leuCatalogo) {
        LeitorCatalogo::esvaziarCatalogo();
        App::tags = ConjuntoTags();
    }
}

// Runs the real reader on a throwaway copy of the installed XML files, with a made-up user logged
// in. The private storage path and the login are global, so both are saved first and put back
// whether the reading ends or times out.
bool GaleriaMenu::lerCatalogo()
{
    QTemporaryDir pasta;
    if (!pasta.isValid())
        return false;
    const QString privadoAntes = Armazenamento::privado();
    const auto loginAntes = Login::login;
    const QString destino = pasta.path() + QStringLiteral("/arquivos/xml");
    QDir().mkpath(destino);
    const QDir origem(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml")));
    for (const QString &nome : origem.entryList(QDir::Files))
        QFile::copy(origem.filePath(nome), destino + QLatin1Char('/') + nome);

    Armazenamento::definirPrivado(pasta.path());
    LoginObject vendedor;
    vendedor.nome = QStringLiteral("galeria");
    vendedor.tipo = QStringLiteral("VL");
    Login::login = vendedor;
    LeitorCatalogo leitor;
    bool fim = false;
    connect(&leitor, &LeitorCatalogo::leituraTerminada, this, [&fim] { fim = true; });
    leitor.iniciarSequenciaLeituraXML();
    // The end of the reading arrives as a signal, so events are pumped here until it comes; after
    // 5000 rounds the wait is given up and the result is false.
    for (int i = 0; i < 5000 && !fim; ++i)
        QCoreApplication::processEvents();
    Login::login = loginAntes;
    Armazenamento::definirPrivado(privadoAntes);
    if (!fim)
        qCWarning(logShell) << "galeria do menu: catálogo de exemplo não lido";
    return fim;
}

void GaleriaMenu::montar()
{
    if (m_menu)
        return;
    if (App::banners.empty() && App::produtos.empty())
        m_leuCatalogo = lerCatalogo();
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
    // The tap is what opens the popup, so it is fetched only afterwards.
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
