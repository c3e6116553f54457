#include "content/ArquivoPaginas.h"

#include "data/LocalFiles.h"
#include "plataforma/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
QString lerTexto(const QJsonObject &o, const char *chave)
{
    const QJsonValue v = o.value(QLatin1String(chave));
    return v.isString() ? v.toString() : QString();
}

bool booleano(const QJsonObject &o, const char *chave) { return o.value(QLatin1String(chave)).toBool(false); }

QStringList textos(const QJsonObject &o, const char *chave)
{
    QStringList r;
    for (const QJsonValue &v : o.value(QLatin1String(chave)).toArray())
        if (v.isString())
            r << v.toString();
    return r;
}
} // namespace

ModuloPagina ModuloPagina::de(const QJsonValue &valor)
{
    const QJsonObject o = valor.toObject();
    ModuloPagina m;
    m.tipo = lerTexto(o, "tipo");
    m.texto = lerTexto(o, "texto");
    m.titulo = lerTexto(o, "titulo");
    m.link = lerTexto(o, "link");
    m.fotos = textos(o, "fotos");
    m.isBanner = booleano(o, "isBanner");
    m.estatica = booleano(o, "estatica");
    return m;
}

bool PaginaArquivo::isId(long long numero) const
{
    bool ok = false;
    const double d = id.trimmed().toDouble(&ok);
    return ok && std::isfinite(d) && d == double(numero);
}

PaginaArquivo PaginaArquivo::de(const QJsonValue &valor)
{
    const QJsonObject o = valor.toObject();
    PaginaArquivo p;
    const QJsonValue id = o.value(QLatin1String("id"));
    p.id = id.isDouble() ? QString::number(id.toDouble(), 'g', 17) : lerTexto(o, "id");
    p.titulo = lerTexto(o, "titulo");
    p.subtitulo = lerTexto(o, "subtitulo");
    p.categoria = lerTexto(o, "categoria");
    p.produtos = textos(o, "produtos");
    p.publico = lerTexto(o, "publico");
    p.novidade = booleano(o, "novidade");
    p.area = lerTexto(o, "area");
    for (const QJsonValue &m : o.value(QLatin1String("modulos")).toArray())
        p.modulos << ModuloPagina::de(m);
    return p;
}

QList<PaginaArquivo> ArquivoPaginas::deValor(const QJsonValue &valor)
{
    QList<PaginaArquivo> paginas;
    if (!valor.isArray()) {
        qCWarning(logConteudo) << "arquivo de páginas sem a lista de páginas";
        return paginas;
    }
    for (const QJsonValue &p : valor.toArray())
        paginas << PaginaArquivo::de(p);
    return paginas;
}

QList<PaginaArquivo> ArquivoPaginas::decodificar(const QByteArray &json)
{
    QJsonParseError erro{};
    const QJsonDocument d = QJsonDocument::fromJson(json, &erro);
    if (erro.error != QJsonParseError::NoError) {
        qCWarning(logConteudo) << "arquivo de páginas ilegível:" << erro.errorString();
        return {};
    }
    return deValor(d.isArray() ? QJsonValue(d.array()) : QJsonValue(d.object()));
}

QList<PaginaArquivo> ArquivoPaginas::ler()
{
    const LocalFiles::Json j = LocalFiles::lerJsonObject(ARQUIVO);
    if (!j.isOk()) {
        qCWarning(logConteudo) << "arquivo de páginas ausente ou ilegível";
        return {};
    }
    return deValor(j.valor);
}
