#include "plataforma/Arte.h"
#include "plataforma/Palco.h"
#include "plataforma/Roteador.h"
#include "ui/ListaLinhas.h"
#include "ui/SlotBase.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

// The list holder against the plain protocol: the same rows in a ListaLinhas and in a
// plain holder culled by visiting every row, driven through the same scrolls, filters
// and restacks; after every step both show the same rows and a press anywhere reaches
// the same piece. The list's rows are its children, or rows handed over with `tomar`,
// which are on the stage exactly while they show.
namespace {
constexpr double W = 400;
constexpr double H = 600; // the window
constexpr double ALTURA = 100;

class Linha : public SlotBase {
public:
    explicit Linha(int i, double margem)
        : m_margem(margem)
    {
        setObjectName(QStringLiteral("link%1").arg(i));
        adicionar(Forma::retangulo(0, 0, W, ALTURA, Qt::white), QStringLiteral("_fundo"));
        adicionar(Forma::retangulo(W - 60, 30, 40, 40, Qt::yellow), QStringLiteral("_estrela"));
    }
    void ativar() override
    {
        ativo = true;
        avisarLista();
    }
    void desativar() override
    {
        ativo = false;
        avisarLista();
    }
    bool isAtivo() const override { return ativo; }
    void updateState(double yScroll, double tamanho) override
    {
        ++visitas;
        mostrarNaMargem(yScroll, tamanho, m_margem);
    }
    static inline int visitas = 0; // calls of updateState, all rows

private:
    double m_margem;
};

struct Lado {
    std::unique_ptr<Palco> palco;
    MolduraExtended *janela = nullptr; // moves as the scroll list would
    MolduraExtended *holder = nullptr;
    ListaLinhas *lista = nullptr; // null on the plain side
    std::vector<Linha *> linhas;
    double y = 0;

    bool avulsas = false;

    Lado(int total, bool indexado, double margem, bool avulsas_ = false)
        : avulsas(avulsas_)
    {
        palco = std::make_unique<Palco>(QSize(int(W), int(H)));
        janela = palco->raiz()->adicionar(new MolduraExtended());
        lista = indexado ? new ListaLinhas() : nullptr;
        holder = indexado ? lista : new MolduraExtended();
        janela->adicionar(holder);
        for (int i = 0; i < total; ++i) {
            auto *l = avulsas ? lista->tomar(new Linha(i, margem), QStringLiteral("link%1").arg(i))
                              : holder->adicionar(new Linha(i, margem));
            l->setY(i * (ALTURA - 2));
            linhas.push_back(l);
        }
        auto *over = holder->adicionar(Forma::retangulo(0, 0, W, ALTURA, Qt::gray), QStringLiteral("_over"));
        over->setVisible(false);
        culling();
    }
    void culling()
    {
        janela->setY(y);
        if (lista) {
            lista->atualizar(y, H);
            return;
        }
        for (Linha *l : linhas) {
            if (l->isAtivo())
                l->updateState(y, H);
            else if (l->isVisible())
                l->setVisible(false);
        }
    }
    // Inactive rows to 0, active rows stacked again.
    void empilhar()
    {
        double acumulado = 0;
        for (Linha *l : linhas) {
            if (!l->isAtivo()) {
                l->setY(0);
                continue;
            }
            l->setY(acumulado);
            acumulado += ALTURA - 2;
        }
    }
    QStringList mostradas() const
    {
        QStringList r;
        for (Linha *l : linhas)
            if (l->isVisible())
                r << l->objectName();
        return r;
    }
    // Rows handed over are on the stage exactly while they show; children stay children.
    bool noPalcoQuandoMostradas() const
    {
        for (Linha *l : linhas)
            if ((l->parentItem() == holder) != (!avulsas || l->isVisible()) || (l->parentItem() && l->parentItem() != holder))
                return false;
        return true;
    }
    QString alvo(QPointF p)
    {
        QGraphicsObject *o = palco->roteador()->alvoEm(p);
        QString nome = o ? o->objectName() : QString();
        if (o && o->parentObject() && o->parentObject()->objectName().startsWith(QLatin1String("link")))
            nome = o->parentObject()->objectName() + QLatin1Char('/') + nome;
        return nome;
    }
};
} // namespace

