#!/usr/bin/env python3
"""Confere a forma de um catálogo (a amostra em arquivos/ ou um catálogo grande gerado).

Uso: conferir_forma.py [PASTA]     PASTA contém arquivos/ (padrão: o repositório)
     conferir_forma.py --sem-imagens PASTA   não exige as imagens (catálogo grande)

Verifica, sem depender do gerador: os 21 arquivos; declaração, raiz e prefixos; CR LF,
TAB e nenhum fim de linha depois da última linha; os filhos de cada item, na ordem;
escalares em CDATA e listas de ids em texto simples; nenhuma marcação nos campos que o
app mostra como texto simples (também nos arquivos novos do servidor local, quando PASTA é
o repositório); as imagens nomeadas; os favoritos vazios byte a byte; a tabela de versões;
as páginas de conteúdo. Imprime um resumo.
"""

import json
import re
import sys
import unicodedata
import xml.etree.ElementTree as ET
from pathlib import Path

TODOS = ["produto_restritos.xml", "produto.xml", "vestuario.xml", "tecnologia.xml",
         "tecnologia_vestuario.xml", "linha.xml", "favorito.xml", "favorito_vestuario.xml",
         "favorito_mochila.xml", "bom.xml", "banner.xml", "video.xml", "modulos.xml", "historia.xml",
         "categoria.xml", "mochila.xml", "quiz.xml", "tendencias.xml", "partes.xml", "assunto.xml",
         "construtor.json"]
DECLARACAO = '<?xml version="1.0" encoding="ISO-8859-1"?>'
RAIZ_ATTRS = ('xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
              'xmlns:xsd="http://www.w3.org/2001/XMLSchema"')
FAVORITOS_VAZIO = (DECLARACAO + "\r\n<catalogoFavoritos " + RAIZ_ATTRS + ">\r\n\t<favoritos>\r\n"
                   "\t</favoritos>\r\n</catalogoFavoritos>").encode()

# Filhos de cada item, na ordem. "s" escalar (CDATA), ("ids", filho) lista de ids,
# ("c", filho) contêiner de escalares, "looks", "detalhes".
PRODUTO = [("Id", "s"), ("Nome", "s"), ("Descricao", "s"), ("VideoUrl", "s"), ("BomId", "s"),
           ("LinhaId", "s"), ("Ocasiao", "s"), ("NumeracaoDe", "s"), ("NumeracaoAte", "s"),
           ("Preco", "s"), ("PertenceLinhaTRV", "s"), ("Publico", "s"), ("Restrito", "s"),
           ("Novidade", "s"), ("Peso", "s"), ("Pisada", "s"), ("tecnologias", ("ids", "tecnologia_id")),
           ("tags", "s"), ("fotos", ("c", "foto")), ("detalhes", "detalhes"),
           ("produtos", ("ids", "produto_id"))]
TECNOLOGIA = [("Id", "s"), ("Nome", "s"), ("Subtitulo", "s"), ("LogoUrl", "s"), ("ImagemUrl", "s"),
              ("Descricao", "s"), ("VideoUrl", "s"), ("DestaqueUrl", "s"), ("Novidade", "s")]
