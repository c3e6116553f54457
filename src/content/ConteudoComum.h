#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointer>
#include <QString>

class Forma;
class MolduraExtended;
class QGraphicsItem;
class QGraphicsObject;
class Texto;
struct EventoAnalytics;

// Pieces shared by the knowledge-content lists and pages.
namespace ConteudoComum {

// A bar of a content page: the band `_tarja<s>`, the arrow or icon `_seta<s>` (or
// `_icone<s>`) at the right, the caption `_titulo<s>` at the left, both centred on the
// band's height, and the touch target `_botao<s>` over the whole band. Band and target
// span the usable width; everything but the target ignores the pointer.
struct Barra {
    static constexpr double ALTURA = 64;

    Forma *tarja = nullptr;
    MolduraExtended *seta = nullptr;
    Texto *titulo = nullptr;
    Forma *botao = nullptr;

    // Builds the pieces in `holder`, hidden and at y 0.
    void criar(MolduraExtended *holder, const QString &nomeTarja, const QString &nomeSeta, const QString &nomeTitulo,
               const QString &nomeBotao, const QString &legenda, bool comSeta);
    void posicionar(double y);
    void mostrar(bool visivel);
    bool isVisivel() const;
    double y() const;
    double base() const { return y() + ALTURA; }
};

// Logs an analytics event through the controller, with a trace line of the call.
void eventoAnalytics(const EventoAnalytics &evento);

// The scroll target that puts `posicaoBarra` 200 below the view's top, lowered so the
// content's end meets the view's bottom when less than a view lies below it, and never
// outside 0 .. max(0, conteudo - janela).
double alvoDoSalto(double posicaoBarra, double conteudo, double janela);

// The whole number after `prefixo` at the start of `nome`, or -1.
int indiceDoNome(const QString &nome, const QString &prefixo);

} // namespace ConteudoComum
