/*
 * Runs the content update screen, from the check to the new files in place. buscar() asks App for
 * a check and avisar() receives its result; a touch then starts three steps. Marked data files are
 * fetched one by one into a temporary folder, then the images their new copies call for are
 * fetched several at a time, and passo3() puts the data files in place and deletes unneeded
 * images. estagioCorrente decides what the button does. An update that stops before passo3()
 * writes leaves the stored data files as they were.
 */
#include "data/Atualizacao.h"

#include "data/ControleVersao.h"
#include "data/DiferencaImagens.h"
#include "data/Downloader.h"
#include "data/LocalFiles.h"
#include "data/XMLS.h"
#include "plataforma/Animacao.h"
#include "plataforma/Arte.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Tema.h"
#include "plataforma/Transferencia.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteUi.h"
#include "ui/BarraCarregando.h"
#include "ui/Loading.h"

#include <QFile>
#include <QSet>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace {

constexpr double ALTURA_BARRA_NAVEGACAO = 72;
constexpr double MARGEM_TEXTO = 30;
constexpr double ALTURA_TARJA_GRANDE = 260;
constexpr double LADO_ICONE = 150;
constexpr double ALTURA_TARJA = 130;
constexpr double ALTURA_BOTAO = 84;

// Shortest time between two redraws of the progress bar; see mostrarProgresso().
constexpr int QUADRO_MS = 16;

// New data files wait here until passo3() has checked them; the app's stored copies are in
// PASTA_XML.
const QString PASTA_TEMP = QStringLiteral("arquivos/xmltemp/");
const QString PASTA_XML = QStringLiteral("arquivos/xml/");

// A function set in Atualizacao::aleatorio replaces the random engine, so the order of the
// downloads can be fixed from outside.
double sortear()
{
    if (Atualizacao::aleatorio)
        return Atualizacao::aleatorio();
    std::uniform_real_distribution<double> d(0.0, 1.0);
    return d(Utilidades::motorAleatorio());
}

// Gives nothing when the file is missing, cannot be opened or fails midway. An empty file gives an
// empty array instead, which callers treat as content.
std::optional<QByteArray> lerBytes(const QString &caminho)
{
    QFile f(caminho);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray b = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return b;
}

// The names a data file gives for its image folder, read from a copy in private storage.
DiferencaImagens::Nomes lerNomes(const QString &arquivo, const QString &relativo)
{
    // This one file is read as JSON through LocalFiles; the others go to the parser as bytes. A
    // missing file gives a default Nomes in both branches, while JSON that is there but unreadable
    // gives Invalido.
    if (arquivo == XMLS::CONSTRUTOR) {
        const LocalFiles::Json json = LocalFiles::lerJsonObject(relativo);
        if (json.estado == LocalFiles::Estado::Ausente)
            return {};
        return json.isOk() ? DiferencaImagens::nomesDeJson(json.valor)
                           : DiferencaImagens::Nomes{DiferencaImagens::Estado::Invalido, {}};
    }
    const std::optional<QByteArray> bytes = lerBytes(Armazenamento::emPrivado(relativo));
    if (!bytes)
        return {};
    return DiferencaImagens::nomesDe(arquivo, *bytes);
}

// What an image folder's files name: each file of the folder read in its new copy when
// this update fetched it, else in its stored copy. A new copy that is missing gives
// Ausente (the folder is passed over) and one that cannot be read Invalido.
struct NomesDaPasta {
    DiferencaImagens::Estado estado = DiferencaImagens::Estado::Ok;
    QStringList nomes;
    bool isCompleto = true; // every file's names are known: only then is anything deleted
};

NomesDaPasta nomesDaPasta(const QString &pasta, const std::vector<Modulo> &marcados)
{
    NomesDaPasta r;
    // The names are gathered over every file of the folder, because an image one file has dropped
    // may still be named by another.
    for (const QString &arquivo : DiferencaImagens::arquivosDa(pasta)) {
        const bool novo = std::any_of(marcados.cbegin(), marcados.cend(),
                                      [&arquivo](const Modulo &m) { return m.nome == arquivo; });
        const DiferencaImagens::Nomes n = lerNomes(arquivo, (novo ? PASTA_TEMP : PASTA_XML) + arquivo);
        if (novo && n.estado != DiferencaImagens::Estado::Ok)
            return {n.estado, {}, false};
        if (n.estado != DiferencaImagens::Estado::Ok) {
            // A file this update leaves as stored, whose names cannot be read: what it
            // names is unknown, so nothing of the folder is deleted.
            qCWarning(logDados).noquote()
                << QStringLiteral("atualização: sem cópia legível de %1; nada é apagado em %2").arg(arquivo, pasta);
            r.isCompleto = false;
            continue;
        }
        r.nomes += n.nomes;
    }
    return r;
}