FORMAS = {
    "produto.xml": ("catalogoProduto", "produtos", "produto", PRODUTO),
    "produto_restritos.xml": ("catalogoProduto", "produtos", "produto", PRODUTO),
    "tecnologia.xml": ("catalogoTecnologias", "tecnologias", "tecnologia", TECNOLOGIA),
    "tecnologia_vestuario.xml": ("catalogoTecnologias", "tecnologias", "tecnologia", TECNOLOGIA),
    "linha.xml": ("catalogoLinhas", "linhas", "linha", [("Id", "s"), ("Nome", "s"), ("Cor", "s"), ("Ordem", "s")]),
    "categoria.xml": ("catalogoCategorias", "categorias", "categoria", [("Id", "s"), ("Nome", "s"), ("Ordem", "s")]),
    "partes.xml": ("catalogoPartes", "partes", "parte",
                   [("Id", "s"), ("Titulo", "s"), ("Texto", "s"), ("ImagemUrl", "s"), ("Ordem", "s")]),
    "historia.xml": ("catalogoHistorias", "historias", "historia", [("Id", "s"), ("Titulo", "s"), ("Texto", "s")]),
    "assunto.xml": ("catalogoAssuntos", "assuntos", "assunto", [("Id", "s"), ("Nome", "s")]),
    "bom.xml": ("catalogoBomPraQue", "bompraque", "bom", [("Id", "s"), ("Nome", "s"), ("LogoUrl", "s")]),
    "banner.xml": ("catalogoBanners", "banners", "banner",
                   [("Id", "s"), ("Nome", "s"), ("Link", "s"), ("ImagemUrl", "s"), ("Publico", "s"),
                    ("Ordem", "s"), ("TipoArea", "s"), ("ValorArea", "s")]),
    "video.xml": ("catalogoVideos", "videos", "video",
                  [("Id", "s"), ("Nome", "s"), ("ImagemUrl", "s"), ("Link", "s"), ("Descricao", "s"),
                   ("CategoriaId", "s"), ("Novidade", "s"), ("Publico", "s"), ("Ordem", "s"),
                   ("tecnologias", ("ids", "tecnologia_id")), ("produtos", ("ids", "produto_id"))]),
    "vestuario.xml": ("catalogoVestuario", "vestuarios", "vestuario",
                      [("Id", "s"), ("Nome", "s"), ("Descricao", "s"), ("VideoUrl", "s"), ("BomId", "s"),
                       ("LinhaId", "s"), ("Tamanho", "s"), ("Preco", "s"), ("detalhes", "s"), ("Sexo", "s"),
                       ("Publico", "s"), ("Novidade", "s"), ("tecnologias", ("ids", "tecnologia_id")),
                       ("tags", "s"), ("fotos", ("c", "foto")), ("looks", "looks"),
                       ("vestuarios", ("ids", "vestuario_id"))]),
    "mochila.xml": ("catalogoMochila", "mochilas", "mochila",
                    [("Id", "s"), ("Nome", "s"), ("Preco", "s"), ("Tamanho", "s"), ("Capacidade", "s"),
                     ("Material", "s"), ("Fabricacao", "s"), ("Descricao", "s"), ("VideoUrl", "s"),
                     ("Publico", "s"), ("fotos", ("c", "foto")), ("tags", "s"), ("looks", "looks"),
                     ("vestuarios", ("ids", "vestuario_id"))]),
    "tendencias.xml": ("catalogoTendencia", "tendencias", "tendencia",
                       [("Id", "s"), ("CategoriaTendenciaId", "s"), ("Titulo", "s"), ("Subtitulo", "s"),
                        ("TextoDestaque", "s"), ("TextoPrincipal", "s"), ("LinkPdf", "s"),
                        ("NomeCategoria", "s"), ("fotos", ("c", "foto")), ("produtos", ("ids", "produto_id"))]),
}
# Onde estão os nomes de imagens: arquivo -> (pasta, [filhos escalares]) + fotos/looks.
IMAGENS = {
    "produto.xml": ("produto", []), "produto_restritos.xml": ("produto", []),
    "vestuario.xml": ("vestuario", []), "mochila.xml": ("mochila", []), "tendencias.xml": ("tendencia", []),
    "tecnologia.xml": ("tecnologia", ["LogoUrl", "ImagemUrl", "DestaqueUrl"]),
    "tecnologia_vestuario.xml": ("tecnologia_vestuario", ["LogoUrl", "ImagemUrl", "DestaqueUrl"]),
    "partes.xml": ("parte_tenis", ["ImagemUrl"]), "bom.xml": ("bom", ["LogoUrl"]),
    "banner.xml": ("banner", ["ImagemUrl"]), "video.xml": ("video", ["ImagemUrl"]),
}
# Os campos que o app mostra como texto simples (uma marcação apareceria escrita na tela):
# arquivo -> caminhos dentro do item. Nos demais campos de texto cabe HTML simples.
TEXTO_SIMPLES = {
    "produto.xml": ["Descricao"], "produto_restritos.xml": ["Descricao"],
    "vestuario.xml": ["Descricao", "looks/look/pontos/ponto/texto"],
    "mochila.xml": ["Descricao", "looks/look/pontos/ponto/texto"],
    "tecnologia.xml": ["Descricao"], "tecnologia_vestuario.xml": ["Descricao"],
    "tendencias.xml": ["TextoDestaque", "TextoPrincipal"],
}
# Nas páginas de conteúdo, o texto dos módulos "TD" e "TC".
MODULOS_TEXTO_SIMPLES = {"TD", "TC"}
MARCACAO = re.compile(r"<[A-Za-z/]")
ICONES_FIXOS = ["todos.png", "favoritos.png", "masculino.png", "feminino.png", "vazio.png"]
AREAS = {"PRODUTO", "PRODUTO_TRV", "VESTUARIO", "MOCHILA", "TECNOLOGIA", "TECNOLOGIA_VESTUARIO", "PARTE_TENIS",
         "TENDENCIA", "VIDEO", "LIGA", "VOCE_TREVANTA", "ENCICLOPEDIA", "CADASTRO", "LINK", "PLANOGRAMA",
         "MEU_PERFIL"}
