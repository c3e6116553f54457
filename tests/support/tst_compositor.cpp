#include "Ambiente.h"
#include "EstadoGlobal.h"
#include "PeerRede.h"

#include "Componentes/CameraUtil.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/Login.h"
#include "passeio/FotoExemplo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Palco.h"
#include "plataforma/Permissao.h"
#include "plataforma/SemBackup.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "support/ConversaTela.h"
#include "support/FotoGrandeTela.h"
#include "support/NovaMensagemWindow.h"
#include "support/Thumb.h"
#include "support/TicketTela.h"
#include "support/Uploader.h"
#include "ui/JanelaOpcoes.h"

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

Q_DECLARE_METATYPE(TicketEvent)

namespace {
constexpr int W = 640;
constexpr int H = 1060;
const QString OBTER = QStringLiteral("/index2.php/servicos/ticket_obter_mensagem/3/-1");
const QString CADASTRAR = QStringLiteral("/index2.php/servicos/ticket_cadastrar_mensagem");

QByteArray lerArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray png(int w, int h, const QColor &cor = Qt::red)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    i.save(&buf, "PNG");
    return b;
}

QByteArray foto(QSize tamanho = {400, 300}) { return FotoExemplo::jpeg(FotoExemplo::quadrantes(tamanho), 1); }

// The names of the photo-upload queue file, in file order.
QStringList filaFotos()
{
    QStringList nomes;
    const QByteArray x = lerArquivo(Uploader::caminhoFila());
    qsizetype i = 0;
    while ((i = x.indexOf("<Nome>", i)) >= 0) {
        const qsizetype fim = x.indexOf("</Nome>", i);
        nomes << QString::fromUtf8(x.mid(i + 6, fim - i - 6));
        i = fim;
    }
    return nomes;
}
} // namespace

class TesteCompositor : public QObject {
    Q_OBJECT
    std::optional<EstadoGlobal> m_estado;
private:
    std::unique_ptr<AmbienteTemporario> m_ambiente;
    std::unique_ptr<PeerRede> m_peer;
    std::unique_ptr<Palco> m_palco;
    int m_segundo = 0;

