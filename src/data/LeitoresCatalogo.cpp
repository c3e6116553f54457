#include "data/LeitoresCatalogo.h"

#include "data/Conversao.h"
#include "data/LeitorXML.h"
#include "shell/Utilidades.h"

#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <array>
#include <optional>

using LeitorXML::valor;

namespace LeitoresCatalogo {
namespace {

std::int32_t inteiro(const pugi::xml_node &item, const char *nome)
{
    return LeitorXML::inteiro(item.child(nome));
}

// A container of an item; one that is missing is counted and read as empty.
const pugi::xml_node &container(const pugi::xml_node &c, Relato &relato)
{
    if (!c)
        ++relato.containersAusentes;
    return c;
}

pugi::xml_node container(const pugi::xml_node &item, const char *nome, Relato &relato)
{
    return container(item.child(nome), relato);
}

// An id list: one child per id, each converted to an integer.
QList<std::int32_t> ids(const pugi::xml_node &lista, const char *filho, Relato &relato)
{
    QList<std::int32_t> r;
    for (const pugi::xml_node &n : container(lista, relato).children(filho))
        r.append(LeitorXML::inteiro(n));
    return r;
}

QList<std::int32_t> ids(const pugi::xml_node &item, const char *nome, const char *filho, Relato &relato)
{
    return ids(item.child(nome), filho, relato);
}

QStringList fotos(const pugi::xml_node &lista, Relato &relato)
{
    QStringList r;
    for (const pugi::xml_node &n : container(lista, relato).children("foto"))
        r.append(LeitorXML::texto(n));
    return r;
}

void preco(const QString &p, ItemBase &destino)
{
    destino.preco = Conversao::precoTexto(p);
    destino.precoNumber = Conversao::precoNumero(p);
}

QList<Look> looks(const pugi::xml_node &lista, Relato &relato)
{
    QList<Look> r;
    std::int32_t nivel = 0;
    for (const pugi::xml_node &n : container(lista, relato).children("look")) {
        Look look;
        look.fotoUrl = valor(n, "fotoUrl");
        for (const pugi::xml_node &p : container(n, "pontos", relato).children("ponto")) {
            Ponto ponto;
            ponto.fotoUrl = valor(p, "fotoUrl");
            ponto.texto = valor(p, "texto");
            ponto.x = Conversao::numero(valor(p, "x"));
            ponto.y = Conversao::numero(valor(p, "y"));
            ponto.nivel = nivel;
            look.pontos.append(ponto);
        }
        r.append(look);
        ++nivel;
    }
    return r;
}

} // namespace

std::vector<Tecnologia> tecnologias(const pugi::xml_node &lista, const QString &caminho)
{
    std::vector<Tecnologia> r;
    for (const pugi::xml_node &n : lista.children("tecnologia")) {
        Tecnologia t;
        t.id = inteiro(n, "Id");
        t.nome = valor(n, "Nome");
        t.subtitulo = valor(n, "Subtitulo");
        t.logo = valor(n, "LogoUrl");
        t.imagem = valor(n, "ImagemUrl");
        t.descricao = valor(n, "Descricao");
        t.video = valor(n, "VideoUrl");
        t.destaque = valor(n, "DestaqueUrl");
        t.novidade = valor(n, "Novidade");
        t.caminho = caminho;
        r.push_back(std::move(t));
    }
    return r;
}

std::vector<Linha> linhas(const pugi::xml_node &lista)
{
    std::vector<Linha> r;
    for (const pugi::xml_node &n : lista.children("linha")) {
        Linha l;
        l.id = inteiro(n, "Id");
        l.nome = valor(n, "Nome");
        l.cor = Conversao::cor(valor(n, "Cor"));
        r.push_back(std::move(l));
    }
    return r;
}

QList<std::int32_t> favoritos(const pugi::xml_node &lista)
{
    QList<std::int32_t> r;
    for (const pugi::xml_node &n : lista.children("favorito"))
        r.append(LeitorXML::inteiro(n));
    return r;
}

std::vector<Categoria> categorias(const pugi::xml_node &lista)
{
    std::vector<Categoria> r;
    for (const pugi::xml_node &n : lista.children("categoria")) {
        Categoria c;
        c.id = inteiro(n, "Id");
        c.nome = valor(n, "Nome");
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<Parte> partes(const pugi::xml_node &lista)
{
    std::vector<Parte> r;
    for (const pugi::xml_node &n : lista.children("parte")) {
        Parte p;
        p.id = inteiro(n, "Id");
        p.nome = valor(n, "Titulo");
        p.descricao = valor(n, "Texto");
        p.imagem = valor(n, "ImagemUrl");
        r.push_back(std::move(p));
    }
    return r;
}

std::vector<Historias> historias(const pugi::xml_node &lista)
{
    std::vector<Historias> r;
    for (const pugi::xml_node &n : lista.children("historia")) {
        Historias h;
        h.id = inteiro(n, "Id");
        h.titulo = valor(n, "Titulo");
        h.texto = valor(n, "Texto");
        r.push_back(std::move(h));
    }
    return r;
}

std::vector<Assunto> assuntos(const pugi::xml_node &lista)
{
    std::vector<Assunto> r;
    for (const pugi::xml_node &n : lista.children("assunto")) {
        Assunto a;
        a.id = inteiro(n, "Id");
        a.nome = valor(n, "Nome");
        r.push_back(std::move(a));
    }
    return r;
}

std::vector<Bom> bons(const pugi::xml_node &lista)
{
    std::vector<Bom> r;
    for (const pugi::xml_node &n : lista.children("bom")) {
        Bom b;
        b.id = inteiro(n, "Id");
        b.nome = valor(n, "Nome");
        b.logo = valor(n, "LogoUrl");
        r.push_back(std::move(b));
    }
    return r;
}

std::vector<Banner> banners(const pugi::xml_node &lista, const TestePublico &passa)
{
    std::vector<Banner> r;
    for (const pugi::xml_node &n : lista.children("banner")) {
        const QString publico = valor(n, "Publico");
        if (!passa(publico))
            continue;
        Banner b;
        b.id = inteiro(n, "Id");
        b.nome = valor(n, "Nome");
        b.imagem = valor(n, "ImagemUrl");
        b.publico = publico;
        b.tipo = valor(n, "TipoArea");
        b.valor = valor(n, "ValorArea");
        r.push_back(std::move(b));
    }
    return r;
}

std::vector<Video> videos(const pugi::xml_node &lista,
                          const std::function<QString(std::int32_t)> &nomeCategoria, Relato &relato)
{
    std::vector<Video> r;
    for (const pugi::xml_node &n : lista.children("video")) {
        Video v;
        v.id = inteiro(n, "Id");
        v.nome = valor(n, "Nome");
        v.imagem = valor(n, "ImagemUrl");
        v.link = valor(n, "Link");
        v.descricao = valor(n, "Descricao");
        v.categoria = nomeCategoria(inteiro(n, "CategoriaId"));
        v.novidade = valor(n, "Novidade");
        v.tecnologias = ids(n, "tecnologias", "tecnologia_id", relato);
        v.produtos = ids(n, "produtos", "produto_id", relato);
        r.push_back(std::move(v));
    }
    return r;
}

std::vector<Modulo> modulos(const pugi::xml_node &lista)
{
    std::vector<Modulo> r;
    for (const pugi::xml_node &n : lista.children("modulo")) {
        Modulo m;
        m.nome = valor(n, "nome");
        m.updateId = valor(n, "UpdateId");
        r.push_back(std::move(m));
    }
    return r;
}

std::vector<Vestuario> vestuarios(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato)
{
    enum { ID, NOME, DESCRICAO, VIDEO, BOM, LINHA, TAMANHO, PRECO, DETALHES, SEXO, PUBLICO,
           NOVIDADE, TECNOLOGIAS, TAGS, FOTOS, LOOKS, VESTUARIOS, TOTAL };
    static constexpr std::array<const char *, TOTAL> NOMES = {
        "Id", "Nome", "Descricao", "VideoUrl", "BomId", "LinhaId", "Tamanho", "Preco", "detalhes",
        "Sexo", "Publico", "Novidade", "tecnologias", "tags", "fotos", "looks", "vestuarios"};
    std::vector<Vestuario> r;
    for (const pugi::xml_node &n : lista.children("vestuario")) {
        const LeitorXML::Filhos<TOTAL> f(n, NOMES);
        QString publico = f.texto(PUBLICO);
        if (!passa(publico))
            continue;
        Vestuario v;
        v.id = f.inteiro(ID);
        v.nome = f.texto(NOME);
        v.descricao = Utilidades::trim(f.texto(DESCRICAO));
        v.video = f.texto(VIDEO);
        v.bom_id = f.inteiro(BOM);
        v.linha_id = f.inteiro(LINHA);
        v.tamanho = f.texto(TAMANHO);
        preco(f.texto(PRECO), v);
        v.detalhes = Utilidades::trim(f.texto(DETALHES));
        v.sexo = f.texto(SEXO);
        v.publico = std::move(publico);
        v.novidade = f.texto(NOVIDADE);
        v.tecnologias = ids(f[TECNOLOGIAS], "tecnologia_id", relato);
        v.tags = f.texto(TAGS);
        v.fotos = fotos(f[FOTOS], relato);
        v.looks = looks(f[LOOKS], relato);
        v.vestuario = ids(f[VESTUARIOS], "vestuario_id", relato);
        r.push_back(std::move(v));
    }
    return r;
}

std::vector<Mochila> mochilas(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato)
{
    enum { ID, NOME, PRECO, TAMANHO, CAPACIDADE, MATERIAL, FABRICACAO, DESCRICAO, VIDEO, PUBLICO,
           FOTOS, TAGS, LOOKS, VESTUARIOS, TOTAL };
    static constexpr std::array<const char *, TOTAL> NOMES = {
        "Id", "Nome", "Preco", "Tamanho", "Capacidade", "Material", "Fabricacao", "Descricao",
        "VideoUrl", "Publico", "fotos", "tags", "looks", "vestuarios"};
    std::vector<Mochila> r;
    for (const pugi::xml_node &n : lista.children("mochila")) {
        const LeitorXML::Filhos<TOTAL> f(n, NOMES);
        QString publico = f.texto(PUBLICO);
        if (!passa(publico))
            continue;
        Mochila m;
        m.id = f.inteiro(ID);
        m.nome = f.texto(NOME);
        preco(f.texto(PRECO), m);
        m.tamanho = f.texto(TAMANHO);
        m.capacidade = f.texto(CAPACIDADE);
        m.material = f.texto(MATERIAL);
        m.fabricacao = f.texto(FABRICACAO);
        m.descricao = Utilidades::trim(f.texto(DESCRICAO));
        m.video = f.texto(VIDEO);
        m.publico = std::move(publico);
        m.fotos = fotos(f[FOTOS], relato);
        m.tags = f.texto(TAGS);
        m.looks = looks(f[LOOKS], relato);
        m.vestuarios = ids(f[VESTUARIOS], "vestuario_id", relato);
        r.push_back(std::move(m));
    }
    return r;
}

std::vector<Tendencia> tendencias(const pugi::xml_node &lista, Relato &relato)
{
    std::vector<Tendencia> r;
    for (const pugi::xml_node &n : lista.children("tendencia")) {
        Tendencia t;
        t.id = inteiro(n, "Id");
        t.categoriaTendenciaId = inteiro(n, "CategoriaTendenciaId");
        t.titulo = valor(n, "Titulo");
        t.subTitulo = valor(n, "Subtitulo");
        t.TextoDestaque = valor(n, "TextoDestaque");
        t.TextoPrincipal = valor(n, "TextoPrincipal");
        t.linkPDF = valor(n, "LinkPdf");
        t.nomeCategoria = valor(n, "NomeCategoria");
        t.fotos = fotos(n.child("fotos"), relato);
        t.produtos = ids(n, "produtos", "produto_id", relato);
        r.push_back(std::move(t));
    }
    return r;
}

namespace {

// The shoe of one <produto> element, or none when its audience does not pass.
std::optional<Produto> produto(const pugi::xml_node &n, const TestePublico &passa, Relato &relato)
{
    enum { ID, NOME, DESCRICAO, VIDEO, BOM, LINHA, OCASIAO, DE, ATE, PRECO, TRV, PUBLICO, NOVIDADE,
           PESO, PISADA, TECNOLOGIAS, TAGS, FOTOS, DETALHES, PRODUTOS, TOTAL };
    static constexpr std::array<const char *, TOTAL> NOMES = {
        "Id", "Nome", "Descricao", "VideoUrl", "BomId", "LinhaId", "Ocasiao", "NumeracaoDe",
        "NumeracaoAte", "Preco", "PertenceLinhaTRV", "Publico", "Novidade", "Peso", "Pisada",
        "tecnologias", "tags", "fotos", "detalhes", "produtos"};
    static const QString A = QStringLiteral(" a ");
    const LeitorXML::Filhos<TOTAL> f(n, NOMES);
    QString publico = f.texto(PUBLICO);
    if (!passa(publico))
        return std::nullopt;
    std::optional<Produto> r(std::in_place);
    Produto &p = *r;
    p.id = f.inteiro(ID);
    p.nome = f.texto(NOME);
    p.descricao = Utilidades::trim(f.texto(DESCRICAO));
    p.video = f.texto(VIDEO);
    p.bom_id = f.inteiro(BOM);
    p.linha_id = f.inteiro(LINHA);
    p.ocasiao = Utilidades::trim(f.texto(OCASIAO));
    p.numeracao = f.texto(DE) + A + f.texto(ATE);
    preco(f.texto(PRECO), p);
    p.pertenceLinhaTRV = f.texto(TRV);
    p.publico = std::move(publico);
    p.novidade = f.texto(NOVIDADE);
    p.peso = f.texto(PESO);
    p.pisada = f.texto(PISADA);
    p.tecnologias = ids(f[TECNOLOGIAS], "tecnologia_id", relato);
    p.tags = f.texto(TAGS);
    p.fotos = fotos(f[FOTOS], relato);
    if (!f[DETALHES])
        ++relato.containersAusentes;
    for (const pugi::xml_node &d : f[DETALHES].children("detalhe"))
        p.detalhes.append(Detalhe(QString::fromUtf8(d.attribute("titulo").value()), LeitorXML::texto(d)));
    p.produtos = ids(f[PRODUTOS], "produto_id", relato);
    return r;
}

// The threads that build the records of a large file, apart from the app's other work.
QThreadPool &poolLeitura()
{
    static QThreadPool pool;
    static const bool configurado = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount(), 1, 8));
        pool.setExpiryTimeout(2000);
        return true;
    }();
    (void)configurado;
    return pool;
}

} // namespace