TIPOS_MODULO = {"TD", "TC", "F", "DT", "DF", "V", "PDF", "WWW", "TELEFONE", "EMAIL"}
AREAS_PAGINA = {"enciclopedia", "planograma-conteudo", "planograma-exemplo"}

erros = []


def erro(msg):
    erros.append(msg)


def conferir_texto(nome, dados):
    texto = dados.decode("utf-8")
    if "\n" in texto.replace("\r\n", ""):
        erro(f"{nome}: fim de linha sem CR")
    if texto.endswith("\n"):
        erro(f"{nome}: fim de linha depois da última linha")
    linhas = texto.split("\r\n")
    if linhas[0] != DECLARACAO:
        erro(f"{nome}: declaração diferente")
    if not re.fullmatch(r"<\w+ " + re.escape(RAIZ_ATTRS) + ">", linhas[1]):
        erro(f"{nome}: raiz sem os prefixos xsi e xsd")
    for n, linha in enumerate(linhas[1:], 2):
        corpo = linha.lstrip("\t")
        if corpo.startswith(" "):
            erro(f"{nome}:{n}: indentação com espaço")
        # um escalar é sempre CDATA; um id é texto simples
        m = re.fullmatch(r"<(\w+)([^>]*)>(.*)</\1>", corpo)
        if m and m.group(1) in ("tecnologia_id", "produto_id", "vestuario_id", "nome", "UpdateId", "favorito"):
            if "CDATA" in m.group(3) or m.group(3) != m.group(3).strip():
                erro(f"{nome}:{n}: {m.group(1)} deveria ser texto simples")
        elif m and not m.group(3).startswith("<![CDATA["):
            erro(f"{nome}:{n}: escalar {m.group(1)} fora de CDATA")
    return texto


def analisar(texto):
    # a declaração fala em ISO-8859-1, mas os bytes são UTF-8: lê o texto já decodificado
    return ET.fromstring(re.sub(r"^<\?xml[^>]*\?>", "", texto))


def conferir_filhos(nome, elemento, forma, contexto):
    nomes = [f.tag for f in elemento]
    esperados = [n for n, _ in forma]
    if nomes != esperados:
        erro(f"{nome}: {contexto} tem os filhos {nomes}, esperados {esperados}")
        return
    for filho, (_, tipo) in zip(elemento, forma):
        if tipo == "s" and len(filho):
            erro(f"{nome}: {contexto}/{filho.tag} deveria ser escalar")
        elif isinstance(tipo, tuple):
            for neto in filho:
                if neto.tag != tipo[1]:
                    erro(f"{nome}: {contexto}/{filho.tag} com filho {neto.tag}")
                if tipo[0] == "ids" and not re.fullmatch(r"-?\d+", neto.text or ""):
                    erro(f"{nome}: id que não é número em {contexto}/{filho.tag}")
        elif tipo == "detalhes":
            for d in filho:
                if d.tag != "detalhe" or "titulo" not in d.attrib:
                    erro(f"{nome}: detalhe sem título em {contexto}")
        elif tipo == "looks":
            for look in filho:
                conferir_filhos(nome, look, [("Id", "s"), ("fotoUrl", "s"), ("pontos", "pontos")], contexto + "/look")
                for ponto in look.find("pontos"):
                    conferir_filhos(nome, ponto, [("fotoUrl", "s"), ("texto", "s"), ("x", "s"), ("y", "s")],
                                    contexto + "/ponto")
                    for eixo in ("x", "y"):
                        if not re.fullmatch(r"\d+(\.\d+)?", ponto.find(eixo).text or ""):
                            erro(f"{nome}: {eixo} de ponto não é decimal com ponto")


