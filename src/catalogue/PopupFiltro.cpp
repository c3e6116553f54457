/*
 * Lays out the filter panel as two columns of toggles and ties each one to a static bool of the
 * popup's class. A tap goes from the router to alternar, which flips the mark and writes the new
 * state through the stored pointer. The shoe list's search reads those same statics, so a choice
 * is stored before OK is pressed, and OK only emits an event. The three subclasses differ in the
 * flags and labels they pass to the shared base, and the two sequences must keep the same order.
 */
#include "catalogue/PopupFiltro.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"

#include <QPen>

namespace {
constexpr double TOPO_TOGGLES = 84;
constexpr double PASSO = 68;
constexpr double LADO_CAIXA = 30;
// Measured from the middle of the panel, not from its left edge.
constexpr double X_MARCA_DIREITA = 34;

// These labels repeat the limits tested in FaixasPreco::passa, so both must change together.
const QString FAIXA0 = QStringLiteral("Até R$ 100");
const QString FAIXA1 = QStringLiteral("R$ 100 a R$ 200");
const QString FAIXA2 = QStringLiteral("R$ 200 a R$ 300");
const QString FAIXA3 = QStringLiteral("Acima de R$ 300");
const QString PALAVRAS = QStringLiteral("Palavras-chave");
} // namespace

// Bands are open below and closed above, so a price never falls in two: 200 belongs to band 1 and
// 200.01 to band 2. Band 0 has no lower limit and takes zero too. With all four flags off no price
// passes.
bool FaixasPreco::passa(double preco, bool limite0, bool limite1, bool limite2, bool limite3)
{
    return (limite0 && preco <= 100) || (limite1 && preco > 100 && preco <= 200)
        || (limite2 && preco > 200 && preco <= 300) || (limite3 && preco > 300);
}

