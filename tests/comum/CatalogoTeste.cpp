/*
 * Puts catalogue files where the loader reads them, resets the static state a reading fills, and
 * drives the event loop until the loader signals its end. The full path is install, empty, log in,
 * start, wait; the steps can also be used on their own.
 */
#include "CatalogoTeste.h"

#include "account/Login.h"
#include "data/ControleVersao.h"
#include "plataforma/Armazenamento.h"
#include "shell/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>

bool CatalogoTeste::instalar(const QString &origem)
{
    const QString destino = Armazenamento::emPrivado(QStringLiteral("arquivos/xml"));
    if (!QDir().mkpath(destino))
        return false;
    const QDir pasta(origem);
    // Only plain files directly inside the folder are listed; an empty or absent folder counts as
    // failure.
    const QStringList nomes = pasta.entryList(QDir::Files);
    if (nomes.isEmpty())
        return false;
    for (const QString &nome : nomes) {
        const QString alvo = destino + QLatin1Char('/') + nome;
        // QFile::copy refuses to overwrite, so a copy left by an earlier install must go first.
        QFile::remove(alvo);
        if (!QFile::copy(pasta.filePath(nome), alvo))
            return false;
        // QFile::copy carries the source's permissions over, so a read-only source would otherwise
        // leave a read-only copy.
        QFile::setPermissions(alvo, QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}

void CatalogoTeste::entrarComo(const QString &tipo)
{
    LoginObject login;
    login.nome = QStringLiteral("teste");
    login.tipo = tipo;
    Login::login = login;
}

void CatalogoTeste::zerar()
{
    LeitorCatalogo::esvaziarCatalogo();
    App::tags = ConjuntoTags();
    ControleVersao::tabelaLocal = {};
}

std::optional<LeitorCatalogo::Fim> CatalogoTeste::esperarFim(LeitorCatalogo &leitor, int limiteVoltas)
{
    std::optional<LeitorCatalogo::Fim> fim;
    const QMetaObject::Connection c = QObject::connect(
        &leitor, &LeitorCatalogo::leituraTerminada, [&fim](LeitorCatalogo::Fim f) { fim = f; });
    for (int i = 0; i < limiteVoltas && !fim; ++i)
        QCoreApplication::processEvents();
    // The lambda writes to a local variable by reference, so the connection must not outlive this
    // call.
    QObject::disconnect(c);
    return fim;
}

bool CatalogoTeste::lerCatalogoEmbalado(const QString &tipo)
{
    if (!instalar(Armazenamento::instalacao() + QStringLiteral("/arquivos/xml")))
        return false;
    zerar();
    entrarComo(tipo);
    LeitorCatalogo leitor;
    leitor.iniciarSequenciaLeituraXML();
    return esperarFim(leitor).has_value();
}

QByteArray CatalogoTeste::banner(const QStringList &imagens)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<catalogoBanners>\r\n\t<banners>\r\n";
    for (const QString &i : imagens)
        x += "\t\t<banner><Id>1</Id><ImagemUrl><![CDATA[" + i.toUtf8() + "]]></ImagemUrl></banner>\r\n";
    return x + "\t</banners>\r\n</catalogoBanners>";
}