bool gravar(const QString &relativo, const QByteArray &dados)
{
    const QString caminho = Armazenamento::emPrivado(relativo);
    QString erro;
    if (!Armazenamento::gravarAtomico(caminho, dados, &erro)) {
        qCWarning(logDados).noquote() << "atualização: não gravado" << relativo << erro;
        return false;
    }
    // Marked only after the write has succeeded, when there is a file to mark.
    SemBackup::marcar(caminho);
    return true;
}

} // namespace

Atualizacao::Atualizacao()
    : m_quadroProgresso(new QTimer(this))
{
    montarArte();
    m_quadroProgresso->setSingleShot(true);
    m_quadroProgresso->setInterval(QUADRO_MS);
    connect(m_quadroProgresso, &QTimer::timeout, this, [this] {
        // The flag is cleared before the redraw. Left set, it would make each redraw ask for
        // another every 16 ms, even with no progress.
        if (std::exchange(m_progressoPendente, false))
            mostrarProgresso();
    });
}

Atualizacao::~Atualizacao()
{
    // Transfers, downloads and delayed retries all call back into this object, so they are stopped
    // before its members go.
    pararXml();
    pararDownloads();
    limparTimeout();
}

// ---- art and states ---------------------------------------------------------------------

void Atualizacao::montarArte()
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    m_tarjaPreta = adicionar(Forma::retangulo(0, 0, w, std::max(0.0, h - ALTURA_BARRA_NAVEGACAO), QColor(0, 0, 0)),
                             QStringLiteral("_tarjaPreta"));
    m_tarjaPreta->setPos(0, ALTURA_BARRA_NAVEGACAO);

    m_tarjaGrande = adicionar(Forma::retangulo(0, 0, w, ALTURA_TARJA_GRANDE, Tema::AZUL_MARINHO),
                              QStringLiteral("_tarjaGrande"));
    m_tarjaGrande->setPos(0, ALTURA_BARRA_NAVEGACAO + 40);

    m_icone = adicionar(new MolduraExtended(), QStringLiteral("_icone"));
    MolduraExtended *quadros[3] = {Icones::certo(LADO_ICONE, Tema::SUCESSO), Icones::exclamacao(LADO_ICONE),
                                   Icones::atualizacao(LADO_ICONE)};
    for (int q = 0; q < 3; ++q) {
        quadros[q]->setParentItem(m_icone);
        // Frames count from 1, and entrarEstado() picks them by number: 1 certo, 2 exclamacao, 3
        // atualizacao.
        m_icone->noQuadro(q + 1, quadros[q]);
    }
    m_icone->irParaQuadro(1);
    m_icone->setPos(std::trunc((w - LADO_ICONE) / 2), m_tarjaGrande->y() + (ALTURA_TARJA_GRANDE - LADO_ICONE) / 2);

    m_texto = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO + 2), Tema::BRANCO), QStringLiteral("_texto"));
    m_texto->setLarguraTexto(w - 2 * MARGEM_TEXTO);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setPos(MARGEM_TEXTO, m_tarjaGrande->y() + ALTURA_TARJA_GRANDE + 40);

    m_carregando = adicionar(new BarraCarregando(), QStringLiteral("_carregando"));

    m_tarja = adicionar(Forma::retangulo(0, 0, w, ALTURA_TARJA, Tema::AZUL_ESCURO), QStringLiteral("_tarja"));
    m_tarja->setPos(0, h - ALTURA_TARJA);
    m_botao = adicionar(Forma::retangulo(0, 0, w, ALTURA_BOTAO, Tema::AZUL_ACAO), QStringLiteral("_botao"));
    m_botao->setPos(0, m_tarja->y() + (ALTURA_TARJA - ALTURA_BOTAO) / 2);
    m_titulo = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_BOTAO + 2, true), Tema::BRANCO),
                         QStringLiteral("_titulo"));
    ArteUi::semToque(m_titulo);
    mostrarTexto(QString());
}

