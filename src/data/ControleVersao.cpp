/*
 * Decides whether the stored data needs refreshing, by three independent tests: the data files
 * exist, the version marker is not older than App::versao, and the local module table agrees with
 * the server's. For the last, montarTabelas sends the request, lerTabela turns the reply into
 * tabelaWEB, and terminar announces the outcome through evento; marcar then compares two tables
 * handed to it. The marker and the module table are built as XML text by hand and go through the
 * same atomic write, followed by SemBackup::marcar.
 */
#include "data/ControleVersao.h"

#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"
#include "shell/Servico.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <pugixml.hpp>

// Tests presence only and stops at the first missing name: an empty or damaged file still passes,
// while a directory of that name does not.
bool ControleVersao::isXMLIntacto()
{
    for (const QString &nome : XMLS::todos) {
        if (!QFileInfo(Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome)).isFile())
            return false;
    }
    return true;
}

QString ControleVersao::caminhoMarcador()
{
    return Armazenamento::emPrivado(App::pastaRaiz + QStringLiteral("/xml/versao.xml"));
}

// A marker that is missing, unreadable, unparsable or without "versoes" counts as a new version;
// one whose "versao" is missing or not a number does not. With App::versao at 12, a stored 11
// gives true and a stored 12 gives false.
bool ControleVersao::isNovaVersao()
{
    QFile f(caminhoMarcador());
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(logDados) << "versao.xml ilegível, tratado como ausente";
        return true;
    }
    const QByteArray bytes = f.readAll();
    pugi::xml_document doc;
    // The explicit encoding makes pugixml ignore the ISO-8859-1 named in the declaration.
    if (!doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
        return true;
    const pugi::xml_node versoes = doc.document_element().child("versoes");
    if (!versoes)
        return true;
    const pugi::xml_node versao = versoes.child("versao");
    if (!versao)
        return false;
    const QString texto = QString::fromUtf8(versao.text().get()).trimmed();
    if (texto.isEmpty())
        return 0 < App::versao;
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok)
        return false;
    return numero < App::versao;
}

bool ControleVersao::updateVersao()
{
    QByteArray x;
    x += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    x += "<catalogoVersao xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n";
    x += "\t<versoes>\r\n";
    x += "\t\t<versao>" + QByteArray::number(App::versao) + "</versao>\r\n";
    x += "\t</versoes>\r\n";
    x += "</catalogoVersao>";
    const QString caminho = caminhoMarcador();
    QString erro;
    if (!Armazenamento::gravarAtomico(caminho, x, &erro)) {
        qCWarning(logDados).noquote() << "versao.xml não gravado:" << erro;
        return false;
    }
    SemBackup::marcar(caminho);
    return true;
}

// Returns nullopt for invalid JSON or a non-array, whereas an empty array is a valid, empty table.
// An element that is not an object still adds an entry, with neither field set.
std::optional<std::vector<Modulo>> ControleVersao::lerTabela(const QByteArray &resposta)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    std::vector<Modulo> tabela;
    const QJsonArray lista = doc.array();
    tabela.reserve(size_t(lista.size()));
    for (const QJsonValue &v : lista) {
        const QJsonObject o = v.toObject();
        Modulo m;
        if (o.contains(QStringLiteral("Modulo")))
            m.nome = Resposta::texto(o, QStringLiteral("Modulo"));
        if (o.contains(QStringLiteral("UpdateId")))
            m.updateId = Resposta::texto(o, QStringLiteral("UpdateId"));
        // A present key is never null text, so that "absent" stays distinguishable.
        if (o.contains(QStringLiteral("Modulo")) && m.nome.isNull())
            m.nome = QStringLiteral("");
        if (o.contains(QStringLiteral("UpdateId")) && m.updateId.isNull())
            m.updateId = QStringLiteral("");
        tabela.push_back(std::move(m));
    }
    return tabela;
}

// Returns ascending positions in local, not in web. With local a=1, b=2, c=3 and web b=5, a=1 the
// result is {1}: c is unknown to the server and is not marked.
std::vector<int> ControleVersao::marcar(const std::vector<Modulo> &local, const std::vector<Modulo> &web)
{
    std::vector<int> posicoes;
    for (size_t i = 0; i < local.size(); ++i) {
        for (const Modulo &w : web) {
            // QString treats null and empty as equal, so without the isNull test a nameless entry
            // would match an empty local name.
            if (w.nome.isNull() || w.nome != local[i].nome)
                continue;
            if (w.updateId.isNull() || w.updateId != local[i].updateId)
                posicoes.push_back(int(i));
            break; // only the first entry of a name counts
        }
    }
    return posicoes;
}

namespace {
QByteArray escapar(const QString &valor)
{
    QByteArray b = valor.toUtf8();
    // The ampersand goes first; otherwise "<" would become "&lt;" and then "&amp;lt;".
    b.replace('&', "&amp;");
    b.replace('<', "&lt;");
    b.replace('>', "&gt;");
    return b;
}
} // namespace

// Keeps the table's order. A null field is written as an empty element, so the difference between
// absent and empty is lost here.
QByteArray ControleVersao::textoTabela(const std::vector<Modulo> &tabela)
{
    QByteArray x;
    x += "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n";
    x += "<catalogoModulos xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n";
    x += "\t<modulos>\r\n";
    for (const Modulo &m : tabela) {
        x += "\t\t<modulo>\r\n";
        x += "\t\t\t<nome>" + escapar(m.nome) + "</nome>\r\n";
        x += "\t\t\t<UpdateId>" + escapar(m.updateId) + "</UpdateId>\r\n";
        x += "\t\t</modulo>\r\n";
    }
    x += "\t</modulos>\r\n";
    x += "</catalogoModulos>";
    return x;
}

// Once the ids stored here equal the server's, marcar no longer lists those modules, so the data
// files must be in place before this is written.
bool ControleVersao::gravarTabela(const std::vector<Modulo> &tabela)
{
    const QString caminho = Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + XMLS::MODULOS);
    QString erro;
    if (!Armazenamento::gravarAtomico(caminho, textoTabela(tabela), &erro)) {
        qCWarning(logDados).noquote() << "modulos.xml não gravado:" << erro;
        return false;
    }
    SemBackup::marcar(caminho);
    return true;
}

ControleVersao::ControleVersao(QObject *pai)
    : QObject(pai)
{
}

void ControleVersao::montarTabelas()
{
    // One check at a time: a call during a pending one is dropped, and its caller gets the running
    // check's event.
    if (m_pendente)
        return;
    m_pendente = true;
    Servico *servico = Servico::getInstance();
    servico->executar(Enderecos::operacao(OPERACAO), OPERACAO, QString(), true, false);
    m_escuta = servico->escutar(this, OPERACAO, [this](const ServicoEvent &e) {
        if (e.type != ServicoEvent::OK || !e.dados) {
            qCDebug(logDados) << "xml_update_data: falhou" << e.type;
            terminar(false);
            return;
        }
        auto tabela = lerTabela(e.dados->toUtf8());
        if (!tabela) {
            qCDebug(logDados) << "xml_update_data: resposta não é uma lista JSON";
            terminar(false);
            return;
        }
        // Replaced only on success and before the event, so listeners see the new table and a
        // failed check keeps the previous one.
        tabelaWEB = std::move(*tabela);
        terminar(true);
    });
}

void ControleVersao::terminar(bool sucesso)
{
    // Cleared before the event so that a listener may start another check from its handler.
    m_pendente = false;
    ControleVersaoEvent ev;
    ev.sucessoWEB = sucesso;
    emit evento(ev);
}
