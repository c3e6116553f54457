/*
 * Lays out a dialog of fixed height once, in its constructor, from the dim layer up to the
 * buttons, whose making and disarming are left to the base class. The title is sized and placed
 * before the icon and the text, since both take their positions from it.
 */
#include "ui/Popup.h"

#include "plataforma/Tema.h"
#include "shell/Main.h"

namespace {
constexpr double ALTURA_CAIXA = 440;
constexpr double LADO_ICONE = 40;
} // namespace

Popup::Popup(const QString &modo, const QString &titulo, const QString &texto, const QStringList &textoBotoes, int icone)
    : DialogoResposta(modo, SIM_NAO, textoBotoes)
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    adicionar(Forma::retangulo(0, 0, w, h, Tema::MASCARA), QStringLiteral("_mascara"));
    const double caixaX = w * 0.05;
    const double caixaY = h * 0.15;
    const double caixaW = w * 0.9;
    adicionar(Forma::arredondado(caixaX, caixaY, caixaW, ALTURA_CAIXA, Tema::RAIO_CAIXA, Tema::BRANCO),
              QStringLiteral("_fundo"));

    auto *tituloTexto = adicionar(new Texto(titulo, Tema::fonte(Tema::TAMANHO_TITULO - 4, true), Tema::AZUL_MARINHO),
                                  QStringLiteral("_titulo"));
    ArteUi::semToque(tituloTexto);
    // Ten units beyond the natural width leave the title room on its line; the box measured next
    // is what gets centred.
    tituloTexto->setLarguraTexto(ArteUi::larguraNatural(tituloTexto) + 10);
    tituloTexto->setAlinhamento(Qt::AlignHCenter);
    const QRectF rt = tituloTexto->boundingRect();
    tituloTexto->setPos(caixaX + (caixaW - rt.width()) / 2, caixaY + 50);

    auto *iconeClip = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    iconeClip->noQuadro(ICONE_ATUALIZACAO, Icones::atualizacao(LADO_ICONE));
    iconeClip->setPos(tituloTexto->x() - 15 - LADO_ICONE, tituloTexto->y() + (rt.height() - LADO_ICONE) / 2);
    // The icon's frame is number 1, so the default -1, like 0, hides the clip instead of choosing
    // a frame.
    if (icone > 0)
        iconeClip->irParaQuadro(icone);
    else
        iconeClip->setVisible(false);

    auto *descritivo = adicionar(new TextoHtml(Tema::fonte(Tema::TAMANHO_TEXTO), Tema::TEXTO),
                                 QStringLiteral("_descritivo"));
    ArteUi::semToque(descritivo);
    descritivo->setLarguraTexto(caixaW * 0.9);
    descritivo->setAlinhamento(Qt::AlignHCenter);
    descritivo->setHtmlText(texto);
    descritivo->setPos(caixaX + caixaW * 0.05, tituloTexto->y() + rt.height() + 20);

    // Measured from the box's bottom edge, not from the text: the buttons keep their place however
    // long the text is.
    criarBotoes(caixaX, caixaW, caixaW * 0.5, caixaY + ALTURA_CAIXA - Tema::ALTURA_BOTAO - 30);
}

void Popup::limpar() { desarmarBotoes(); }