std::vector<Produto> produtos(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato,
                              const std::function<void(Produto &)> &completar)
{
    std::vector<pugi::xml_node> itens;
    for (const pugi::xml_node &n : lista.children("produto"))
        itens.push_back(n);

    // A large file is built in consecutive slices on a few threads, over the document that
    // nobody writes any more; the slices are joined in file order.
    constexpr std::size_t FATIA_MINIMA = 256;
    const std::size_t fatias = std::clamp<std::size_t>(itens.size() / FATIA_MINIMA, 1,
                                                        std::size_t(poolLeitura().maxThreadCount()));
    struct Fatia {
        std::size_t inicio = 0, fim = 0;
        std::vector<Produto> lidos;
        Relato relato;
    };
    std::vector<Fatia> partes(fatias);
    for (std::size_t k = 0; k < fatias; ++k) {
        partes[k].inicio = itens.size() * k / fatias;
        partes[k].fim = itens.size() * (k + 1) / fatias;
    }
    const auto ler = [&itens, &passa, &completar](Fatia &fatia) {
        fatia.lidos.reserve(fatia.fim - fatia.inicio);
        for (std::size_t i = fatia.inicio; i < fatia.fim; ++i) {
            if (std::optional<Produto> p = produto(itens[i], passa, fatia.relato)) {
                if (completar)
                    completar(*p);
                fatia.lidos.push_back(std::move(*p));
            }
        }
    };
    if (fatias == 1)
        ler(partes[0]);
    else
        QtConcurrent::blockingMap(&poolLeitura(), partes, ler);

    std::vector<Produto> r = std::move(partes[0].lidos);
    relato.containersAusentes += partes[0].relato.containersAusentes;
    for (std::size_t k = 1; k < fatias; ++k) {
        r.insert(r.end(), std::make_move_iterator(partes[k].lidos.begin()),
                 std::make_move_iterator(partes[k].lidos.end()));
        relato.containersAusentes += partes[k].relato.containersAusentes;
    }
    return r;
}

} // namespace LeitoresCatalogo