// The flags are kept as pointers and written long after this constructor returns, so they must
// outlive the popup; static members do.
PopupFiltroBase::PopupFiltroBase(std::array<bool *, TOTAL> flags, const QStringList &rotulos)
    : m_flags(flags)
{
    const double w = 0.9 * Main::fullW;
    const double meio = w / 2;
    // Header, five rows and the OK area: 84 + 5 * 68 + 100 = 524.
    const double h = TOPO_TOGGLES + 5 * PASSO + 100;
    adicionar(Forma::arredondado(0, 0, w, h, 18, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *titulo = adicionar(ArteCatalogo::texto(QStringLiteral("FILTRAR BUSCA"), 28, true, Tema::AZUL_MARINHO),
                             QStringLiteral("_tituloFiltro"));
    titulo->setPos((w - titulo->boundingRect().width()) / 2, 22);
    auto *subE = adicionar(ArteCatalogo::texto(QStringLiteral("Buscar em"), 19, false, Tema::CINZA_TEXTO));
    subE->setPos(20, 58);

    // The right half's art hangs from its anchor, moved to the middle.
    auto *direita = adicionar(new MolduraExtended(), QStringLiteral("_direita"));
    direita->setX(meio);
    auto *subD = direita->adicionar(ArteCatalogo::texto(QStringLiteral("Preço e palavras"), 19, false, Tema::CINZA_TEXTO));
    subD->setPos(X_MARCA_DIREITA - 14, 58);

    // Without a current router the panel is still drawn, but no tap is wired.
    Roteador *r = Roteador::atual();
    for (int n = 0; n < TOTAL; ++n) {
        const bool esquerda = n < 5;
        // The row count restarts in the right column: toggle 7 is in row 2, at 84 + 2 * 68 = 220.
        const double yLinha = TOPO_TOGGLES + (n % 5) * PASSO;
        // In popup coordinates, for the mark. The right column's box and label are children of the
        // anchor at `meio`, so they take X_MARCA_DIREITA alone; adding `meio` there would shift
        // them twice.
        const double xCaixa = esquerda ? 20 : meio + X_MARCA_DIREITA;
        auto *botao = adicionar(Forma::retangulo(esquerda ? 0 : meio, yLinha, meio, PASSO, QColor(255, 255, 255, 1)),
                                QStringLiteral("_btn%1").arg(n));
        auto *caixa = Forma::arredondado(0, 0, LADO_CAIXA, LADO_CAIXA, 6, Qt::transparent);
        caixa->setPincel(Qt::NoBrush);
        caixa->setCaneta(QPen(Tema::AZUL_ACAO, 2));
        caixa->setPos(esquerda ? xCaixa : X_MARCA_DIREITA, yLinha + (PASSO - LADO_CAIXA) / 2);
        Roteador::setMouseEnabled(caixa, false);
        auto *rotulo = ArteCatalogo::texto(rotulos.value(n), 20, false, Tema::TEXTO);
        rotulo->setPos((esquerda ? xCaixa : X_MARCA_DIREITA) + LADO_CAIXA + 10,
                       yLinha + (PASSO - rotulo->boundingRect().height()) / 2);
        if (esquerda) {
            adicionar(caixa);
            adicionar(rotulo);
        } else {
            direita->adicionar(caixa);
            direita->adicionar(rotulo);
        }
        // Inset by 6 on each side, so an 18 square in the 30 box. The numbered name matters:
        // alternar finds the mark by it.
        auto *marca = adicionar(Forma::arredondado(xCaixa + 6, yLinha + (PASSO - LADO_CAIXA) / 2 + 6, LADO_CAIXA - 12,
                                                   LADO_CAIXA - 12, 3, Tema::AZUL_ACAO),
                                QStringLiteral("_interno%1").arg(n));
        Roteador::setMouseEnabled(marca, false);
        marca->setVisible(*m_flags[std::size_t(n)]);
        if (r)
            m_ouvintes << r->ouvir(botao, Roteador::CLICK, this, [this, n](EventoToque &) { alternar(n); });
    }

    const double yOk = TOPO_TOGGLES + 5 * PASSO + 20;
    auto *okFundo = adicionar(Forma::arredondado((w - 200) / 2, yOk, 200, Tema::ALTURA_BOTAO, Tema::RAIO_BOTAO, Tema::AZUL_ACAO),
                              QStringLiteral("_okBTN"));
    auto *ok = adicionar(ArteCatalogo::texto(QStringLiteral("OK"), Tema::TAMANHO_BOTAO, true, Tema::BRANCO), QStringLiteral("_ok"));
    ok->setPos((w - ok->boundingRect().width()) / 2, yOk + (Tema::ALTURA_BOTAO - ok->boundingRect().height()) / 2);
    // The event's text is empty, since the taps have already stored the choices.
    if (r)
        m_ouvintes << r->ouvir(okFundo, Roteador::CLICK, this,
                               [this](EventoToque &) { emit evento({BuscarWindowEvent::FILTRAGEM_OK, QString()}); });
}

PopupFiltroBase::~PopupFiltroBase() = default;

void PopupFiltroBase::alternar(int n)
{
    if (n < 0 || n >= TOTAL)
        return;
    auto *marca = filho<QGraphicsObject>(QStringLiteral("_interno%1").arg(n));
    if (!marca)
        return;
    // The mark holds the working state and the flag is copied from it. The popup must be showing,
    // because Qt reports an item under a hidden parent as not visible.
    marca->setVisible(!marca->isVisible());
    *m_flags[std::size_t(n)] = marca->isVisible();
}

void PopupFiltroBase::limpar()
{
    // Only the listeners are cleared; the flags keep their values.
    m_ouvintes.limpar();
}

PopupFiltro::PopupFiltro()
    : PopupFiltroBase({&isProduto, &isDetalhes, &isDescritivo, &isLinha, &isTecnologia, &isLimite0, &isLimite1,
                       &isLimite2, &isLimite3, &isTag},
                      {QStringLiteral("Nome"), QStringLiteral("Detalhes"), QStringLiteral("Descrição"),
                       QStringLiteral("Linha"), QStringLiteral("Tecnologias"), FAIXA0, FAIXA1, FAIXA2, FAIXA3, PALAVRAS})
{
}

// The flag names resolve to this class's own statics, so a choice here leaves the shoe popup's
// flags alone.
PopupFiltroVestuario::PopupFiltroVestuario()
    : PopupFiltroBase({&isProduto, &isDetalhes, &isDescritivo, &isLinha, &isTecnologia, &isLimite0, &isLimite1,
                       &isLimite2, &isLimite3, &isTag},
                      {QStringLiteral("Nome"), QStringLiteral("Detalhes"), QStringLiteral("Descrição"),
                       QStringLiteral("Linha"), QStringLiteral("Tecnologias"), FAIXA0, FAIXA1, FAIXA2, FAIXA3, PALAVRAS})
{
}

// Positions 1, 3 and 4 carry material, size and capacity here; the price bands and search words
// keep their places.
PopupFiltroMochila::PopupFiltroMochila()
    : PopupFiltroBase({&isProduto, &isMaterial, &isDescritivo, &isTamanho, &isCapacidade, &isLimite0, &isLimite1,
                       &isLimite2, &isLimite3, &isTag},
                      {QStringLiteral("Nome"), QStringLiteral("Material"), QStringLiteral("Descrição"),
                       QStringLiteral("Tamanho"), QStringLiteral("Capacidade"), FAIXA0, FAIXA1, FAIXA2, FAIXA3, PALAVRAS})
{
}
