#include "Ambiente.h"

#include "Configuracao.h"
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
}

AmbienteTemporario::~AmbienteTemporario()
{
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