class TesteListaLinhas : public QObject {
    Q_OBJECT
private slots:
    void igualAoProtocolo_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("margem");
        QTest::addColumn<bool>("avulsas");
        for (bool avulsas : {false, true}) {
            const char *modo = avulsas ? "entregues" : "filhas";
            QTest::addRow("vazia, %s", modo) << 0 << 125.0 << avulsas;
            QTest::addRow("uma, %s", modo) << 1 << 125.0 << avulsas;
            QTest::addRow("300, margem 125, %s", modo) << 300 << 125.0 << avulsas;
            QTest::addRow("300, margem 350, %s", modo) << 300 << 350.0 << avulsas;
        }
    }
    void igualAoProtocolo()
    {
        QFETCH(int, total);
        QFETCH(double, margem);
        QFETCH(bool, avulsas);
        Lado simples(total, false, margem);
        Lado indexado(total, true, margem, avulsas);
        QRandomGenerator aleatorio(42);
        const double fim = std::max(0.0, total * (ALTURA - 2) - H);

        auto conferir = [&](const char *passo, int k) {
            const QByteArray onde = QByteArray(passo) + " #" + QByteArray::number(k);
            QVERIFY2(simples.mostradas() == indexado.mostradas(), onde.constData());
            QVERIFY2(indexado.noPalcoQuandoMostradas(), onde.constData());
            for (double py : {1.0, 50.0, 97.0, 99.0, 299.5, 450.0, 599.0})
                for (double px : {10.0, W - 40})
                    QVERIFY2(simples.alvo({px, py}) == indexado.alvo({px, py}), onde.constData());
        };
        conferir("inicio", 0);
        for (int k = 0; k < 60; ++k) {
            const int acao = int(aleatorio.bounded(10));
            if (acao < 6) { // a move, small or a jump
                const double y = acao < 4 ? simples.y + aleatorio.bounded(200.0) - 100 : -aleatorio.bounded(fim + 1);
                simples.y = indexado.y = y;
                simples.culling();
                indexado.culling();
                conferir("movimento", k);
            } else if (acao < 9) { // a filter through ativar/desativar, restacked
                for (std::size_t i = 0; i < simples.linhas.size(); ++i) {
                    const bool liga = aleatorio.bounded(3) != 0;
                    for (Lado *l : {&simples, &indexado})
                        liga ? l->linhas[i]->ativar() : l->linhas[i]->desativar();
                }
                simples.empilhar();
                indexado.empilhar();
                simples.y = indexado.y = 0;
                simples.culling();
                indexado.culling();
                conferir("filtro", k);
            } else { // everything back on, written straight into the field
                for (Lado *l : {&simples, &indexado}) {
                    for (Linha *linha : l->linhas)
                        linha->ativo = true;
                    l->empilhar();
                }
                indexado.lista->invalidar();
                simples.culling();
                indexado.culling();
                conferir("todas", k);
            }
        }
    }

    // A screen may cull its list while it is hidden and then show itself again (screens that
    // come back do): the rows show as under the plain protocol, rows handed over stay on the
    // stage, and the next move hides the rows left out of the window meanwhile.
    void cullingOculto_data()
    {
        QTest::addColumn<bool>("avulsas");
        QTest::newRow("filhas") << false;
        QTest::newRow("entregues") << true;
    }
    void cullingOculto()
    {
        QFETCH(bool, avulsas);
        Lado simples(300, false, 125);
        Lado indexado(300, true, 125, avulsas);
        auto mover = [&](double y, bool oculta) {
            for (Lado *l : {&simples, &indexado}) {
                l->janela->setVisible(!oculta);
                l->y = y;
                l->culling();
                l->janela->setVisible(true);
            }
            QCOMPARE(indexado.mostradas(), simples.mostradas());
            QVERIFY(indexado.noPalcoQuandoMostradas());
            for (double py : {1.0, 299.5, 599.0})
                QCOMPARE(indexado.alvo({10, py}), simples.alvo({10, py}));
        };
        mover(-1000, false);
        mover(-1300, true); // some rows stay, some come in, some fall out of the window
        QVERIFY(indexado.mostradas().contains(QStringLiteral("link10")));
        mover(-5000, false);
        QVERIFY(!indexado.mostradas().contains(QStringLiteral("link10")));
    }

    // The rows removed from the holder leave it; the others stay culled and reachable.
    void linhaRemovida()
    {
        Lado lado(50, true, 125);
        delete lado.linhas[1];
        lado.linhas.erase(lado.linhas.begin() + 1);
        lado.empilhar();
        lado.culling();
        QCOMPARE(lado.lista->linhas().size(), std::size_t(49));
        QCOMPARE(lado.alvo({10, ALTURA + 10}), QStringLiteral("link2/_fundo"));
    }

    // Rows handed over stack in their order whenever they joined: where a row that joined
    // late overlaps the next one, which stayed on the stage, the next one is drawn on
    // top, as with children; input finds it too.
    void entreguesEmOrdem()
    {
        Lado simples(50, false, 125);
        Lado entregues(50, true, 125, true);
        for (double y : {-980.0, -294.0}) {
            simples.y = entregues.y = y;
            simples.culling();
            entregues.culling();
        }
        // Rows 8 (joined last) and 9 (on show throughout) share content y 882 to 884.
        const QPointF sobreposicao(10, 882 + 1 - 294);
        for (Lado *l : {&simples, &entregues}) {
            QCOMPARE(l->alvo(sobreposicao), QStringLiteral("link9/_fundo"));
            const QList<QGraphicsItem *> pilha = l->holder->scene()->items(l->holder->mapToScene(QPointF(10, 883)));
            QVERIFY(!pilha.isEmpty() && pilha.first()->parentItem());
            QCOMPARE(pilha.first()->parentItem()->toGraphicsObject()->objectName(), QStringLiteral("link9"));
        }
    }

    // A raised row stacks above the rows handed over or raised before it, raised on the
    // stage or before it joins; the others keep their order.
    void elevada()
    {
        Lado lado(50, true, 125, true);
        // The row drawn on top where rows i and i + 1 overlap.
        auto acima = [&lado](int i) {
            const QPointF p = lado.holder->mapToScene(QPointF(10, (i + 1) * (ALTURA - 2) + 1));
            const QList<QGraphicsItem *> pilha = lado.holder->scene()->items(p);
            return pilha.isEmpty() || !pilha.first()->parentItem() ? QString()
                                                                    : pilha.first()->parentItem()->toGraphicsObject()->objectName();
        };
        QCOMPARE(acima(0), QStringLiteral("link1"));
        lado.lista->elevar(lado.linhas[0]);
        QCOMPARE(acima(0), QStringLiteral("link0"));
        QVERIFY(!lado.linhas[31]->parentItem());
        lado.lista->elevar(lado.linhas[31]);
        lado.y = -30 * (ALTURA - 2);
        lado.culling();
        QVERIFY(lado.noPalcoQuandoMostradas());
        QCOMPARE(acima(31), QStringLiteral("link31"));
        QCOMPARE(acima(32), QStringLiteral("link33"));
    }

    // Rows handed over leave the list when deleted, on the stage or off it, and the
    // holder deletes the ones it still has, on the stage or off it.
    void linhasEntreguesDoHolder()
    {
        Lado lado(50, true, 125, true);
        delete lado.linhas[1]; // on the stage
        delete lado.linhas[40]; // off it
        lado.linhas.erase(lado.linhas.begin() + 40);
        lado.linhas.erase(lado.linhas.begin() + 1);
        lado.empilhar();
        lado.culling();
        QCOMPARE(lado.lista->linhas().size(), std::size_t(48));
        QCOMPARE(lado.alvo({10, ALTURA + 10}), QStringLiteral("link2/_fundo"));
        QVERIFY(lado.noPalcoQuandoMostradas());
        const QPointer<Linha> perto = lado.linhas[0], longe = lado.linhas[30];
        QVERIFY(perto->parentItem() && !longe->parentItem());
        delete lado.holder;
        QVERIFY(!perto && !longe);
    }

    // Rows handed over to a long list: its culling, the first too, visits the rows near
    // the window, not all rows.
    void entreguesSoPertoDaJanela()
    {
        Palco palco{QSize(int(W), int(H))};
        auto *lista = palco.raiz()->adicionar(new ListaLinhas());
        std::vector<Linha *> linhas;
        for (int i = 0; i < 5000; ++i) {
            auto *l = new Linha(i, 125);
            l->setY(i * (ALTURA - 2)); // placed before it is handed over
            linhas.push_back(lista->tomar(l, QStringLiteral("link%1").arg(i)));
        }
        Linha::visitas = 0;
        lista->atualizar(0, H);
        QVERIFY(Linha::visitas > 0);
        QVERIFY(Linha::visitas < 20);
        QCOMPARE(lista->totalMostradas(), 8); // rows 0 to 7 come within 125 of the window
        for (Linha *l : linhas)
            QVERIFY((l->parentItem() == lista) == l->isVisible());
    }

    // A scroll over a long list visits the rows near the window, not all rows.
    void movimentoSoPertoDaJanela()
    {
        Lado lado(5000, true, 125);
        lado.y = -250000;
        lado.culling();
        QVERIFY(lado.lista->totalMostradas() > 0);
        QVERIFY(lado.lista->totalMostradas() < 12);
        QCOMPARE(lado.alvo({10, 10}), QStringLiteral("link2551/_fundo"));
    }
};

QTEST_MAIN(TesteListaLinhas)
#include "tst_listalinhas.moc"
