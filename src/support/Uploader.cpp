/*
 * Keeps a queue of photos on disk and posts them one at a time as multipart requests. gravarNoXML
 * appends an entry; executar reads the file, takes the first entry whose photo exists and starts a
 * request; aoTerminar removes a confirmed entry and calls executar again, so a success leads on to
 * the next photo while a failure leaves the queue waiting for another call. Queue changes read the
 * file, edit `arquivos` and write it back, which makes the list in memory only the latest reading.
 * `enviando` admits one upload at a time.
 */
#include "support/Uploader.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "support/ArquivoSuporte.h"
#include "support/PedidoSuporte.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>

namespace {
const char *const RAIZ = "ArquivosEnviar";
const char *const LISTA = "arquivos";

QString naPasta(const QString &nome)
{
    // Without a user prefix the path is empty, which lerFila and gravarFila answer with false and
    // gravarTrava with doing nothing.
    const auto prefixo = ArquivoSuporte::prefixoUsuario();
    if (!prefixo)
        return QString();
    return Armazenamento::emDocumentos(App::pastaRaiz + QLatin1Char('/') + *prefixo + nome);
}
} // namespace

QString Uploader::caminhoFila() { return naPasta(QStringLiteral("_enviar.xml")); }
QString Uploader::pastaFotos() { return naPasta(QStringLiteral("_dudazover")); }
QString Uploader::caminhoTrava() { return naPasta(QStringLiteral("_trava")); }

QByteArray Uploader::xmlArquivos(const QList<ArquivoEnviar> &lista)
{
    using namespace ArquivoSuporte;
    QByteArray x = abertura(RAIZ, LISTA);
    for (const ArquivoEnviar &a : lista) {
        x += "\t\t<arquivo>\r\n";
        x += elemento("Id", QByteArray::number(a.id));
        // The name is the only free text in an entry, so it alone needs escaping.
        x += elemento("Nome", escapar(a.nome));
        x += elemento("Thumb", QByteArray::number(a.thumb));
        x += "\t\t</arquivo>\r\n";
    }
    return x + fechamento(RAIZ, LISTA);
}

// False means only an empty path. A missing or unreadable file gives true with an empty list, so a
// first photo can still be queued.
bool Uploader::lerFila(const QString &caminho)
{
    arquivos.clear();
    if (caminho.isEmpty())
        return false;
    pugi::xml_document doc;
    pugi::xml_node lista;
    switch (ArquivoSuporte::ler(caminho, doc, LISTA, lista)) {
    case ArquivoSuporte::Leitura::Ausente:
        return true;
    case ArquivoSuporte::Leitura::Ilegivel:
        // Set aside, never written over: what it names is not lost.
        qCWarning(logSuporte) << "fila de fotos ilegível; começa vazia";
        ArquivoSuporte::separar(caminho);
        return true;
    case ArquivoSuporte::Leitura::Ok:
        break;
    }
    for (const pugi::xml_node &no : lista.children("arquivo")) {
        ArquivoEnviar a;
        a.id = ArquivoSuporte::inteiro(no, "Id");
        a.nome = ArquivoSuporte::texto(no, "Nome");
        a.thumb = ArquivoSuporte::inteiro(no, "Thumb");
        arquivos.append(a);
    }
    return true;
}

bool Uploader::gravarFila(const QString &caminho)
{
    if (caminho.isEmpty())
        return false;
    QString erro;
    const bool ok = Armazenamento::gravarAtomico(caminho, xmlArquivos(arquivos), &erro);
    if (!ok)
        qCWarning(logSuporte) << "fila de fotos: não foi possível gravar" << erro;
    SemBackup::marcar(caminho);
    return ok;
}

void Uploader::gravarNoXML(const QString &imagem, int thumb)
{
    // The path is taken once so that reading and writing use the same file; reading before the
    // append keeps the entries already on disk.
    const QString fila = caminhoFila();
    if (!Login::login || !lerFila(fila)) {
        qCWarning(logSuporte) << "fila de fotos: ninguém entrou, nada gravado";
        return;
    }
    ArquivoEnviar a;
    a.id = Login::login->id;
    a.nome = imagem;
    a.thumb = thumb;
    arquivos.append(a);
    gravarFila(fila);
}

// Removes one entry per call: with a, b, a queued, removing a leaves b, a. Without a match the
// file is not rewritten.
void Uploader::removerPrimeiro(const QString &nome, const QString &fila)
{
    if (!lerFila(fila))
        return;
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        if (arquivos[i].nome == nome) {
            arquivos.removeAt(i);
            gravarFila(fila);
            return;
        }
    }
}

void Uploader::gravarTrava()
{
    const QString caminho = caminhoTrava();
    if (caminho.isEmpty())
        return;
    if (!Armazenamento::gravarAtomico(caminho, QByteArrayLiteral(".")))
        qCWarning(logSuporte) << "fila de fotos: não foi possível gravar a trava";
    SemBackup::marcar(caminho);
}

