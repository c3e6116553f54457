/*
 * Builds the page of one trend from top to bottom in a single pass. iniciar() stores the index,
 * places each piece at the running offset acumulado and ends in reiniciar(), which arms the input.
 * The shoe rows come from construirRelacionados(), and aposDobrar() then fits the dark band to
 * them. The record is looked up again by index on each use, so an index with no record leaves an
 * empty but working page.
 */
#include "content/TendenciaTela.h"

#include "data/Produto.h"
#include "data/Tendencia.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/PecasLinhas.h"

using namespace ConteudoComum;
using namespace PecasLinhas;

TendenciaTela::TendenciaTela()
    : PaginaConteudo(this)
{
    setObjectName(QStringLiteral("tendenciaTela"));
}

TendenciaTela::~TendenciaTela() = default;

Tendencia *TendenciaTela::tendencia() const
{
    // A negative index or one past the end gives null. The pointer leads into App::tendencias
    // itself, so it must not be kept while that vector can change.
    return quem >= 0 && std::size_t(quem) < App::tendencias.size() ? &App::tendencias[std::size_t(quem)] : nullptr;
}

void TendenciaTela::iniciar(int id)
{
    quem = id;
    criarMoldura(QStringLiteral("VER O PDF"), QStringLiteral("CALÇADOS RELACIONADOS"));
    Tendencia *t = tendencia();
    if (!t) {
        criarScroll(false);
        reiniciar();
        return;
    }
    const double w = Main::fullW;
    m_alturaSlider = Main::isPhone ? 369 : 500;

    // 3. The title background (behind the slider), the title and the subtitle.
    auto *fundoTitulo = m_holder->adicionar(Forma::retangulo(0, 0, w, Y_SLIDER + m_alturaSlider + 25, Tema::BRANCO),
                                            QStringLiteral("_fundoTitulo"));
    // A negative z puts the sheet behind siblings at the default 0, even those added before it.
    fundoTitulo->setZValue(-0.5);
    Roteador::setMouseEnabled(fundoTitulo, false);
    auto *titulo = m_holder->adicionar(ArteCatalogo::texto(QString(), 30, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    ArteCatalogo::textoCortado(titulo, t->titulo.toUpper(), w - 40);
    titulo->setPos(20, 18);
    auto *subtitulo = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::CINZA_TEXTO),
                                          QStringLiteral("_subtitulo"));
    ArteCatalogo::textoCortado(subtitulo, t->subTitulo.toUpper(), w - 40);
    subtitulo->setPos(20, 66);
    eventoAnalytics(EventoAnalytics::tendencia(t->titulo));

    // 1. The slider.
    slider = m_holder->adicionar(new SliderFotos(m_alturaSlider, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
    slider->setPos(0, Y_SLIDER);
    slider->iniciar(QStringLiteral("arquivos/tendencia/"), t->fotos);

    // 4 to 6. The texts, each in its band.
    acumulado = Y_SLIDER + m_alturaSlider + 33;
    // Places one text at acumulado and moves acumulado past it. A text 100 high with a folga of 16
    // gives a band of 116 and moves acumulado by 124. An empty text hides both pieces and takes no
    // room.
    auto banda = [this, w](const QString &texto, const QString &nomeTarja, const QString &nomeTexto, double dy,
                           double x, double largura, double folga, const QColor &cor) {
        auto *tarja = m_holder->adicionar(Forma::retangulo(0, 0, w, 10, cor), nomeTarja);
        Roteador::setMouseEnabled(tarja, false);
        auto *campo = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::TEXTO), nomeTexto);
        campo->setLarguraTexto(largura);
        campo->setText(texto);
        if (texto.isEmpty()) {
            tarja->setVisible(false);
            campo->setVisible(false);
            return;
        }
        tarja->setY(acumulado);
        campo->setPos(x, acumulado + dy);
        // Measured only once width and text are set, since the wrapping decides the height.
        const double alturaBanda = campo->boundingRect().height() + folga;
        tarja->setCaminho(retangulo(0, 0, w, alturaBanda));
        acumulado += alturaBanda + 8;
    };
    banda(t->TextoDestaque, QStringLiteral("_tarjaDestaque"), QStringLiteral("_textoDestaque"), 8, 2, w - 5, 16,
          Tema::AZUL_SUAVE);
    banda(t->TextoPrincipal, QStringLiteral("_tarjaPrincipal"), QStringLiteral("_textoPrincipal"), 10, 10, w - 20, 20,
          Tema::BRANCO);

    // 7. The PDF bar.
    t->linkPDF = Utilidades::trim(t->linkPDF);
    if (!t->linkPDF.isEmpty()) {
        m_link.posicionar(acumulado);
        m_link.mostrar(true);
        acumulado += Barra::ALTURA + 8;
    }
    // 8. The fold bar, when some id names a shoe.
    bool relacionados = false;
    // One id that matches a shoe is enough to show the bar; without any, it would open onto
    // nothing.
    for (std::int32_t rid : t->produtos)
        relacionados = relacionados
            || std::any_of(App::produtos.begin(), App::produtos.end(), [rid](const Produto &p) { return p.id == rid; });
    if (relacionados) {
        m_dobra.posicionar(acumulado);
        m_dobra.mostrar(true);
        acumulado = m_dobra.base() + 10;
    }
    // 9. The frame, and the dark band from the slider's top.
    m_alturaTarja = std::max(acumulado, Main::fullH - Y_SLIDER);
    m_tarjaPreta->setY(Y_SLIDER);
    m_tarjaPreta->setCaminho(retangulo(0, 0, w, m_alturaTarja));
    m_layoutFeito = true;
    criarScroll(false);
    // 10. The visit.
    ObjetivosControle::verificar(Areas::TENDENCIA, QString::number(t->id));
    reiniciar();
}

