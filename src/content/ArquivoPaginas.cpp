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

// The direct reader of the page file. It walks the bytes once and fills the records as
// `PaginaArquivo::de` would from the JSON tree: a key met twice counts with its last
// value, as in a QJsonObject; a value of another type reads as empty. It gives up (and
// the tree reads the text) on anything outside the plain shape of the file: a key with an
// escape, a number other than a short integer, nesting deeper than `PROFUNDIDADE`, and
// every text that is not well-formed JSON, so the tree's outcome for a broken file stands.
class LeitorDireto {
public:
    explicit LeitorDireto(QByteArrayView json) : m_p(json.data()), m_fim(json.data() + json.size()) {}

    std::optional<QList<PaginaArquivo>> paginas()
    {
        QList<PaginaArquivo> r;
        espacos();
        const bool ok = lista(1, [this, &r](int profundidade) {
            PaginaArquivo &p = r.emplace_back();
            return atual() == '{' ? objeto(profundidade, [this, &p](QByteArrayView chave, int d) { return pagina(p, chave, d); })
                                  : valor(profundidade);
        });
        espacos();
        if (!ok || m_p != m_fim)
            return std::nullopt;
        return r;
    }

private:
    // The last text of one field, so that a page that repeats it (its area, its audience,
    // its category, a module's type) shares it instead of holding a copy.
    struct Repetido {
        QByteArrayView bruto;
        QString valor;
    };

    static constexpr int PROFUNDIDADE = 64;
    const char *m_p;
    const char *m_fim;
    enum Campo { TITULO, SUBTITULO, CATEGORIA, PUBLICO, AREA, TIPO, TEXTO, TITULO_MODULO, LINK, CAMPOS };
    Repetido m_repetidos[CAMPOS];

