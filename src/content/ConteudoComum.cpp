/*
 * Gives content screens a heading bar made of four separate items, plus helpers for analytics,
 * scroll jumps and numbered names. `Barra::criar` has to run first: it leaves the bar hidden at
 * height 0, and the other `Barra` methods take a null `tarja` to mean that nothing is built.
 */
#include "content/ConteudoComum.h"

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Rastro.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "ui/ArteCatalogo.h"

#include <algorithm>

namespace ConteudoComum {

void Barra::criar(MolduraExtended *holder, const QString &nomeTarja, const QString &nomeSeta, const QString &nomeTitulo,
                  const QString &nomeBotao, const QString &legenda, bool comSeta)
{
    const double w = Main::fullW;
    tarja = holder->adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::FAIXA_PAGINA), nomeTarja);
    Roteador::setMouseEnabled(tarja, false);
    seta = holder->adicionar(new MolduraExtended(), nomeSeta);
    if (comSeta) {
        QPainterPath s;
        s.moveTo(-12, -6);
        s.lineTo(0, 6);
        s.lineTo(12, -6);
        seta->adicionar(ArteCatalogo::icone(s, Tema::BRANCO, 4));
    } else {
        // A round play icon.
        seta->adicionar(Forma::elipse(-20, -20, 40, 40, Tema::AZUL_ACAO));
        QPainterPath p;
        p.moveTo(-6, -10);
        p.lineTo(10, 0);
        p.lineTo(-6, 10);
        p.closeSubpath();
        auto *tri = seta->adicionar(new Forma());
        tri->setCaminho(p);
        tri->setPincel(Tema::BRANCO);
    }
    ArteCatalogo::ignorarToque(seta);
    titulo = holder->adicionar(ArteCatalogo::texto(legenda, 22, true, Tema::AZUL_CLARO), nomeTitulo);
    // An almost invisible sheet over the whole bar, raised above its other pieces so that a press
    // anywhere lands on it.
    botao = holder->adicionar(Forma::retangulo(0, 0, w, ALTURA, QColor(255, 255, 255, 1)), nomeBotao);
    botao->setZValue(1);
    // Comes after all four pieces exist, because `posicionar` checks only `tarja` before using the
    // rest.
    posicionar(0);
    mostrar(false);
}

void Barra::posicionar(double y)
{
    if (!tarja)
        return;
    tarja->setY(y);
    botao->setY(y);
    titulo->setPos(20, y + (ALTURA - titulo->boundingRect().height()) / 2);
    // The icon is drawn around its own origin, so it goes straight to the middle line; the title
    // hangs from its top edge and needs half its height taken off.
    seta->setPos(Main::fullW - 40, y + ALTURA / 2);
}

void Barra::mostrar(bool visivel)
{
    if (!tarja)
        return;
    tarja->setVisible(visivel);
    seta->setVisible(visivel);
    titulo->setVisible(visivel);
    botao->setVisible(visivel);
}

bool Barra::isVisivel() const { return tarja && tarja->isVisible(); }

double Barra::y() const { return tarja ? tarja->y() : 0; }

void eventoAnalytics(const EventoAnalytics &evento)
{
    QString linha = QStringLiteral("App::setarEventoAnalytics ") + evento.nome;
    for (const auto &[parametro, valor] : evento.parametros)
        linha += QLatin1Char(' ') + parametro + QLatin1Char('=') + valor;
    Rastro::registrar(linha);
    App::setarEventoAnalytics(evento);
}

// Leaves 200 units above the bar, unless that would scroll past the end. With content 2000 and
// window 800, a bar at 500 gives 300, one at 1700 gives 1200 and one at 100 gives 0.
double alvoDoSalto(double posicaoBarra, double conteudo, double janela)
{
    double alvo = posicaoBarra - 200;
    if (conteudo - alvo < janela)
        alvo = conteudo - janela;
    // The inner max keeps the upper bound from going below 0 when the content is shorter than the
    // window, as `std::clamp` requires.
    return std::clamp(alvo, 0.0, std::max(0.0, conteudo - janela));
}

// With prefix "item", "item12" gives 12, while "item", "itemx" and "item-3" give -1.
int indiceDoNome(const QString &nome, const QString &prefixo)
{
    if (!nome.startsWith(prefixo))
        return -1;
    bool ok = false;
    const int i = QStringView(nome).mid(prefixo.size()).toInt(&ok);
    return ok && i >= 0 ? i : -1;
}

} // namespace ConteudoComum
