// The content update inside the running app: the controller's hooks (the check's result
// reaches the screen, the reset after the update, Back and Home), against a loopback peer
// that plays both the service and the content server.
#include "Ambiente.h"
#include "CatalogoTeste.h"
#include "EstadoGlobal.h"
#include "data/Banner.h"
#include "PeerRede.h"

#include "account/Login.h"
#include "data/Atualizacao.h"
#include "data/ControleVersao.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Palco.h"
#include "plataforma/Permissao.h"
#include "plataforma/Rastro.h"
#include "plataforma/Roteador.h"
#include "shell/App.h"
#include "shell/FabricasTelas.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {
const QString ACESSO = QStringLiteral("/index2.php/servicos/atualizar_acesso");
const QString TABELA = QStringLiteral("/index2.php/servicos/xml_update_data");
const QString NOVO_BANNER = QStringLiteral("Banner da atualização");

QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}
QByteArray lerPrivado(const QString &relativo) { return ler(Armazenamento::emPrivado(relativo)); }

// The server's table: the stored one with a new token for banner.xml.
QByteArray tabelaDoServidor(bool bannerNovo)
{
    QJsonArray a;
    for (const Modulo &m : ControleVersao::tabelaLocal) {
        const bool novo = bannerNovo && m.nome == QLatin1String("banner.xml");
        a.append(QJsonObject{{QStringLiteral("Modulo"), m.nome},
                             {QStringLiteral("UpdateId"), novo ? QStringLiteral("novo") : m.updateId}});
    }
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

bool temBanner(const QString &nome)
{
    return std::any_of(App::banners.begin(), App::banners.end(), [&](const Banner &b) { return b.nome == nome; });
}
} // namespace

