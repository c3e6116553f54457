// The module page on small page files written in the test: backgrounds, gaps, half-width
// pairs, photo sizing and late photos, unknown types, plain texts, links and the reader.

#include "Ambiente.h"
#include "EstadoGlobal.h"

#include "catalogue/LookTela.h"
#include "content/ArquivoPaginas.h"
#include "content/Modulos.h"
#include "data/LocalFiles.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Animacao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/LeitorImagem.h"
#include "ui/TermoUso.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

namespace {
constexpr int W = 640;
constexpr int H = 1060;

// A case of tests/dados/modulos/casos.json: a module list (as JSON text) or a page file text.
QByteArray caso(const char *nome)
{
    QFile f(pastaDados() + QStringLiteral("/modulos/casos.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonValue v = QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String(nome));
    return v.isString() ? v.toString().toUtf8() : QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
}

QList<ModuloPagina> modulosDe(const QByteArray &json)
{
    const QList<PaginaArquivo> p = ArquivoPaginas::decodificar("[{\"id\":\"1\",\"modulos\":" + json + "}]");
    return p.isEmpty() ? QList<ModuloPagina>() : p.first().modulos;
}

// The plain texts of every text item under `item`, depth first.
QStringList textosEm(const QGraphicsItem *item)
{
    QStringList r;
    for (const QGraphicsItem *c : item->childItems()) {
        if (auto *t = dynamic_cast<const QGraphicsTextItem *>(c))
            r << t->toPlainText();
        r << textosEm(c);
    }
    return r;
}
} // namespace

class TesteModulos : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::unique_ptr<Palco> m_palco;
    QList<QUrl> m_abertas;

    Modulos *pagina(const QByteArray &json)
    {
        auto *host = m_palco->raiz()->adicionar(new MolduraExtended());
        auto *m = host->adicionar(new Modulos(modulosDe(json), host, QRectF(0, 72, W, H - 72)));
        m->setY(Main::PULO);
        m->construir();
        return m;
    }

private slots:
    void init()
    {
        m_estado.emplace().tela(W, H);
        Main::isPhone = true;
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_relogio = std::make_unique<RelogioVirtual>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        m_abertas.clear();
        AbridorUrl::definirDestino([this](const QUrl &u) { m_abertas << u; });
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        m_relogio.reset();
        m_ambiente.reset();
        m_estado.reset();
    }

    // The page file: absent keys empty, unknown keys ignored, wrong types read as empty;
    // a broken text or a top level that is not an array gives no pages.
    void arquivo()
    {
        const QList<PaginaArquivo> p = ArquivoPaginas::decodificar(
            caso("arquivo"));
        QCOMPARE(p.size(), 2);
        QVERIFY(p[0].isId(7) && !p[0].isId(70));
        QVERIFY(p[0].isParaTipo(QStringLiteral("FV")) && !p[0].isParaTipo(QStringLiteral("PR")));
        QCOMPARE(p[0].produtos, QStringList{"1"});
        QVERIFY(p[0].novidade && p[0].modulos[0].fotos.isEmpty() && p[0].modulos[1].tipo.isEmpty());
        QVERIFY(p[1].titulo.isEmpty() && p[1].modulos.isEmpty() && !p[1].novidade && !p[1].isId(0));
        QVERIFY(ArquivoPaginas::decodificar("[{").isEmpty());
        QVERIFY(ArquivoPaginas::decodificar("{\"id\":\"1\"}").isEmpty());
        QCOMPARE(ArquivoPaginas::ler().size(), 10); // the packaged file
    }

    // The direct reader of the page file gives the JSON tree's pages record by record for
    // every shape it takes, and leaves the rest to the tree; the hosts' reading of a stored
    // file gives those pages, and a broken file still gives none and its log line.
    void arquivoDuasLeituras_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("direto");
        QFile embalado(pastaDados() + QStringLiteral("/../../") + ArquivoPaginas::ARQUIVO);
        QVERIFY(embalado.open(QIODevice::ReadOnly));
        QTest::newRow("arquivo embalado") << embalado.readAll() << true;
        QTest::newRow("casos") << caso("arquivo") << true;
        QTest::newRow("vazio") << QByteArray(" \r\n\t[ ]\n") << true;
        QTest::newRow("escapes e UTF-8") << QByteArray("[{\"id\" : \"1\", \"titulo\":\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\\u00e9\\uD83D\\ude00\\ud800 é ação 😀\","
                                                       "\"subtitulo\":\"cru \x01\x7f\"}]")
                                     << true;
        QTest::newRow("chaves repetidas: vale a última")
            << QByteArray("[{\"titulo\":\"a\",\"titulo\":\"b\",\"area\":\"x\",\"area\":3,\"novidade\":true,\"novidade\":false,"
                          "\"produtos\":[\"1\"],\"produtos\":[\"2\",3,\"4\"],\"modulos\":[{\"tipo\":\"TD\",\"tipo\":\"TC\"}],\"modulos\":\"x\"},"
                          "{\"modulos\":[],\"modulos\":[{\"fotos\":[\"a\"],\"fotos\":{}, \"isBanner\":false,\"isBanner\":true}]}]")
            << true;
        QTest::newRow("tipos trocados")
            << QByteArray("[{\"id\":true,\"titulo\":1,\"novidade\":\"true\",\"produtos\":\"1\",\"publico\":null,\"x\":{\"y\":[1,{\"z\":[]}]},"
                          "\"modulos\":[1,\"TD\",{\"tipo\":[\"F\"],\"fotos\":\"a\",\"isBanner\":1,\"estatica\":true}]},3,\"x\",null,[],{}]")
            << true;
        QTest::newRow("id numérico") << QByteArray("[{\"id\":-0},{\"id\":123456789012345},{\"id\":0},{\"id\":\"07\"},{\"id\":-12}]")
                                     << true;
        QTest::newRow("id com fração") << QByteArray("[{\"id\":1.5},{\"id\":2}]") << false;
        QTest::newRow("id longo") << QByteArray("[{\"id\":12345678901234567890}]") << false;
        QTest::newRow("número com expoente") << QByteArray("[{\"x\":1e3,\"id\":\"1\"}]") << false;
        QTest::newRow("chave com escape") << QByteArray("[{\"t\\u0069tulo\":\"x\"}]") << false;
        QTest::newRow("aninhamento fundo") << QByteArray("[{\"x\":" + QByteArray(100, '[') + QByteArray(100, ']') + "}]") << false;
        QTest::newRow("BOM") << QByteArray("\xef\xbb\xbf[{\"id\":\"1\"}]") << false;
        QTest::newRow("truncado") << QByteArray("[{\"id\":\"1\"") << false;
        QTest::newRow("vírgula sobrando") << QByteArray("[{\"id\":\"1\",}]") << false;
        QTest::newRow("UTF-8 inválido") << QByteArray("[{\"titulo\":\"\xc0\xaf\"}]") << false;
        QTest::newRow("surrogate em UTF-8") << QByteArray("[{\"titulo\":\"\xed\xa0\x80\"}]") << false;
        QTest::newRow("escape desconhecido") << QByteArray("[{\"titulo\":\"\\x\"}]") << false;
        QTest::newRow("zero à esquerda") << QByteArray("[{\"id\":01}]") << false;
        QTest::newRow("objeto no topo") << QByteArray("{\"id\":\"1\"}") << false;
        QTest::newRow("dois valores") << QByteArray("[] []") << false;
        QTest::newRow("texto no topo") << QByteArray("\"x\"") << false;
        QTest::newRow("nada") << QByteArray() << false;
    }
    void arquivoDuasLeituras()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, direto);
        const LocalFiles::Json j = LocalFiles::decodificar(json);
        const bool lista = j.isOk() && j.valor.isArray();
        const QList<PaginaArquivo> arvore = lista ? ArquivoPaginas::deValor(j.valor) : QList<PaginaArquivo>();
        const std::optional<QList<PaginaArquivo>> lidas = ArquivoPaginas::lerDireto(json);
        QCOMPARE(lidas.has_value(), direto);
        if (lidas)
            QCOMPARE(*lidas, arvore);

        QFile f(Armazenamento::emPrivado(ArquivoPaginas::ARQUIVO));
        QVERIFY(QDir().mkpath(QFileInfo(f).path()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(json) == json.size());
        f.close();
        if (!j.isOk())
            QTest::ignoreMessage(QtWarningMsg, "arquivo de páginas ausente ou ilegível");
        else if (!lista)
            QTest::ignoreMessage(QtWarningMsg, "arquivo de páginas sem a lista de páginas");
        QCOMPARE(ArquivoPaginas::ler(), arvore);
    }

    // Highlight rows alternate after another component, and from 1 at the page's top; rows
    // touch, a gap of 20 follows a row before anything else; text blocks take height + 15.
    void fundosEGaps_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<int>>("fundos");
        QTest::newRow("DT DF TC DT DT") << QByteArray(caso("fundos"))
                                        << QList<int>{1, 2, 0, 2, 1};
        QTest::newRow("F vazio entre DT") << QByteArray(caso("f-vazio")) << QList<int>{0, 2, 1};
        QTest::newRow("tipos desconhecidos") << QByteArray(caso("desconhecidos")) << QList<int>{2, 1};
    }
    void fundosEGaps()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<int>, fundos);
        Modulos *m = pagina(json);
        QCOMPARE(m->componentes.size(), fundos.size());
        double y = 10;
        for (int k = 0; k < fundos.size(); ++k) {
            QGraphicsObject *c = m->componentes[k];
            QCOMPARE(c->y(), y);
            if (auto *b = qobject_cast<ButtonModulo *>(c)) {
                QCOMPARE(b->getFundo(), fundos[k]);
                y += b->altura();
                if (k + 1 < fundos.size() && fundos[k + 1] == 0)
                    y += 20;
            } else {
                auto *t = qobject_cast<Texto *>(c);
                QVERIFY(t);
                QCOMPARE(t->x(), 20.0);
                y += t->boundingRect().height() + 15 + 20;
            }
        }
        QCOMPARE(m->quadFinal->y(), y);
        QCOMPARE(m->extensao(), y + 40 - 10);
    }

    // Half-width buttons in pairs; an odd last one of a run of three alone in the left half;
    // a full-width button breaks a run; a lone one is centred.
    void botoesDeLink_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QList<double>>("centros"); // x of each button's centre
        QTest::addColumn<QList<int>>("linhas");     // its row, counting from 0
        const double w = W;
        QTest::newRow("V PDF V") << QByteArray(caso("v-pdf-v"))
                                 << QList<double>{w / 4, 3 * w / 4, w / 4} << QList<int>{0, 0, 1};
        QTest::newRow("V WWW V") << QByteArray(caso("v-www-v"))
                                 << QList<double>{w / 2, w / 2, w / 2} << QList<int>{0, 1, 2};
        QTest::newRow("PDF sozinho") << QByteArray(caso("pdf-sozinho"))
                                     << QList<double>{-1, w / 2, -1} << QList<int>{0, 1, 2};
    }
    void botoesDeLink()
    {
        QFETCH(QByteArray, json);
        QFETCH(QList<double>, centros);
        QFETCH(QList<int>, linhas);
        Modulos *m = pagina(json);
        QCOMPARE(m->componentes.size(), centros.size());
        QList<double> topos;
        for (int k = 0; k < centros.size(); ++k) {
            QGraphicsObject *c = m->componentes[k];
            if (auto *b = qobject_cast<ButtonExtended *>(c)) {
                QCOMPARE(b->x() + b->largura() / 2, centros[k]);
                QCOMPARE(b->largura(), b->isFull ? double(W) : W / 2.0);
                QCOMPARE(b->altura(), b->isFull ? 48.0 : 96.0);
                QCOMPARE(b->icone()->isVisible(), !b->isFull);
            }
            topos << c->y();
        }
        for (int k = 1; k < linhas.size(); ++k)
            QCOMPARE(topos[k] == topos[k - 1], linhas[k] == linhas[k - 1]);
        // The row after a pair starts one button height and 20 below it.
        if (QTest::currentDataTag() == QByteArray("V PDF V"))
            QCOMPARE(topos[2], topos[0] + 96 + 20);
    }

    // A link button's title stands on one line within 0.9 of the button's width, centred;
    // a title too long for it is cut there rather than wrapped below the button.
    void tituloDoBotaoDeLink_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("titulo");
        const QString longo = QStringLiteral("Roteiro completo de atendimento ao cliente na loja, passo a passo");
        QTest::newRow("PDF curto") << QStringLiteral("PDF") << QStringLiteral("Ficha técnica");
        QTest::newRow("PDF longo") << QStringLiteral("PDF") << longo;
        QTest::newRow("WWW longo") << QStringLiteral("WWW") << longo + QStringLiteral(", com exemplos <b>e fotos</b>");
    }
    void tituloDoBotaoDeLink()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, titulo);
        const QJsonArray modulos{QJsonObject{{"tipo", tipo}, {"titulo", titulo}, {"link", "https://a.example/x"}}};
        Modulos *m = pagina(QJsonDocument(modulos).toJson(QJsonDocument::Compact));
        auto *b = qobject_cast<ButtonExtended *>(m->componentes.value(0));
        QVERIFY(b);
        Texto *t = b->titulo();
        const double margem = 2 * t->document()->documentMargin();
        QVERIFY(t->boundingRect().height() < 1.5 * QFontMetricsF(t->font()).height() + margem); // one line
        const QRectF r = t->mapRectToParent(t->boundingRect());
        QVERIFY2(r.top() >= 0 && r.bottom() <= b->altura() + 0.5, qPrintable(QStringLiteral("%1..%2").arg(r.top()).arg(r.bottom())));
        QVERIFY(t->document()->idealWidth() - margem <= 0.9 * b->largura() + 0.5);
        QVERIFY(qAbs(r.center().x() - b->largura() / 2) < 1);
        QVERIFY(t->toPlainText().startsWith(titulo.left(8)));
        if (titulo.size() < 20)
            QCOMPARE(t->toPlainText(), titulo);
        else
            QVERIFY2(t->toPlainText().endsWith(QStringLiteral("…")), qPrintable(t->toPlainText()));
    }

    // Photo sizing: a banner to the full width whatever its size; otherwise reduced to 0.9 of
    // the width only when wider.
    void tamanhoDaFoto_data()
    {
        QTest::addColumn<QSizeF>("natural");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<QSizeF>("esperado");
        QTest::newRow("banner estreito") << QSizeF(320, 100) << true << QSizeF(W, 200);
        QTest::newRow("estreita") << QSizeF(320, 100) << false << QSizeF(320, 100);
        QTest::newRow("larga") << QSizeF(1152, 576) << false << QSizeF(0.9 * W, 0.45 * W);
    }
    void tamanhoDaFoto()
    {
        QFETCH(QSizeF, natural);
        QFETCH(bool, banner);
        QFETCH(QSizeF, esperado);
        QCOMPARE(ModuloFoto::dimensionar(natural, banner ? W : 0.9 * W, banner), esperado);
    }

    // A photo in the middle: 40 of gaps before it loads, then what follows moves down by its
    // height; a photo that fails keeps its 40 and sends nothing; the zoom frame by count.
    void fotoQueChegaDepois()
    {
        Modulos *m = pagina(caso("fotos"));
        QSignalSpy passes(m, &Modulos::completou);
        auto *foto = qobject_cast<ModuloFoto *>(m->componentes[1]);
        auto *falha = qobject_cast<ModuloFoto *>(m->componentes[2]);
        auto *estatica = qobject_cast<ModuloFoto *>(m->componentes[3]);
        QGraphicsObject *ultimo = m->componentes[4];
        const double antes = ultimo->y();
        QCOMPARE(antes, falha->y() + 40 + 40);
        QVERIFY(QTest::qWaitFor([&] { return foto->isCarregada() && estatica->isCarregada(); }));
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(passes.size(), 2);
        QVERIFY(!falha->isCarregada());
        QCOMPARE(ultimo->y(), antes + foto->alturaFoto() + estatica->alturaFoto());
        QCOMPARE(foto->x(), (W - foto->larguraFoto()) / 2);
        QCOMPARE(foto->quadroZoom(), QStringLiteral("zoom-mais-icon"));
        QCOMPARE(estatica->quadroZoom(), QString());
        QVERIFY(!estatica->filho<QGraphicsObject>(QStringLiteral("_botao")));
    }

    // Photos finishing in any order give the same page: positions, sizes and extent of a
    // page whose photos arrive last to first match those of one where they arrive in order.
    // (The files are absent, so the real reads fail; the arrivals are played by hand.)
    void fotosEmQualquerOrdem()
    {
        const QList<QSizeF> naturais = {QSizeF(1152, 576), QSizeF(320, 100), QSizeF(320, 100)};
        auto montar = [&](const QList<int> &ordem) {
            Modulos *m = pagina(caso("fotos-ordem"));
            QList<ModuloFoto *> fotos;
            for (QGraphicsObject *c : m->componentes)
                if (auto *f = qobject_cast<ModuloFoto *>(c))
                    fotos << f;
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::processEvents();
            QSignalSpy passes(m, &Modulos::completou);
            for (int k : ordem) {
                LeitorImagem *l = fotos[k]->leitor();
                l->originalW = naturais[k].width();
                l->originalH = naturais[k].height();
                emit l->terminou(LeitorImagemEvent());
            }
            QList<double> r;
            for (QGraphicsObject *c : m->componentes)
                r << c->x() << c->y();
            for (ModuloFoto *f : fotos)
                r << f->larguraFoto() << f->alturaFoto();
            r << m->extensao() << double(passes.size());
            return r;
        };
        const QList<double> emOrdem = montar({0, 1, 2});
        QCOMPARE(montar({2, 1, 0}), emOrdem);
        QCOMPARE(montar({1, 2, 0}), emOrdem);
        QCOMPARE(emOrdem.last(), 3.0);
        // The banner took the full width and the wide photo 0.9 of it.
        QCOMPARE(emOrdem.mid(12, 6), (QList<double>{0.9 * W, 0.45 * W, 320, 100, double(W), 200}));
    }

    // "TD" and "TC" are plain text: markup shows as written.
    void textoSimples()
    {
        Modulos *m = pagina(caso("texto-simples"));
        QCOMPARE(qobject_cast<Texto *>(m->componentes[0])->toPlainText(), QStringLiteral("<b>Título</b> & mais"));
        QCOMPARE(qobject_cast<Texto *>(m->componentes[1])->toPlainText(), QStringLiteral("a\nb<br>c"));
    }

    // The link table, through taps: the four address forms; a refused scheme opens nothing.
    void links()
    {
        Modulos *m = pagina(caso("links"));
        for (QGraphicsObject *c : m->componentes) {
            auto *b = qobject_cast<ButtonExtended *>(c);
            m_palco->roteador()->tocar(b->botao()->mapToScene(QPointF(20, 20)));
        }
        QCOMPARE(m_abertas, (QList<QUrl>{QUrl(QStringLiteral("https://a.example/x")), QUrl(QStringLiteral("tel:+551155550000")),
                                         QUrl(QStringLiteral("mailto:sac@trevanta.example")), QUrl(QStringLiteral("https://v.example/1"))}));
    }

    // A "DT" row opens the reader over the host's scrolling area; OK and fecharLeitor close it.
    void leitor()
    {
        Modulos *m = pagina(caso("leitor"));
        auto *b = qobject_cast<ButtonModulo *>(m->componentes[0]);
        m_palco->roteador()->tocar(b->botao()->mapToScene(QPointF(30, 30)));
        QVERIFY(m->isLeitorAtivo());
        QCOMPARE(m->leitor->pos(), QPointF(0, 72));
        QCOMPARE(m->leitor->altura(), double(H - 72));
        QCOMPARE(m->leitor->parentItem(), m->pai.data());
        // The row's title and the reader's text are HTML ("&" bare or as an entity, "<br>" a
        // line break); the reader's title is plain text, as written.
        QCOMPARE(b->titulo()->toPlainText(), QStringLiteral("Nuvem & ar\nleve"));
        const QStringList textos = textosEm(m->leitor);
        QVERIFY2(textos.contains(QStringLiteral("Espuma & mais\nlinha")), qPrintable(textos.join(u'|')));
        QVERIFY2(textos.contains(QStringLiteral("Nuvem & ar<br>leve")), qPrintable(textos.join(u'|')));
        m->fecharLeitor();
        QVERIFY(!m->isLeitorAtivo());
        // A "DF" row opens the gallery at the host's scrolling area.
        Modulos *g = pagina(caso("galeria"));
        m_palco->roteador()->tocar(qobject_cast<ButtonModulo *>(g->componentes[0])->botao()->mapToScene(QPointF(30, 30)));
        QVERIFY(g->isGaleriaAberta());
        QCOMPARE(g->galeria->pos(), QPointF(0, 72));
        g->dispose();
        QVERIFY(!g->isGaleriaAberta());
        QVERIFY(g->componentes.isEmpty());
    }
};

QTEST_MAIN(TesteModulos)
#include "tst_modulos.moc"
