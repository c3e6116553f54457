/*
 * Builds two gallery pages out of real widgets in fixed states, for screenshots. The dialogs page
 * makes four mock screens with tela, puts a dialog on each and lets naGrade shrink them into a two
 * by two grid. The widgets page stacks its pieces downwards with a running `y`, each placed below
 * the bottom of the one before. Both return a new page without a parent, which the caller has to
 * place or delete.
 */
#include "passeio/GaleriaDialogos.h"

#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/Aviso.h"
#include "ui/BarraCarregando.h"
#include "ui/BarraVida.h"
#include "ui/Botao.h"
#include "ui/BotaoEnciclopedia.h"
#include "ui/CategoriaSlot.h"
#include "ui/ComboSimplesSlot.h"
#include "ui/JanelaOpcoes.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/Mascara.h"
#include "ui/Popup.h"
#include "ui/Porcentagem.h"
#include "ui/TermoUso.h"
#include "ui/TextosDialogos.h"

namespace {

// Sample text with the paragraph and bold tags that the terms dialog is given to show.
const QString TERMO_EXEMPLO = QStringLiteral(
    "<p><b>1. Aceitação</b><br>Ao usar o aplicativo você concorda com estes termos e com a política de "
    "privacidade da Trevanta. Leia-os com atenção antes de continuar.</p>"
    "<p><b>2. Cadastro</b><br>Os dados informados no cadastro devem ser verdadeiros e mantidos atualizados. "
    "O acesso é pessoal e intransferível.</p>"
    "<p><b>3. Pontos e campeonatos</b><br>Os pontos obtidos nos treinamentos e campeonatos não têm valor "
    "em dinheiro e seguem o regulamento de cada campanha.</p>"
    "<p><b>4. Alterações</b><br>Estes termos podem mudar; a cada alteração pediremos o seu aceite.</p>");

// A screen of the app as it would lie beneath a dialog: the navigation bar with its title
// and a few rows of content.
MolduraExtended *tela(const QString &titulo)
{
    // Drawn at full size in design units, so that a dialog added on top is laid out as on a whole
    // screen; the shrinking comes later, in naGrade.
    const double w = Main::fullW;
    const double h = Main::fullH;
    auto *t = new MolduraExtended();
    auto *fundo = Forma::retangulo(0, 0, w, h, Tema::CINZA_FUNDO, t);
    fundo->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    Forma::retangulo(0, 0, w, 72, Tema::AZUL_MARINHO, t);
    auto *barra = new Texto(titulo, Tema::fonte(28, true), Tema::BRANCO, t);
    barra->setPos((w - barra->boundingRect().width()) / 2, (72 - barra->boundingRect().height()) / 2);
    // Rows repeat every 124 units, a card of 104 and a gap of 20. The first starts at 96 and the
    // seventh at 96 + 6 * 124 = 840, ending at 944.
    for (int i = 0; i < 7; ++i) {
        Forma::arredondado(20, 96 + i * 124, w - 40, 104, 12, Tema::BRANCO, t);
        // A square of 56 with a corner radius of 28 comes out as a circle, the row's picture; the
        // two bars after it stand for lines of text.
        Forma::arredondado(40, 120 + i * 124, 56, 56, 28, Tema::AZUL_CLARO, t);
        Forma::arredondado(116, 126 + i * 124, w * 0.5, 16, 8, Tema::CINZA_LINHA, t);
        Forma::arredondado(116, 154 + i * 124, w * 0.32, 14, 7, Tema::CINZA_LINHA, t);
    }
    return t;
}

// Puts a screen into the page's grid, scaled down and clipped to its size.
void naGrade(MolduraExtended *pagina, MolduraExtended *t, int coluna, int linha)
{
    constexpr double espaco = 8;
    // Two columns and three gaps fill the width. With a fullW of 640 the scale is (640 - 24) / 2 /
    // 640 = 0.48125, so each screen is 308 wide.
    const double escala = (Main::fullW - 3 * espaco) / 2 / Main::fullW;
    auto *moldura = pagina->adicionar(new Forma());
    QPainterPath c;
    c.addRect(0, 0, Main::fullW, Main::fullH);
    // The frame's path is the full unscaled screen, because the clip is applied in the frame's own
    // coordinates and shrinks along with it. Without it, parts of a dialog reaching past its
    // screen would spill over the neighbouring ones.
    moldura->setCaminho(c);
    moldura->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // The frame becomes the screen's parent and so its owner: deleting the page deletes the screen
    // and its dialog.
    t->setParentItem(moldura);
    Exibicao::definirEscala(moldura, escala);
    // Continuing with 640, column 0 starts at 8 and column 1 at 8 + 308 + 8 = 324, which ends at
    // 632 and leaves the third gap of 8. Rows follow the same rule with the screen's height.
    moldura->setPos(espaco + coluna * (Main::fullW * escala + espaco), espaco + linha * (Main::fullH * escala + espaco));
}

} // namespace

