/*
 * Points the app's storage roots and server addresses at test values on construction and undoes
 * that on destruction. Each address is a row holding its reader, setter, built-in value and
 * refused value, so one loop swaps them and another puts them back. Both loops check the current
 * value first, so an address a test chose itself is left alone.
 */
#include "Ambiente.h"

#include "Configuracao.h"
#include "PeerRede.h"
#include "shell/Enderecos.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/SemBackup.h"

#include <QDir>

AmbienteTemporario::AmbienteTemporario()
{
    m_instalacaoAnterior = Armazenamento::instalacao();
    QDir(m_raiz.path()).mkpath(QStringLiteral("privado"));
    QDir(m_raiz.path()).mkpath(QStringLiteral("documentos"));
    Armazenamento::definirPrivado(m_raiz.filePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(m_raiz.filePath(QStringLiteral("documentos")));
    SemBackup::esquecer();
    // The built-in addresses name the stand-in server's port, which a walk on the same
    // machine may hold: no test reaches it unless it names a server of its own (before or
    // after this).
    const QString recusado = urlRecusada();
    m_enderecos = {
        {&Enderecos::servico, &Enderecos::definirServico, Configuracao::URL_SERVICO, recusado},
        {&Enderecos::objetivos, &Enderecos::definirObjetivos, Configuracao::URL_OBJETIVOS, recusado},
        {&Enderecos::conteudo, &Enderecos::definirConteudo, Configuracao::URL_CONTEUDO, recusado},
        {&Enderecos::cep, &Enderecos::definirCep, Configuracao::URL_CEP, recusado + QStringLiteral("cep/")},
    };
    for (Endereco &e : m_enderecos) {
        // An address already changed before this object existed differs from the built-in one, so
        // trocado stays false and neither loop writes to it.
        e.trocado = e.ler() == QString::fromUtf8(e.embutido);
        if (e.trocado)
            e.definir(e.recusado);
    }
}

AmbienteTemporario::~AmbienteTemporario()
{
    for (const Endereco &e : m_enderecos)
        if (e.trocado && e.ler() == e.recusado)
            e.definir(QString());
    // The destructor body runs before m_raiz is destroyed, so the roots stop naming the temporary
    // folders before QTemporaryDir deletes them.
    Armazenamento::definirInstalacao(m_instalacaoAnterior);
    Armazenamento::definirPrivado(QString());
    Armazenamento::definirDocumentos(QString());
}

QString AmbienteTemporario::instalacao() const { return Armazenamento::instalacao(); }
QString AmbienteTemporario::privado() const { return Armazenamento::privado(); }
QString AmbienteTemporario::documentos() const { return Armazenamento::documentos(); }

void AmbienteTemporario::usarInstalacaoVazia()
{
    QDir(m_raiz.path()).mkpath(QStringLiteral("instalacao"));
    Armazenamento::definirInstalacao(m_raiz.filePath(QStringLiteral("instalacao")));
}

QString pastaDados() { return QString::fromUtf8(Configuracao::FONTE_TESTES) + QStringLiteral("/dados"); }
