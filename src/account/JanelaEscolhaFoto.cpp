/*
 * Lays out a row of choice buttons with a close button beneath, and turns each tap into an event
 * carrying that button's type. It acts on no choice itself. Buttons are wired through the router
 * current at construction, and the listeners are held in one group that limpar empties.
 */
#include "account/JanelaEscolhaFoto.h"

#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <algorithm>

namespace {
constexpr double ALTURA = 330;
} // namespace

JanelaEscolhaFoto::JanelaEscolhaFoto(bool isExcluir)
{
    const double w = Main::fullW * 0.9;
    adicionar(Forma::arredondado(0, 0, w, ALTURA, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *titulo = adicionar(new Texto(QStringLiteral("FOTO"), Tema::fonte(Tema::TAMANHO_TITULO, true), Tema::AZUL_MARINHO),
                             QStringLiteral("_titulo"));
    titulo->setPos((w - titulo->boundingRect().width()) / 2, 24);
    ArteUi::semToque(titulo);

    struct Escolha {
        QString nome;
        QString texto;
        QString tipo;
    };
    const Escolha camera{QStringLiteral("_camera"), QStringLiteral("CÂMERA"), MensagemEvent::ABRIR_FOTO};
    const Escolha galeria{QStringLiteral("_galeria"), QStringLiteral("GALERIA"), MensagemEvent::ABRIR_GALERIA};
    const Escolha excluir{QStringLiteral("_excluir"), QStringLiteral("EXCLUIR"), MensagemEvent::EXCLUIR_FOTO};
    // Two choices put the camera first; with delete present, the gallery moves to the left and the
    // camera to the middle.
    const QList<Escolha> escolhas = isExcluir ? QList<Escolha>{galeria, camera, excluir} : QList<Escolha>{camera, galeria};

    const double margem = 30;
    const double espaco = 20;
    const int n = int(escolhas.size());
    // Shares what is left after margins and gaps: with w = 360, two buttons are (360 - 60 - 20) /
    // 2 = 140 wide and three are about 86.7.
    const double lb = (w - 2 * margem - (n - 1) * espaco) / n;
    Roteador *r = Roteador::atual();
    if (!r)
        qCWarning(logUi) << "janela de foto criada sem palco: botoes sem toque";
    // The type is captured by value because the listener outlives the loop and the list it came
    // from.
    auto ligar = [this, r](QGraphicsObject *area, const QString &tipo) {
        if (r)
            m_ouvintes << r->ouvir(area, Roteador::CLICK, this, [this, tipo](EventoToque &) { emit evento(MensagemEvent(tipo)); });
    };
    for (int i = 0; i < n; ++i) {
        const Escolha &e = escolhas.at(i);
        const auto b = ArteUi::criarBotao(this, e.nome, e.nome + QStringLiteral("Rotulo"), e.texto, lb, ArteUi::EstiloBotao::Principal);
        // With two buttons of 140, the second starts at 30 + 160 = 190 and ends at 330, leaving
        // the same 30 margin on the right.
        ArteUi::posicionarBotao(b, margem + i * (lb + espaco), 110);
        ligar(b.area, e.tipo);
    }
    const double lf = 220;
    const auto fechar = ArteUi::criarBotao(this, QStringLiteral("_fechar"), QStringLiteral("_fecharRotulo"),
                                           QStringLiteral("FECHAR"), lf, ArteUi::EstiloBotao::Secundario);
    ArteUi::posicionarBotao(fechar, (w - lf) / 2, 220);
    ligar(fechar.area, MensagemEvent::FECHAR_JANELA_FOTO);
    // Only x is set here; the vertical position is left to the owner.
    setX((Main::fullW - w) / 2);
}

JanelaEscolhaFoto::~JanelaEscolhaFoto() { limpar(); }

void JanelaEscolhaFoto::limpar()
{
    // Can be called repeatedly: the owner calls it, then the destructor does.
    m_ouvintes.limpar();
}

QStringList JanelaEscolhaFoto::ordemBotoes() const
{
    QList<QGraphicsObject *> botoes;
    for (const QString &nome : {QStringLiteral("_camera"), QStringLiteral("_galeria"), QStringLiteral("_excluir")}) {
        if (auto *b = filhoPorNome(nome))
            botoes << b;
    }
    // Sorts by actual position rather than creation order, so with delete present the result is
    // "_galeria", "_camera", "_excluir".
    std::sort(botoes.begin(), botoes.end(), [](QGraphicsObject *a, QGraphicsObject *b) { return a->x() < b->x(); });
    QStringList nomes;
    for (auto *b : botoes)
        nomes << b->objectName();
    return nomes;
}