void Atualizacao::mostrarTexto(const QString &texto)
{
    m_texto->setText(texto);
    // The progress bar hangs 40 below the text, so it must move whenever the text's height
    // changes. Texts are therefore set through this method and not on m_texto directly.
    const double base = m_texto->y() + m_texto->boundingRect().height();
    m_carregando->setPos(std::trunc((Main::fullW - Exibicao::largura(m_carregando)) / 2), base + 40);
}

QString Atualizacao::texto() const { return m_texto->text(); }
QString Atualizacao::titulo() const { return m_titulo->isVisible() ? m_titulo->text() : QString(); }
bool Atualizacao::isCarregandoVisivel() const { return m_carregando->isVisible(); }

// Sets the stage and shows or hides the pieces to match. It leaves the message as it was, so a
// caller with a new one calls mostrarTexto() afterwards.
void Atualizacao::entrarEstado(const QString &estado)
{
    estagioCorrente = estado;
    const bool buscando = estado == BUSCANDO;
    for (QGraphicsItem *p : std::initializer_list<QGraphicsItem *>{m_texto, m_icone, m_titulo, m_tarja, m_tarjaGrande, m_botao})
        p->setVisible(!buscando);
    m_carregando->setVisible(estado == ATUALIZANDO);
    m_tarjaPreta->setVisible(true);

    if (buscando) {
        // A Loading already on screen is kept, so entering BUSCANDO twice does not stack a second
        // one.
        if (!m_loading) {
            m_loading = adicionar(new Loading(TEXTO_VERIFICANDO), QStringLiteral("loading"));
            m_loading->setPos(std::trunc((Main::fullW - Exibicao::largura(m_loading)) / 2),
                              std::trunc((Main::fullH - Exibicao::altura(m_loading)) / 2));
        }
        return;
    }
    if (m_loading) {
        remover(m_loading);
        // The QPointer becomes null here, so the next search makes a new Loading.
        delete m_loading.data();
    }
    QString t;
    if (estado == SEM_ATUALIZACAO) {
        t = TITULO_VERIFICAR;
        m_icone->irParaQuadro(1);
    } else if (estado == COM_ATUALIZACAO) {
        t = TITULO_ATUALIZAR;
        m_icone->irParaQuadro(2);
    } else {
        t = TITULO_PARAR;
        m_icone->irParaQuadro(3);
    }
    m_titulo->setText(t);
    m_titulo->setPos(std::trunc((Main::fullW - ArteUi::larguraNatural(m_titulo)) / 2),
                     m_botao->y() + std::trunc((ALTURA_BOTAO - m_titulo->boundingRect().height()) / 2));
}

void Atualizacao::iniciar()
{
    buscar();
    if (Roteador *r = Roteador::atual())
        m_ouvinte = r->ouvir(m_botao, Roteador::CLICK, this, [this](EventoToque &) { onBotao(); });
}

void Atualizacao::buscar()
{
    entrarEstado(BUSCANDO);
    // Set before the check is asked for, in case the answer comes at once; avisar() clears it.
    App::isAvisarAtualizacao = true;
    if (App *app = App::_instance)
        app->verificarAtualizacao();
}

void Atualizacao::avisar(bool isSucessoWeb)
{
    App::isAvisarAtualizacao = false;
    if (estagioCorrente == ATUALIZANDO)
        return; // a result that no longer concerns this screen
    if (!isSucessoWeb) {
        // A failed check and an up-to-date catalogue share this stage and differ only in the text;
        // in both, the button searches again.
        entrarEstado(SEM_ATUALIZACAO);
        mostrarTexto(TEXTO_FALHOU);
    } else if (ControleVersao::tabelaAtualizar.empty()) {
        entrarEstado(SEM_ATUALIZACAO);
        mostrarTexto(TEXTO_ATUALIZADO);
    } else {
        entrarEstado(COM_ATUALIZACAO);
        mostrarTexto(TEXTO_PENDENTES);
    }
}

