/*
 * Checks the app's dialogs, from text dialogs and option windows to the login notice, loading box,
 * mask and notice, by building them on a virtual stage, measuring their parts and tapping them
 * through the stage's router. The dialogs only report an answer by signal and stay where they are;
 * the owner must disconnect, call limpar, remove and delete, and DonoTeste plays that owner.
 * TermoUso needs criarTexto after construction, and on the stage if it uses a web view. LoginErro
 * needs configurar before it answers. Global screen sizes drive the layout, so init sets them
 * before each test and cleanup destroys the stage before restoring them.
 */
#include "EstadoGlobal.h"

#include "Componentes/ScrollVertical.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"
#include "ui/Aviso.h"
#include "ui/BotaoOpcoes.h"
#include "ui/JanelaOpcoes.h"
#include "ui/Loading.h"
#include "ui/LoginErro.h"
#include "ui/Mascara.h"
#include "ui/Popup.h"
#include "ui/TermoUso.h"
#include "ui/TextosDialogos.h"
#include "ui/VisualizadorHtml.h"

#include <QGraphicsProxyWidget>
#include <QImage>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace T = TextosDialogos;

namespace {
// Kept as doubles because the layouts are fractions of them: 0.8 of the width is 400 and 0.066 is
// 33. The stage takes whole pixels, hence the casts in init.
constexpr double W = 500;
constexpr double H = 900;

// Gives a scene point, as the router expects, so it holds for items nested in moved or scaled
// parents. It must be taken again after a layout change.
QPointF centro(const QGraphicsItem *i) { return i->mapToScene(Exibicao::limitesLocais(i).center()); }

// A button's shape in its dialog, without its border's width.
QRectF forma(const MolduraExtended *d, const char *nome)
{
    // The item's own bounding rectangle grows with its pen, so the path is measured instead and
    // mapped to the dialog. The named child must exist, as it is used unchecked.
    auto *f = d->filho<Forma>(QString::fromLatin1(nome));
    return f->mapRectToParent(f->caminho().boundingRect());
}

// Needed where the owner is scaled, since a rectangle in dialog units cannot then be compared with
// one on the screen.
QRectF naCena(const QGraphicsItem *i) { return i->mapRectToScene(i->boundingRect()); }

// The text as a document gives it back: <br> becomes a line break.
QString comoTexto(QString html) { return html.replace(QStringLiteral("<br>"), QStringLiteral("\n")); }

// A screen that owns one dialog the way the app's screens do: it builds it, adds it above its
// other children and listens; on the answer (or on Back) it disconnects, calls limpar,
// removes the dialog and only then acts.
class DonoTeste : public MolduraExtended {
public:
    // Turns null by itself when the dialog is deleted, which is what dialogoJaRemovido records and
    // the tests check.
    QPointer<MolduraExtended> dialogo;
    QStringList respostas;
    QList<bool> dialogoJaRemovido; // at the moment of acting
    // The router's listener count before the dialog is built. After the dialog is gone the count
    // must be back to this number, or a listener was left behind.
    int ouvintesAntes = 0;

    void abrirTermo(const QString &modo)
    {
        // Counted before the constructor runs, so that listeners added while building the dialog
        // also count as its own. The other three openers keep the same order.
        ouvintesAntes = Roteador::atual()->totalOuvintes();
        // Both labels are passed even for the OK mode; the mode alone decides which buttons show.
        auto *d = new TermoUso(modo, T::ALTERACAO_TERMO, QStringLiteral("texto"), {T::ACEITO, T::NAO_ACEITO});
        d->criarTexto();
        adicionar(d);
        dialogo = d;
        connect(d, &TermoUso::evento, this, [this](const TermoUsoEvent &e) { responder(e.type); });
    }
    void abrirPopup()
    {
        ouvintesAntes = Roteador::atual()->totalOuvintes();
        auto *d = new Popup(Popup::OK, T::CODIGO_INVALIDO, T::INSIRA_CODIGO, {T::OK});
        adicionar(d);
        dialogo = d;
        connect(d, &Popup::evento, this, [this](const TermoUsoEvent &e) { responder(e.type); });
    }
    void abrirOpcoes()
    {
        ouvintesAntes = Roteador::atual()->totalOuvintes();
        auto *d = new JanelaOpcoes(T::EXCLUIR_FOTO, T::DESEJA_EXCLUIR_FOTO, {T::SIM, T::NAO});
        adicionar(d);
        d->centralizar();
        dialogo = d;
        // Type and index are joined without a space, so the second option is recorded as "CLICK1".
        connect(d, &JanelaOpcoes::evento, this,
                [this](const JanelaOpcoesEvent &e) { responder(e.type + QString::number(e.clicado)); });
    }
    void abrirLoginErro()
    {
        ouvintesAntes = Roteador::atual()->totalOuvintes();
        auto *d = new LoginErro();
        // This call also arms the OK button; before it, a tap on the notice sends nothing.
        d->configurar(T::ERRO_AO_FECHAR, T::TENTE_MAIS_TARDE);
        adicionar(d);
        dialogo = d;
        connect(d, &LoginErro::evento, this, [this](const LoginEvent &e) { responder(e.type); });
    }

    // What Back does with an open dialog.
    void fechar() { descartar(); }

private:
    void descartar()
    {
        // May run inside the dialog's own signal, so the dialog is deleted while its emit is still
        // on the call stack and must not use its members after emitting. With no dialog open it
        // returns at once, which makes a second Back harmless.
        MolduraExtended *d = dialogo;
        if (!d)
            return;
        // Comes first so that nothing emitted while the dialog is taken apart can reach responder
        // again.
        disconnect(d, nullptr, this, nullptr);
        // The dialogs are held by their common base, so each type is tried in turn to reach its
        // limpar, which detaches its listeners while the dialog is still whole.
        if (auto *t = qobject_cast<TermoUso *>(d))
            t->limpar();
        else if (auto *p = qobject_cast<Popup *>(d))
            p->limpar();
        else if (auto *j = qobject_cast<JanelaOpcoes *>(d))
            j->limpar();
        else if (auto *l = qobject_cast<LoginErro *>(d))
            l->limpar();
        // Taken out of the parent before deletion, so the parent no longer holds it when it dies.
        remover(d);
        delete d;
    }
    void responder(const QString &tipo)
    {
        // The dialog is gone before the answer is recorded. The next line would store false if the
        // deletion were put off or skipped.
        descartar();
        dialogoJaRemovido << dialogo.isNull();
        respostas << tipo;
    }
};
} // namespace

