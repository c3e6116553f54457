#include "shell/Enderecos.h"

#include "Configuracao.h"

namespace {
QString &baseDefinida()
{
    static QString s;
    return s;
}
} // namespace

QString Enderecos::servico()
{
    const QString &b = baseDefinida();
    return b.isEmpty() ? QString::fromUtf8(Configuracao::URL_SERVICO) : b;
}

void Enderecos::definirServico(const QString &base)
{
    QString b = base;
    if (!b.isEmpty() && !b.endsWith(QLatin1Char('/')))
        b += QLatin1Char('/');
    baseDefinida() = b;
}

QString Enderecos::operacao(const QString &caminho)
{
    return servico() + QStringLiteral("index2.php/servicos/") + caminho;
}

QString Enderecos::lojaIOS() { return QString::fromUtf8(Configuracao::URL_LOJA_IOS); }
QString Enderecos::lojaAndroid() { return QString::fromUtf8(Configuracao::URL_LOJA_ANDROID); }
