/*
 * Builds the sliding search bar from drawn shapes and one text field, and turns taps on it into a
 * slide or an event. The constructor places the pieces and listens through the Roteador;
 * abrirBusca and fecharBusca move the bar by deslizarPara and keep isAberto in step. The OK button
 * and the field's Enter signal meet in ok, which closes the bar and emits BUSCAR with the text,
 * while the filter button emits FILTRAR. Once abrirBuscaRapido has set isTravado, both sliding
 * methods return at once.
 */
#include "catalogue/BuscarWindow.h"

#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>

namespace {
constexpr double LARGURA_BOTAO = 80;

Forma *botao(double x, double w, double h)
{
    // Alpha 1 of 255 leaves the shape practically invisible while it still marks out the area that
    // takes the taps.
    auto *b = Forma::retangulo(x, 0, w, h, QColor(255, 255, 255, 1));
    return b;
}
} // namespace

BuscarWindow::BuscarWindow()
{
    const double w = Main::fullW;
    const double h = ALTURA;
    adicionar(Forma::retangulo(0, 0, w, h, Tema::AZUL_ESCURO), QStringLiteral("_fundo"));

    // Search icon: a lens.
    QPainterPath lente;
    lente.addEllipse(28, 26, 28, 28);
    lente.moveTo(52, 50);
    lente.lineTo(64, 62);
    adicionar(ArteCatalogo::icone(lente, Tema::BRANCO, 4), QStringLiteral("_icone"));
    adicionar(botao(0, LARGURA_FECHADA, h), QStringLiteral("_botaoBuscar"));

    // Filter icon: a funnel; OK icon: a check mark.
    const double xFiltro = w - 2 * LARGURA_BOTAO;
    QPainterPath funil;
    funil.moveTo(xFiltro + 22, 28);
    funil.lineTo(xFiltro + 58, 28);
    funil.lineTo(xFiltro + 44, 46);
    funil.lineTo(xFiltro + 44, 62);
    funil.lineTo(xFiltro + 36, 58);
    funil.lineTo(xFiltro + 36, 46);
    funil.closeSubpath();
    adicionar(ArteCatalogo::icone(funil, Tema::BRANCO, 3), QStringLiteral("_filtro"));
    adicionar(botao(xFiltro, LARGURA_BOTAO, h), QStringLiteral("_filtroBTN"));

    const double xOk = w - LARGURA_BOTAO;
    QPainterPath certo;
    certo.moveTo(xOk + 22, 46);
    certo.lineTo(xOk + 35, 59);
    certo.lineTo(xOk + 58, 32);
    adicionar(ArteCatalogo::icone(certo, Tema::AZUL_CLARO, 5), QStringLiteral("_ok"));
    adicionar(botao(xOk, LARGURA_BOTAO, h), QStringLiteral("_okBTN"));

    // The field, from the search icon to the filter icon.
    texto = adicionar(new CampoTexto(xFiltro - LARGURA_FECHADA - 10, 56), QStringLiteral("_texto"));
    // The field is fullW - 260 wide: at a fullW of 640 it runs from 90 to 470, ending 10 short of
    // the filter button at 480.
    texto->setPos(LARGURA_FECHADA, (h - 56) / 2);
    texto->setFonte(Tema::fonte(24));
    // Light on the navy bar, as the menu's search field: white text, a light-blue prompt.
    texto->setCor(Tema::BRANCO);
    texto->setCorPrompt(Tema::AZUL_CLARO);
    texto->campo()->setPlaceholderText(QStringLiteral("Buscar"));

    setPos(xFechado(), y());

    // Without a router the bar is built but stays inert: the Enter connection below is skipped
    // too.
    Roteador *r = Roteador::atual();
    if (!r)
        return;
    m_ouvintes << r->ouvir(filho<QGraphicsObject>(QStringLiteral("_botaoBuscar")), Roteador::CLICK, this,
                           [this](EventoToque &) {
                               if (isAberto)
                                   fecharBusca();
                               else
                                   abrirBusca();
                           });
    m_ouvintes << r->ouvir(filho<QGraphicsObject>(QStringLiteral("_filtroBTN")), Roteador::CLICK, this,
                           [this](EventoToque &) { emit evento({BuscarWindowEvent::FILTRAR, QString()}); });
    m_ouvintes << r->ouvir(filho<QGraphicsObject>(QStringLiteral("_okBTN")), Roteador::CLICK, this,
                           [this](EventoToque &) { ok(); });
    connect(texto, &CampoTexto::enter, this, &BuscarWindow::ok);
}

BuscarWindow::~BuscarWindow() = default;

double BuscarWindow::xFechado() const { return Main::fullW - LARGURA_FECHADA; }

void BuscarWindow::deslizarPara(double alvo)
{
    // Stopping a slide under way and starting from the current x lets the bar turn back midway
    // without a jump, and keeps two tweens from setting x at once.
    if (m_tween)
        Animacao::parar(m_tween);
    const double inicio = x();
    m_tween = Animacao::tween(this, inicio, alvo, DURACAO_MS, Animacao::quadOut(), [this](qreal v) { setX(v); });
}

void BuscarWindow::abrirBusca()
{
    if (isTravado)
        return;
    deslizarPara(0);
    isAberto = true;
    texto->desfocar();
    texto->focar();
    if (QInputMethod *im = QGuiApplication::inputMethod())
        im->show();
}

void BuscarWindow::abrirBuscaRapido()
{
    // A slide still running would go on moving the bar away from 0.
    if (m_tween)
        Animacao::parar(m_tween);
    setX(0);
    isAberto = true;
    texto->desfocar();
    texto->focar();
    isTravado = true;
}

void BuscarWindow::fecharBusca()
{
    if (isTravado)
        return;
    deslizarPara(xFechado());
    isAberto = false;
    texto->desfocar();
}

void BuscarWindow::ok()
{
    // On a locked bar this does nothing, yet the search is still sent, so the bar can stay open
    // and search repeatedly.
    fecharBusca();
    emit evento({BuscarWindowEvent::BUSCAR, texto->text()});
}

// Cuts the taps and the field's signals off from the bar; ListaCatalogo calls it just before
// deleting the bar.
void BuscarWindow::limpar()
{
    m_ouvintes.limpar();
    disconnect(texto, nullptr, this, nullptr);
}