def conferir_texto_simples(nome, itens):
    """Um campo de texto simples não leva marcação: "<" seguido de letra ou "/"."""
    for n, it in enumerate(itens):
        for caminho in TEXTO_SIMPLES.get(nome, []):
            for campo in it.findall(caminho):
                if MARCACAO.search(campo.text or ""):
                    erro(f"{nome}: {caminho} do item {n} é texto simples e tem marcação: {campo.text[:40]!r}")


def conferir_paginas_texto_simples(nome, paginas):
    for p in paginas:
        for i, m in enumerate(p.get("modulos", [])):
            texto = m.get("texto")
            if m.get("tipo") in MODULOS_TEXTO_SIMPLES and isinstance(texto, str) and MARCACAO.search(texto):
                erro(f"{nome}: página {p.get('id')}, módulo {i} ({m.get('tipo')}) é texto simples e tem "
                     f"marcação: {texto[:40]!r}")


def conferir_servidor(pasta):
    """Os arquivos novos do servidor local (pasta xml/ dos seus dados): os mesmos campos de
    texto simples."""
    for arquivo in sorted(pasta.glob("*.xml")):
        if arquivo.name in TEXTO_SIMPLES:
            doc = analisar(arquivo.read_bytes().decode("utf-8"))
            conferir_texto_simples("servidor " + arquivo.name, list(doc[0]))


def nomes_imagens(nome, lista):
    pasta, filhos = IMAGENS[nome]
    saida = []
    for it in lista:
        for f in filhos:
            saida.append(it.find(f).text or "")
        if it.find("fotos") is not None:
            saida += [f.text for f in it.find("fotos")]
        if it.find("looks") is not None:
            for look in it.find("looks"):
                saida.append(look.find("fotoUrl").text)
                saida += [p.find("fotoUrl").text for p in look.find("pontos")]
    return pasta, saida


ESTADOS = ["AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA", "PB", "PR",
           "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"]


def chave_alfabetica(nome):
    sem_acento = "".join(c for c in unicodedata.normalize("NFD", nome) if not unicodedata.combining(c))
    return (sem_acento.casefold(), nome)


