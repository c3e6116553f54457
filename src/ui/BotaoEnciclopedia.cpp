/*
 * Builds two kinds of full-width banner from the same art. `desenhar` creates the four pieces with
 * a provisional width of 1, and each class lays them out to the screen width the first time it
 * gets a parent item. One takes its texts from the caller and may hide its hit button; the other
 * has fixed texts and keeps the button.
 */
#include "ui/BotaoEnciclopedia.h"

#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

#include <cmath>

namespace {
constexpr double ALTURA = 128;
constexpr double LARGURA_CAMPOS_FINAL = 420;

struct Arte {
    Forma *fundo;
    Texto *titulo;
    Texto *subtitulo;
    Forma *botao;
};

// The art both banners share: a navy band with a white title over a light-blue subtitle.
Arte desenhar(MolduraExtended *m, const QString &titulo, const QString &subtitulo)
{
    Arte a;
    a.fundo = m->adicionar(Forma::retangulo(0, 0, 1, ALTURA, Tema::AZUL_MARINHO), QStringLiteral("_fundoEnciclopedia"));
    a.titulo = m->adicionar(new Texto(titulo, Tema::fonte(30, true), Tema::BRANCO), QStringLiteral("_titulo"));
    a.subtitulo = m->adicionar(new Texto(subtitulo, Tema::fonte(24, true), Tema::AZUL_CLARO), QStringLiteral("_subtitulo"));
    // Created last, so it lies over the texts and the band.
    a.botao = m->adicionar(Forma::retangulo(0, 0, 1, ALTURA, Qt::transparent), QStringLiteral("_botao"));
    a.titulo->setY(26);
    a.subtitulo->setY(70);
    return a;
}
} // namespace

BotaoEnciclopedia::BotaoEnciclopedia(const QString &tituloText, const QString &subtituloText, double _xOriginal,
                                     double _yOriginal, bool isBotao)
    : MolduraExtended(_xOriginal, _yOriginal)
    , m_tituloText(tituloText)
    , m_subtituloText(subtituloText)
    , m_isBotao(isBotao)
{
    // The fields start empty; the caller's texts wait in the members until `diagramar` writes
    // them.
    const Arte a = desenhar(this, QString(), QString());
    titulo = a.titulo;
    m_subtitulo = a.subtitulo;
    m_fundo = a.fundo;
    m_botao = a.botao;
}

QVariant BotaoEnciclopedia::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // Later changes of parent find `m_diagramado` set and keep the first layout, even if the
    // screen width has changed since.
    if (mudanca == ItemParentHasChanged && parentItem() && !m_diagramado)
        diagramar();
    return MolduraExtended::itemChange(mudanca, valor);
}

void BotaoEnciclopedia::diagramar()
{
    m_diagramado = true;
    const double w = Main::fullW;
    titulo->setText(m_tituloText);
    m_subtitulo->setText(m_subtituloText);
    ArteUi::semToque(titulo);
    ArteUi::semToque(m_subtitulo);
    ArteUi::redimensionar(m_fundo, w, ALTURA);
    ArteUi::redimensionar(m_botao, w, ALTURA);
    m_botao->setVisible(m_isBotao);
    for (Texto *t : {titulo, m_subtitulo}) {
        // Both fields get the same width, so the single x worked out below from the title centres
        // the subtitle too.
        t->setLarguraTexto(w * 0.9);
        t->setAlinhamento(Qt::AlignHCenter);
    }
    // Dropping the fraction keeps the texts on whole units: a title 575 wide on 640 gives 32.5,
    // placed at 32.
    const double x = std::trunc((w - titulo->boundingRect().width()) / 2);
    titulo->setX(x);
    m_subtitulo->setX(x);
}

BotaoGameFinal::BotaoGameFinal(double _xOriginal, double _yOriginal)
    : MolduraExtended(_xOriginal, _yOriginal)
{
    const Arte a = desenhar(this, TITULO, SUBTITULO);
    // Both fields are drawn as wide as each other, their lines centred.
    for (Texto *t : {a.titulo, a.subtitulo}) {
        // This width does not depend on the screen, so it can be set before the banner is placed;
        // `diagramar` then only has to centre the fields.
        t->setLarguraTexto(LARGURA_CAMPOS_FINAL);
        t->setAlinhamento(Qt::AlignHCenter);
    }
    titulo = a.titulo;
    m_subtitulo = a.subtitulo;
    m_fundo = a.fundo;
    m_botao = a.botao;
}

QVariant BotaoGameFinal::itemChange(GraphicsItemChange mudanca, const QVariant &valor)
{
    // A null parent means the banner was taken off, which must not use up its single layout.
    if (mudanca == ItemParentHasChanged && parentItem() && !m_diagramado)
        diagramar();
    return MolduraExtended::itemChange(mudanca, valor);
}

void BotaoGameFinal::diagramar()
{
    m_diagramado = true;
    const double w = Main::fullW;
    ArteUi::semToque(titulo);
    ArteUi::semToque(m_subtitulo);
    ArteUi::redimensionar(m_fundo, w, ALTURA);
    ArteUi::redimensionar(m_botao, w, ALTURA);
    // With fields 420 wide on a screen of 640, both start at x 110.
    const double x = std::trunc((w - titulo->boundingRect().width()) / 2);
    titulo->setX(x);
    m_subtitulo->setX(x);
}
