// The unsent-message queue of TicketTela: the list in memory and the per-user file
// "<id>_nao_enviadas.xml" in private storage.

#include "support/TicketTela.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"
#include "support/ArquivoSuporte.h"

#include <QFile>
#include <QFileInfo>

namespace {
const char *const RAIZ = "Mensagem";
const char *const LISTA = "mensagens";

// Every queue file name is built here, so removerEnviadasDe(42, ...) works on
// "42_nao_enviadas.xml" by the same naming rule as the current user's queue.
QString caminhoFilaDe(const QString &prefixo)
{
    return Armazenamento::emPrivado(prefixo + QStringLiteral("_nao_enviadas.xml"));
}

std::optional<QString> caminhoFila()
{
    const auto prefixo = ArquivoSuporte::prefixoUsuario();
    if (!prefixo)
        return std::nullopt;
    return caminhoFilaDe(*prefixo);
}

// An absent file and an unreadable one both give an empty list; the unreadable one is also logged
// and handed to separar first, so the caller can't tell the two apart.
QList<Mensagem> lerFila(const QString &caminho)
{
    pugi::xml_document doc;
    pugi::xml_node lista;
    switch (ArquivoSuporte::ler(caminho, doc, LISTA, lista)) {
    case ArquivoSuporte::Leitura::Ausente:
        return {};
    case ArquivoSuporte::Leitura::Ilegivel:
        qCWarning(logSuporte) << "fila de mensagens ilegível; a fila começa vazia";
        ArquivoSuporte::separar(caminho);
        return {};
    case ArquivoSuporte::Leitura::Ok:
        break;
    }
    QList<Mensagem> mensagens;
    for (const pugi::xml_node &no : lista.children("mensagem")) {
        Mensagem m;
        m.ticketConversaId = ArquivoSuporte::inteiro(no, "TicketConversaId");
        m.texto = ArquivoSuporte::texto(no, "Texto");
        m.proprietario = ArquivoSuporte::inteiro(no, "Proprietario");
        m.Foto1 = ArquivoSuporte::texto(no, "Foto1");
        m.Foto2 = ArquivoSuporte::texto(no, "Foto2");
        m.Foto3 = ArquivoSuporte::texto(no, "Foto3");
        mensagens.append(m);
    }
    return mensagens;
}

void gravarFila(const QString &caminho, const QList<Mensagem> &mensagens)
{
    QString erro;
    if (!Armazenamento::gravarAtomico(caminho, TicketTela::xmlNaoEnviadas(mensagens), &erro))
        qCWarning(logSuporte) << "fila de mensagens: não foi possível gravar" << erro;
    // Marking comes after the write, since on a first save there is no file at this path before
    // it.
    SemBackup::marcar(caminho);
}

void apagarFila(const QString &caminho)
{
    // QFile::remove returns false for a missing file, so the existence check keeps an already
    // empty queue from logging a warning.
    if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
        qCWarning(logSuporte) << "fila de mensagens: não foi possível apagar o arquivo";
}
} // namespace

// The element names must match those read by lerFila. A new field that has to survive a restart
// goes here, in lerFila and in mesma.
QByteArray TicketTela::xmlNaoEnviadas(const QList<Mensagem> &mensagens)
{
    using namespace ArquivoSuporte;
    QByteArray x = abertura(RAIZ, LISTA);
    for (const Mensagem &m : mensagens) {
        x += "\t\t<mensagem>\r\n";
        x += elemento("TicketConversaId", QByteArray::number(m.ticketConversaId));
        x += elemento("Texto", escapar(m.texto));
        x += elemento("Proprietario", QByteArray::number(m.proprietario));
        x += elemento("Foto1", escapar(m.Foto1));
        x += elemento("Foto2", escapar(m.Foto2));
        x += elemento("Foto3", escapar(m.Foto3));
        x += "\t\t</mensagem>\r\n";
    }
    return x + fechamento(RAIZ, LISTA);
}

void TicketTela::lerMensagensNaoEnviadas()
{
    // Cleared before the path is known: with nobody logged in the list ends empty instead of
    // keeping what it held.
    mensagensNaoEnviadas.clear();
    if (const auto caminho = caminhoFila())
        mensagensNaoEnviadas = lerFila(*caminho);
}

void TicketTela::gravaNaoEnviadaXML()
{
    const auto caminho = caminhoFila();
    if (!caminho) {
        qCWarning(logSuporte) << "fila de mensagens: ninguém entrou, nada gravado";
        return;
    }
    gravarFila(*caminho, mensagensNaoEnviadas);
}

void TicketTela::deletarNaoEnviada()
{
    if (const auto caminho = caminhoFila())
        apagarFila(*caminho);
}

namespace {
// Compares the six fields the file stores, so a message read back by lerFila can match the copy a
// send carried.
bool mesma(const Mensagem &a, const Mensagem &b)
{
    return a.ticketConversaId == b.ticketConversaId && a.texto == b.texto && a.proprietario == b.proprietario
           && a.Foto1 == b.Foto1 && a.Foto2 == b.Foto2 && a.Foto3 == b.Foto3;
}

// The queue only grows at its end between a send and its answer: what the send carried
// is its beginning.
void tirarEnviadas(QList<Mensagem> &fila, const QList<Mensagem> &enviadas)
{
    // Counts the common beginning and stops at the first difference. With A, B, C queued and A, B
    // sent, n is 2 and C stays; if the queue starts with another message, n is 0 and nothing is
    // removed.
    qsizetype n = 0;
    while (n < enviadas.size() && n < fila.size() && mesma(enviadas[n], fila[n]))
        ++n;
    fila.remove(0, n);
}
} // namespace

// Trims the list in memory and then brings the file into line with it; an emptied queue leaves no
// file.
void TicketTela::removerEnviadas(const QList<Mensagem> &enviadas)
{
    tirarEnviadas(mensagensNaoEnviadas, enviadas);
    if (mensagensNaoEnviadas.isEmpty())
        deletarNaoEnviada();
    else
        gravaNaoEnviadaXML();
}

// Works on the given user's file alone, whoever is logged in now, and leaves mensagensNaoEnviadas
// untouched.
void TicketTela::removerEnviadasDe(int usuario, const QList<Mensagem> &enviadas)
{
    const QString caminho = caminhoFilaDe(QString::number(usuario));
    QList<Mensagem> fila = lerFila(caminho);
    tirarEnviadas(fila, enviadas);
    if (fila.isEmpty())
        apagarFila(caminho);
    else
        gravarFila(caminho, fila);
}