void Atualizacao::onBotao()
{
    // After a successful passo3() the stage is still ATUALIZANDO and the button is hidden; a touch
    // then must not count as a stop.
    if (!m_botao->isVisible())
        return;
    if (estagioCorrente == SEM_ATUALIZACAO) {
        buscar();
    } else if (estagioCorrente == COM_ATUALIZACAO) {
        atualizar();
    } else if (estagioCorrente == ATUALIZANDO) {
        // Stop: a new check first, then everything in flight goes; files stored stay.
        buscar();
        pararXml();
        pararDownloads();
        limparTimeout();
    }
}

void Atualizacao::falhar()
{
    pararXml();
    pararDownloads();
    limparTimeout();
    // Back to COM_ATUALIZACAO, so the button runs atualizar() again from the first marked file.
    entrarEstado(COM_ATUALIZACAO);
    mostrarTexto(TEXTO_ERRO);
}

void Atualizacao::limpar()
{
    pararXml();
    pararDownloads();
    limparTimeout();
    App::isAvisarAtualizacao = false;
    // -1 stands for no listener, so a repeated call does not remove the same handle twice.
    if (m_ouvinte >= 0) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_ouvinte);
        m_ouvinte = -1;
    }
    Utilidades::limparMemoria();
}

void Atualizacao::limparTimeout()
{
    // Cancels the waiting retries; one that fired after a stop could start a download again.
    for (QPointer<QVariantAnimation> &t : timeoutList)
        Animacao::parar(t);
    timeoutList.clear();
}

// ---- step 1 -------------------------------------------------------------------------------

void Atualizacao::atualizar()
{
    // The update's own copy of the marks and tables: a check that ends meanwhile (every
    // activation starts one) rebuilds the shared ones and must change nothing under it.
    m_marcados.clear();
    // tabelaAtualizar holds positions in tabelaLocal. The entries themselves are copied, and a
    // position outside the table is left out.
    for (const int i : ControleVersao::tabelaAtualizar)
        if (i >= 0 && size_t(i) < ControleVersao::tabelaLocal.size())
            m_marcados.push_back(ControleVersao::tabelaLocal[size_t(i)]);
    m_tabelaWeb = ControleVersao::tabelaWEB.value_or(std::vector<Modulo>{});
    if (m_marcados.empty() || !ControleVersao::tabelaWEB) {
        // The marks this screen showed are gone: a check that ended meanwhile rebuilt them
        // (a failed one empties them). What is pending is unknown, so it asks again.
        qCDebug(logDados) << "atualização: nenhum arquivo marcado ao tocar; nova busca";
        buscar();
        return;
    }
    entrarEstado(ATUALIZANDO);
    mostrarTexto(TEXTO_PASSO1);
    m_carregando->zerar();
    arquivoXmlCorrente = 0;
    baixarXml();
}

// Fetches the next marked file. onXmlBaixado() advances arquivoXmlCorrente and calls this again
// until the list runs out, and then step 2 starts. With 3 usable files the bar is given 0, 1 and 2
// of 3, so it counts files finished, not the one in progress.
void Atualizacao::baixarXml()
{
    const int n = int(m_marcados.size());
    // The name becomes part of a URL and of a path in private storage, so one that is not a simple
    // file name is passed over. The later steps make the same test and leave the file out too.
    while (arquivoXmlCorrente < n && !Armazenamento::isNomeSimples(m_marcados[size_t(arquivoXmlCorrente)].nome)) {
        qCDebug(logDados) << "atualização: arquivo de dados recusado (não é um nome simples)";
        ++arquivoXmlCorrente;
    }
    if (arquivoXmlCorrente >= n) {
        iniciarPasso2();
        return;
    }
    m_carregando->update(arquivoXmlCorrente, n);
    const QString nome = m_marcados[size_t(arquivoXmlCorrente)].nome;
    // The name is encoded because a raw character such as # would end the path and start a
    // fragment. StrictMode accepts only a URL that is already well formed.
    const QUrl url(Enderecos::conteudo() + QStringLiteral("xml/") + QString::fromLatin1(QUrl::toPercentEncoding(nome)),
                   QUrl::StrictMode);
    pararXml();
    m_transferenciaXml = new Transferencia(this);
    connect(m_transferenciaXml.data(), &Transferencia::terminou, this, &Atualizacao::onXmlBaixado);
    m_transferenciaXml->iniciar(url);
}