namespace GaleriaDialogos {

MolduraExtended *paginaDialogos()
{
    auto *pagina = new MolduraExtended();
    pagina->setObjectName(QStringLiteral("galeriaDialogos"));
    pagina->adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::AZUL_ESCURO));

    // The terms changed: the account checks ask for a new acceptance.
    auto *t1 = tela(QStringLiteral("MEU PERFIL"));
    // The dialog is added to the mock screen before criarTexto is called and before the screen
    // goes into the grid, so both steps happen at full size.
    auto *termo = t1->adicionar(new TermoUso(TermoUso::SIM_NAO, TextosDialogos::ALTERACAO_TERMO, TERMO_EXEMPLO,
                                             {TextosDialogos::ACEITO, TextosDialogos::NAO_ACEITO}));
    termo->criarTexto();
    naGrade(pagina, t1, 0, 0);

    // New content on the server.
    auto *t2 = tela(QStringLiteral("PRODUTOS"));
    t2->adicionar(new Popup(Popup::SIM_NAO, TextosDialogos::NOVA_ATUALIZACAO, TextosDialogos::RECOMENDAMOS_WIFI,
                            {TextosDialogos::ATUALIZAR, TextosDialogos::IGNORAR}, Popup::ICONE_ATUALIZACAO));
    naGrade(pagina, t2, 1, 0);

    // The conversations could not be checked.
    auto *t3 = tela(QStringLiteral("SUPORTE"));
    // The mask is added before the window, so it lies over the screen's content and under the
    // window.
    t3->adicionar(new Mascara());
    auto *opcoes = t3->adicionar(new JanelaOpcoes(TextosDialogos::PROBLEMAS_CONEXAO, TextosDialogos::SEM_VERIFICAR_CONVERSAS,
                                                  {TextosDialogos::TENTAR_NOVAMENTE, TextosDialogos::CANCELAR}));
    opcoes->centralizar();
    naGrade(pagina, t3, 0, 1);

    // A conversation is still open.
    auto *t4 = tela(QStringLiteral("SUPORTE"));
    t4->adicionar(new Mascara());
    auto *erro = t4->adicionar(new LoginErro());
    erro->configurar(TextosDialogos::CONVERSA_ATIVA, TextosDialogos::FECHE_A_ATUAL);
    // The size is read after configurar, so that any change the texts make to it counts in the
    // centring.
    erro->setPos((Main::fullW - erro->width()) / 2, (Main::fullH - erro->height()) / 2);
    naGrade(pagina, t4, 1, 1);
    return pagina;
}