void Uploader::executar(bool isSalvarDados)
{
    // The controller's tests follow the order of its background checks through the trace.
    Rastro::registrar(QStringLiteral("Uploader::executar"));
    // The flag is used up before the other checks, so it swallows one call even while an upload
    // runs.
    if (ignorarOnResume) {
        ignorarOnResume = false;
        return;
    }
    if (enviando || !Login::login)
        return;
    // With isSalvarDados the file is written even if the queue then proves empty; otherwise only
    // when a photo is about to be opened.
    if (isSalvarDados)
        gravarTrava();
    // The queue of the user logged in now; the upload's end removes its entry from this
    // same file, whoever is logged in by then.
    const QString fila = caminhoFila();
    if (!lerFila(fila))
        return;
    const QString pasta = pastaFotos();
    const ArquivoEnviar *escolhido = nullptr;
    // An entry whose photo is missing is passed over but stays queued: if the first of two files
    // is gone, the second is sent.
    for (const ArquivoEnviar &a : std::as_const(arquivos)) {
        // A name from the file joins the folder only as a bare name.
        if (Armazenamento::isNomeSimples(a.nome) && QFileInfo(pasta + QLatin1Char('/') + a.nome).isFile()) {
            escolhido = &a;
            break;
        }
    }
    if (!escolhido)
        return;
    // Copied because `escolhido` points into `arquivos`, which the next lerFila clears.
    const QString nome = escolhido->nome;

    gravarTrava();
    auto *arquivo = new QFile(pasta + QLatin1Char('/') + nome);
    if (!arquivo->open(QIODevice::ReadOnly)) {
        qCWarning(logSuporte) << "fila de fotos: a foto não pôde ser lida";
        delete arquivo;
        return;
    }
    // Set only once the file is open, so the early returns above leave the queue free for another
    // call.
    enviando = true;
    arquivoCorrente = nome;

    auto *corpo = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart parte;
    QString nomeCabecalho = nome;
    // A quote would end the filename parameter early, so a"b.jpg is announced as a_b.jpg. The
    // queue entry keeps the real name, which removal compares.
    nomeCabecalho.replace(QLatin1Char('"'), QLatin1Char('_'));
    parte.setRawHeader("Content-Disposition",
                       QByteArrayLiteral("form-data; name=\"Filedata\"; filename=\"") + nomeCabecalho.toUtf8() + '"');
    parte.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    parte.setBodyDevice(arquivo);
    // setBodyDevice does not take ownership; as a child of the multipart, the open file lives as
    // long as the body that reads it.
    arquivo->setParent(corpo);
    corpo->append(parte);

    auto *pedido = new PedidoSuporte(QCoreApplication::instance());
    pedido->rotulo = QStringLiteral("upload_ticket_mensagem_foto");
    pedido->prazoMs = prazoMs;
    pedido->limiteBytes = LIMITE_RESPOSTA;
    QNetworkRequest requisicao = pedido->requisicao(Enderecos::operacao(QStringLiteral("upload_ticket_mensagem_foto")));
    requisicao.setRawHeader("enctype", "multipart/form-data");
    s_pedido = pedido;
    // Name and queue path are captured by value, since the statics may have changed by the time
    // the reply comes.
    QObject::connect(pedido, &PedidoSuporte::terminado, pedido, [pedido, nome, fila](const std::optional<QByteArray> &r) {
        pedido->deleteLater();
        if (s_pedido != pedido)
            return;
        // Cleared before aoTerminar, which may start the next upload through executar and store
        // its request here.
        s_pedido = nullptr;
        aoTerminar(nome, fila, r);
    });
    pedido->postar(requisicao, corpo);
}

void Uploader::aoTerminar(const QString &nome, const QString &fila, const std::optional<QByteArray> &corpo)
{
    // Must come before executar below, which returns at once while `enviando` is set.
    enviando = false;
    arquivoCorrente = QStringLiteral("");
    // The whole body must match: a reply with anything added, even a line break, counts as
    // unconfirmed.
    if (!corpo || *corpo != "done=success") {
        qCDebug(logSuporte) << "fila de fotos: envio não confirmado; a foto fica na fila";
        return;
    }
    // Removal comes before the next executar, which would otherwise pick the same photo again.
    removerPrimeiro(nome, fila);
    executar();
}

// Acts only on the photo being sent now; one still waiting in the queue is left there. No further
// upload is started, so the rest wait for the next executar.
void Uploader::cancelarEnvio(const QString &nomeFoto)
{
    if (!enviando || arquivoCorrente != nomeFoto)
        return;
    if (s_pedido) {
        PedidoSuporte *p = s_pedido;
        // Cleared before the delete, so the finish handler would no longer take this request for
        // the current one.
        s_pedido = nullptr;
        delete p;
    }
    removerPrimeiro(nomeFoto, caminhoFila());
    enviando = false;
    arquivoCorrente = QStringLiteral("");
}