void Atualizacao::onXmlBaixado(bool ok, const QByteArray &dados)
{
    if (Transferencia *t = m_transferenciaXml.data()) {
        // Cleared first, so the pararXml() reached through falhar() or baixarXml() does not abort
        // a transfer that has ended. The object is still emitting its signal, hence deleteLater().
        m_transferenciaXml.clear();
        t->deleteLater();
    }
    const QString nome = m_marcados[size_t(arquivoXmlCorrente)].nome;
    // One failed transfer or write ends the whole update; unlike images, data files are not
    // retried.
    if (!ok || !gravar(PASTA_TEMP + nome, dados)) {
        qCDebug(logDados).noquote() << "atualização: falhou o arquivo de dados" << nome;
        falhar();
        return;
    }
    qCDebug(logDados).noquote() << "atualização: arquivo de dados recebido" << nome;
    ++arquivoXmlCorrente;
    baixarXml();
}

void Atualizacao::pararXml()
{
    if (Transferencia *t = m_transferenciaXml.data()) {
        m_transferenciaXml.clear();
        // Disconnected before the abort, so that an end reported by it cannot reach onXmlBaixado()
        // and be taken for a failure.
        disconnect(t, nullptr, this, nullptr);
        t->abortar();
        t->deleteLater();
    }
}

// ---- step 2 -------------------------------------------------------------------------------

void Atualizacao::iniciarPasso2()
{
    listaDownload.clear();
    listaDeletar.clear();
    // Reused as the position in the marks for montarTabelaDownload().
    arquivoXmlCorrente = 0;
    mostrarTexto(TEXTO_PASSO2);
    m_carregando->zerar();
    if (!montarTabelaDownload()) {
        falhar();
        return;
    }
    // New data files may need no new images; the update then goes straight on to put them in
    // place.
    if (listaDownload.empty())
        passo3();
    else
        downloadArquivos();
}

// Fills listaDownload and listaDeletar folder by folder. Two marked files can share a folder, and
// caminhadas keeps its images from being listed twice. Returns false only when a new copy cannot
// be read, which ends the update; a folder whose new copy is missing is passed over.
bool Atualizacao::montarTabelaDownload()
{
    QSet<QString> caminhadas;
    for (; arquivoXmlCorrente < int(m_marcados.size()); ++arquivoXmlCorrente) {
        const QString &nome = m_marcados[size_t(arquivoXmlCorrente)].nome;
        const QString pasta = DiferencaImagens::pastaDe(nome);
        if (pasta.isEmpty() || !Armazenamento::isNomeSimples(nome) || caminhadas.contains(pasta))
            continue;
        caminhadas.insert(pasta);
        const NomesDaPasta web = nomesDaPasta(pasta, m_marcados);
        if (web.estado == DiferencaImagens::Estado::Invalido)
            return false;
        if (web.estado == DiferencaImagens::Estado::Ausente)
            continue;
        const QString relativo = QStringLiteral("arquivos/") + pasta;
        // Images can come with the installation or lie in private storage, so the names are
        // compared with both listings.
        const DiferencaImagens::Diferenca d = DiferencaImagens::comparar(
            pasta, web.nomes, DiferencaImagens::listar(Armazenamento::emInstalacao(relativo)),
            DiferencaImagens::listar(Armazenamento::emPrivado(relativo)));
        listaDownload.insert(listaDownload.end(), d.baixar.begin(), d.baixar.end());
        if (web.isCompleto)
            listaDeletar.insert(listaDeletar.end(), d.deletar.begin(), d.deletar.end());
    }
    return true;
}

void Atualizacao::downloadArquivos()
{
    listaDownloaders.clear();
    timeoutList.clear();
    // Fixed for the whole step, while listaDownload shrinks with each start and grows with each
    // failure. A download that ends starts at most one other, so no more than vagas run at once.
    totalArquivosDownload = int(listaDownload.size());
    totalArquivosBaixados = 0;
    contagemErros = 0;
    const int vagas = std::min(totalArquivosDownload, maximoSlots);
    for (int i = 0; i < vagas; ++i)
        iniciarDownloader();
}