class TesteAtualizacaoApp : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;

    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;
    Main *m_main = nullptr;
    QByteArray m_bannerNovo;

    App *app() const { return m_main ? m_main->app() : nullptr; }
    Atualizacao *tela() const { return app() ? qobject_cast<Atualizacao *>(app()->tela("atualizacao")) : nullptr; }
    // The menu's update sign, shown or not whether or not the menu itself shows.
    bool isSinal() const
    {
        return app()->menuPrincipal->filhoPorNome(QStringLiteral("_exclamacao"))->isVisibleTo(app()->menuPrincipal);
    }

    // A running app with its menu; the server then offers a new banner.xml whose first
    // banner is new and names an image the device lacks.
    void partirComOferta(int atrasoXml = 0, int atrasoImagem = 0)
    {
        QVERIFY(CatalogoTeste::instalar(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml"))));
        QVERIFY(ControleVersao::updateVersao());
        LoginObject l;
        l.id = 7;
        l.nome = QStringLiteral("ana");
        l.tipo = QStringLiteral("VL");
        Login::login = l;
        Login::salvarLogin();
        Login::login.reset();
        m_palco = std::make_unique<Palco>(QSize(450, 800));
        m_main = new Main(m_palco.get());
        QTRY_VERIFY_WITH_TIMEOUT(app() && app()->menuPrincipal, 15000);
        QTRY_VERIFY(!app()->controleVersao());
        QVERIFY(!temBanner(NOVO_BANNER));
        app()->isAvisoAtualizacaoExibido = true; // the popup is another test's business

        QByteArray b = ler(Armazenamento::emInstalacao(QStringLiteral("arquivos/xml/banner.xml")));
        b.replace("Aurora Pro: o seu recorde pessoal", NOVO_BANNER.toUtf8());
        b.replace("banner-1-aurora-pro-o-seu-recorde-pessoal.png", "banner-da-atualizacao.png");
        m_bannerNovo = b;
        m_peer->responder(TABELA, 200, tabelaDoServidor(true));
        m_peer->responder(QStringLiteral("/xml/banner.xml"), {200, b, {}, atrasoXml});
        m_peer->responder(QStringLiteral("/uploads/banner/banner-da-atualizacao.png"), {200, "png", {}, atrasoImagem});
    }

    void abrirEAtualizar()
    {
        app()->onMenuPrincipalAtualizacao();
        QVERIFY(tela());
        QTRY_COMPARE(tela()->estagioCorrente, Atualizacao::COM_ATUALIZACAO);
        QVERIFY(isSinal());
        auto *b = tela()->filho<QGraphicsObject>(QStringLiteral("_botao"));
        m_palco->roteador()->tocar(b->mapToScene(Exibicao::limitesLocais(b).center()));
        QCOMPARE(tela()->estagioCorrente, Atualizacao::ATUALIZANDO);
    }

private slots:
    void init()
    {
        m_estado.emplace();
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        m_peer->responder(ACESSO, 200, R"({"done":"success"})");
        m_peer->responder(TABELA, 200, "[]");
        Enderecos::definirServico(m_peer->base());
        Enderecos::definirConteudo(m_peer->base());
        Dispositivo::atual() = Dispositivo();
        Permissao::instancia().definirResposta(true);
        Login::login.reset();
        Rastro::limpar();
        ControleVersao::tabelaLocal.clear();
        ControleVersao::tabelaWEB.reset();
        ControleVersao::tabelaAtualizar.clear();
    }

    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        m_palco.reset();
        m_main = nullptr;
        QCoreApplication::processEvents();
        Enderecos::definirServico(QString());
        Enderecos::definirConteudo(QString());
        m_peer.reset();
        m_ambiente.reset();
        m_estado.reset();
        CatalogoTeste::zerar();
    }

    // The whole road: the check's result on the screen, the three steps, the catalogue
    // read again with the new banner, the lists built anew, the sign after the next check.
    void atualizacaoAplicada()
    {
        partirComOferta();
        app()->onMenuPrincipalProdutos();
        QPointer<ProdutoListaBase> lista = app()->tela<ProdutoListaBase>("produtoLista");
        QVERIFY(lista);
        abrirEAtualizar();
        QTRY_COMPARE(tela()->texto(), Atualizacao::TEXTO_SUCESSO);
        QVERIFY(!app()->tela("produtoLista"));
        QTRY_VERIFY(temBanner(NOVO_BANNER));
        QTRY_VERIFY(!app()->leitor()->isLendo());
        QVERIFY(!App::produtos.empty());
        QCOMPARE(lerPrivado(QStringLiteral("arquivos/xml/banner.xml")), m_bannerNovo);
        QCOMPARE(lerPrivado(QStringLiteral("arquivos/banner/banner-da-atualizacao.png")), QByteArray("png"));
        QVERIFY(lerPrivado(QStringLiteral("arquivos/xml/modulos.xml")).contains("<UpdateId>novo</UpdateId>"));

        // The check that step 3 started reaches only the menu: nothing is marked now.
        QTRY_VERIFY(!app()->controleVersao());
        QVERIFY(ControleVersao::tabelaAtualizar.empty());
        QVERIFY(!isSinal());
        QCOMPARE(tela()->texto(), Atualizacao::TEXTO_SUCESSO);

        // Home, and the shoe list is built anew from the new catalogue.
        app()->onBarraHome();
        QVERIFY(!app()->tela("atualizacao"));
        app()->onMenuPrincipalProdutos();
        QVERIFY(app()->tela("produtoLista"));
        QVERIFY(app()->tela("produtoLista") != lista.data() || !lista);
    }

    // Back or Home while step 1 or step 2 runs: no data file, table or catalogue changes.
    void fecharDuranteAtualizacao_data()
    {
        QTest::addColumn<int>("passo");
        QTest::addColumn<bool>("home");
        QTest::newRow("passo 1, voltar") << 1 << false;
        QTest::newRow("passo 1, início") << 1 << true;
        QTest::newRow("passo 2, voltar") << 2 << false;
        QTest::newRow("passo 2, início") << 2 << true;
    }
    void fecharDuranteAtualizacao()
    {
        QFETCH(int, passo);
        QFETCH(bool, home);
        partirComOferta(passo == 1 ? 800 : 0, passo == 2 ? 800 : 0);
        const QByteArray bannerAntes = lerPrivado(QStringLiteral("arquivos/xml/banner.xml"));
        const QByteArray modulosAntes = lerPrivado(QStringLiteral("arquivos/xml/modulos.xml"));
        const size_t banners = App::banners.size();
        abrirEAtualizar();
        const QString alvo = passo == 1 ? QStringLiteral("/xml/banner.xml")
                                        : QStringLiteral("/uploads/banner/banner-da-atualizacao.png");
        QTRY_COMPARE(m_peer->pedidos(alvo).size(), 1);
        if (home)
            app()->onBarraHome();
        else
            app()->onBarraVoltar();
        QVERIFY(!app()->tela("atualizacao"));
        QVERIFY(app()->menuPrincipal->isVisible());
        QVERIFY(!App::isAvisarAtualizacao);
        QTest::qWait(1200);
        QCOMPARE(lerPrivado(QStringLiteral("arquivos/xml/banner.xml")), bannerAntes);
        QCOMPARE(lerPrivado(QStringLiteral("arquivos/xml/modulos.xml")), modulosAntes);
        QCOMPARE(lerPrivado(QStringLiteral("arquivos/banner/banner-da-atualizacao.png")), QByteArray("<ausente>"));
        QVERIFY(!app()->leitor()->isLendo());
        QCOMPARE(App::banners.size(), banners);
        QVERIFY(!temBanner(NOVO_BANNER));
    }
};

QTEST_MAIN(TesteAtualizacaoApp)
#include "tst_atualizacaoapp.moc"