    // A composer on a plain screen, as the conversation screen holds it.
    NovaMensagemWindow *compositor()
    {
        auto *tela = m_palco->raiz()->adicionar(new MolduraExtended());
        auto *j = tela->adicionar(new NovaMensagemWindow());
        j->setPos(20, 100);
        return j;
    }
    void tocar(QGraphicsItem *item)
    {
        m_palco->roteador()->tocar(item->mapToScene((item->boundingRect() | item->childrenBoundingRect()).center()));
    }
    // A gallery photo into a slot, through the slot's window.
    bool daGaleria(NovaMensagemWindow *j, int slot, const QByteArray &bytes = foto())
    {
        j->abrirJanelaFoto(slot);
        if (!j->janelaFoto())
            return false;
        FonteFotoRoteiro::dados(bytes);
        emit j->janelaFoto()->evento(MensagemEvent(MensagemEvent::ABRIR_GALERIA));
        Thumb *t = j->thumb(slot);
        return QTest::qWaitFor([t] { return t->imagem && t->isExcluirVisivel(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<TicketEvent>();
    }
    void init()
    {
        m_estado.emplace().tela(W, H);
        m_ambiente = std::make_unique<AmbienteTemporario>();
        m_peer = std::make_unique<PeerRede>();
        m_palco = std::make_unique<Palco>(QSize(W, H));
        Enderecos::definirServico(m_peer->base());
        LoginObject l;
        l.id = 101;
        Login::login = l;
        Conversa c;
        c.id = 3;
        c.ativo = true;
        ConversaTela::conversa = c;
        TicketTela::mensagensNaoEnviadas.clear();
        FonteFotoRoteiro::ligar();
        Permissao::instancia().definirRespostaGaleria(true);
        Permissao::instancia().definirRespostaCamera(true);
        Uploader::ignorarOnResume = false;
        // Each photo gets a name of its own second.
        m_segundo = 0;
        CameraUtil::relogio = [this] { return QDateTime(QDate(2026, 5, 1), QTime(10, 0)).addSecs(m_segundo++); };
    }
    void cleanup()
    {
        m_palco.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        FonteFotoRoteiro::desligar();
        CameraUtil::relogio = [] { return QDateTime::currentDateTime(); };
        m_peer.reset();
        Enderecos::definirServico(QString());
        m_estado.reset();
        TicketTela::conversas.clear();
        TicketTela::mensagensNaoEnviadas.clear();
        Uploader::ignorarOnResume = false;
        Uploader::enviando = false;
        Uploader::arquivoCorrente = QStringLiteral("");
        SemBackup::esquecer();
        m_ambiente.reset();
    }

    // The window offers camera, gallery and close (no delete) under a dim mask; photos in
    // slots 0 and 2 give two queue entries, slot 0's first, and a message with Foto2 empty.
    // Both files hold them when ENVIAR_MENSAGEM goes out (a kill from then on loses
    // nothing); OK again, after going back to editing, queues nothing more.
    void fotosNaFilaAntesDoEvento()
    {
        NovaMensagemWindow *j = compositor();
        tocar(j->thumb(0)->areaToque());
        QVERIFY(j->isJanelaEscolhaFoto());
        QCOMPARE(j->janelaFoto()->ordemBotoes(), (QStringList{"_camera", "_galeria"}));
        QVERIFY(j->isMascaraVisivel());
        emit j->janelaFoto()->evento(MensagemEvent(MensagemEvent::FECHAR_JANELA_FOTO));
        QVERIFY(!j->isJanelaEscolhaFoto());
        QVERIFY(!j->isMascaraVisivel());

        QVERIFY(daGaleria(j, 0));
        QVERIFY(daGaleria(j, 2));
        QCOMPARE(NovaMensagemWindow::thumbSelecionado, 2);
        QVERIFY(!j->isMascaraVisivel());
        const QString f0 = j->foto1;
        const QString f2 = j->foto3;
        QVERIFY(!f0.isEmpty() && !f2.isEmpty() && f0 != f2);
        QVERIFY(j->foto2.isEmpty());
        QVERIFY(QFile::exists(Thumb::caminhoFoto(f0)));
        QVERIFY(filaFotos().isEmpty()); // picking queues nothing

        QStringList fotosNoEvento;
        QByteArray mensagemNoEvento;
        int eventos = 0;
        connect(j, &NovaMensagemWindow::evento, this, [&](const TicketEvent &e) {
            if (e.type != TicketEvent::ENVIAR_MENSAGEM)
                return;
            ++eventos;
            fotosNoEvento = filaFotos();
            mensagemNoEvento = lerArquivo(Armazenamento::emPrivado(QStringLiteral("101_nao_enviadas.xml")));
        });
        j->nome()->setText(QStringLiteral("com fotos"));
        j->onOk();
        QCOMPARE(eventos, 1);
        QCOMPARE(fotosNoEvento, (QStringList{f0, f2}));
        QVERIFY(mensagemNoEvento.contains("com fotos"));
        QVERIFY(mensagemNoEvento.contains(f0.toUtf8()) && mensagemNoEvento.contains(f2.toUtf8()));
        QVERIFY(!j->thumb(0)->isVisible());
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
        const Mensagem m = TicketTela::mensagensNaoEnviadas.first();
        QCOMPARE(m.Foto1, f0);
        QCOMPARE(m.Foto2, QString());
        QCOMPARE(m.Foto3, f2);
        QVERIFY(lerArquivo(Uploader::caminhoFila()).contains("<Thumb>0</Thumb>"));

        j->onCancelar();
        QCOMPARE(j->estagioCorrente, 0);
        j->onOk();
        QCOMPARE(eventos, 2);
        QCOMPARE(filaFotos(), (QStringList{f0, f2}));
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), 1);
    }

    // Three gallery picks within one second of the clock: the second and third take the
    // first free suffix, so every slot keeps a photo file of its own.
    void galeriaNoMesmoSegundo()
    {
        CameraUtil::relogio = [] { return QDateTime(QDate(2020, 3, 5), QTime(9, 7, 3)); };
        NovaMensagemWindow *j = compositor();
        const QList<QByteArray> fotos{foto({400, 300}), foto({200, 300}), foto({300, 300})};
        for (int slot = 0; slot < 3; ++slot)
            QVERIFY(daGaleria(j, slot, fotos[slot]));
        const QStringList nomes{j->foto1, j->foto2, j->foto3};
        QCOMPARE(nomes, (QStringList{"101_2020_2_5_9_7_3.jpg", "101_2020_2_5_9_7_3_2.jpg", "101_2020_2_5_9_7_3_3.jpg"}));
        const QList<QSize> tamanhos{{100, 75}, {50, 75}, {75, 75}};
        for (int slot = 0; slot < 3; ++slot) {
            QCOMPARE(j->thumb(slot)->foto(), nomes[slot]);
            QCOMPARE(QImage(Thumb::caminhoFoto(nomes[slot])).size(), tamanhos[slot]);
        }
    }

    // Camera on an empty slot opens at once (skip flag set while it is out); a cancel closes
    // the preview and leaves the slot empty. A photo taken fills the slot. On a filled slot
    // the preview shows the photo without launching; take again keeps the name and
    // replaces the file; OK clears the flag.
    void camera()
    {
        NovaMensagemWindow *j = compositor();
        auto abrirCamera = [j](int slot) {
            j->abrirJanelaFoto(slot);
            emit j->janelaFoto()->evento(MensagemEvent(MensagemEvent::ABRIR_FOTO));
        };
        abrirCamera(1);
        QTRY_VERIFY(j->isFotoGrande());
        QVERIFY(j->fotoGrande()->isSlotVazio());
        QTRY_COMPARE(FonteFotoRoteiro::aberturasCamera(), 1);
        QVERIFY(Uploader::ignorarOnResume);
        FonteFotoRoteiro::cancelar();
        QTRY_VERIFY(!j->isFotoGrande());
        QVERIFY(!Uploader::ignorarOnResume);
        QVERIFY(j->foto2.isEmpty() && !j->thumb(1)->imagem);

        abrirCamera(1);
        QTRY_VERIFY(j->isFotoGrande());
        FonteFotoRoteiro::dados(foto({400, 300}));
        QSignalSpy mostrada(j->fotoGrande(), &FotoGrandeTela::fotoMostrada);
        QVERIFY(mostrada.wait(5000));
        const QString nome = j->foto2;
        QVERIFY(!nome.isEmpty());
        QCOMPARE(j->thumb(1)->foto(), nome);
        // The photo fits the box below the bar: 640 wide, 480 high, centred.
        QCOMPARE(j->fotoGrande()->imagemMostrada()->width(), 640.0);
        j->fotoGrande()->onOk();
        QTRY_VERIFY(!j->isFotoGrande());
        QVERIFY(!Uploader::ignorarOnResume);
        QCOMPARE(FonteFotoRoteiro::aberturasCamera(), 2);

        const QByteArray antes = lerArquivo(Thumb::caminhoFoto(nome));
        abrirCamera(1);
        QTRY_VERIFY(j->isFotoGrande());
        QVERIFY(!j->fotoGrande()->isSlotVazio());
        // The photo may have shown already while the preview was awaited.
        QTRY_VERIFY(j->fotoGrande()->imagemMostrada() && j->fotoGrande()->imagemMostrada()->isVisible());
        QCOMPARE(FonteFotoRoteiro::aberturasCamera(), 2);
        QSignalSpy mostrada2(j->fotoGrande(), &FotoGrandeTela::fotoMostrada);
        j->fotoGrande()->tirarDeNovo();
        QVERIFY(Uploader::ignorarOnResume);
        FonteFotoRoteiro::dados(foto({300, 400}));
        QVERIFY(mostrada2.wait(5000));
        QCOMPARE(j->foto2, nome);
        QVERIFY(lerArquivo(Thumb::caminhoFoto(nome)) != antes);
        // Saved at a quarter of its sides (75 by 100): taller than wide, but then too wide
        // for the box, so 640 wide and the height by the ratio.
        QCOMPARE(j->fotoGrande()->imagemMostrada()->width(), 640.0);
        QCOMPARE(j->fotoGrande()->imagemMostrada()->height(), 640.0 * 4 / 3);
        // Back closes the preview as OK does.
        j->onFecharFotoGrande();
        QVERIFY(!j->isFotoGrande());
        QVERIFY(filaFotos().isEmpty());
    }

    void cameraRecusada_data()
    {
        QTest::addColumn<bool>("haCamera");
        QTest::addColumn<bool>("permite");
        QTest::newRow("permissão recusada") << true << false;
        QTest::newRow("sem câmera") << false << true;
    }
    void cameraRecusada()
    {
        QFETCH(bool, haCamera);
        QFETCH(bool, permite);
        FonteFotoRoteiro::ligar(haCamera, true);
        Permissao::instancia().definirRespostaCamera(permite);
        NovaMensagemWindow *j = compositor();
        j->abrirJanelaFoto(0);
        emit j->janelaFoto()->evento(MensagemEvent(MensagemEvent::ABRIR_FOTO));
        QTest::qWait(100);
        QVERIFY(!j->isFotoGrande() && !j->isJanelaEscolhaFoto() && !j->isMascaraVisivel());
        QCOMPARE(FonteFotoRoteiro::aberturasCamera(), 0);
        QVERIFY(!Uploader::ignorarOnResume);
    }

    // "Excluir Foto": SIM stops that photo's upload, deletes the file and empties the slot;
    // NÃO changes nothing. Either closes the dialog and its mask.
    void excluir_data()
    {
        QTest::addColumn<int>("resposta");
        QTest::newRow("SIM") << 0;
        QTest::newRow("NÃO") << 1;
    }
    void excluir()
    {
        QFETCH(int, resposta);
        NovaMensagemWindow *j = compositor();
        QVERIFY(daGaleria(j, 1));
        const QString nome = j->foto2;
        // That photo is the one being uploaded (left over from an earlier message).
        Uploader::gravarNoXML(nome, 0);
        Uploader::enviando = true;
        Uploader::arquivoCorrente = nome;

        emit j->thumb(1)->evento(MensagemEvent(MensagemEvent::EXCLUIR_FOTO, 1));
        QVERIFY(j->isJanelaOpcoes());
        QVERIFY(j->isMascaraVisivel());
        QCOMPARE(j->janelaOpcoes()->botoes().size(), 2);
        JanelaOpcoesEvent e(JanelaOpcoesEvent::CLICK);
        e.clicado = resposta;
        emit j->janelaOpcoes()->evento(e);
        QVERIFY(!j->isJanelaOpcoes());
        QVERIFY(!j->isMascaraVisivel());
        const bool sim = resposta == 0;
        QCOMPARE(QFile::exists(Thumb::caminhoFoto(nome)), !sim);
        QCOMPARE(j->foto2.isEmpty(), sim);
        QCOMPARE(j->thumb(1)->foto().isEmpty(), sim);
        QCOMPARE(j->thumb(1)->imagem.isNull(), sim);
        QCOMPARE(j->thumb(1)->isExcluirVisivel(), !sim);
        if (sim)
            QVERIFY(j->thumb(1)->isCameraVisivel());
        QCOMPARE(Uploader::enviando, !sim);
        QCOMPARE(filaFotos(), sim ? QStringList() : QStringList{nome});
        // The emptied slot takes photos again.
        if (sim)
            QVERIFY(daGaleria(j, 1));
    }

    // A slot whose file is missing fetches it from "uploads/loja/", the name percent-encoded.
    // Only a 200 reply that decodes as an image becomes the file; anything else writes
    // nothing and leaves retry and delete; retry fetches again.
    void downloadDoSlot_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<bool>("foto");
        QTest::newRow("imagem") << 200 << png(40, 20) << true;
        QTest::newRow("página de erro") << 404 << QByteArray("<html>não</html>") << false;
        QTest::newRow("200 sem imagem") << 200 << QByteArray("<html>ok</html>") << false;
        QTest::newRow("201 com imagem") << 201 << png(40, 20) << false;
    }
    void downloadDoSlot()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(bool, foto);
        const QString nome = QStringLiteral("a b.png");
        m_peer->enfileirar(QStringLiteral("/uploads/loja/a b.png"), RespostaRoteiro(status, corpo));
        m_peer->responder(QStringLiteral("/uploads/loja/a b.png"), 200, png(30, 30));
        NovaMensagemWindow *j = compositor();
        Thumb *t = j->thumb(0);
        t->setFoto(nome);
        t->configurar(nome);
        QVERIFY(t->isBaixando());
        QVERIFY(!t->isCameraVisivel());
        QTRY_VERIFY(!t->isBaixando());
        QCOMPARE(m_peer->pedidos().first().caminhoBruto, QByteArray("/uploads/loja/a%20b.png"));
        if (foto) {
            QTRY_VERIFY(t->imagem && t->isExcluirVisivel());
            QCOMPARE(lerArquivo(Thumb::caminhoFoto(nome)), corpo);
            QVERIFY(!SemBackup::isMarcado(Thumb::caminhoFoto(nome)));
            return;
        }
        QVERIFY(!QFile::exists(Thumb::caminhoFoto(nome)));
        QVERIFY(t->isReloadVisivel() && t->isExcluirVisivel() && t->isCameraVisivel());
        QVERIFY(!t->imagem);
        QCOMPARE(j->foto1, nome);
        tocar(t->botaoReload());
        QVERIFY(t->isBaixando());
        QTRY_VERIFY(t->imagem && t->isExcluirVisivel());
        QCOMPARE(lerArquivo(Thumb::caminhoFoto(nome)), png(30, 30));
        QVERIFY(!t->isReloadVisivel());
    }

    // A name that is not a bare file name never reaches the network or the folder.
    void nomeRuim_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::newRow("pasta acima") << "../x.png";
        QTest::newRow("barra invertida") << "a\\x.png";
        QTest::newRow("ponto ponto") << "..";
    }
    void nomeRuim()
    {
        QFETCH(QString, nome);
        NovaMensagemWindow *j = compositor();
        Thumb *t = j->thumb(2);
        t->setFoto(nome);
        t->configurar(nome);
        QTest::qWait(100);
        QVERIFY(!t->isBaixando() && !t->imagem);
        QCOMPARE(m_peer->pedidos().size(), 0);
        QVERIFY(j->foto3.isEmpty());
        // A blank name is ignored: the slot stays as it was.
        t->configurar(QStringLiteral("   "));
        QVERIFY(!t->isBaixando());
    }

    // Cancel in either stage with photos, on the conversation screen: in editing the
    // composer goes, nothing is queued and the photo file stays; while sending the message
    // and its photo stay queued, the send goes on and the screen fetches when it ends.
    void cancelarComFotos_data()
    {
        QTest::addColumn<bool>("enviando");
        QTest::newRow("editando") << false;
        QTest::newRow("enviando") << true;
    }
    void cancelarComFotos()
    {
        QFETCH(bool, enviando);
        m_peer->responder(OBTER, 200, R"([{"Id":1,"TicketConversaId":3,"Texto":"um"}])");
        m_peer->responder(CADASTRAR, RespostaRoteiro(200, "done=fail", {}, 300));
        Conversa c = ConversaTela::conversa;
        TicketTela::conversas = {c};
        auto *t = m_palco->raiz()->adicionar(new ConversaTela(0));
        QTRY_VERIFY(!t->isLoader());
        t->abrirNovaMensagem();
        NovaMensagemWindow *j = t->composer();
        QVERIFY(daGaleria(j, 1));
        const QString nome = j->foto2;
        j->nome()->setText(QStringLiteral("olá"));
        if (enviando) {
            j->onOk();
            QVERIFY(t->isEnviando());
        }
        j->onCancelar();
        QVERIFY(!t->composer());
        QCOMPARE(t->isEnviando(), enviando);
        QTRY_VERIFY(!t->isEnviando() && !t->isLoader());
        QVERIFY(QFile::exists(Thumb::caminhoFoto(nome)));
        QCOMPARE(filaFotos(), enviando ? QStringList{nome} : QStringList());
        QCOMPARE(TicketTela::mensagensNaoEnviadas.size(), enviando ? 1 : 0);
        QCOMPARE(m_peer->pedidos(CADASTRAR).size(), enviando ? 1 : 0);
        QCOMPARE(m_peer->pedidos(OBTER).size(), enviando ? 2 : 1);
        if (enviando) {
            QCOMPARE(TicketTela::mensagensNaoEnviadas.first().Foto2, nome);
            QVERIFY(!t->conversasLista.last()->isEnviada);
        }
    }
};

QTEST_MAIN(TesteCompositor)
#include "tst_compositor.moc"