MolduraExtended *paginaWidgets()
{
    const double w = Main::fullW;
    auto *pagina = new MolduraExtended();
    pagina->setObjectName(QStringLiteral("galeriaWidgets"));
    auto *fundo = pagina->adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::CINZA_FUNDO));
    fundo->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    double y = 0;

    // A match: the start button, the answer tapped right and one not yet judged.
    const QList<QPair<QString, int>> respostas = {
        {QStringLiteral("INICIAR"), Botao::SETA},
        {QStringLiteral("Amortecimento em gel na entressola e no calcanhar"), Botao::CORRETO_VERDE},
        {QStringLiteral("Cabedal em couro sintético"), Botao::CORRETO_CINZA},
    };
    // The height is read after configurar and added to `y`, so a button that grows with its text
    // pushes the following ones down.
    for (const auto &r : respostas) {
        auto *b = pagina->adicionar(new Botao());
        b->configurar(r.first, r.second);
        b->setY(y);
        y += b->height();
    }

    auto *enciclopedia = pagina->adicionar(new BotaoEnciclopedia(QStringLiteral("MAIS INFORMAÇÕES AQUI"),
                                                                 QStringLiteral("ENCICLOPÉDIA TREVANTA")));
    enciclopedia->setY(y + 12);
    // Taken from the item's real bottom edge, which carries the gap of 12 above it into the sum.
    y = enciclopedia->y() + enciclopedia->height();
    auto *final = pagina->adicionar(new BotaoGameFinal());
    final->setY(y + 4);
    y = final->y() + final->height() + 12;

    auto *categoria = pagina->adicionar(new CategoriaSlot(QStringLiteral("Masculino")));
    categoria->setY(y);
    y += categoria->height();
    auto *linha = pagina->adicionar(new ComboSimplesSlot());
    linha->iniciar(QStringLiteral("São Paulo"));
    linha->setY(y);
    // The row's class constant is used here in place of a height() call.
    y += ComboSimplesSlot::ALTURA;

    // Progress: the content update on its 12th file of 42, a level two thirds done, a
    // thumbnail half downloaded.
    y += 16;
    auto *barra = pagina->adicionar(new BarraCarregando());
    // Counting from zero, 11 is the 12th file; 11 of 42 is about 26 percent.
    barra->update(11, 42);
    barra->setPos((w - barra->width()) / 2, y);
    auto *rotulo = pagina->adicionar(new Texto(QStringLiteral("Baixando arquivos"), Tema::fonte(22, true), Tema::AZUL_MARINHO));
    // Same place as the bar and added after it, so the label is drawn on top.
    rotulo->setPos(barra->x(), y);
    y += barra->height() + 18;
    auto *nivel = pagina->adicionar(new Texto(QStringLiteral("Nível 3"), Tema::fonte(22, true), Tema::AZUL_MARINHO));
    nivel->setPos(barra->x(), y - 4);
    auto *vida = pagina->adicionar(new BarraVida());
    vida->setTamanho(w * 0.5);
    vida->setPorcentagem(66);
    vida->setPos(barra->x() + 90, y);
    // Raised by 28, the thumbnail spans from y - 28 to y + 52. The 80 added to `y` further down
    // therefore leaves 28 units free beneath it.
    auto *miniatura = pagina->adicionar(Forma::arredondado(w - 24 - 80, y - 28, 80, 80, 40, Tema::AZUL_CLARO));
    auto *progresso = new Porcentagem();
    progresso->setParentItem(miniatura);
    progresso->update(1, 2);
    // Although the thumbnail is the parent, the x is worked out in page terms: the thumbnail's
    // left edge, w - 104, plus half of what LARGURA leaves of its 80 units.
    progresso->setPos(w - 24 - 80 + (80 - Porcentagem::LARGURA) / 2, y + 24);
    y += 80;

    // The busy box and the start-up notice.
    auto *carregando = pagina->adicionar(new Loading(TextosDialogos::BUSCANDO_CONVERSAS));
    auto *aviso = pagina->adicionar(new Aviso(TextosDialogos::PERMITIR_ARQUIVOS));
    const double escala = 0.58;
    Exibicao::definirEscala(carregando, escala);
    Exibicao::definirEscala(aviso, escala);
    // The width left over is split into three equal gaps: before the busy box, between the two and
    // after the notice. That is why the notice starts at two gaps plus the box's width.
    const double espaco = (w - carregando->width() - aviso->width()) / 3;
    carregando->setPos(espaco, y);
    aviso->setPos(2 * espaco + carregando->width(), y);
    return pagina;
}

} // namespace GaleriaDialogos