class TesteDialogos : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_palco = std::make_unique<Palco>(QSize(int(W), int(H)));
    }
    void cleanup()
    {
        // The stage and whatever stands on it go while the screen size they were laid out for is
        // still set.
        m_palco.reset();
        m_estado.reset();
    }

    // Every use of TermoUso and Popup in the app: the buttons that show, left to right,
    // their labels, and the answer each sends.
    void usosDosDialogosDeTexto_data()
    {
        // An icone of -1 means no icon. rotulos lists the labels as the caller passes them, while
        // visiveis lists them as they appear, which is not the same order for two buttons.
        QTest::addColumn<bool>("isPopup");
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("rotulos");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("webView");
        QTest::addColumn<int>("icone");
        QTest::addColumn<QStringList>("visiveis");  // labels of the buttons shown, left to right
        QTest::addColumn<QStringList>("respostas"); // what each of them sends

        const QString servidor = QStringLiteral("<p>Texto <b>do servidor</b></p>");
        const QStringList ok = {TermoUsoEvent::OK};
        // Callers pass the yes label first, but the no button stands on the left. {ACEITO,
        // NAO_ACEITO} therefore reads NAO_ACEITO, ACEITO on the screen, and tapping from left to
        // right gives NEGOU, then ACEITOU.
        const QStringList naoSim = {TermoUsoEvent::NEGOU, TermoUsoEvent::ACEITOU};
        QTest::newRow("perfil alterado") << false << TermoUso::OK << T::AVISO << QStringList{T::OK} << T::PERFIL_ALTERADO
                                         << false << TermoUso::EXCLAMACAO << QStringList{T::OK} << ok;
        QTest::newRow("termo alterado") << false << TermoUso::SIM_NAO << T::ALTERACAO_TERMO
                                        << QStringList{T::ACEITO, T::NAO_ACEITO} << servidor << false << -1
                                        << QStringList{T::NAO_ACEITO, T::ACEITO} << naoSim;
        QTest::newRow("endereço") << false << TermoUso::SIM_NAO << T::COMPLETE_ENDERECO
                                  << QStringList{T::CONCORDO, T::MAIS_TARDE} << servidor << false << -1
                                  << QStringList{T::MAIS_TARDE, T::CONCORDO} << naoSim;
        QTest::newRow("versão travada") << false << TermoUso::OK << T::AVISO_ATUALIZACAO << QStringList{T::ABRIR_LOJA}
                                        << servidor << false << -1 << QStringList{T::ABRIR_LOJA} << ok;
        QTest::newRow("termo do cadastro") << false << TermoUso::OK << T::TERMO_DE_USO << QStringList{T::OK} << servidor
                                           << false << -1 << QStringList{T::OK} << ok;
        QTest::newRow("aviso do cadastro") << false << TermoUso::OK << T::AVISO << QStringList{T::AVANCAR} << servidor
                                           << false << TermoUso::EXCLAMACAO << QStringList{T::AVANCAR} << ok;
        QTest::newRow("tipo de usuário") << false << TermoUso::OK << T::AVISO << QStringList{T::OK} << servidor << false
                                         << TermoUso::EXCLAMACAO << QStringList{T::OK} << ok;
        QTest::newRow("regulamento") << false << TermoUso::OK << T::REGULAMENTO << QStringList{T::FECHAR} << servidor
                                     << true << -1 << QStringList{T::FECHAR} << ok;
        QTest::newRow("regulamento a aceitar") << false << TermoUso::SIM_NAO << T::REGULAMENTO
                                               << QStringList{T::ACEITO, T::NAO_ACEITO} << QString() << true << -1
                                               << QStringList{T::NAO_ACEITO, T::ACEITO} << naoSim;
        QTest::newRow("atualização") << true << Popup::SIM_NAO << T::NOVA_ATUALIZACAO << QStringList{T::ATUALIZAR, T::IGNORAR}
                                     << T::RECOMENDAMOS_WIFI << false << Popup::ICONE_ATUALIZACAO
                                     << QStringList{T::IGNORAR, T::ATUALIZAR} << naoSim;
        QTest::newRow("código inválido") << true << Popup::OK << T::CODIGO_INVALIDO << QStringList{T::OK}
                                         << T::INSIRA_CODIGO << false << -1 << QStringList{T::OK} << ok;
        QTest::newRow("validação do código") << true << Popup::OK << T::VALIDACAO_CODIGO << QStringList{T::OK}
                                             << T::PROBLEMA_TENTE_NOVAMENTE << false << -1 << QStringList{T::OK} << ok;
    }

    void usosDosDialogosDeTexto()
    {
        QFETCH(bool, isPopup);
        QFETCH(QString, modo);
        QFETCH(QString, titulo);
        QFETCH(QStringList, rotulos);
        QFETCH(QString, texto);
        QFETCH(bool, webView);
        QFETCH(int, icone);
        QFETCH(QStringList, visiveis);
        QFETCH(QStringList, respostas);

        DialogoResposta *d = nullptr;
        if (isPopup) {
            d = new Popup(modo, titulo, texto, rotulos, icone);
        } else {
            auto *t = new TermoUso(modo, titulo, texto, rotulos, webView, -1, icone);
            // On the stage before criarTexto, because a web view is placed in the scene and is not
            // created without one.
            m_palco->raiz()->adicionar(t);
            t->criarTexto();
            // The two ways to show the text exclude each other: either a web view or a scroller,
            // depending on the constructor's flag.
            QCOMPARE(t->webView() != nullptr, webView);
            QCOMPARE(t->scroller() != nullptr, !webView);
            d = t;
        }
        m_palco->raiz()->adicionar(d);

        QCOMPARE(d->filho<Texto>("_titulo")->text(), titulo);
        // Both sides are reduced to plain text, since the markup passed in is not what the
        // rendered document returns. In web view mode the text lives in the viewer, so this label
        // is not compared.
        if (!webView)
            QCOMPARE(d->filho<Texto>("_descritivo")->toPlainText(), QTextDocumentFragment::fromHtml(texto).toPlainText());
        auto *iconeClip = d->filho<MolduraExtended>("_icone");
        // Only a positive number shows the icon; 0 hides it just as -1 does.
        QCOMPARE(iconeClip->isVisible(), icone > 0);
        if (icone > 0)
            QCOMPARE(iconeClip->quadroAtual(), 1);

        // The buttons that show, left to right.
        QList<QPair<Forma *, Texto *>> botoes;
        // All three buttons exist in both dialogs and modes, and visibility selects the ones in
        // use. A label left visible without its button, or the reverse, fails here.
        for (const char *nome : {"_ok", "_sim", "_nao"}) {
            auto *area = d->filho<Forma>(QString::fromLatin1(nome) + "BTN");
            auto *rotulo = d->filho<Texto>(QString::fromLatin1(nome));
            QCOMPARE(rotulo->isVisible(), area->isVisible());
            if (area->isVisible())
                botoes.append({area, rotulo});
        }
        // The search order above is ok, yes, no, so the pairs are sorted by the button's position
        // to get the reading order.
        std::stable_sort(botoes.begin(), botoes.end(), [](auto a, auto b) { return a.first->x() < b.first->x(); });
        QStringList mostrados;
        for (const auto &b : botoes) {
            mostrados << b.second->text();
            // The label is as wide as its text plus 10 and centred on its button.
            QCOMPARE(b.second->boundingRect().width(), ArteUi::larguraNatural(b.second) + 10);
            // A small tolerance because both centres come from several floating-point steps.
            QVERIFY(qAbs(centro(b.second).x() - centro(b.first).x()) < 0.01);
        }
        QCOMPARE(mostrados, visiveis);

        // A tap on each (through its label, which takes no taps) sends its answer.
        QStringList recebidos;
        connect(d, &DialogoResposta::evento, this, [&](const TermoUsoEvent &e) {
            // A failed check leaves only this lambda, before the answer is recorded, so the list
            // compared below would also come up short.
            QVERIFY(!e.bubbles && !e.cancelable);
            recebidos << e.type;
        });
        // Two buttons can be tapped one after the other because an answer does not close the
        // dialog.
        for (const auto &b : botoes)
            m_palco->roteador()->tocar(centro(b.second));
        QCOMPARE(recebidos, respostas);
        if (auto *t = qobject_cast<TermoUso *>(d))
            t->limpar();
        else
            static_cast<Popup *>(d)->limpar();
        delete d;
    }

    // Every use of JanelaOpcoes and LoginErro: texts shown and the answers, in order of the
    // options (top to bottom) or of the single OK.
    void usosDasCaixas_data()
    {
        // An empty opcoes selects LoginErro, which has a single OK; otherwise a JanelaOpcoes is
        // built with one row per entry.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("opcoes"); // empty: LoginErro
        QTest::addColumn<QStringList>("respostas");
        QTest::newRow("conversas sem conexão") << T::PROBLEMAS_CONEXAO << T::SEM_VERIFICAR_CONVERSAS
                                               << QStringList{T::TENTAR_NOVAMENTE, T::CANCELAR}
                                               << QStringList{"CLICK 0", "CLICK 1"};
        QTest::newRow("excluir foto") << T::EXCLUIR_FOTO << T::DESEJA_EXCLUIR_FOTO << QStringList{T::SIM, T::NAO}
                                      << QStringList{"CLICK 0", "CLICK 1"};
        const QStringList ok = {LoginEvent::LOGIN_OK};
        QTest::newRow("conversa ativa") << T::CONVERSA_ATIVA << T::FECHE_A_ATUAL << QStringList() << ok;
        QTest::newRow("mensagens sem conexão") << T::PROBLEMAS_CONEXAO << T::SEM_VERIFICAR_MENSAGENS << QStringList() << ok;
        QTest::newRow("fechar sem conexão") << T::PROBLEMAS_CONEXAO << T::SEM_FECHAR_CONVERSA << QStringList() << ok;
        QTest::newRow("erro ao fechar") << T::ERRO_AO_FECHAR << T::TENTE_MAIS_TARDE << QStringList() << ok;
    }

    void usosDasCaixas()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, texto);
        QFETCH(QStringList, opcoes);
        QFETCH(QStringList, respostas);
        QStringList recebidas;
        QList<QGraphicsItem *> alvos;
        MolduraExtended *caixa = nullptr;
        if (opcoes.isEmpty()) {
            auto *l = new LoginErro();
            l->configurar(titulo, texto);
            connect(l, &LoginErro::evento, this, [&](const LoginEvent &e) { recebidas << e.type; });
            alvos << l->filho<MolduraExtended>("_ok");
            caixa = l;
        } else {
            auto *j = new JanelaOpcoes(titulo, texto, opcoes);
            connect(j, &JanelaOpcoes::evento, this,
                    [&](const JanelaOpcoesEvent &e) { recebidas << e.type + " " + QString::number(e.clicado); });
            for (int i = 0; i < opcoes.size(); ++i) {
                // Rows are named by position, btn0 for the first option, and that number is what
                // the event reports in clicado.
                auto *b = j->filho<BotaoOpcoes>(QStringLiteral("btn%1").arg(i));
                QCOMPARE(b->titulo()->text(), opcoes.at(i));
                alvos << b;
            }
            caixa = j;
        }
        m_palco->raiz()->adicionar(caixa);
        // Centred by hand so one line serves both kinds of box. The tap points are worked out
        // later, inside the loop, and so follow the move.
        caixa->setPos((W - caixa->width()) / 2, (H - caixa->height()) / 2);
        QCOMPARE(caixa->filho<Texto>("_titulo")->text(), titulo);
        QCOMPARE(caixa->filho<Texto>("_texto")->text(), texto);
        for (QGraphicsItem *a : alvos)
            m_palco->roteador()->tocar(centro(a));
        QCOMPARE(recebidas, respostas);
        delete caixa;
    }

    void legendasDoLoading()
    {
        const QStringList legendas = {T::PREPARANDO_ARQUIVOS, T::VERIFICANDO, T::OBTENDO_DADOS, T::OBTENDO_TERMO,
                                      T::CADASTRANDO, T::ENVIANDO_DADOS, T::BUSCANDO_CONVERSAS, T::BUSCANDO_MENSAGENS,
                                      T::ATUALIZANDO_DADOS, T::FECHANDO_CONVERSA, T::BUSCANDO_CAMPEONATOS,
                                      T::BUSCANDO_DADOS, T::PROCESSANDO_CODIGO, T::ATUALIZANDO_OBJETIVOS,
                                      T::VERIFICANDO_ESPACO};
        QCOMPARE(legendas.size(), 15);
        // Two captions are pinned letter by letter, including the space before the dots; the loop
        // below compares the constants only with themselves as shown.
        QCOMPARE(T::VERIFICANDO_ESPACO, QStringLiteral("Verificando ..."));
        QCOMPARE(T::ATUALIZANDO_OBJETIVOS, QStringLiteral("Atualizando Objetivos ..."));
        for (const QString &legenda : legendas) {
            // Not put on the stage: the caption and its box are already laid out by the
            // constructor.
            Loading l(legenda);
            auto *titulo = l.filho<Texto>("_titulo");
            QCOMPARE(titulo->text(), legenda);
            QVERIFY(titulo->isVisible());
            // The caption lies inside its box.
            const QRectF caixa = l.filho<Forma>("_fundo")->boundingRect();
            QVERIFY(caixa.contains(titulo->mapRectToParent(titulo->boundingRect())));
        }
    }

    void simNaoComUmRotuloDeixaONaoSemRotulo()
    {
        // One label in a yes/no dialog goes to the yes button. The no button still shows and has
        // an empty label, rather than the dialog falling back to a single OK.
        TermoUso t(TermoUso::SIM_NAO, T::AVISO, QString(), {T::CONCORDO});
        Popup p(Popup::SIM_NAO, T::AVISO, QString(), {T::CONCORDO});
        // Cast to the common base because the braces of a range loop need elements of one type.
        for (MolduraExtended *d : {static_cast<MolduraExtended *>(&t), static_cast<MolduraExtended *>(&p)}) {
            QCOMPARE(d->filho<Texto>("_sim")->text(), T::CONCORDO);
            QCOMPARE(d->filho<Texto>("_nao")->text(), QString());
            QVERIFY(d->filho<Forma>("_naoBTN")->isVisible());
            QVERIFY(!d->filho<Forma>("_okBTN")->isVisible());
        }
    }

    void diagramacaoDoTermo_data()
    {
        // A height of -1 stands for the whole screen, 900. The last row leaves 72 for a bar and
        // gives 828. An icon of 0 is tried because it has to behave as none.
        QTest::addColumn<double>("altura");
        QTest::addColumn<int>("icone");
        QTest::newRow("tela toda, sem ícone") << -1.0 << -1;
        QTest::newRow("ícone 0") << -1.0 << 0;
        QTest::newRow("com ícone") << -1.0 << int(TermoUso::EXCLAMACAO);
        QTest::newRow("abaixo da barra") << H - 72 << -1;
    }

    void diagramacaoDoTermo()
    {
        QFETCH(double, altura);
        QFETCH(int, icone);
        TermoUso t(TermoUso::SIM_NAO, T::ALTERACAO_TERMO, QStringLiteral("a<br>b"), {T::ACEITO, T::NAO_ACEITO}, false,
                   altura, icone);
        const double h = altura == -1 ? H : altura;
        QCOMPARE(t.altura(), h);
        QCOMPARE(t.filho<Forma>("_mascara")->boundingRect(), QRectF(0, 0, W, h));
        const QRectF caixa = t.filho<Forma>("_fundo")->boundingRect();
        // The box spans the full width and is 144 shorter than the dialog. A height of 900 gives a
        // box 756 high ending at 828.35; a height of 828 gives 684, ending at 756.35.
        QCOMPARE(caixa, QRectF(0, 72.35, W, h - 144));

        const QRectF nao = forma(&t, "_naoBTN");
        const QRectF sim = forma(&t, "_simBTN");
        const QRectF ok = forma(&t, "_okBTN");
        // All three share one top edge, hidden ones included, since they are laid out whatever the
        // mode. The edge lies four button heights plus 30 above the bottom of the box.
        for (const QRectF &b : {nao, sim, ok})
            QCOMPARE(b.top(), caixa.bottom() - 4 * b.height() - 30);
        QCOMPARE(ok.width(), W * 0.8);
        QCOMPARE(ok.center().x(), W / 2);
        QCOMPARE(nao.width(), W * 0.4);
        QCOMPARE(sim.width(), W * 0.4);
        // With W at 500 the margin is 33 and each button is 200 wide: no runs from 33 to 233 and
        // yes from 266 to 466.
        QCOMPARE(nao.left(), W * 0.066);
        QCOMPARE(sim.left(), nao.right() + W * 0.066);

        auto *titulo = t.filho<Texto>("_titulo");
        auto *iconeClip = t.filho<MolduraExtended>("_icone");
        QCOMPARE(titulo->x() + titulo->boundingRect().width() / 2, W / 2);
        // A visible icon takes the place 10 below the top of the box and pushes the title under
        // itself. Without one the title moves up to that place, leaving no empty slot.
        if (icone > 0) {
            QVERIFY(iconeClip->isVisible());
            QCOMPARE(iconeClip->y(), caixa.top() + 10);
            QCOMPARE(iconeClip->x() + iconeClip->width() / 2, W / 2);
            QCOMPARE(titulo->y(), iconeClip->y() + iconeClip->height() + 10);
        } else {
            QVERIFY(!iconeClip->isVisible());
            QCOMPARE(titulo->y(), caixa.top() + 10);
        }

        // The text area: the width of the screen, from 8 below the title to 8 above the buttons.
        t.criarTexto();
        ScrollVertical *s = t.scroller();
        QVERIFY(s);
        QVERIFY(s->isArmado());
        const double tituloBaixo = titulo->y() + titulo->boundingRect().height();
        QCOMPARE(s->y(), tituloBaixo + 8);
        QCOMPARE(s->larguraJanela(), W);
        QCOMPARE(s->y() + s->alturaJanela(), ok.top() - 8);
        auto *texto = t.filho<Texto>("_descritivo");
        QVERIFY(texto->isVisible());
        // The text is narrower than the area that scrolls it: 430 wide starting at 30, so it ends
        // at 460 inside a window of 500.
        QCOMPARE(texto->boundingRect().width(), W - 70);
        QCOMPARE(texto->x(), 30.0);
        QCOMPARE(texto->toPlainText(), comoTexto(QStringLiteral("a<br>b")));

        // Takes away the scroller and the text item and empties the stored text, so a cleaned
        // dialog cannot be shown again as it was.
        t.limpar();
        QVERIFY(!t.scroller());
        QVERIFY(!t.filho<Texto>("_descritivo"));
        QCOMPARE(t.texto(), QString());
    }

    void textoLongoRola()
    {
        // Drives the scrolling by hand, so the drag and what follows it take the same time on any
        // machine.
        RelogioVirtual relogio;
        QString longo;
        // Sixty paragraphs make the text taller than its window; a text that fits would give the
        // drag nothing to scroll.
        for (int i = 1; i <= 60; ++i)
            longo += QStringLiteral("<p><b>%1.</b> Cláusula do termo de uso.</p>").arg(i);
        auto *t = m_palco->raiz()->adicionar(new TermoUso(TermoUso::OK, T::TERMO_DE_USO, longo, {T::OK}));
        t->criarTexto();
        int respostas = 0;
        connect(t, &TermoUso::evento, this, [&] { ++respostas; });
        auto *texto = t->filho<Texto>("_descritivo");
        const double antes = texto->scenePos().y();
        ScrollVertical *s = t->scroller();
        const QPointF meio = s->mapToScene(QPointF(W / 2, s->alturaJanela() / 2));
        Roteador *r = m_palco->roteador();
        // Six moves of 40 at 16 ms each drag the text up by 240 in 96 ms. Moving in steps with
        // time between them imitates a finger, which a single jump would not.
        r->pressionar(meio);
        for (int i = 1; i <= 6; ++i) {
            relogio.avancar(16);
            r->mover(meio - QPointF(0, 40 * i));
        }
        r->soltar(meio - QPointF(0, 240));
        // Gives any movement left after the release time to come to rest before the position is
        // read.
        relogio.avancar(3000);
        // At least 200 of the 240 dragged is asked for, not an exact distance. The drag must also
        // not count as a tap, so no answer may have been sent.
        QVERIFY(texto->scenePos().y() < antes - 200);
        QCOMPARE(respostas, 0);
        // The buttons still answer after the text has moved.
        r->tocar(centro(t->filho<Forma>("_okBTN")));
        QCOMPARE(respostas, 1);
        t->limpar();
        QVERIFY(!t->scroller());
        delete t;
    }

    void diagramacaoDoPopup()
    {
        Popup p(Popup::OK, T::NOVA_ATUALIZACAO, T::RECOMENDAMOS_WIFI, {T::OK}, Popup::ICONE_ATUALIZACAO);
        QCOMPARE(p.filho<Forma>("_mascara")->boundingRect(), QRectF(0, 0, W, H));
        const QRectF caixa = p.filho<Forma>("_fundo")->boundingRect();
        // With this screen the box starts at (25, 135) and is 450 wide. Unlike TermoUso's box it
        // leaves a margin at the sides.
        QCOMPARE(caixa.topLeft(), QPointF(W * 0.05, H * 0.15));
        QCOMPARE(caixa.width(), W * 0.9);

        auto *titulo = p.filho<Texto>("_titulo");
        const QRectF rt = titulo->mapRectToParent(titulo->boundingRect());
        // The title is only as wide as its text plus 10, so the icon can stand 15 to its left,
        // centred on its height. The icon therefore moves with the length of the title.
        QCOMPARE(rt.width(), ArteUi::larguraNatural(titulo) + 10);
        QCOMPARE(rt.center().x(), caixa.center().x());
        QCOMPARE(rt.top(), caixa.top() + 50);
        auto *icone = p.filho<MolduraExtended>("_icone");
        QVERIFY(icone->isVisible());
        QCOMPARE(icone->x() + icone->width(), rt.left() - 15);
        QCOMPARE(icone->y() + icone->height() / 2, rt.center().y());

        auto *texto = p.filho<Texto>("_descritivo");
        // 0.9 of 450 is 405, starting 22.5 inside the box, at 47.5, so the margins on both sides
        // are equal.
        QCOMPARE(texto->boundingRect().width(), caixa.width() * 0.9);
        QCOMPARE(texto->x(), caixa.left() + caixa.width() * 0.05);
        QCOMPARE(texto->y(), rt.bottom() + 20);

        const QRectF ok = forma(&p, "_okBTN");
        // The button is 225 wide, from 137.5 to 362.5, and sits 30 above the bottom of the box,
        // without the extra button heights TermoUso leaves below.
        QCOMPARE(ok.width(), caixa.width() * 0.5);
        QCOMPARE(ok.center().x(), caixa.center().x());
        QCOMPARE(ok.top(), caixa.bottom() - ok.height() - 30);
        // The no button is hidden in this mode but still has its place: 54.7 from the left and 180
        // wide.
        const QRectF nao = forma(&p, "_naoBTN");
        QCOMPARE(nao.left(), caixa.left() + caixa.width() * 0.066);
        QCOMPARE(nao.width(), caixa.width() * 0.4);

        Popup semIcone(Popup::OK, T::CODIGO_INVALIDO, T::INSIRA_CODIGO, {T::OK});
        QVERIFY(!semIcone.filho<MolduraExtended>("_icone")->isVisible());
    }

    void termoAbaixoDaBarraDeixaABarraUsavel()
    {
        // The bar and the content are siblings with a listener each, so the counters tell which of
        // them a tap reached after the dialog is laid on top.
        auto *barra = m_palco->raiz()->adicionar(Forma::retangulo(0, 0, W, 72, Qt::darkBlue), QStringLiteral("barra"));
        auto *conteudo = m_palco->raiz()->adicionar(Forma::retangulo(0, 72, W, H - 72, Qt::white));
        int naBarra = 0, noConteudo = 0;
        m_palco->roteador()->ouvir(barra, Roteador::CLICK, this, [&](EventoToque &) { ++naBarra; });
        m_palco->roteador()->ouvir(conteudo, Roteador::CLICK, this, [&](EventoToque &) { ++noConteudo; });

        // The dialog is 828 high and moved down by 72, so it covers the content exactly and leaves
        // the bar free. At full height it would reach past the bottom of the screen.
        auto *t = new TermoUso(TermoUso::OK, QStringLiteral("Tênis de corrida"), QStringLiteral("Módulo"), {T::OK}, false,
                               Main::fullH - 72);
        t->criarTexto();
        t->setY(72);
        m_palco->raiz()->adicionar(t);
        // The box starts at 72.35 inside the dialog, which is 144.35 on the stage, and ends at
        // 828.35. The taps at 82 and 890 therefore land on the dim area, which must swallow them,
        // while the one at 36 goes to the bar.
        m_palco->roteador()->tocar(QPointF(W / 2, 36));
        m_palco->roteador()->tocar(QPointF(W / 2, 72 + 10)); // the dim band above the box
        m_palco->roteador()->tocar(QPointF(W / 2, H - 10));  // the band below it
        QCOMPARE(naBarra, 1);
        QCOMPARE(noConteudo, 0);
        t->limpar();
        delete t;
    }

    void webViewEmCoordenadasDaTelaESaiNoLimpar()
    {
        // The owner sits scaled and shifted on the stage, as App does.
        auto *dono = m_palco->raiz()->adicionar(new MolduraExtended());
        Exibicao::definirEscala(dono, 0.8);
        dono->setPos(0, 20);

        auto *t = new TermoUso(TermoUso::OK, T::REGULAMENTO, QStringLiteral("<p>Regras</p>"), {T::FECHAR}, true);
        t->criarTexto(); // not on the stage yet: nothing to place
        QVERIFY(!t->webView());
        dono->adicionar(t);
        // The earlier call without a stage left no view behind, so calling again once the dialog
        // has a scene builds it normally.
        t->criarTexto();
        QGraphicsProxyWidget *v = t->webView();
        QVERIFY(v);
        QCOMPARE(v->scene(), m_palco->cena());
        QVERIFY(v->parentItem() == nullptr); // a surface of its own, in screen coordinates

        auto *titulo = t->filho<Texto>("_titulo");
        const double tituloBaixo = titulo->y() + titulo->boundingRect().height();
        // The start point goes through the owner's scale and shift: 10 in the dialog becomes 8 on
        // the screen. Comparing with unscaled numbers would miss a view placed as if the owner
        // stood at the origin.
        const QPointF inicio = t->mapToScene(QPointF(10, tituloBaixo + 8));
        const QRectF ok = naCena(t->filho<Forma>("_okBTN"));
        QCOMPARE(v->pos(), inicio);
        // The width is the screen's, 480, and is not reduced by the owner's 0.8; only the position
        // and the lower edge follow the scale.
        QCOMPARE(v->size().width(), W - 20);
        // The view ends 10 dialog units above the button, which is 8 on the screen. Half a unit of
        // slack is allowed.
        QVERIFY(qAbs(v->pos().y() + v->size().height() - (ok.top() - 10 * 0.8)) < 0.5);
        QVERIFY(t->visualizador()->toPlainText().contains(QStringLiteral("Regras")));
        // With this off, the text browser does not navigate to a link by itself when one is
        // tapped.
        QVERIFY(!t->visualizador()->openLinks());
        QVERIFY(!t->filho<Texto>("_descritivo")->isVisible());

        t->limpar();
        QVERIFY(!t->webView());
        // The whole scene is searched because the view is a top-level item and not the dialog's
        // child. A view that was only forgotten by the dialog would still be found here.
        const auto itens = m_palco->cena()->items();
        QVERIFY(std::none_of(itens.begin(), itens.end(),
                             [](QGraphicsItem *i) { return dynamic_cast<QGraphicsProxyWidget *>(i) != nullptr; }));

        // A dialog destroyed with its view open takes the view along.
        auto *t2 = dono->adicionar(new TermoUso(TermoUso::OK, T::REGULAMENTO, QString(), {T::FECHAR}, true));
        t2->criarTexto();
        QVERIFY(t2->webView());
        // Deleted without limpar on purpose. As the view has no parent item, the dialog's
        // destructor has to remove it itself.
        delete t2;
        const auto depois = m_palco->cena()->items();
        QVERIFY(std::none_of(depois.begin(), depois.end(),
                             [](QGraphicsItem *i) { return dynamic_cast<QGraphicsProxyWidget *>(i) != nullptr; }));
    }

    void textosHtmlNaoCarregamNada()
    {
        // A picture on disk and one on the web: a plain document would read the first.
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("foto.png"));
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QVERIFY(img.save(arquivo));
        const QUrl local = QUrl::fromLocalFile(arquivo);
        const QUrl web(QStringLiteral("https://exemplo.com.br/rastreio.png"));
        const QString html = QStringLiteral("<p>Termo</p><img src=\"%1\"><img src=\"%2\">").arg(local.toString(), web.toString());

        // A control: an ordinary document does load the picture from disk, so the file is valid
        // and the failures checked below come from the dialogs' own documents.
        QTextDocument comum;
        comum.setHtml(html);
        // Asking for the size forces the layout, during which a document looks up its images.
        comum.size();
        QVERIFY(comum.resource(QTextDocument::ImageResource, local).isValid());

        auto *t = m_palco->raiz()->adicionar(new TermoUso(TermoUso::OK, T::TERMO_DE_USO, html, {T::OK}));
        t->criarTexto();
        auto *texto = qobject_cast<TextoHtml *>(t->filho<Texto>("_descritivo"));
        QVERIFY(texto);
        m_palco->capturar(); // lays out and paints
        // One refusal for each of the two pictures at least. More are allowed, since layout and
        // painting may ask for the same picture again.
        QVERIFY(texto->documento()->recusados() >= 2);
        QVERIFY(!texto->document()->resource(QTextDocument::ImageResource, local).isValid());

        auto *p = m_palco->raiz()->adicionar(new Popup(Popup::OK, T::AVISO, html, {T::OK}));
        auto *textoPopup = qobject_cast<TextoHtml *>(p->filho<Texto>("_descritivo"));
        QVERIFY(textoPopup);
        m_palco->capturar();
        // The popup uses the same kind of text item, so the direct request for the local file is
        // enough to show that it gives nothing.
        QVERIFY(!textoPopup->document()->resource(QTextDocument::ImageResource, local).isValid());

        auto *w = m_palco->raiz()->adicionar(new TermoUso(TermoUso::OK, T::REGULAMENTO, html, {T::FECHAR}, true));
        w->criarTexto();
        QVERIFY(w->visualizador());
        m_palco->capturar();
        // The web view has a document of its own, separate from the label's, so its refusals are
        // counted separately.
        QVERIFY(w->visualizador()->documento()->recusados() >= 2);
        QVERIFY(!w->visualizador()->document()->resource(QTextDocument::ImageResource, local).isValid());
        w->limpar();
    }

    void donoRemoveAntesDeAgir_data()
    {
        // The answers are written out as literals instead of constants, so a changed event string
        // is noticed. "CLICK1" is the type followed by the index of the second option.
        QTest::addColumn<QString>("qual");
        QTest::addColumn<QString>("resposta");
        QTest::newRow("termo ok") << "termo-ok" << "OK";
        QTest::newRow("termo sim") << "termo-sim" << "ACEITOU";
        QTest::newRow("termo não") << "termo-nao" << "NEGOU";
        QTest::newRow("popup") << "popup" << "OK";
        QTest::newRow("opções") << "opcoes" << "CLICK1";
        QTest::newRow("aviso de login") << "login" << "LOGIN_OK";
    }

    void donoRemoveAntesDeAgir()
    {
        QFETCH(QString, qual);
        QFETCH(QString, resposta);
        auto *dono = m_palco->raiz()->adicionar(new DonoTeste());
        QString alvo;
        if (qual == "termo-ok") {
            dono->abrirTermo(TermoUso::OK);
            alvo = "_okBTN";
        } else if (qual.startsWith("termo")) {
            // The OK case was taken above, so only the yes and no rows reach this branch, and both
            // open the same dialog.
            dono->abrirTermo(TermoUso::SIM_NAO);
            alvo = qual == "termo-sim" ? "_simBTN" : "_naoBTN";
        } else if (qual == "popup") {
            dono->abrirPopup();
            alvo = "_okBTN";
        } else if (qual == "opcoes") {
            dono->abrirOpcoes();
            alvo = "btn1";
        } else {
            dono->abrirLoginErro();
            alvo = "_ok";
        }
        QVERIFY(dono->dialogo);
        // Worked out before the tap, since the answer deletes the dialog and its buttons. The same
        // point is used again for the second tap.
        const QPointF ponto = centro(dono->dialogo->filhoPorNome(alvo));
        m_palco->roteador()->tocar(ponto);
        QCOMPARE(dono->respostas, QStringList{resposta});
        // Holds one entry per answer, so it shows both that the owner acted once and that the
        // dialog was already gone at that moment.
        QCOMPARE(dono->dialogoJaRemovido, QList<bool>{true});
        QVERIFY(!dono->dialogo);
        // No listener of the dialog is left behind, and a second tap there reaches nothing.
        QCOMPARE(m_palco->roteador()->totalOuvintes(), dono->ouvintesAntes);
        m_palco->roteador()->tocar(ponto);
        QCOMPARE(dono->respostas.size(), 1);
    }

    void voltarFechaSemResposta()
    {
        auto *dono = m_palco->raiz()->adicionar(new DonoTeste());
        dono->abrirTermo(TermoUso::SIM_NAO);
        // Takes the same route as an answer, without recording one: the dialog goes, its listeners
        // go, and no refusal is reported on the user's behalf.
        dono->fechar();
        QVERIFY(!dono->dialogo);
        QVERIFY(dono->respostas.isEmpty());
        QCOMPARE(m_palco->roteador()->totalOuvintes(), dono->ouvintesAntes);
    }

    void dialogoNuncaSeRemove()
    {
        // A listener that does not remove the dialog: it stays, and answers every tap, until
        // limpar detaches its buttons.
        auto *p = m_palco->raiz()->adicionar(new Popup(Popup::SIM_NAO, T::AVISO, QString(), {T::ATUALIZAR, T::IGNORAR}));
        auto *j = m_palco->raiz()->adicionar(new JanelaOpcoes(T::PROBLEMAS_CONEXAO, T::SEM_VERIFICAR_CONVERSAS,
                                                              {T::TENTAR_NOVAMENTE, T::CANCELAR}));
        QStringList ouvidas;
        connect(p, &Popup::evento, this, [&](const TermoUsoEvent &e) { ouvidas << e.type; });
        connect(j, &JanelaOpcoes::evento, this, [&](const JanelaOpcoesEvent &e) { ouvidas << QString::number(e.clicado); });
        const QPointF sim = centro(p->filho<Forma>("_simBTN"));
        // The yes button lies clear of the window added above the popup; otherwise these taps
        // would go to the window.
        m_palco->roteador()->tocar(sim);
        m_palco->roteador()->tocar(sim);
        QCOMPARE(p->parentItem(), m_palco->raiz());
        QVERIFY(p->isVisible());
        // limpar detaches the buttons but does not remove the popup. The third tap adds nothing,
        // so the list stays at two answers.
        p->limpar();
        m_palco->roteador()->tocar(sim);
        QCOMPARE(ouvidas, QStringList({"ACEITOU", "ACEITOU"}));

        // The window lies above the popup.
        const QPointF primeira = centro(j->filho<BotaoOpcoes>("btn0"));
        m_palco->roteador()->tocar(primeira);
        QCOMPARE(j->parentItem(), m_palco->raiz());
        // Here limpar also removes the rows themselves, so btn0 can no longer be found, while the
        // window stays with its owner.
        j->limpar();
        QVERIFY(!j->filhoPorNome("btn0"));
        QCOMPARE(ouvidas, QStringList({"ACEITOU", "ACEITOU", "0"}));
    }

    void janelaDeOpcoes()
    {
        auto *j = m_palco->raiz()->adicionar(new JanelaOpcoes(T::PROBLEMAS_CONEXAO, T::SEM_VERIFICAR_CONVERSAS,
                                                              {T::TENTAR_NOVAMENTE, T::CANCELAR}));
        // 400 on this screen; the texts keep 10 free on each side and are 380 wide.
        const double w = W * 0.8;
        auto *titulo = j->filho<Texto>("_titulo");
        auto *texto = j->filho<Texto>("_texto");
        QCOMPARE(titulo->text(), T::PROBLEMAS_CONEXAO);
        QCOMPARE(texto->text(), T::SEM_VERIFICAR_CONVERSAS);
        QCOMPARE(titulo->pos(), QPointF(10, 0));
        QCOMPARE(titulo->boundingRect().width(), w - 20);
        QCOMPARE(texto->boundingRect().width(), w - 20);
        // Everything is stacked from measured heights: the text 8 below the title, the first row
        // 15 below the text, the rows touching each other, and 15 of background after the last. A
        // longer text pushes all the rest down.
        QCOMPARE(texto->y(), titulo->boundingRect().height() + 8);
        auto *b0 = j->filho<BotaoOpcoes>("btn0");
        auto *b1 = j->filho<BotaoOpcoes>("btn1");
        QVERIFY(b0 && b1);
        QCOMPARE(b0->titulo()->text(), T::TENTAR_NOVAMENTE);
        QCOMPARE(b1->titulo()->text(), T::CANCELAR);
        QCOMPARE(b0->y(), texto->y() + texto->boundingRect().height() + 15);
        QCOMPARE(b1->y(), b0->y() + b0->height());
        QCOMPARE(b0->width(), w);
        QCOMPARE(j->filho<Forma>("_fundo")->boundingRect().height(), b1->y() + b1->height() + 15);
        QCOMPARE(j->width(), w);

        // Each row: the label 10 in and largura - 20 wide, the background as high as the label
        // plus twice its top margin, the hit area over all of it.
        auto *rotulo = b0->filho<Texto>("_titulo");
        QCOMPARE(rotulo->x(), 10.0);
        QCOMPARE(rotulo->boundingRect().width(), w - 20);
        QCOMPARE(b0->filho<Forma>("_fundo")->boundingRect().height(), rotulo->boundingRect().height() + 2 * rotulo->y());
        QCOMPARE(b0->filho<Forma>("_botao")->boundingRect(), b0->filho<Forma>("_fundo")->boundingRect());

        // Called after the size checks, as it uses the finished size: the left edge goes to (500 -
        // 400) / 2 = 50.
        j->centralizar();
        QCOMPARE(j->x(), (W - j->width()) / 2);
        QCOMPARE(j->y(), (H - j->height()) / 2);

        // A tap anywhere on a row counts: on its label, near its edge.
        QList<int> clicados;
        connect(j, &JanelaOpcoes::evento, this, [&](const JanelaOpcoesEvent &e) {
            QCOMPARE(e.type, JanelaOpcoesEvent::CLICK);
            clicados << e.clicado;
        });
        m_palco->roteador()->tocar(centro(b0->filho<Texto>("_titulo")));
        // The point (2, 2) is outside the label, which starts at 10, so the tap counts only if the
        // hit area covers the whole row.
        m_palco->roteador()->tocar(b1->mapToScene(QPointF(2, 2)));
        m_palco->roteador()->tocar(j->mapToScene(QPointF(w / 2, 4))); // the title: no option
        QCOMPARE(clicados, QList<int>({0, 1}));
        j->limpar();
        delete j;
    }

    void janelaComMaisDeDezOpcoes()
    {
        QStringList opcoes;
        for (int i = 0; i < 12; ++i)
            opcoes << QStringLiteral("Opção %1").arg(i);
        // Both the global height and the stage are enlarged before the window is built, so that
        // the last rows lie on the stage and can be tapped.
        Main::fullH = 3000; // room for every row
        m_palco->setTamanho(QSize(int(W), 3000));
        auto *j = m_palco->raiz()->adicionar(new JanelaOpcoes(T::AVISO, QString(), opcoes));
        QList<int> clicados;
        connect(j, &JanelaOpcoes::evento, this, [&](const JanelaOpcoesEvent &e) { clicados << e.clicado; });
        // Names with two digits are the point here: an index read from a single digit would give 1
        // or 0 for btn10 and 1 for btn11.
        for (const char *nome : {"btn9", "btn10", "btn11"})
            m_palco->roteador()->tocar(centro(j->filhoPorNome(nome)));
        QCOMPARE(clicados, QList<int>({9, 10, 11}));
        j->limpar();
    }

    void avisoDeLogin()
    {
        auto *l = m_palco->raiz()->adicionar(new LoginErro());
        QStringList ouvidas;
        connect(l, &LoginErro::evento, this, [&](const LoginEvent &e) {
            QVERIFY(!e.bubbles && !e.cancelable);
            ouvidas << e.type;
        });
        // The button's centre is found again on each call because configurar moves the button when
        // the text grows.
        const auto tocarOk = [&] { m_palco->roteador()->tocar(centro(l->filho<MolduraExtended>("_ok"))); };
        tocarOk(); // not armed yet
        QVERIFY(ouvidas.isEmpty());

        l->configurar(T::PROBLEMAS_CONEXAO, T::SEM_VERIFICAR_MENSAGENS);
        QCOMPARE(l->filho<Texto>("_titulo")->text(), T::PROBLEMAS_CONEXAO);
        QCOMPARE(l->filho<Texto>("_texto")->text(), T::SEM_VERIFICAR_MENSAGENS);
        tocarOk();
        QCOMPARE(ouvidas, QStringList{LoginEvent::LOGIN_OK});

        // Reused with other texts: still one answer per tap, the box grown to its text.
        const double antes = l->height();
        // Configuring a second time must not add a second listener. The tap after it brings the
        // count to 2; a doubled listener would bring it to 3.
        l->configurar(T::PROBLEMAS_CONEXAO, T::SEM_FECHAR_CONVERSA + QStringLiteral(" ") + T::TENTE_MAIS_TARDE +
                                                QStringLiteral(" ") + T::TENTE_MAIS_TARDE);
        QVERIFY(l->height() > antes);
        auto *ok = l->filho<MolduraExtended>("_ok");
        auto *texto = l->filho<Texto>("_texto");
        // The button has to follow the longer text down, or the two would overlap.
        QVERIFY(ok->y() > texto->y() + texto->boundingRect().height());
        tocarOk();
        QCOMPARE(ouvidas.size(), 2);

        l->limpar();
        // Disarmed but still on the stage, so the tap below does hit the button and must go
        // unanswered.
        QVERIFY(!l->isArmado());
        tocarOk();
        QCOMPARE(ouvidas.size(), 2);
    }

    void mascaraEngoleToques()
    {
        auto *baixo = m_palco->raiz()->adicionar(Forma::retangulo(0, 0, W, H, Qt::white), QStringLiteral("lista"));
        int toques = 0, pressoes = 0;
        m_palco->roteador()->ouvir(baixo, Roteador::CLICK, this, [&](EventoToque &) { ++toques; });
        m_palco->roteador()->ouvir(baixo, Roteador::MOUSE_DOWN, this, [&](EventoToque &) { ++pressoes; });
        // A first tap proves that the list does receive taps. Both counters then have to stay at 1
        // for the rest of the test.
        m_palco->roteador()->tocar(QPointF(100, 100));
        QCOMPARE(toques, 1);

        const int ouvintes = m_palco->roteador()->totalOuvintes();
        auto *m = m_palco->raiz()->adicionar(new Mascara());
        QCOMPARE(m->width(), W);
        QCOMPARE(m->height(), H);
        // The mask blocks by lying on top and being the target of the hit, not by listening. With
        // no listener of its own there is nothing to detach when it is removed.
        QCOMPARE(m_palco->roteador()->totalOuvintes(), ouvintes); // no behaviour of its own
        for (const QPointF &p : {QPointF(1, 1), QPointF(100, 100), QPointF(W - 1, H - 1)}) {
            // The target is a child of the mask, since isAncestorOf is false for the item itself.
            // The points reach to one unit from two opposite corners.
            QVERIFY(m->isAncestorOf(m_palco->roteador()->alvoEm(p)));
            m_palco->roteador()->tocar(p);
        }
        // A press that turns into a drag must be held back as well, or the list below would start
        // to scroll.
        m_palco->roteador()->pressionar(QPointF(50, 50));
        m_palco->roteador()->mover(QPointF(80, 300));
        m_palco->roteador()->soltar(QPointF(80, 300));
        QCOMPARE(toques, 1);
        QCOMPARE(pressoes, 1);

        // A box above the mask still takes its own taps.
        auto *caixa = m_palco->raiz()->adicionar(new LoginErro());
        caixa->configurar(T::CONVERSA_ATIVA, T::FECHE_A_ATUAL);
        int ok = 0;
        connect(caixa, &LoginErro::evento, this, [&] { ++ok; });
        m_palco->roteador()->tocar(centro(caixa->filho<MolduraExtended>("_ok")));
        QCOMPARE(ok, 1);
        QCOMPARE(toques, 1);
    }

    void popupEngoleToquesForaDaCaixa()
    {
        auto *baixo = m_palco->raiz()->adicionar(Forma::retangulo(0, 0, W, H, Qt::white));
        int toques = 0;
        m_palco->roteador()->ouvir(baixo, Roteador::CLICK, this, [&](EventoToque &) { ++toques; });
        auto *p = m_palco->raiz()->adicionar(new Popup(Popup::OK, T::CODIGO_INVALIDO, T::INSIRA_CODIGO, {T::OK}));
        int respostas = 0;
        connect(p, &Popup::evento, this, [&] { ++respostas; });
        // The box starts at (25, 135), so (5, 5) is on the mask, as is the point near the bottom
        // edge. The third tap is inside the box but on its text. None may pass through or count as
        // an answer.
        m_palco->roteador()->tocar(QPointF(5, 5));
        m_palco->roteador()->tocar(QPointF(W / 2, H - 5));
        m_palco->roteador()->tocar(centro(p->filho<Texto>("_descritivo")));
        QCOMPARE(toques, 0);
        QCOMPARE(respostas, 0);
        p->limpar();
    }

    void loading_data()
    {
        // A caption can be left out but the animation cannot; the background is chosen separately
        // from both.
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<bool>("comFundo");
        QTest::newRow("legenda e fundo") << T::BUSCANDO_CONVERSAS << true;
        QTest::newRow("legenda com espaço") << T::VERIFICANDO_ESPACO << true;
        QTest::newRow("só animação e fundo") << QString() << true;
        QTest::newRow("só animação") << QString() << false;
    }

    void loading()
    {
        QFETCH(QString, legenda);
        QFETCH(bool, comFundo);
        RelogioVirtual relogio;
        auto *l = new Loading(legenda, comFundo);
        auto *titulo = l->filho<Texto>("_titulo");
        QCOMPARE(titulo->text(), legenda);
        QCOMPARE(titulo->isVisible(), !legenda.isEmpty());
        QCOMPARE(l->filho<Forma>("_fundo")->isVisible(), comFundo);
        // What shows starts at the origin, so that owners centre it by its size.
        QCOMPARE(Exibicao::limitesLocais(l).topLeft(), QPointF(0, 0));
        // Building the box starts nothing; the animation depends on being on the stage, so a box
        // that is never shown costs no ticks.
        QVERIFY(!l->isAnimando());

        // The animation turns on the animation clock while the box is on the stage.
        m_palco->raiz()->adicionar(l);
        QVERIFY(l->isAnimando());
        // Three steps and 8 ms more, so the reading does not fall right on the edge between two
        // steps.
        relogio.avancar(Loading::MS_POR_PASSO * 3 + 8);
        QCOMPARE(l->passo(), 3);
        // One full turn of PASSOS steps leads back to 3, so the step number wraps around and does
        // not keep counting.
        relogio.avancar(Loading::MS_POR_PASSO * Loading::PASSOS);
        QCOMPARE(l->passo(), 3);
        // Detaching leaves the box without an owner, so it is deleted by hand after checking that
        // the animation has stopped.
        Exibicao::desanexar(l);
        QVERIFY(!l->isAnimando());
        delete l;
    }

    void avisoSeDiagramaAoEntrar()
    {
        auto *a = new Aviso(T::PERMITIR_ARQUIVOS);
        // Unlike the other boxes, this one is laid out when it enters the stage, so its size means
        // nothing before that and an owner can centre it only afterwards.
        QVERIFY(!a->isDiagramado());
        m_palco->raiz()->adicionar(a);
        QVERIFY(a->isDiagramado());
        const double w = W * 0.8;
        auto *fundo = a->filho<Forma>("_fundo");
        auto *msg = a->filho<Texto>("_titulo");
        QCOMPARE(msg->text(), T::PERMITIR_ARQUIVOS);
        QCOMPARE(fundo->boundingRect().width(), w);
        // The box is 400 wide and the message 340, centred at 200, so the message starts at 30.
        QCOMPARE(msg->boundingRect().width(), w * 0.85);
        QCOMPARE(msg->x() + msg->boundingRect().width() / 2, w / 2);
        QCOMPARE(msg->y(), 30.0);
        // The message field: its text plus 30.
        QTextDocument medida;
        medida.setDocumentMargin(0);
        medida.setDefaultFont(msg->font());
        medida.setTextWidth(w * 0.85);
        medida.setPlainText(T::PERMITIR_ARQUIVOS);
        QCOMPARE(msg->boundingRect().height(), medida.size().height() + 30);
        // 30 above the message and 30 below it. The message's own height already contains another
        // 30 on top of its text.
        QCOMPARE(fundo->boundingRect().height(), 30 + msg->boundingRect().height() + 30);

        // The owner centres it on whole units.
        a->setPos(std::trunc((W - a->width()) / 2), std::trunc((H - a->height()) / 2));
        QCOMPARE(a->x(), std::trunc((W - w) / 2));
    }

private:
    std::unique_ptr<Palco> m_palco;
};

QTEST_MAIN(TesteDialogos)
#include "tst_dialogos.moc"