    char atual() const { return m_p < m_fim ? *m_p : '\0'; }
    bool consumir(char c)
    {
        if (m_p >= m_fim || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    void espacos()
    {
        while (m_p < m_fim && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // The length of the well-formed UTF-8 sequence at `p`, whose first byte is not ASCII; 0 for none.
    static int utf8(const uchar *p, const uchar *fim)
    {
        const uchar c = *p;
        const int n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0 || fim - p < n)
            return 0;
        char32_t u = c & (0x7F >> n);
        for (int i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return 0;
            u = (u << 6) | (p[i] & 0x3F);
        }
        if ((n == 3 && (u < 0x800 || (u >= 0xD800 && u <= 0xDFFF))) || (n == 4 && (u < 0x10000 || u > 0x10FFFF)))
            return 0;
        return n;
    }

    // A run of string bytes up to the closing quote or a backslash: false when it holds a
    // byte that is not well-formed UTF-8 or the text ends first.
    bool trecho(bool &ascii)
    {
        const auto *p = reinterpret_cast<const uchar *>(m_p);
        const auto *fim = reinterpret_cast<const uchar *>(m_fim);
        while (p < fim && *p != '"' && *p != '\\') {
            if (*p < 0x80) {
                ++p;
                continue;
            }
            const int n = utf8(p, fim);
            if (n == 0)
                return false;
            ascii = false;
            p += n;
        }
        m_p = reinterpret_cast<const char *>(p);
        return m_p < m_fim;
    }

    // One escape after its backslash, added to `destino` when there is one.
    bool escape(QString *destino)
    {
        if (m_p >= m_fim)
            return false;
        char16_t c = 0;
        switch (*m_p++) {
        case '"': c = u'"'; break;
        case '\\': c = u'\\'; break;
        case '/': c = u'/'; break;
        case 'b': c = u'\b'; break;
        case 'f': c = u'\f'; break;
        case 'n': c = u'\n'; break;
        case 'r': c = u'\r'; break;
        case 't': c = u'\t'; break;
        case 'u':
            if (m_fim - m_p < 4)
                return false;
            for (int i = 0; i < 4; ++i) {
                const char h = *m_p++;
                const int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
                if (v < 0)
                    return false;
                c = char16_t(c << 4 | v);
            }
            break;
        default:
            return false;
        }
        if (destino)
            destino->append(QChar(c));
        return true;
    }

    // A JSON string at the opening quote, decoded into `destino` when there is one; a run
    // without escapes equal to `repetido`'s takes its text.
    bool texto(QString *destino, Repetido *repetido = nullptr)
    {
        if (!consumir('"'))
            return false;
        const char *inicio = m_p;
        bool ascii = true;
        if (!trecho(ascii))
            return false;
        if (*m_p == '"') { // no escape: one run
            const QByteArrayView bruto(inicio, m_p - inicio);
            ++m_p;
            if (!destino)
                return true;
            if (repetido && !bruto.isEmpty() && repetido->bruto == bruto) {
                *destino = repetido->valor;
                return true;
            }
            *destino = ascii ? QString::fromLatin1(bruto) : QString::fromUtf8(bruto);
            if (repetido)
                *repetido = {bruto, *destino};
            return true;
        }
        QString r;
        if (destino)
            r = QString::fromUtf8(inicio, m_p - inicio);
        while (*m_p == '\\') {
            ++m_p;
            if (!escape(destino ? &r : nullptr))
                return false;
            inicio = m_p;
            if (!trecho(ascii))
                return false;
            if (destino)
                r += QString::fromUtf8(inicio, m_p - inicio);
        }
        ++m_p; // the closing quote
        if (destino)
            *destino = std::move(r);
        return true;
    }

    // A key: its bytes, which hold no escape.
    bool chave(QByteArrayView &r)
    {
        if (!consumir('"'))
            return false;
        const char *inicio = m_p;
        bool ascii = true;
        if (!trecho(ascii) || *m_p != '"')
            return false;
        r = QByteArrayView(inicio, m_p - inicio);
        ++m_p;
        return true;
    }

    // A short integer (at most 15 digits, so a double holds it exactly), as JSON writes it.
    bool inteiro(double *destino)
    {
        const char *inicio = m_p;
        consumir('-');
        const char *digitos = m_p;
        while (m_p < m_fim && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        const qsizetype n = m_p - digitos;
        if (n == 0 || n > 15 || (n > 1 && *digitos == '0'))
            return false;
        if (m_p < m_fim && (*m_p == '.' || *m_p == 'e' || *m_p == 'E'))
            return false;
        if (destino)
            *destino = double(QByteArrayView(inicio, m_p - inicio).toLongLong());
        return true;
    }

    bool literal(QByteArrayView palavra)
    {
        if (m_fim - m_p < palavra.size() || QByteArrayView(m_p, palavra.size()) != palavra)
            return false;
        m_p += palavra.size();
        return true;
    }

    // The items between `abre` and `fecha`, separated by commas: `item(profundidade)` reads each.
    template<class F>
    bool itens(char abre, char fecha, int profundidade, F &&item)
    {
        if (profundidade > PROFUNDIDADE || !consumir(abre))
            return false;
        espacos();
        if (consumir(fecha))
            return true;
        for (;;) {
            if (!item(profundidade + 1))
                return false;
            espacos();
            if (consumir(fecha))
                return true;
            if (!consumir(','))
                return false;
            espacos();
        }
    }

    // A JSON array at its opening bracket: `elemento(profundidade)` reads each element.
    template<class F>
    bool lista(int profundidade, F &&elemento)
    {
        return itens('[', ']', profundidade, elemento);
    }

    // A JSON object at its opening brace: `membro(chave, profundidade)` reads each value.
    template<class F>
    bool objeto(int profundidade, F &&membro)
    {
        return itens('{', '}', profundidade, [this, &membro](int d) {
            QByteArrayView k;
            if (!chave(k))
                return false;
            espacos();
            if (!consumir(':'))
                return false;
            espacos();
            return membro(k, d);
        });
    }

    // Any value, checked and passed over.
    bool valor(int profundidade)
    {
        switch (atual()) {
        case '"': return texto(nullptr);
        case '[': return lista(profundidade, [this](int d) { return valor(d); });
        case '{': return objeto(profundidade, [this](QByteArrayView, int d) { return valor(d); });
        case 't': return literal("true");
        case 'f': return literal("false");
        case 'n': return literal("null");
        default: return inteiro(nullptr);
        }
    }

    bool campoTexto(QString &destino, int profundidade, Repetido *repetido = nullptr)
    {
        destino.clear();
        return atual() == '"' ? texto(&destino, repetido) : valor(profundidade);
    }

    bool campoBooleano(bool &destino, int profundidade)
    {
        destino = literal("true");
        return destino || valor(profundidade);
    }

    bool campoTextos(QStringList &destino, int profundidade)
    {
        destino.clear();
        if (atual() != '[')
            return valor(profundidade);
        return lista(profundidade, [this, &destino](int d) {
            return atual() == '"' ? texto(&destino.emplace_back()) : valor(d);
        });
    }

    bool campoId(QString &destino, int profundidade)
    {
        if (atual() == '-' || (atual() >= '0' && atual() <= '9')) {
            double numero = 0;
            if (!inteiro(&numero))
                return false;
            destino = QString::number(numero, 'g', 17);
            return true;
        }
        return campoTexto(destino, profundidade);
    }

    bool modulo(ModuloPagina &m, QByteArrayView k, int d)
    {
        if (k == "tipo")
            return campoTexto(m.tipo, d, &m_repetidos[TIPO]);
        if (k == "texto")
            return campoTexto(m.texto, d, &m_repetidos[TEXTO]);
        if (k == "titulo")
            return campoTexto(m.titulo, d, &m_repetidos[TITULO_MODULO]);
        if (k == "link")
            return campoTexto(m.link, d, &m_repetidos[LINK]);
        if (k == "fotos")
            return campoTextos(m.fotos, d);
        if (k == "isBanner")
            return campoBooleano(m.isBanner, d);
        if (k == "estatica")
            return campoBooleano(m.estatica, d);
        return valor(d);
    }

    bool campoModulos(QList<ModuloPagina> &destino, int profundidade)
    {
        destino.clear();
        if (atual() != '[')
            return valor(profundidade);
        return lista(profundidade, [this, &destino](int d) {
            ModuloPagina &m = destino.emplace_back();
            return atual() == '{' ? objeto(d, [this, &m](QByteArrayView k, int e) { return modulo(m, k, e); }) : valor(d);
        });
    }

    bool pagina(PaginaArquivo &p, QByteArrayView k, int d)
    {
        if (k == "id")
            return campoId(p.id, d);
        if (k == "titulo")
            return campoTexto(p.titulo, d, &m_repetidos[TITULO]);
        if (k == "subtitulo")
            return campoTexto(p.subtitulo, d, &m_repetidos[SUBTITULO]);
        if (k == "categoria")
            return campoTexto(p.categoria, d, &m_repetidos[CATEGORIA]);
        if (k == "produtos")
            return campoTextos(p.produtos, d);
        if (k == "publico")
            return campoTexto(p.publico, d, &m_repetidos[PUBLICO]);
        if (k == "novidade")
            return campoBooleano(p.novidade, d);
        if (k == "area")
            return campoTexto(p.area, d, &m_repetidos[AREA]);
        if (k == "modulos")
            return campoModulos(p.modulos, d);
        return valor(d);
    }
};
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

std::optional<QList<PaginaArquivo>> ArquivoPaginas::lerDireto(QByteArrayView json) { return LeitorDireto(json).paginas(); }

QList<PaginaArquivo> ArquivoPaginas::decodificar(const QByteArray &json)
{
    if (auto paginas = lerDireto(json))
        return *std::move(paginas);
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
    const LocalFiles::Bytes lido = LocalFiles::lerBruto(ARQUIVO);
    if (lido.isOk())
        if (auto paginas = lerDireto(lido.bytes))
            return *std::move(paginas);
    const LocalFiles::Json j = lido.isOk() ? LocalFiles::decodificar(lido.bytes) : LocalFiles::Json{lido.estado, {}};
    if (!j.isOk()) {
        qCWarning(logConteudo) << "arquivo de páginas ausente ou ilegível";
        return {};
    }
    return deValor(j.valor);
}