def conferir_cidades(base):
    """As 27 listas de cidades: uma linha UTF-8 sem fim de linha, nomes separados por ";" sem
    ";" no fim, em ordem alfabética, sem repetição; "SP" com 645 nomes e "DF" com um."""
    pasta = base / "cidades"
    nomes_arquivos = {p.name for p in pasta.iterdir()} if pasta.is_dir() else set()
    esperados = {f"{uf}.txt" for uf in ESTADOS}
    for n in sorted(esperados - nomes_arquivos):
        erro(f"falta cidades/{n}")
    for n in sorted(nomes_arquivos - esperados):
        erro(f"sobra cidades/{n}")
    total, acentos, apostrofos = 0, 0, 0
    for uf in ESTADOS:
        arquivo = pasta / f"{uf}.txt"
        if not arquivo.is_file():
            continue
        dados = arquivo.read_bytes()
        try:
            texto = dados.decode("utf-8")
        except UnicodeDecodeError:
            erro(f"cidades/{uf}.txt: não é UTF-8")
            continue
        if dados.startswith(b"\xef\xbb\xbf"):
            erro(f"cidades/{uf}.txt: começa com BOM")
        if "\n" in texto or "\r" in texto:
            erro(f"cidades/{uf}.txt: tem fim de linha")
        nomes = texto.split(";")
        if any(not n or n != n.strip() for n in nomes):
            erro(f"cidades/{uf}.txt: nome vazio ou com espaço nas pontas (\";\" no fim?)")
        if len(set(n.casefold() for n in nomes)) != len(nomes):
            erro(f"cidades/{uf}.txt: nome repetido")
        if nomes != sorted(nomes, key=chave_alfabetica):
            erro(f"cidades/{uf}.txt: fora da ordem alfabética")
        if uf == "SP" and len(nomes) != 645:
            erro(f"cidades/SP.txt: {len(nomes)} nomes, esperados 645")
        if uf == "DF" and len(nomes) != 1:
            erro(f"cidades/DF.txt: {len(nomes)} nomes, esperado um")
        total += len(nomes)
        acentos += sum(any(ord(c) > 127 for c in n) for n in nomes)
        apostrofos += sum("'" in n for n in nomes)
    if total and (not acentos or not apostrofos):
        erro("cidades: nenhum nome com acento ou com apóstrofo")
    print(f"cidades: {len(nomes_arquivos & esperados)} estados, {total} nomes "
          f"({acentos} com acento, {apostrofos} com apóstrofo)")


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    com_imagens = "--sem-imagens" not in sys.argv
    repositorio = Path(__file__).resolve().parents[2]
    base = Path(args[0] if args else repositorio) / "arquivos"
    xml = base / "xml"
    dados = {}
    for nome in TODOS:
        if not (xml / nome).is_file():
            erro(f"falta xml/{nome}")
        else:
            dados[nome] = (xml / nome).read_bytes()
    if com_imagens:
        conferir_cidades(base)
    if erros:
        return relatorio({})
    listas, imagens = {}, {}
    for nome, (raiz, lista, item, forma) in FORMAS.items():
        texto = conferir_texto(nome, dados[nome])
        doc = analisar(texto)
        if doc.tag != raiz or doc[0].tag != lista or len(doc) != 1:
            erro(f"{nome}: raiz {doc.tag}/{doc[0].tag}, esperada {raiz}/{lista}")
        itens = list(doc[0])
        for n, it in enumerate(itens):
            if it.tag != item:
                erro(f"{nome}: item {it.tag}")
            conferir_filhos(nome, it, forma, f"{item}[{n}]")
        conferir_texto_simples(nome, itens)
        listas[nome] = itens
        if nome in IMAGENS:
            pasta, nomes = nomes_imagens(nome, itens)
            imagens.setdefault(pasta, set()).update(nomes)
    for nome in ("favorito.xml", "favorito_vestuario.xml", "favorito_mochila.xml"):
        if dados[nome] != FAVORITOS_VAZIO or len(FAVORITOS_VAZIO) != 214:
            erro(f"{nome}: não é a lista vazia de 214 bytes")
    texto = conferir_texto("quiz.xml", dados["quiz.xml"])
    if len(analisar(texto)) != 1:
        erro("quiz.xml: deveria ter uma lista")
    texto = conferir_texto("modulos.xml", dados["modulos.xml"])
    doc = analisar(texto)
    tabela = [(m.find("nome").text, m.find("UpdateId").text) for m in doc.find("modulos")]
    esperados = [n for n in TODOS if not n.startswith("favorito") and n != "modulos.xml"]
    if [n for n, _ in tabela] != esperados:
        erro(f"modulos.xml: nomes {[n for n, _ in tabela]}")
    if not all(re.fullmatch(r"[0-9a-f]{13}", t or "") for _, t in tabela):
        erro("modulos.xml: token fora da forma de 13 dígitos hexadecimais")
    if any(len(m) != 2 for m in doc.find("modulos")):
        erro("modulos.xml: módulo com filhos a mais")

    paginas = json.loads(dados["construtor.json"].decode("utf-8"))
    conferir_paginas_texto_simples("construtor.json", paginas)
    if not args:
        conferir_servidor(repositorio / "ferramentas" / "servidor-local" / "dados" / "xml")
    tipos, areas = set(), set()
    for p in paginas:
        areas.add(p.get("area"))
        if not re.fullmatch(r"\d+", p.get("id", "")):
            erro(f"construtor.json: id de página {p.get('id')!r}")
        for m in p.get("modulos", []):
            tipos.add(m.get("tipo"))
            if m.get("tipo") in ("F", "DF"):
                imagens.setdefault("modulo", set()).update(m.get("fotos", []))
    if tipos != TIPOS_MODULO:
        erro(f"construtor.json: tipos de módulo {sorted(tipos)}")
    if areas != AREAS_PAGINA:
        erro(f"construtor.json: áreas {sorted(areas)}")
    imagens.setdefault("bom", set()).update(ICONES_FIXOS)

    # Os assuntos da nova conversa: ids 1 a 7, cada nome uma só palavra começada por "#".
    if "assunto.xml" in listas:
        assuntos = [((a.find("Id").text or ""), (a.find("Nome").text or "")) for a in listas["assunto.xml"]]
        if [i for i, _ in assuntos] != [str(n) for n in range(1, 8)]:
            erro(f"assunto.xml: ids {[i for i, _ in assuntos]}")
        for _, nome in assuntos:
            if not nome.startswith("#") or len(nome.split()) != 1:
                erro(f"assunto.xml: nome {nome!r} não é uma palavra com #")

    if com_imagens:
        for pasta, nomes in sorted(imagens.items()):
            presentes = {p.name for p in (base / pasta).glob("*")} if (base / pasta).is_dir() else set()
            for n in sorted(nomes - presentes):
                erro(f"imagem faltando: {pasta}/{n}")
            for n in sorted(presentes - nomes):
                erro(f"imagem que nenhum arquivo nomeia: {pasta}/{n}")
            for n in nomes:
                if "/" in n or "\\" in n or not n:
                    erro(f"nome de imagem que não é um nome simples: {pasta}/{n!r}")
    return relatorio(listas, tabela, paginas, imagens, base if com_imagens else None)