Arquivo Atualizacao::getArquivo()
{
    const size_t n = listaDownload.size();
    // With 5 entries, a draw of 0.5 gives floor(2.5), index 2. The list must not be empty, or n -
    // 1 below would wrap around; callers check this before they start a download.
    size_t i = size_t(std::floor(sortear() * double(n)));
    if (i >= n)
        i = n - 1; // a source that reaches 1 still picks an entry
    Arquivo a = listaDownload[i];
    listaDownload.erase(listaDownload.begin() + std::ptrdiff_t(i));
    return a;
}

void Atualizacao::iniciarDownloader()
{
    auto *d = new Downloader(getArquivo(), [this](const QString &resposta, const Arquivo &arquivo, Downloader *item) {
        callbackDownload(resposta, arquivo, item);
    }, this);
    listaDownloaders.push_back(d);
}

void Atualizacao::criarNovoDownloader()
{
    // Checked again because this runs after a wait, in which other downloads may have emptied the
    // list.
    if (totalArquivosBaixados < totalArquivosDownload && !listaDownload.empty())
        iniciarDownloader();
}

void Atualizacao::callbackDownload(const QString &resposta, const Arquivo &arquivo, Downloader *downloaderItem)
{
    // Taken off the list first, so a falhar() further down does not stop it a second time. It is
    // the object making this call, hence deleteLater() and not delete.
    listaDownloaders.erase(std::remove(listaDownloaders.begin(), listaDownloaders.end(), downloaderItem),
                           listaDownloaders.end());
    downloaderItem->limpar();
    downloaderItem->deleteLater();

    if (resposta == Downloader::OK) {
        qCDebug(logDados).noquote() << "atualização: imagem recebida" << arquivo.pasta << arquivo.nome;
        // Any success resets the count, so the limit applies to failures in a row across all the
        // downloads.
        contagemErros = 0;
        ++totalArquivosBaixados;
        mostrarProgresso();
        // With 8 of 10 done, an empty list and 2 still running, neither branch applies and the
        // slot just closes. The success that reaches the total starts step 3.
        if (totalArquivosBaixados < totalArquivosDownload && !listaDownload.empty()) {
            iniciarDownloader();
        } else if (totalArquivosBaixados >= totalArquivosDownload) {
            passo3();
            limparTimeout();
        }
        return;
    }

    qCDebug(logDados).noquote() << "atualização: imagem falhou" << arquivo.pasta << arquivo.nome;
    // The failed image goes back on the list without changing the total, so step 3 still waits for
    // it.
    listaDownload.push_back(arquivo);
    ++contagemErros;
    // maximoErros failures in a row are tolerated; the next one ends the update.
    if (contagemErros > maximoErros) {
        falhar();
        return;
    }
    Utilidades::limparMemoria();
    // The handle is kept so that limparTimeout() can cancel the wait when the update stops.
    timeoutList.push_back(Animacao::atrasar(this, ESPERA_TENTATIVA_MS, [this] { criarNovoDownloader(); }));
}

void Atualizacao::mostrarProgresso()
{
    // Images that finish within the same frame share one redraw at its end. The totals are read
    // when drawing, so the bar shows the latest count.
    if (m_quadroProgresso->isActive()) {
        m_progressoPendente = true; // shown when this frame ends
        return;
    }
    m_carregando->update(totalArquivosBaixados, totalArquivosDownload);
    m_quadroProgresso->start();
}

void Atualizacao::pararDownloads()
{
    // Stopped so that a pending frame does not redraw the bar for downloads that no longer run.
    m_quadroProgresso->stop();
    m_progressoPendente = false;
    for (QPointer<Downloader> &d : listaDownloaders) {
        if (!d)
            continue;
        d->parar();
        d->limpar();
        d->deleteLater();
    }
    listaDownloaders.clear();
}

// ---- step 3 -------------------------------------------------------------------------------

