#include "account/Login.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

namespace {
const QString NOME_ARQUIVO = QStringLiteral("login.xml");
const QString TIPO_PADRAO = QStringLiteral("VL");

QString caminho() { return Armazenamento::emPrivado(NOME_ARQUIVO); }

// XML character data: "&", "<" and ">" escaped, everything else as it is, but for the
// control characters no XML file may hold (a NUL from a server's reply would make the whole
// file unreadable, and the user would be logged out): those are left out.
QByteArray escapar(const QString &texto)
{
    QByteArray saida;
    const QByteArray utf8 = texto.toUtf8();
    saida.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': saida += "&amp;"; break;
        case '<': saida += "&lt;"; break;
        case '>': saida += "&gt;"; break;
        default:
            if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r')
                saida += c;
        }
    }
    return saida;
}

QByteArray elemento(const char *nome, const QByteArray &valor)
{
    return QByteArrayLiteral("\t\t\t<") + nome + '>' + valor + "</" + nome + ">\r\n";
}

QByteArray texto(const LoginObject &l)
{
    QByteArray x;
    x += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    x += "<catalogoLogin xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n";
    x += "\t<logins>\r\n";
    x += "\t\t<login>\r\n";
    x += elemento("id", QByteArray::number(l.id));
    x += elemento("nome", escapar(l.nome));
    x += elemento("contador", QByteArray::number(l.contador));
    x += elemento("tipo", escapar(l.tipo));
    x += elemento("foto", escapar(l.foto));
    x += "\t\t</login>\r\n";
    x += "\t</logins>\r\n";
    x += "</catalogoLogin>";
    return x;
}

QString textoDe(const pugi::xml_node &no, const char *nome)
{
    return QString::fromUtf8(no.child(nome).text().get());
}

std::int32_t inteiroDe(const pugi::xml_node &no, const char *nome)
{
    bool ok = false;
    const int n = textoDe(no, nome).trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

// The record of the stored file (which exists), or none with the reason in `falha`. Reads only.
std::optional<LoginObject> lerArquivo(const QString &arquivo, const char **falha)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        *falha = "login: arquivo ilegível, tratado como ausente";
        return std::nullopt;
    }
    const QByteArray bytes = f.readAll();

    // The file declares ISO-8859-1 but holds UTF-8; blanks inside values are kept.
    pugi::xml_document doc;
    const auto lido = doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                                      pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    const pugi::xml_node registro = doc.document_element().child("logins").child("login");
    if (!lido || !registro) {
        *falha = "login: arquivo fora do formato, tratado como ausente";
        return std::nullopt;
    }

    LoginObject novo;
    novo.id = inteiroDe(registro, "id");
    novo.nome = textoDe(registro, "nome");
    novo.contador = inteiroDe(registro, "contador");
    novo.foto = textoDe(registro, "foto");
    novo.tipo = textoDe(registro, "tipo");
    if (novo.tipo.isEmpty())
        novo.tipo = TIPO_PADRAO;
    return novo;
}
} // namespace

void Login::getLogin()
{
    const QString arquivo = caminho();
    if (!QFileInfo(arquivo).isFile())
        return;
    SemBackup::marcar(arquivo);
    const char *falha = nullptr;
    std::optional<LoginObject> novo = lerArquivo(arquivo, &falha);
    if (!novo) {
        qCWarning(logConta) << falha;
        return;
    }
    login = std::move(novo);
}

std::optional<QString> Login::tipoGuardado()
{
    const QString arquivo = caminho();
    if (!QFileInfo(arquivo).isFile())
        return std::nullopt;
    const char *falha = nullptr;
    const std::optional<LoginObject> guardado = lerArquivo(arquivo, &falha);
    return guardado ? std::optional<QString>(guardado->tipo) : std::nullopt;
}

void Login::addContador()
{
    if (login) // wraps around like any 32-bit counter instead of overflowing
        login->contador = static_cast<std::int32_t>(static_cast<std::uint32_t>(login->contador) + 1u);
}

void Login::salvarLogin()
{
    if (!login)
        return;
    const QString arquivo = caminho();
    SemBackup::marcar(arquivo);
    QString erro;
    if (!Armazenamento::gravarAtomico(arquivo, texto(*login), &erro))
        qCWarning(logConta).noquote() << "login: não foi possível gravar:" << erro;
}

void Login::deletarLogin()
{
    const QString arquivo = caminho();
    // A write cut off by a kill may have left a copy of the login beside the file.
    Armazenamento::removerTemporariosDe(arquivo);
    if (!QFileInfo::exists(arquivo))
        return;
    if (!QFile::remove(arquivo))
        qCWarning(logConta) << "login: não foi possível apagar o arquivo";
}