def relatorio(listas, tabela=(), paginas=(), imagens=None, base=None):
    if listas:
        def valor(it, f):
            return it.find(f).text or ""
        linhas = {valor(l, "Id"): valor(l, "Nome") for l in listas["linha.xml"]}
        for arquivo in ("produto.xml", "produto_restritos.xml"):
            tenis = listas[arquivo]
            por_linha = {}
            for t in tenis:
                por_linha.setdefault(valor(t, "LinhaId"), set()).add(valor(t, "PertenceLinhaTRV"))
            print(f"{arquivo}: {len(tenis)} tênis em {len(por_linha)} linhas; "
                  + ", ".join(f"{linhas.get(i, '?')!r}:{''.join(sorted(v))}" for i, v in sorted(por_linha.items())))
        gerais = {valor(t, "Id") for t in listas["produto.xml"]}
        restritos = {valor(t, "Id") for t in listas["produto_restritos.xml"]}
        print(f"  só no restrito: {len(restritos - gerais)}; só no geral: {len(gerais - restritos)}")
        vest = listas["vestuario.xml"]
        looks = sum(len(v.find("looks")) for v in vest)
        pontos = sum(len(l.find("pontos")) for v in vest for l in v.find("looks"))
        print(f"vestuario.xml: {len(vest)} peças, {looks} looks, {pontos} pontos")
        moch = listas["mochila.xml"]
        print(f"mochila.xml: {len(moch)} mochilas, {sum(len(m.find('looks')) for m in moch)} looks")
        print(f"tecnologia.xml: {len(listas['tecnologia.xml'])}; tecnologia_vestuario.xml: "
              f"{len(listas['tecnologia_vestuario.xml'])}; bom.xml: {len(listas['bom.xml'])}; "
              f"categoria.xml: {len(listas['categoria.xml'])}")
        banners = listas["banner.xml"]
        tipos = sorted({valor(b, "TipoArea") for b in banners})
        for b in banners:
            if valor(b, "TipoArea") and valor(b, "TipoArea") not in AREAS:
                erro(f"banner.xml: área desconhecida {valor(b, 'TipoArea')}")
        print(f"banner.xml: {len(banners)} banners, áreas {tipos}")
        for tipo in ("VL", "FV", "PR", "FU"):
            vistos = lambda arq: sum(tipo in valor(i, "Publico") for i in listas[arq])  # noqa: E731
            arq_tenis = "produto_restritos.xml" if tipo == "FV" else "produto.xml"
            print(f"  {tipo}: {vistos('banner.xml')} banners, {vistos(arq_tenis)} tênis, "
                  f"{vistos('vestuario.xml')} peças, {vistos('mochila.xml')} mochilas")
        print(f"video.xml: {len(listas['video.xml'])}; tendencias.xml: {len(listas['tendencias.xml'])}; "
              f"partes.xml: {len(listas['partes.xml'])}; historia.xml: {len(listas['historia.xml'])}; "
              f"assunto.xml: {len(listas['assunto.xml'])}")
        print(f"modulos.xml: {len(tabela)} entradas; construtor.json: {len(paginas)} páginas")
        if base is not None:
            total = sum(p.stat().st_size for pasta in imagens for p in (base / pasta).glob("*"))
            quantas = sum(len(v) for v in imagens.values())
            print(f"imagens: {quantas}, {total / 1024 / 1024:.1f} MB")
    for e in erros[:50]:
        print("ERRO:", e)
    if len(erros) > 50:
        print(f"... e mais {len(erros) - 50} erros")
    print("forma conferida" if not erros else f"{len(erros)} erro(s)")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
