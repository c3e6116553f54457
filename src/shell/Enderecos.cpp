/*
 * Resolves each server address as an override set at run time or, when that is empty, the build
 * setting. Each override lives in a function-local static that the definir functions write and the
 * getters read on every call, so a change takes effect at the next address built.
 */
#include "shell/Enderecos.h"

#include "Configuracao.h"

namespace {
QString &baseDefinida()
{
    static QString s;
    return s;
}
QString &conteudoDefinido()
{
    static QString s;
    return s;
}
QString &baseObjetivos()
{
    static QString s;
    return s;
}
QString &baseCep()
{
    static QString s;
    return s;
}
// Adds the closing slash that operation paths rely on: "a/b" becomes "a/b/". Empty stays empty,
// since that is what selects the build setting.
QString comBarra(const QString &base)
{
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        return base + QLatin1Char('/');
    return base;
}
} // namespace

QString Enderecos::servico()
{
    const QString &b = baseDefinida();
    // The build setting is used as it stands, so it must itself end in "/".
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
    // `caminho` is appended unchanged and needs no leading slash.
    return servico() + QStringLiteral("index2.php/servicos/") + caminho;
}

QString Enderecos::conteudo()
{
    const QString &b = conteudoDefinido();
    return b.isEmpty() ? QString::fromUtf8(Configuracao::URL_CONTEUDO) : b;
}

void Enderecos::definirConteudo(const QString &base) { conteudoDefinido() = comBarra(base); }

QString Enderecos::lojaIOS() { return QString::fromUtf8(Configuracao::URL_LOJA_IOS); }
QString Enderecos::lojaAndroid() { return QString::fromUtf8(Configuracao::URL_LOJA_ANDROID); }

QString Enderecos::objetivos()
{
    const QString &b = baseObjetivos();
    return b.isEmpty() ? QString::fromUtf8(Configuracao::URL_OBJETIVOS) : b;
}

void Enderecos::definirObjetivos(const QString &base) { baseObjetivos() = comBarra(base); }

// Same path as operacao, but on the objectives base, which can be overridden separately.
QString Enderecos::operacaoObjetivos(const QString &caminho)
{
    return objetivos() + QStringLiteral("index2.php/servicos/") + caminho;
}

QString Enderecos::cep()
{
    const QString &b = baseCep();
    return b.isEmpty() ? QString::fromUtf8(Configuracao::URL_CEP) : b;
}

void Enderecos::definirCep(const QString &base) { baseCep() = comBarra(base); }