void Atualizacao::passo3()
{
    // The order matters from here on: check all copies, write them, save the table, delete images,
    // then have App check again. Up to the first write, falhar() can still leave the stored files
    // untouched.
    m_quadroProgresso->stop();
    m_progressoPendente = false;
    mostrarTexto(TEXTO_PASSO3);
    for (QGraphicsItem *p : std::initializer_list<QGraphicsItem *>{m_carregando, m_icone, m_tarja, m_botao})
        p->setVisible(false);

    // Every new copy is checked before anything is put in place: one that does not parse
    // (or lacks its list element) would leave the app with a catalogue it cannot read.
    struct Novo {
        QString nome;
        QByteArray bytes;
    };
    std::vector<Novo> novos;
    for (const Modulo &m : m_marcados) {
        if (!Armazenamento::isNomeSimples(m.nome))
            continue;
        std::optional<QByteArray> bytes = lerBytes(Armazenamento::emPrivado(PASTA_TEMP + m.nome));
        if (!bytes)
            continue; // no new copy: the stored file stays
        if (!DiferencaImagens::isArquivoValido(m.nome, *bytes)) {
            qCWarning(logDados).noquote() << "atualização: novo" << m.nome << "ilegível; nada foi aplicado";
            falhar();
            return;
        }
        novos.push_back({m.nome, std::move(*bytes)});
    }

    // In place, byte for byte; a file that could not be written keeps its stored version
    // and its local token, so the next check marks it again.
    QSet<QString> colocados;
    QSet<QString> pastasFalhas; // folders with a new file left out: their deletions wait
    bool falhou = false;
    for (const Novo &n : novos) {
        if (gravar(PASTA_XML + n.nome, n.bytes)) {
            colocados.insert(n.nome);
        } else {
            falhou = true;
            pastasFalhas.insert(DiferencaImagens::pastaDe(n.nome));
        }
    }
    // Starts from the server's table and puts back the old token of each marked file not in place.
    // If the stored file has token 5, the server 6 and the write failed, the saved table says 5.
    std::vector<Modulo> tabela = m_tabelaWeb;
    for (const Modulo &m : m_marcados) {
        if (colocados.contains(m.nome))
            continue;
        for (Modulo &w : tabela)
            if (w.nome == m.nome)
                w.updateId = m.updateId;
    }
    if (!ControleVersao::gravarTabela(tabela))
        falhou = true;

    // Stands only if everything went well; the falhou branch below replaces it.
    mostrarTexto(TEXTO_SUCESSO);
    m_titulo->setVisible(false);
    ControleVersao::tabelaLocal = tabela;

    QStringList pastas;
    // Two files of one folder list it twice, which does no harm, as the list is only asked whether
    // it contains a folder.
    for (const QString &nome : colocados)
        if (const QString p = DiferencaImagens::pastaDe(nome); !p.isEmpty() && !pastasFalhas.contains(p))
            pastas << p;
    deletarArquivosInuteis(pastas);

    App *app = App::_instance;
    // If no file was put in place, the catalogue has not changed and the app's items can stay.
    if (app && !colocados.isEmpty())
        app->limparItensAposAtualizacao();
    // A partial failure undoes nothing: files already written stay, and the button offers the
    // update again for the rest.
    if (falhou) {
        entrarEstado(COM_ATUALIZACAO);
        mostrarTexto(TEXTO_ERRO);
    }
    if (app)
        app->verificarAtualizacao();
}

void Atualizacao::deletarArquivosInuteis(const QStringList &pastasAtualizadas)
{
    // Only images of folders whose new files were all put in place; in private storage only.
    QStringList caminhos;
    for (const Arquivo &a : listaDeletar) {
        if (!pastasAtualizadas.contains(a.pasta) || !Armazenamento::isNomeSimples(a.nome))
            continue;
        const QString caminho = Armazenamento::emPrivado(Downloader::relativo(a));
        // Images with no copy in private storage have nothing to remove, and with none left no
        // task is started.
        if (QFile::exists(caminho))
            caminhos << caminho;
    }
    if (caminhos.isEmpty())
        return;
    // Not awaited: the catalogue is read again meanwhile.
    (void)QtConcurrent::run([caminhos] {
        // The task works on its own copy of the paths and does not touch this object, which may be
        // gone before it ends. A file that cannot be removed is skipped.
        for (const QString &c : caminhos)
            QFile::remove(c);
    });
}
