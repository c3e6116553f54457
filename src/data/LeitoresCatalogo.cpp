#include "data/LeitoresCatalogo.h"

#include "data/Conversao.h"
#include "data/LeitorXML.h"
#include "shell/Utilidades.h"

using LeitorXML::valor;

namespace LeitoresCatalogo {
namespace {

std::int32_t inteiro(const pugi::xml_node &item, const char *nome)
{
    return Conversao::inteiro(valor(item, nome));
}

// A container of an item; one that is missing is counted and read as empty.
pugi::xml_node container(const pugi::xml_node &item, const char *nome, Relato &relato)
{
    const pugi::xml_node c = item.child(nome);
    if (!c)
        ++relato.containersAusentes;
    return c;
}

QList<std::int32_t> ids(const pugi::xml_node &item, const char *nome, const char *filho, Relato &relato)
{
    QList<std::int32_t> r;
    for (const pugi::xml_node &n : container(item, nome, relato).children(filho))
        r.append(Conversao::inteiro(LeitorXML::texto(n)));
    return r;
}

QStringList fotos(const pugi::xml_node &item, Relato &relato)
{
    QStringList r;
    for (const pugi::xml_node &n : container(item, "fotos", relato).children("foto"))
        r.append(LeitorXML::texto(n));
    return r;
}

void preco(const pugi::xml_node &item, ItemBase &destino)
{
    const QString p = valor(item, "Preco");
    destino.preco = Conversao::precoTexto(p);
    destino.precoNumber = Conversao::precoNumero(p);
}

QList<Look> looks(const pugi::xml_node &item, Relato &relato)
{
    QList<Look> r;
    std::int32_t nivel = 0;
    for (const pugi::xml_node &n : container(item, "looks", relato).children("look")) {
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
        r.append(Conversao::inteiro(LeitorXML::texto(n)));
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
    std::vector<Vestuario> r;
    for (const pugi::xml_node &n : lista.children("vestuario")) {
        const QString publico = valor(n, "Publico");
        if (!passa(publico))
            continue;
        Vestuario v;
        v.id = inteiro(n, "Id");
        v.nome = valor(n, "Nome");
        v.descricao = Utilidades::trim(valor(n, "Descricao"));
        v.video = valor(n, "VideoUrl");
        v.bom_id = inteiro(n, "BomId");
        v.linha_id = inteiro(n, "LinhaId");
        v.tamanho = valor(n, "Tamanho");
        preco(n, v);
        v.detalhes = Utilidades::trim(valor(n, "detalhes"));
        v.sexo = valor(n, "Sexo");
        v.publico = publico;
        v.novidade = valor(n, "Novidade");
        v.tecnologias = ids(n, "tecnologias", "tecnologia_id", relato);
        v.tags = valor(n, "tags");
        v.fotos = fotos(n, relato);
        v.looks = looks(n, relato);
        v.vestuario = ids(n, "vestuarios", "vestuario_id", relato);
        r.push_back(std::move(v));
    }
    return r;
}

std::vector<Mochila> mochilas(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato)
{
    std::vector<Mochila> r;
    for (const pugi::xml_node &n : lista.children("mochila")) {
        const QString publico = valor(n, "Publico");
        if (!passa(publico))
            continue;
        Mochila m;
        m.id = inteiro(n, "Id");
        m.nome = valor(n, "Nome");
        preco(n, m);
        m.tamanho = valor(n, "Tamanho");
        m.capacidade = valor(n, "Capacidade");
        m.material = valor(n, "Material");
        m.fabricacao = valor(n, "Fabricacao");
        m.descricao = Utilidades::trim(valor(n, "Descricao"));
        m.video = valor(n, "VideoUrl");
        m.publico = publico;
        m.fotos = fotos(n, relato);
        m.tags = valor(n, "tags");
        m.looks = looks(n, relato);
        m.vestuarios = ids(n, "vestuarios", "vestuario_id", relato);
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
        t.fotos = fotos(n, relato);
        t.produtos = ids(n, "produtos", "produto_id", relato);
        r.push_back(std::move(t));
    }
    return r;
}

std::vector<Produto> produtos(const pugi::xml_node &lista, const TestePublico &passa, Relato &relato)
{
    std::vector<Produto> r;
    for (const pugi::xml_node &n : lista.children("produto")) {
        const QString publico = valor(n, "Publico");
        if (!passa(publico))
            continue;
        Produto p;
        p.id = inteiro(n, "Id");
        p.nome = valor(n, "Nome");
        p.descricao = Utilidades::trim(valor(n, "Descricao"));
        p.video = valor(n, "VideoUrl");
        p.bom_id = inteiro(n, "BomId");
        p.linha_id = inteiro(n, "LinhaId");
        p.ocasiao = Utilidades::trim(valor(n, "Ocasiao"));
        p.numeracao = valor(n, "NumeracaoDe") + QStringLiteral(" a ") + valor(n, "NumeracaoAte");
        preco(n, p);
        p.pertenceLinhaTRV = valor(n, "PertenceLinhaTRV");
        p.publico = publico;
        p.novidade = valor(n, "Novidade");
        p.peso = valor(n, "Peso");
        p.pisada = valor(n, "Pisada");
        p.tecnologias = ids(n, "tecnologias", "tecnologia_id", relato);
        p.tags = valor(n, "tags");
        p.fotos = fotos(n, relato);
        for (const pugi::xml_node &d : container(n, "detalhes", relato).children("detalhe"))
            p.detalhes.append(Detalhe(QString::fromUtf8(d.attribute("titulo").value()), LeitorXML::texto(d)));
        p.produtos = ids(n, "produtos", "produto_id", relato);
        r.push_back(std::move(p));
    }
    return r;
}

} // namespace LeitoresCatalogo