void TendenciaTela::construirRelacionados()
{
    const Tendencia *t = tendencia();
    if (!t)
        return;
    for (std::int32_t rid : t->produtos) {
        for (std::size_t i = 0; i < App::produtos.size(); ++i) {
            // The first shoe with the id wins. The row is named and started with the shoe's index,
            // not its id.
            if (App::produtos[i].id != rid)
                continue;
            auto *l = m_holder->adicionar(new ProdutoSlot(), QStringLiteral("link%1").arg(i));
            l->iniciar(int(i));
            produtosLista << l;
            break;
        }
    }
}

void TendenciaTela::aposDobrar()
{
    double altura = m_alturaTarja;
    if (isAberto && !produtosLista.isEmpty()) {
        const SlotItem *ultima = produtosLista.last();
        // Last row at y 900 and 100 high: 900 + 100 + 50 - 120 = 930, or more if the screen's
        // bottom is lower. Folded again, the band returns to the height iniciar() stored.
        altura = std::max(ultima->y() + ultima->altura() + 50 - Y_SLIDER, Main::fullH - Y_SLIDER);
    }
    m_tarjaPreta->setCaminho(retangulo(0, 0, Main::fullW, altura));
}

QString TendenciaTela::enderecoLink() const
{
    const Tendencia *t = tendencia();
    return t ? t->linkPDF : QString();
}

void TendenciaTela::abrirItem(int indice)
{
    // The page is disarmed and hidden before the event goes out, so receivers find it already
    // idle.
    pausar();
    setVisible(false);
    emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_TENIS, indice));
}

void TendenciaTela::reiniciar()
{
    armar();
    redesenharEstrelas();
}

void TendenciaTela::pausar() { desarmar(); }

void TendenciaTela::limpar()
{
    // Deleting the slider also nulls the QPointer, so a repeated call skips this block.
    if (slider) {
        slider->limpar();
        delete slider.data();
    }
    liberar();
}
