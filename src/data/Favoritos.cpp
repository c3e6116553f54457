/*
 * Turns the favourite id lists held in App into XML text and saves it. `alternar` changes a list
 * in memory only, so the matching public write function must be called afterwards for the change
 * to outlive the app. LeitorCatalogo finds the files again through the same `caminhoDocumentos`.
 */
#include "data/Favoritos.h"

#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"

QString Favoritos::obterCabecalho()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                          "<catalogoFavoritos xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                          " xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\r\n"
                          "\t<favoritos>");
}

QString Favoritos::obterRodape() { return QStringLiteral("\r\n\t</favoritos>\r\n</catalogoFavoritos>"); }

// Each entry starts with its own line break, as the footer does, so an empty list adds nothing and
// still gives a well-formed document.
QString Favoritos::gerarLinhas(const QList<std::int32_t> &ids)
{
    QString r;
    for (const std::int32_t id : ids)
        r += QStringLiteral("\r\n\t\t<favorito>") + QString::number(id) + QStringLiteral("</favorito>");
    return r;
}

QString Favoritos::gerarTextoXML() { return gerarLinhas(App::favoritos); }
QString Favoritos::gerarTextoVestuarioXML() { return gerarLinhas(App::favoritosVestuario); }
QString Favoritos::gerarTextoMochilaXML() { return gerarLinhas(App::favoritosMochila); }

QString Favoritos::caminhoDocumentos(const QString &nome)
{
    return Armazenamento::emDocumentos(App::pastaRaiz + QStringLiteral("/xml/") + nome);
}

bool Favoritos::gravar(const QString &nome, const QString &linhas)
{
    const QString caminho = caminhoDocumentos(nome);
    // The text is pure ASCII (markup and decimal ids), so these UTF-8 bytes also match the
    // ISO-8859-1 declared in the header.
    const QByteArray bytes = (obterCabecalho() + linhas + obterRodape()).toUtf8();
    QString erro;
    if (!Armazenamento::gravarAtomico(caminho, bytes, &erro)) {
        qCWarning(logDados) << "Favoritos: não foi possível gravar" << nome << erro;
        return false;
    }
    // Reached only once the new file is written; the marking does not affect the result.
    SemBackup::marcar(caminho);
    return true;
}

bool Favoritos::gravarFavoritosXML() { return gravar(XMLS::FAVORITOS, gerarTextoXML()); }
bool Favoritos::gravarFavoritosVestuarioXML()
{
    return gravar(XMLS::FAVORITOS_VESTUARIO, gerarTextoVestuarioXML());
}
bool Favoritos::gravarFavoritosMochilaXML() { return gravar(XMLS::FAVORITOS_MOCHILA, gerarTextoMochilaXML()); }

void Favoritos::alternar(QList<std::int32_t> &lista, std::int32_t id)
{
    // With 5 toggled, {5, 9} becomes {9}, and toggling again gives {9, 5}: a restored id goes
    // last.
    const qsizetype i = lista.indexOf(id);
    if (i >= 0)
        lista.removeAt(i);
    else
        lista.append(id);
}
