#!/usr/bin/env python3
"""Gera o catálogo de amostra da Trevanta em arquivos/, ou um catálogo grande para medições.

Uso:
    gerar_amostra.py                         regrava o catálogo de amostra em <repositório>/arquivos
    gerar_amostra.py --verificar             confere se arquivos/ e a pasta de conteúdo do servidor local
                                             são exatamente o que o gerador produz
    gerar_amostra.py --tenis 5000            catálogo grande em <repositório>/catalogo-grande/arquivos/xml
    gerar_amostra.py --tenis 5000 --saida DIR [--vestuario N] [--mochilas N] [--imagens]

Tudo é determinístico: as tabelas-semente estão em tabelas.py e o sorteio usa um gerador
próprio com semente fixa, de modo que duas execuções produzem os mesmos bytes.
Só a biblioteca padrão do Python 3 é usada.
"""

import argparse
import filecmp
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import cidades  # noqa: E402
import desenho  # noqa: E402
import formato  # noqa: E402
from formato import E, cdatas, ids, item, s  # noqa: E402
from tabelas import (ASSUNTOS, BOM_DA_LINHA, BONS, CATEGORIAS, COLECOES, CORES,  # noqa: E402
                     DETALHES_COMUNS, DETALHES_LINHA, FATOR_COLECAO, HISTORIAS, ICONES_COMBO,
                     LINHAS, MIDIA, MOCHILAS, MODELOS, PARTES, PECAS, PECAS_DA_COLECAO,
                     PONTOS_TEXTOS, PRE_VENDA, PUBLICO_TODOS, SITE, TECNOLOGIAS,
                     TECNOLOGIAS_VESTUARIO)

RAIZ_REPOSITORIO = Path(__file__).resolve().parents[2]
# A pasta de dados do servidor local: xml/ com as versões novas de alguns arquivos e
# uploads/<pasta>/ com as imagens que só elas citam, para que o app ofereça uma atualização.
DADOS_SERVIDOR = RAIZ_REPOSITORIO / "ferramentas" / "servidor-local" / "dados"
SAIDA_GRANDE = RAIZ_REPOSITORIO / "catalogo-grande"

# Os 21 arquivos que o app exige, na ordem da verificação de integridade.
TODOS = ["produto_restritos.xml", "produto.xml", "vestuario.xml", "tecnologia.xml",
         "tecnologia_vestuario.xml", "linha.xml", "favorito.xml", "favorito_vestuario.xml",
         "favorito_mochila.xml", "bom.xml", "banner.xml", "video.xml", "modulos.xml", "historia.xml",
         "categoria.xml", "mochila.xml", "quiz.xml", "tendencias.xml", "partes.xml", "assunto.xml",
         "construtor.json"]
FAVORITOS = {"favorito.xml", "favorito_vestuario.xml", "favorito_mochila.xml"}
PASTAS_IMAGENS = ["produto", "tendencia", "mochila", "vestuario", "tecnologia", "tecnologia_vestuario",
                  "modulo", "parte_tenis", "bom", "banner", "video"]


class Sorteio:
    """xorshift32: o mesmo resultado em qualquer versão do Python."""

    def __init__(self, semente):
        self.x = (semente & 0xFFFFFFFF) or 0x9E3779B9

    def proximo(self):
        x = self.x
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.x = x
        return x

    def abaixo(self, n):
        return self.proximo() % n

    def escolha(self, seq):
        return seq[self.abaixo(len(seq))]

    def chance(self, p):
        return self.proximo() / 4294967296.0 < p

    def embaralhar(self, lista):
        for i in range(len(lista) - 1, 0, -1):
            j = self.abaixo(i + 1)
            lista[i], lista[j] = lista[j], lista[i]


# -- textos e preços ----------------------------------------------------------

def centavos(preco):
    inteiro, _, fracao = preco.partition(",")
    return int(inteiro) * 100 + int((fracao + "00")[:2])


def preco_texto(cents):
    return "%d,%02d" % (cents // 100, cents % 100)


def juntar(nomes):
    if len(nomes) <= 1:
        return "".join(nomes)
    return ", ".join(nomes[:-1]) + " e " + nomes[-1]


def minuscula_inicial(texto):
    return texto[:1].lower() + texto[1:]


def slug(texto):
    base = desenho.sem_acentos(texto).lower()
    return "-".join("".join(c if c.isalnum() else " " for c in base).split())


NOME_LINHA = {i: n for i, n, _, _ in LINHAS}
COR_LINHA = {i: c for i, _, c, _ in LINHAS}
NOME_TEC = {t[0]: t[1] for t in TECNOLOGIAS}
NOME_TEC_VEST = {t[0]: t[1] for t in TECNOLOGIAS_VESTUARIO}
NOME_BOM = {b[0]: b[1] for b in BONS}

CORES_INFANTIS = [("Azul", "#1e6fd9", "#f2a900"), ("Rosa", "#e86a9a", "#ffffff")]
CORES_UNISSEX = [("Preto", "#262626", "#fafafa"), ("Vinho", "#7a1f2b", "#e0cda9")]


# -- tênis ----------------------------------------------------------------------

def _versoes(modelo):
    nome, versoes = modelo[0], modelo[3]
    chuteira = nome.startswith("Chuteira")
    masc, fem = ("Masculina", "Feminina") if chuteira else ("Masculino", "Feminino")
    if versoes == "MF":
        return [(f"{nome} {masc}", "M", 0, None), (f"{nome} {fem}", "F", -2000, None)]
    if versoes == "M":
        return [(f"{nome} {masc}", "M", 0, None)]
    if versoes == "F":
        return [(f"{nome} {fem}", "F", 0, None)]
    cores = CORES_INFANTIS if versoes[0] == "I" else CORES_UNISSEX
    palavra = "Infantil" if versoes[0] == "I" else "Unissex"
    genero = versoes[0]
    return [(f"{nome} {palavra} {c[0]}", genero, -1000 * k, c) for k, c in enumerate(cores[:int(versoes[1])])]


NUMERACAO = {"M": (38, 45), "F": (34, 40), "I": (24, 33), "U": (35, 44)}
PALAVRA_GENERO = {"M": "masculino", "F": "feminino", "I": "infantil", "U": "unissex"}


def montar_tenis(sorteio, modelos_por_linha, edicoes=1, limite=None):
    """Expande os modelos em tênis (registros como dicionários), na ordem das linhas."""
    tenis = []
    for edicao in range(edicoes):
        for linha_id, modelos in modelos_por_linha:
            for modelo in modelos:
                (nome_modelo, preco, trv, _, pisada, peso, tecs, tags, ocasiao, tem_video,
                 novidade, publico) = modelo
                grupo = []
                for k, (nome, genero, delta, cor_fixa) in enumerate(_versoes(modelo)):
                    if limite is not None and len(tenis) >= limite:
                        return tenis
                    cor = cor_fixa or CORES[sorteio.abaixo(len(CORES))]
                    if edicao:
                        nome = f"{nome} - Edição {edicao + 1}"
                    de, ate = NUMERACAO[genero]
                    if linha_id == 7 and genero == "M":
                        de, ate = 37, 44
                    registro = {
                        "nome": nome, "modelo": nome_modelo, "linha_id": linha_id,
                        "bom_id": BOM_DA_LINHA[linha_id], "preco": preco_texto(centavos(preco) + delta + edicao * 1000),
                        "trv": trv, "pisada": pisada, "peso": peso - (25 if genero == "F" else 0),
                        "tecnologias": list(tecs), "ocasiao": ocasiao, "novidade": novidade if edicao == 0 else "N",
                        "publico": publico, "cor": cor, "genero": genero, "de": de, "ate": ate,
                        "tags": f"{tags},{PALAVRA_GENERO[genero]},{slug(cor[0].split('/')[0])}",
                        "video": (f"{MIDIA}/videos/{slug(nome_modelo)}" if tem_video and k == 0 else ""),
                    }
                    grupo.append(registro)
                tenis.extend(grupo)
    return tenis


def atribuir_ids_tenis(sorteio, tenis, primeiro_id):
    """Ids em ordem embaralhada, para que o arquivo não venha agrupado por linha."""
    ordem = list(range(len(tenis)))
    sorteio.embaralhar(ordem)
    for novo, indice in enumerate(ordem):
        tenis[indice]["id"] = primeiro_id + novo
    # relacionados: as outras versões do mesmo modelo e o primeiro tênis do modelo seguinte da linha
    por_modelo = {}
    for t in tenis:
        por_modelo.setdefault((t["linha_id"], t["modelo"]), []).append(t)
    modelos_linha = {}
    for (linha_id, modelo) in por_modelo:
        modelos_linha.setdefault(linha_id, []).append(modelo)
    for t in tenis:
        irmaos = [o["id"] for o in por_modelo[(t["linha_id"], t["modelo"])] if o is not t]
        lista = modelos_linha[t["linha_id"]]
        seguinte = lista[(lista.index(t["modelo"]) + 1) % len(lista)]
        if seguinte != t["modelo"]:
            irmaos.append(por_modelo[(t["linha_id"], seguinte)][0]["id"])
        t["relacionados"] = irmaos[:3]
    tenis.sort(key=lambda t: t["id"])


def fotos_tenis(t):
    quantas = 2 if t["genero"] == "I" else 3
    return [f"tenis-{t['id']}-{k}.png" for k in range(1, quantas + 1)]


def detalhes_tenis(t):
    # sorteio próprio de cada tênis: o mesmo tênis tem os mesmos detalhes nos dois arquivos
    sorteio = Sorteio(t["id"] * 2654435761)
    tec = NOME_TEC[t["tecnologias"][0]]
    escolhidos = [DETALHES_COMUNS[0], DETALHES_COMUNS[1], DETALHES_COMUNS[2]]
    escolhidos += DETALHES_LINHA.get(t["linha_id"], [])
    if sorteio.chance(0.5):
        escolhidos.append(DETALHES_COMUNS[3])
    escolhidos.append(DETALHES_COMUNS[4] if sorteio.chance(0.6) else DETALHES_COMUNS[5])
    saida = []
    for titulo, texto in escolhidos:
        texto = texto.format(tec=tec, peso=t["peso"], ocasiao=minuscula_inicial(t["ocasiao"]))
        saida.append(E("detalhe", cdata=texto, atributos=[("titulo", titulo)]))
    return saida


def descricao_tenis(t):
    tecs = juntar([NOME_TEC[i] for i in t["tecnologias"]])
    ocasiao = minuscula_inicial(t["ocasiao"])
    if t["nome"].startswith("Chuteira"):
        return (f"A {t['nome']} foi feita para {ocasiao}. Traz as tecnologias {tecs} e pesa cerca de "
                f"{t['peso']} g. Cor: {t['cor'][0]}.")
    return (f"O {t['nome']} é um tênis da linha {NOME_LINHA[t['linha_id']].strip()} para {ocasiao}. "
            f"Traz as tecnologias {tecs} e pesa cerca de {t['peso']} g. Cor: {t['cor'][0]}.")


def xml_tenis(tenis, restrito):
    itens = []
    for t in tenis:
        itens.append(item(
            "produto",
            s("Id", t["id"]),
            s("Nome", t["nome"]),
            s("Descricao", descricao_tenis(t)),
            s("VideoUrl", t["video"]),
            s("BomId", t["bom_id"]),
            s("LinhaId", t["linha_id"]),
            s("Ocasiao", t["ocasiao"]),
            s("NumeracaoDe", t["de"]),
            s("NumeracaoAte", t["ate"]),
            s("Preco", t["preco"]),
            s("PertenceLinhaTRV", t["trv"]),
            s("Publico", t["publico"]),
            s("Restrito", 1 if restrito else 0),
            s("Novidade", t["novidade"]),
            s("Peso", t["peso"]),
            s("Pisada", t["pisada"]),
            ids("tecnologias", "tecnologia_id", t["tecnologias"]),
            s("tags", t["tags"]),
            cdatas("fotos", "foto", fotos_tenis(t)),
            E("detalhes", filhos=detalhes_tenis(t)),
            ids("produtos", "produto_id", t["relacionados"]),
        ))
    return formato.documento("catalogoProduto", "produtos", itens)


def catalogo_tenis(sorteio, edicoes=1, limite=None):
    """Tênis do arquivo geral e do restrito (o restrito leva também a pré-venda)."""
    gerais = montar_tenis(sorteio, list(MODELOS.items()), edicoes, limite)
    atribuir_ids_tenis(sorteio, gerais, 1001 if limite is None else 100001)
    pre = montar_tenis(sorteio, [(linha, [m]) for linha, m in PRE_VENDA])
    atribuir_ids_tenis(sorteio, pre, 1101 if limite is None else 900001)
    restritos = []
    for t in gerais:
        copia = dict(t)
        if "FV" not in copia["publico"]:
            copia["publico"] = "FV/" + copia["publico"]
        restritos.append(copia)
    restritos.extend(pre)
    if limite is None:
        # preços distintos dentro de cada linha: a ordem da lista de tênis fica determinada
        for lista in (gerais, restritos):
            vistos = set()
            for t in lista:
                chave = (t["linha_id"], t["preco"])
                assert chave not in vistos, f"preço repetido na linha: {t['nome']}"
                vistos.add(chave)
    return gerais, restritos


# -- vestuário e mochilas -------------------------------------------------------

COMPOSICAO = {
    "camiseta": "100% poliéster", "regata": "100% poliéster", "top": "82% poliamida, 18% elastano",
    "bermuda": "100% poliéster", "calca": "80% poliamida, 20% elastano", "jaqueta": "100% poliamida",
    "meia": "75% algodão, 23% poliamida, 2% elastano", "bone": "100% poliéster",
}


def _looks(sorteio, prefixo, chave, pesos, proximo_look):
    """Looks com pontos; devolve (elementos, imagens [(nome, tipo, dados)], próximo id de look)."""
    sorteio_n = sorteio.abaixo(100)
    quantos = 0
    acumulado = 0
    for n, p in enumerate(pesos):
        acumulado += p
        if sorteio_n < acumulado:
            quantos = n
            break
    looks, imagens = [], []
    for n in range(1, quantos + 1):
        foto = f"look-{prefixo}{chave}-{n}.png"
        imagens.append((foto, "look", n))
        pontos = []
        for k in range(1, sorteio.abaixo(4) + 1):
            foto_ponto = f"ponto-{prefixo}{chave}-{n}-{k}.png"
            texto = PONTOS_TEXTOS[sorteio.abaixo(len(PONTOS_TEXTOS))]
            x = "%.1f" % (15 + sorteio.abaixo(700) / 10)
            y = "%.1f" % (10 + sorteio.abaixo(800) / 10)
            pontos.append(item("ponto", s("fotoUrl", foto_ponto), s("texto", texto), s("x", x), s("y", y)))
            imagens.append((foto_ponto, "ponto", texto))
        looks.append(item("look", s("Id", proximo_look), s("fotoUrl", foto), E("pontos", filhos=pontos)))
        proximo_look += 1
    return looks, imagens, proximo_look


def catalogo_vestuario(sorteio, quantos=None):
    registros = []
    edicao = 0
    while True:
        for colecao, linha_id, bom_id, palavra, tec_extra in COLECOES:
            for indice in PECAS_DA_COLECAO[colecao]:
                if quantos is not None and len(registros) >= quantos:
                    return registros
                desenho_tipo, modelo, sexo, base, tamanho, tecs = PECAS[indice]
                nome = modelo.format(c=colecao, p=palavra)
                if edicao:
                    nome = f"{nome} - Edição {edicao + 1}"
                cents = int(round(base * FATOR_COLECAO[colecao])) * 100 + 90 + edicao * 500
                registros.append({
                    "id": 2001 + len(registros), "nome": nome, "colecao": colecao, "linha_id": linha_id,
                    "bom_id": bom_id, "tipo": desenho_tipo, "sexo": sexo, "preco": preco_texto(cents),
                    "tamanho": tamanho, "tecnologias": tecs + ([tec_extra] if tec_extra not in tecs else []),
                    "cor": CORES[sorteio.abaixo(len(CORES))],
                })
        edicao += 1
        if quantos is None:
            return registros


def xml_vestuario(sorteio, registros):
    itens, imagens = [], {}
    proximo_look = 501
    por_colecao = {}
    for v in registros:
        por_colecao.setdefault(v["colecao"], []).append(v["id"])
    for n, v in enumerate(registros):
        nome = v["nome"]
        if n % 7 == 3:
            nome += " "  # alguns nomes do catálogo terminam com espaço
        uso = minuscula_inicial(NOME_BOM[v["bom_id"]])
        tecs = juntar([NOME_TEC_VEST[i] for i in v["tecnologias"]])
        descricao = (f"{v['nome']} da coleção {v['colecao']}, pensada para {uso}. "
                     f"Conta com {tecs}. Cor: {v['cor'][0]}.")
        detalhes = (f"<p><b>Composição:</b> {COMPOSICAO[v['tipo']]}</p>\r\n"
                    "<p><b>Cuidados:</b> lavar à mão ou na máquina, em água fria, sem alvejante.</p>")
        if n % 5 == 2:
            publico = "VL/FV/FU"
        elif n % 11 == 6:
            publico = "FV/FU"
        else:
            publico = PUBLICO_TODOS
        fotos = [f"vestuario-{v['id']}-{k}.png" for k in (1, 2)]
        looks, imagens_looks, proximo_look = _looks(sorteio, "v", v["id"], [10, 40, 35, 15], proximo_look)
        irmaos = [i for i in por_colecao[v["colecao"]] if i != v["id"]]
        relacionados = []
        if irmaos:
            inicio = sorteio.abaixo(len(irmaos))
            relacionados = [irmaos[(inicio + k) % len(irmaos)] for k in range(min(len(irmaos), 2 + sorteio.abaixo(2)))]
        itens.append(item(
            "vestuario",
            s("Id", v["id"]),
            s("Nome", nome),
            s("Descricao", descricao),
            s("VideoUrl", f"{MIDIA}/videos/colecao-{slug(v['colecao'])}" if n % 8 == 0 else ""),
            s("BomId", v["bom_id"]),
            s("LinhaId", v["linha_id"]),
            s("Tamanho", v["tamanho"]),
            s("Preco", v["preco"]),
            s("detalhes", detalhes),
            s("Sexo", v["sexo"]),
            s("Publico", publico),
            s("Novidade", "S" if sorteio.chance(0.2) else "N"),
            ids("tecnologias", "tecnologia_id", v["tecnologias"]),
            s("tags", f"{slug(v['tipo'])},{v['colecao'].lower()},{uso},{PALAVRA_GENERO[v['sexo']]}"),
            cdatas("fotos", "foto", fotos),
            E("looks", filhos=looks),
            ids("vestuarios", "vestuario_id", relacionados),
        ))
        for k, foto in enumerate(fotos):
            imagens[foto] = ("roupa", v, k)
        for foto, tipo, dado in imagens_looks:
            imagens[foto] = (tipo, v, dado)
    return formato.documento("catalogoVestuario", "vestuarios", itens), imagens


def xml_mochilas(sorteio, vestuarios, quantos=None):
    itens, imagens = [], {}
    proximo_look = 801
    por_colecao = {}
    for v in vestuarios:
        por_colecao.setdefault(v["colecao"], []).append(v["id"])
    total = len(MOCHILAS) if quantos is None else quantos
    for n in range(total):
        (id_base, nome, preco, tamanho, capacidade, material, fabricacao, tem_video, publico,
         cor) = MOCHILAS[n % len(MOCHILAS)]
        edicao = n // len(MOCHILAS)
        id_mochila = id_base + edicao * 100
        if edicao:
            nome = f"{nome} - Edição {edicao + 1}"
            preco = preco_texto(centavos(preco) + edicao * 500)
        colecao = next((c for c, *_ in COLECOES if c in nome), "Vila")
        descricao = (f"{nome.split(' - ')[0]} com capacidade de {capacidade}, em {minuscula_inicial(material)}. "
                     "Alças acolchoadas e ajustáveis, bolsos laterais e compartimento interno com divisória.")
        quantas_fotos = 2 + sorteio.abaixo(2)
        fotos = [f"mochila-{id_mochila}-{k}.png" for k in range(1, quantas_fotos + 1)]
        looks, imagens_looks, proximo_look = _looks(sorteio, "m", id_mochila, [25, 50, 25], proximo_look)
        relacionados = por_colecao.get(colecao, [])[:2]
        itens.append(item(
            "mochila",
            s("Id", id_mochila),
            s("Nome", nome),
            s("Preco", preco),
            s("Tamanho", tamanho),
            s("Capacidade", capacidade),
            s("Material", material),
            s("Fabricacao", fabricacao),
            s("Descricao", descricao),
            s("VideoUrl", f"{MIDIA}/videos/{slug(nome)}" if tem_video else ""),
            s("Publico", publico),
            cdatas("fotos", "foto", fotos),
            s("tags", f"{minuscula_inicial(nome.split(' ')[0])},{colecao.lower()},acessórios"),
            E("looks", filhos=looks),
            ids("vestuarios", "vestuario_id", relacionados),
        ))
        registro = {"id": id_mochila, "nome": nome, "cor": (None, cor, "#f2a900")}
        for k, foto in enumerate(fotos):
            imagens[foto] = ("mochila", registro, k)
        for foto, tipo, dado in imagens_looks:
            imagens[foto] = (tipo, registro, dado)
    return formato.documento("catalogoMochila", "mochilas", itens), imagens


# -- arquivos pequenos ----------------------------------------------------------

def xml_tecnologias(tabela, prefixo):
    itens = []
    for tec_id, nome, subtitulo, descricao, video, novidade in tabela:
        itens.append(item(
            "tecnologia",
            s("Id", tec_id),
            s("Nome", nome),
            s("Subtitulo", subtitulo),
            s("LogoUrl", f"{prefixo}-{tec_id}-logo.png"),
            s("ImagemUrl", f"{prefixo}-{tec_id}-imagem.png"),
            s("Descricao", descricao),
            s("VideoUrl", video),
            s("DestaqueUrl", f"{prefixo}-{tec_id}-destaque.png"),
            s("Novidade", novidade),
        ))
    return formato.documento("catalogoTecnologias", "tecnologias", itens)


def xml_linhas():
    itens = [item("linha", s("Id", i), s("Nome", n), s("Cor", c), s("Ordem", o)) for i, n, c, o in LINHAS]
    return formato.documento("catalogoLinhas", "linhas", itens)


def xml_categorias():
    itens = [item("categoria", s("Id", i), s("Nome", n), s("Ordem", o)) for i, n, o in CATEGORIAS]
    return formato.documento("catalogoCategorias", "categorias", itens)


def xml_partes():
    itens = [item("parte", s("Id", i), s("Titulo", n), s("Texto", t), s("ImagemUrl", f"parte-{sl}.png"),
                  s("Ordem", i)) for i, n, sl, _, t in PARTES]
    return formato.documento("catalogoPartes", "partes", itens)


def xml_historias():
    itens = [item("historia", s("Id", i), s("Titulo", t), s("Texto", x)) for i, t, x in HISTORIAS]
    return formato.documento("catalogoHistorias", "historias", itens)


def xml_assuntos():
    itens = [item("assunto", s("Id", i), s("Nome", n)) for i, n in ASSUNTOS]
    return formato.documento("catalogoAssuntos", "assuntos", itens)


def xml_bons():
    itens = [item("bom", s("Id", i), s("Nome", n), s("LogoUrl", logo)) for i, n, logo in BONS]
    return formato.documento("catalogoBomPraQue", "bompraque", itens)


def xml_quiz():
    # Os dados do quiz chegam do servidor; o arquivo empacotado só precisa existir e ser
    # um catálogo bem formado, com a lista vazia.
    return formato.documento("catalogoQuiz", "quizzes", [])


def primeiro(tenis, nome):
    return next(t["id"] for t in tenis if t["nome"] == nome)


def banners(gerais, restritos):
    aurora_pro = primeiro(gerais, "Aurora Pro Masculino")
    aurora_3 = primeiro(gerais, "Aurora 3 Feminino")
    rajada_2 = primeiro(restritos, "Rajada Elite 2 Masculino")
    lista = [
        ("Aurora Pro: o seu recorde pessoal", PUBLICO_TODOS, "PRODUTO_TRV", str(aurora_pro)),
        ("Chegou o Aurora 3", "VL/PR/FU/TE", "PRODUTO", str(aurora_3)),
        ("Coleção Ritmo de vestuário", PUBLICO_TODOS, "VESTUARIO", "2001"),
        ("Mochilas para a trilha", PUBLICO_TODOS, "MOCHILA", "3001"),
        ("Loja virtual Trevanta", "VL/FU", "LINK", SITE + "/loja"),
        ("Monte a vitrine ideal", "PR/FU", "PLANOGRAMA", "1"),
        ("Treine o planograma", "PR", "PLANOGRAMA", "3"),
        ("Tecnologia Retorno", PUBLICO_TODOS, "TECNOLOGIA", "5"),
        ("Corrida em alta", PUBLICO_TODOS, "TENDENCIA", "1"),
        ("Bastidores: como nasce um tênis", "VL/FV/PR/FU", "VIDEO", "3"),
        ("Enciclopédia: tipos de pisada", PUBLICO_TODOS, "ENCICLOPEDIA", "2"),
        ("Liga Trevanta: novo campeonato", "VL/PR", "LIGA", ""),
        ("Pré-venda: Rajada Elite 2", "FV", "PRODUTO_TRV", str(rajada_2)),
        ("Trevanta: desde 1974", PUBLICO_TODOS, "", ""),
        ("Atualize seus dados", PUBLICO_TODOS, "MEU_PERFIL", "1"),
        ("Partes do tênis", "VL/PR", "PARTE_TENIS", ""),
        ("Refletivo 360: corra à noite", "FV/FU", "TECNOLOGIA_VESTUARIO", "59"),
        ("Fale com a Trevanta", "VL/FV/PR/FU", "VOCE_TREVANTA", ""),
    ]
    return [(n + 1,) + b for n, b in enumerate(lista)]


def xml_banners(lista):
    itens = []
    for banner_id, nome, publico, tipo, valor in lista:
        itens.append(item(
            "banner",
            s("Id", banner_id),
            s("Nome", nome),
            s("Link", ""),
            s("ImagemUrl", f"banner-{banner_id}-{slug(nome)}.png"),
            s("Publico", publico),
            s("Ordem", banner_id),
            s("TipoArea", tipo),
            s("ValorArea", valor),
        ))
    return formato.documento("catalogoBanners", "banners", itens)


def videos(gerais):
    def modelo(nome):
        return [t["id"] for t in gerais if t["modelo"] == nome]
    return [
        (1, "Aurora Pro: feito para voar", 1, "S", [5, 7], modelo("Aurora Pro"),
         "<p>Conheça o tênis mais rápido da linha <b>Corrida</b>, com placa de carbono.</p>"),
        (2, "Como funciona a Placa Impulso", 2, "N", [7], modelo("Aurora Pro") + modelo("Rajada Elite"),
         "<p>Engenheiros da Trevanta explicam a <b>Placa Impulso</b> em três minutos.</p>"),
        (3, "Bastidores: como nasce um tênis", 4, "N", [], [],
         "<p>Do desenho ao teste com atletas: acompanhe cada etapa.</p>"),
        (4, "Treino funcional com o Pulsar", 3, "N", [3, 9], modelo("Pulsar"),
         "<p>Um circuito de <b>20 minutos</b> para fazer na academia.</p>"),
        (5, "Dica de venda: medindo o pé", 5, "S", [], [],
         "<p>Como encontrar a numeração certa para cada cliente.</p>"),
        (6, "Serra Alta na trilha", 1, "N", [3, 9, 4], modelo("Serra Alta"),
         "<p>Testamos o <b>Serra Alta</b> numa travessia de dois dias.</p>"),
        (7, "Nuvem+ em câmera lenta", 2, "N", [1], modelo("Aurora 3") + modelo("Passeio"),
         "<p>Veja a espuma <b>Nuvem+</b> absorvendo o impacto, quadro a quadro.</p>"),
        (8, "Aquecimento antes da corrida", 3, "N", [], modelo("Mistral"),
         "<p>Cinco exercícios para preparar o corpo antes de correr.</p>"),
        (9, "Vitrine que vende", 5, "S", [], [],
         "<p>Como montar a vitrine de calçados seguindo o <b>planograma</b>.</p>"),
        (10, "Coleção Ritmo de vestuário", 1, "N", [], [],
         "<p>As peças da coleção <b>Ritmo</b> para corrida, com secagem rápida.</p>"),
    ]


def xml_videos(lista):
    itens = []
    for video_id, nome, categoria, novidade, tecs, produtos, descricao in lista:
        itens.append(item(
            "video",
            s("Id", video_id),
            s("Nome", nome),
            s("ImagemUrl", f"video-{video_id}-{slug(nome)}.png"),
            s("Link", f"{MIDIA}/videos/{slug(nome)}"),
            s("Descricao", descricao),
            s("CategoriaId", categoria),
            s("Novidade", novidade),
            s("Publico", PUBLICO_TODOS if video_id % 4 else "VL/FV/FU"),
            s("Ordem", video_id if video_id % 3 else ""),
            ids("tecnologias", "tecnologia_id", tecs),
            ids("produtos", "produto_id", produtos),
        ))
    return formato.documento("catalogoVideos", "videos", itens)


# TextoDestaque e TextoPrincipal são texto simples: a página da tendência os mostra como
# escritos, sem ler marcação.
def tendencias(gerais):
    def modelo(nome):
        return [t["id"] for t in gerais if t["modelo"] == nome]
    pdf = MIDIA + "/pdf/"
    return [
        (1, 1, "Corrida", "Corrida de rua em alta", "O número de provas dobrou em cinco anos",
         "Mais gente correndo significa mais clientes procurando o primeiro tênis de corrida.",
         "Provas de 5 e 10 km são a porta de entrada. Oriente o cliente sobre pisada e "
         "amortecimento antes de falar de velocidade.",
         pdf + "tendencia-corrida-de-rua.pdf", modelo("Aurora 3") + modelo("Vento Sul 2"), 2),
        (2, 1, "Corrida", "Placas para todos", "A tecnologia das provas de elite chega aos amadores",
         "Placas de carbono deixaram de ser exclusividade de atletas profissionais.",
         "", "", modelo("Aurora Pro") + modelo("Rajada Elite"), 1),
        (3, 2, "Moda esportiva", "O tênis retrô voltou", "Modelos dos anos 80 estão de volta às ruas",
         "Cores fortes, solados de borracha e cabedais de camurça.",
         "O Retrô 87 é o destaque da estação. Combine com peças da coleção Vila.",
         pdf + "tendencia-retro.pdf", modelo("Retrô 87") + modelo("Vila"), 3),
        (4, 2, "Moda esportiva", "Cores da estação", "Coral, limão e turquesa",
         "", "Tons vibrantes em contraste com bases escuras.", "", modelo("Mistral"), 2),
        (5, 3, "Varejo", "A loja como experiência", "Clientes querem testar antes de comprar",
         "Espaços para testar o calçado aumentam a conversão.",
         "Uma esteira ou um pequeno circuito na loja ajudam o cliente a sentir o amortecimento.",
         pdf + "tendencia-loja-experiencia.pdf", [], 1),
        (6, 3, "Varejo", "Venda consultiva", "Ouvir antes de oferecer",
         "Perguntas simples sobre rotina e objetivos levam ao produto certo.", "", "", [], 2),
    ]


def xml_tendencias(lista):
    itens = []
    for (tid, cat, nome_cat, titulo, subtitulo, destaque, principal, pdf, produtos, fotos) in lista:
        itens.append(item(
            "tendencia",
            s("Id", tid),
            s("CategoriaTendenciaId", cat),
            s("Titulo", titulo),
            s("Subtitulo", subtitulo),
            s("TextoDestaque", destaque),
            s("TextoPrincipal", principal),
            s("LinkPdf", pdf),
            s("NomeCategoria", nome_cat),
            cdatas("fotos", "foto", [f"tendencia-{tid}-{k}.png" for k in range(1, fotos + 1)]),
            ids("produtos", "produto_id", produtos),
        ))
    return formato.documento("catalogoTendencia", "tendencias", itens)


# -- páginas de conteúdo (construtor.json) -------------------------------------

def paginas(gerais, restritos):
    def modelo(nome, lista=gerais):
        return [str(t["id"]) for t in lista if t["modelo"] == nome]

    def td(texto):
        return {"tipo": "TD", "texto": texto}

    def tc(texto):
        return {"tipo": "TC", "texto": texto}

    def f(titulo, fotos, banner=False, estatica=False):
        return {"tipo": "F", "titulo": titulo, "fotos": fotos, "isBanner": banner, "estatica": estatica}

    def dt(titulo, texto):
        return {"tipo": "DT", "titulo": titulo, "texto": texto}

    def df(titulo, fotos):
        return {"tipo": "DF", "titulo": titulo, "fotos": fotos}

    def link(tipo, titulo, endereco):
        return {"tipo": tipo, "titulo": titulo, "link": endereco}

    def pagina(pid, titulo, subtitulo, categoria, produtos, publico, novidade, area, modulos):
        return {"id": str(pid), "titulo": titulo, "subtitulo": subtitulo, "categoria": categoria,
                "produtos": produtos, "publico": publico, "novidade": novidade, "area": area,
                "modulos": modulos}

    return [
        pagina(1, "Como funciona o amortecimento", "Espumas, placas e o que muda na pisada", "Tecnologia",
               modelo("Aurora 3") + modelo("Passeio"), PUBLICO_TODOS, True, "enciclopedia", [
                   td("Amortecimento"),
                   tc("Cada passada de corrida gera um impacto de duas a três vezes o peso do corpo.\r\n"
                      "A entressola absorve parte dessa energia e devolve outra parte ao movimento."),
                   f("Entressola em corte", ["modulo-amortecimento-1.png"]),
                   dt("Nuvem+", "<p>Espuma de <b>baixa densidade</b>: máxima maciez.</p>"),
                   dt("Retorno", "<p>Espuma <b>responsiva</b>: devolve energia a cada passada.</p>"),
                   df("Veja as espumas de perto", ["modulo-amortecimento-2.png", "modulo-amortecimento-3.png"]),
                   link("V", "Vídeo", MIDIA + "/videos/nuvem-mais"),
                   link("PDF", "Ficha técnica", MIDIA + "/pdf/amortecimento.pdf"),
               ]),
        pagina(2, "Tipos de pisada", "Neutra, pronada e supinada", "Corrida",
               modelo("Vento Sul 2") + modelo("Calçadão"), PUBLICO_TODOS, False, "enciclopedia", [
                   td("Tipos de pisada"),
                   tc("A pisada é o jeito como o pé toca o chão e rola até o impulso."),
                   f("As três pisadas", ["modulo-pisada-1.png", "modulo-pisada-2.png"]),
                   dt("Neutra", "<p>O pé toca o chão com a parte externa do calcanhar e rola de forma alinhada.</p>"),
                   dt("Pronada", "<p>O pé gira para dentro depois do contato. Indique modelos com "
                                 "<b>Estável 360</b>.</p>"),
                   dt("Supinada", "<p>O pé apoia mais na borda externa. Prefira modelos neutros com bom "
                                  "amortecimento.</p>"),
                   link("WWW", "Teste de pisada na loja", SITE + "/teste-de-pisada"),
               ]),
        pagina(3, "Cuidados com o tênis", "Limpeza, secagem e armazenamento", "Cuidados",
               [], PUBLICO_TODOS, False, "enciclopedia", [
                   td("Cuidados com o tênis"),
                   tc("Lave à mão, com escova macia e sabão neutro.\r\nNunca coloque na máquina de secar.\r\n"
                      "Seque à sombra, com papel dentro para manter a forma."),
                   f("Limpeza", ["modulo-cuidados-1.png"], estatica=True),
                   dt("Palmilha", "<p>Retire a palmilha e lave separadamente.</p>"),
                   dt("Cadarço", "<p>Lave os cadarços em um saquinho de roupa delicada.</p>"),
                   link("TELEFONE", "SAC Trevanta: 0800 555 0199", "08005550199"),
                   link("EMAIL", "Escreva para o SAC", "sac@trevanta.example"),
               ]),
        pagina(4, "Materiais do cabedal", "Malha, couro, lona e sintéticos", "Tecnologia",
               modelo("Urbano") + modelo("Vila"), PUBLICO_TODOS, True, "enciclopedia", [
                   td("Materiais do cabedal"),
                   f("Materiais", ["modulo-materiais-1.png"], banner=True),
                   tc("O cabedal define ventilação, ajuste, durabilidade e visual do tênis."),
                   df("Malhas técnicas", ["modulo-materiais-2.png", "modulo-materiais-3.png"]),
                   df("Couro e lona", ["modulo-materiais-4.png"]),
                   link("V", "Fibra Ar", MIDIA + "/videos/fibra-ar"),
                   link("V", "Eco Passo", MIDIA + "/videos/eco-passo"),
                   link("PDF", "Guia de materiais", MIDIA + "/pdf/materiais.pdf"),
               ]),
        pagina(5, "Como medir o pé do cliente", "A numeração certa na primeira vez", "Atendimento",
               [], PUBLICO_TODOS, False, "enciclopedia", [
                   td("Como medir o pé"),
                   tc("Meça os dois pés no fim do dia, quando estão mais inchados, e use a medida do maior."),
                   f("Medidor", ["modulo-medida-1.png"]),
                   dt("Folga ideal", "<p>Deixe cerca de <b>um dedo</b> de folga na ponta.</p>"),
                   link("WWW", "Tabela de medidas", SITE + "/tabela-de-medidas"),
                   link("EMAIL", "Dúvidas? Fale com o treinamento", "treinamento@trevanta.example"),
               ]),
        pagina(6, "Escolhendo a chuteira certa", "Campo, society ou futsal", "Futebol",
               modelo("Chuteira Artilheiro Campo") + modelo("Chuteira Drible Futsal"), PUBLICO_TODOS, False,
               "enciclopedia", [
                   td("Qual chuteira?"),
                   tc("O tipo de piso decide o solado: travas altas para grama natural, travas baixas para "
                      "grama sintética e sola lisa para quadra."),
                   f("Solados", ["modulo-chuteira-1.png", "modulo-chuteira-2.png", "modulo-chuteira-3.png"]),
                   dt("Campo", "<p>Travas cônicas e em lâmina, <b>Trava Firme</b>.</p>"),
                   dt("Society", "<p>Travas baixas e numerosas.</p>"),
                   dt("Futsal", "<p>Sola lisa de borracha que não marca a quadra.</p>"),
                   link("V", "Vídeo", MIDIA + "/videos/chuteiras"),
               ]),
        pagina(7, "Atendendo o corredor iniciante", "Perguntas que ajudam a vender", "Atendimento",
               modelo("Aurora 3"), "VL/FV/FU", False, "enciclopedia", [
                   td("O corredor iniciante"),
                   tc("Pergunte quantas vezes por semana a pessoa corre, em que piso e qual distância."),
                   dt("Primeira pergunta", "<p>Você já corre ou está começando agora?</p>"),
                   dt("Segunda pergunta", "<p>Sente dor em algum lugar depois de correr?</p>"),
                   link("PDF", "Roteiro de atendimento", MIDIA + "/pdf/roteiro-corredor.pdf"),
               ]),
        pagina(8, "Lançamentos da próxima coleção", "Exclusivo para a força de vendas", "Novidades",
               modelo("Aurora 4", restritos) + modelo("Rajada Elite 2", restritos), "FV/FU", True,
               "enciclopedia", [
                   td("Próximos lançamentos"),
                   f("Aurora 4", ["modulo-lancamentos-1.png"], banner=True, estatica=True),
                   tc("Os modelos abaixo chegam às lojas no próximo trimestre. A pré-venda já está aberta."),
                   df("Galeria", ["modulo-lancamentos-2.png", "modulo-lancamentos-3.png"]),
                   link("PDF", "Apresentação", MIDIA + "/pdf/lancamentos.pdf"),
                   link("TELEFONE", "Central de pedidos", "08005550142"),
               ]),
        pagina(9, "Planograma: o que é e como executar", "", "", [], "VL/FV/PR/FU", False,
               "planograma-conteudo", [
                   td("O que é o planograma"),
                   f("Parede de calçados", ["modulo-planograma-1.png"], banner=True),
                   tc("O planograma é o mapa da exposição: diz onde cada produto fica na parede, na mesa e na "
                      "vitrine.\r\nSeguir o planograma deixa a loja organizada e ajuda o cliente a encontrar "
                      "o que procura."),
                   dt("Regra 1: por linha", "<p>Agrupe os calçados por <b>linha</b>: corrida, treino, casual.</p>"),
                   dt("Regra 2: por preço", "<p>Dentro da linha, do mais caro (na altura dos olhos) ao mais barato.</p>"),
                   df("Antes e depois", ["modulo-planograma-2.png", "modulo-planograma-3.png"]),
                   link("PDF", "Manual do planograma", MIDIA + "/pdf/manual-planograma.pdf"),
                   link("V", "Vídeo", MIDIA + "/videos/vitrine-que-vende"),
               ]),
        pagina(10, "Planograma: exemplos", "", "", [], "VL/FV/PR/FU", False, "planograma-exemplo", [
            td("Exemplos de exposição"),
            f("Loja de rua", ["modulo-exemplo-1.png", "modulo-exemplo-2.png", "modulo-exemplo-3.png"]),
            f("Loja de shopping", ["modulo-exemplo-4.png", "modulo-exemplo-5.png"]),
            df("Vitrines", ["modulo-exemplo-6.png", "modulo-exemplo-7.png"]),
            tc("Envie a foto da sua loja pelo canal Você e a Trevanta."),
        ]),
    ]


def imagens_paginas(lista):
    nomes = []
    for p in lista:
        for m in p["modulos"]:
            if m["tipo"] in ("F", "DF"):
                for foto in m["fotos"]:
                    nomes.append((foto, m["titulo"], p["area"]))
    return nomes


# -- desenho das imagens ----------------------------------------------------------

FUNDO = "#eef1f5"
MARCA = "#0b205a"


def _marca(q, escala=2):
    q.texto("TREVANTA", q.w - 10 - q.largura_texto("TREVANTA", escala), q.h - 10 - 7 * escala, escala, MARCA)


def img_tenis(t, k):
    _, cor, acento = t["cor"]
    fundos = ["#eef1f5", "#f6efe6", "#e8f2ec"]
    q = desenho.Quadro(400, 300, fundos[k % 3])
    estilo = {7: "chuteira", 9: "skate"}.get(t["linha_id"], "padrao")
    if t["modelo"] == "Bloqueio":
        estilo = "cano_alto"
    if k == 2:
        tenis_par(q, cor, acento, estilo)
    else:
        q.elipse(200, 238, 170, 14, desenho.misturar(fundos[k % 3], "#000000", 0.12))
        desenho.tenis(q, 20, 20, 360, 240, cor, acento, espelhar=(k == 1), estilo=estilo)
    _rotulo(q, t["nome"].split(" - ")[0], 14)
    q.retangulo(0, 290, 400, 10, COR_LINHA[t["linha_id"]])
    _marca(q)
    return q.png()


def _rotulo(q, texto, y, cor="#333333"):
    escala = 2 if q.largura_texto(texto, 2) <= q.w - 20 else 1
    q.texto(texto, q.w / 2, y, escala, cor, centro=True)


def tenis_par(q, cor, acento, estilo):
    desenho.tenis(q, 10, 60, 220, 150, cor, acento, espelhar=True, estilo=estilo)
    desenho.tenis(q, 170, 100, 220, 150, cor, acento, estilo=estilo)


def img_roupa(v, k):
    _, cor, acento = v["cor"]
    q = desenho.Quadro(300, 360, ["#f4f4f4", "#eaf0f7"][k % 2])
    desenho.roupa(q, v["tipo"], 30, 40, 240, 280, cor, acento)
    q.texto(v["nome"].split(" - ")[0], 150, 12, 1, "#333333", centro=True)
    _marca(q, 1)
    return q.png()


def img_mochila(m, k):
    _, cor, acento = m["cor"]
    q = desenho.Quadro(300, 360, ["#f4f4f4", "#efeae2", "#e8f2ec"][k % 3])
    desenho.mochila(q, 30, 40, 240, 290, cor, acento)
    q.texto(m["nome"].split(" - ")[0], 150, 12, 1, "#333333", centro=True)
    _marca(q, 1)
    return q.png()


def img_look(registro, n, de_mochila):
    _, cor, acento = registro["cor"]
    q = desenho.Quadro(300, 450, desenho.misturar(cor, "#ffffff", 0.82))
    # uma figura simples: cabeça, tronco com a peça e pernas
    q.elipse(150, 70, 28, 32, "#c99a6e")
    if de_mochila:
        desenho.mochila(q, 175, 110, 100, 130, cor, acento)
        desenho.roupa(q, "camiseta", 60, 100, 180, 180, "#5a5a5a", "#fafafa")
    else:
        tipo = registro.get("tipo", "camiseta")
        if tipo in ("bermuda", "calca", "meia"):
            desenho.roupa(q, "camiseta", 60, 100, 180, 180, "#fafafa", "#5a5a5a")
            desenho.roupa(q, tipo, 75, 250, 150, 190, cor, acento)
        else:
            desenho.roupa(q, tipo if tipo != "bone" else "camiseta", 60, 100, 180, 180, cor, acento)
            desenho.roupa(q, "calca", 75, 260, 150, 180, "#262626", "#5a5a5a")
    q.texto("LOOK %d" % n, 12, 12, 2, MARCA)
    _marca(q, 1)
    return q.png()


def img_ponto(registro, texto):
    _, cor, acento = registro["cor"]
    q = desenho.Quadro(240, 240, "#ffffff")
    # a lupa sobre o tecido: um círculo com a trama em listras
    q.elipse(120, 104, 92, 92, desenho.misturar(cor, "#000000", 0.3))
    q.elipse(120, 104, 86, 86, cor)
    for k in range(-3, 4):
        y = 104 + k * 22
        meia = (86 * 86 - (abs(k * 22) + 3) ** 2) ** 0.5
        q.retangulo(120 - meia, y - 3, 2 * meia, 6, desenho.misturar(cor, acento, 0.5))
    q.texto_quebrado(texto, 120, 210, 220, 1, "#333333", max_linhas=2)
    return q.png()


def _iniciais(nome):
    """Duas letras para um logo: as iniciais da primeira e da última palavra."""
    palavras = [p for p in desenho.sem_acentos(nome).replace("-", " ").split() if p[0].isalnum()]
    if len(palavras) == 1:
        return palavras[0][:2]
    return palavras[0][0] + palavras[-1][0]


def img_tec_logo(nome, cor):
    q = desenho.Quadro(120, 120, "#ffffff")
    q.elipse(60, 60, 56, 56, cor)
    q.texto(_iniciais(nome), 60, 46, 4, "#ffffff", centro=True)
    return q.png()


def img_tec_imagem(nome, subtitulo, cor):
    q = desenho.Quadro(300, 300, desenho.misturar(cor, "#ffffff", 0.85))
    q.anel(150, 120, 100, 6, cor, desenho.misturar(cor, "#ffffff", 0.85))
    q.elipse(150, 120, 80, 80, cor)
    q.texto(_iniciais(nome), 150, 99, 6, "#ffffff", centro=True)
    _rotulo(q, nome, 226, MARCA)
    if subtitulo:
        q.texto_quebrado(subtitulo, 150, 256, 280, 1, "#333333", max_linhas=2)
    return q.png()


def img_tec_destaque(nome, subtitulo, cor):
    q = desenho.Quadro(480, 240, cor)
    desenho.tenis(q, 240, 30, 230, 170, "#ffffff", desenho.misturar(cor, "#000000", 0.3))
    q.texto_quebrado(nome, 120, 80, 220, 3, "#ffffff", max_linhas=2)
    if subtitulo:
        q.texto_quebrado(subtitulo, 120, 150, 220, 1, "#ffffff", max_linhas=2)
    return q.png()


def img_icone(nome):
    q = desenho.Quadro(96, 96, "#ffffff")
    if nome == "todos.png":
        for k, cor in enumerate(["#e4572e", "#1f6fb2", "#0f9d58", "#f2a900"]):
            q.retangulo_arredondado(16 + (k % 2) * 34, 16 + (k // 2) * 34, 30, 30, 6, cor)
    elif nome == "favoritos.png":
        q.estrela(48, 50, 40, 17, "#f2a900")
    elif nome == "masculino.png":
        q.anel(40, 56, 24, 7, "#1f6fb2", "#ffffff")
        q.linha(56, 40, 80, 16, 7, "#1f6fb2")
        q.poligono([(64, 14), (84, 12), (82, 32)], "#1f6fb2")
    elif nome == "feminino.png":
        q.anel(48, 38, 24, 7, "#e86a9a", "#ffffff")
        q.retangulo(44, 60, 8, 28, "#e86a9a")
        q.retangulo(34, 72, 28, 8, "#e86a9a")
    else:  # vazio.png: um círculo claro, sem símbolo
        q.anel(48, 48, 40, 3, "#d0d4da", "#ffffff")
    return q.png()


CORES_BOM = ["#e4572e", "#1f6fb2", "#2e8b57", "#4f6d3a", "#8a5a2b", "#7b3fa0", "#0f9d58", "#f2a900", "#3d3d3d"]


def img_bom(n, nome):
    q = desenho.Quadro(96, 96, "#ffffff")
    cor = CORES_BOM[n % len(CORES_BOM)]
    q.elipse(48, 48, 44, 44, cor)
    q.texto(_iniciais(nome), 48, 34, 4, "#ffffff", centro=True)
    return q.png()


def img_banner(banner_id, nome):
    cor = CORES_BOM[banner_id % len(CORES_BOM)]
    # The carousel band of a portrait phone is about 563 by 326 design units.
    q = desenho.Quadro(580, 336, cor)
    q.elipse(470, 200, 130, 130, desenho.misturar(cor, "#ffffff", 0.2))
    desenho.tenis(q, 330, 120, 230, 165, "#ffffff", desenho.misturar(cor, "#000000", 0.35))
    q.texto_quebrado(nome, 290, 40, 520, 3, "#ffffff", max_linhas=2)
    q.texto("TREVANTA", 20, 306, 2, "#ffffff")
    return q.png()


def img_video(video_id, nome):
    cor = CORES_BOM[video_id % len(CORES_BOM)]
    q = desenho.Quadro(480, 270, "#1c1f26")
    q.retangulo(0, 0, 480, 8, cor)
    q.elipse(240, 110, 50, 50, cor)
    q.poligono([(225, 85), (225, 135), (267, 110)], "#ffffff")
    q.texto_quebrado(nome, 240, 190, 440, 2, "#ffffff", max_linhas=2)
    return q.png()


def img_tendencia(tid, k, titulo):
    cor = CORES_BOM[(tid + k) % len(CORES_BOM)]
    q = desenho.Quadro(480, 320, desenho.misturar(cor, "#ffffff", 0.75))
    for n in range(4):
        q.retangulo(40 + n * 110, 160 - n * 25, 80, 120 + n * 25, desenho.misturar(cor, "#000000", 0.1 * n))
    q.texto_quebrado(titulo, 240, 30, 440, 2, MARCA, max_linhas=2)
    _marca(q)
    return q.png()


def img_parte(nome, posicao):
    q = desenho.Quadro(400, 300, "#ffffff")
    desenho.tenis(q, 20, 30, 360, 240, "#b8bec8", "#8a9099")
    u, v = posicao
    cx, cy = 20 + u * 360, 30 + v * 240
    q.anel(cx, cy, 26, 6, "#e4572e", "#ffffff")
    q.elipse(cx, cy, 20, 20, "#ffd3c9")
    q.elipse(cx, cy, 6, 6, "#e4572e")
    q.texto(nome, 200, 14, 2, MARCA, centro=True)
    return q.png()


def img_modulo(nome, titulo, area):
    numero = int(nome.rsplit("-", 1)[1].split(".")[0])
    largo = "planograma" in nome or "materiais-1" in nome or "lancamentos-1" in nome
    w, h = (640, 240) if largo else (480, 320)
    cor = CORES_BOM[(len(nome) + numero) % len(CORES_BOM)]
    q = desenho.Quadro(w, h, "#f6f6f6")
    if area.startswith("planograma"):
        # uma parede de loja com prateleiras e caixas de calçados
        for prateleira in range(3):
            y = 50 + prateleira * ((h - 70) // 3)
            q.retangulo(20, y + 40, w - 40, 6, "#8a5a2b")
            for caixa in range((w - 60) // 70):
                tom = CORES_BOM[(caixa + prateleira + numero) % len(CORES_BOM)]
                q.retangulo(30 + caixa * 70, y + 10, 60, 30, tom)
    else:
        desenho.tenis(q, w * 0.2, h * 0.15, w * 0.6, h * 0.7, cor, desenho.misturar(cor, "#ffffff", 0.6))
    q.texto("%s %d" % (titulo, numero), w / 2, 10, 2, MARCA, centro=True)
    return q.png()


# -- montagem -------------------------------------------------------------------

def montar_amostra(sorteio):
    """Arquivos de dados ({nome: bytes}) e imagens ({(pasta, nome): função})."""
    arquivos, imagens = {}, {}
    gerais, restritos = catalogo_tenis(sorteio)
    arquivos["produto.xml"] = xml_tenis(gerais, restrito=False)
    arquivos["produto_restritos.xml"] = xml_tenis(restritos, restrito=True)
    for t in {t["id"]: t for t in gerais + restritos}.values():
        for k, foto in enumerate(fotos_tenis(t)):
            imagens[("produto", foto)] = (img_tenis, t, k)

    registros_vest = catalogo_vestuario(sorteio)
    arquivos["vestuario.xml"], imgs = xml_vestuario(sorteio, registros_vest)
    _juntar_imagens_itens(imagens, "vestuario", imgs, de_mochila=False)
    arquivos["mochila.xml"], imgs = xml_mochilas(sorteio, registros_vest)
    _juntar_imagens_itens(imagens, "mochila", imgs, de_mochila=True)

    arquivos["tecnologia.xml"] = xml_tecnologias(TECNOLOGIAS, "tec")
    arquivos["tecnologia_vestuario.xml"] = xml_tecnologias(TECNOLOGIAS_VESTUARIO, "tecv")
    for tabela, pasta, prefixo in ((TECNOLOGIAS, "tecnologia", "tec"),
                                   (TECNOLOGIAS_VESTUARIO, "tecnologia_vestuario", "tecv")):
        for n, (tec_id, nome, subtitulo, *_resto) in enumerate(tabela):
            cor = CORES_BOM[n % len(CORES_BOM)]
            imagens[(pasta, f"{prefixo}-{tec_id}-logo.png")] = (img_tec_logo, nome, cor)
            imagens[(pasta, f"{prefixo}-{tec_id}-imagem.png")] = (img_tec_imagem, nome, subtitulo, cor)
            imagens[(pasta, f"{prefixo}-{tec_id}-destaque.png")] = (img_tec_destaque, nome, subtitulo, cor)

    arquivos["linha.xml"] = xml_linhas()
    arquivos["categoria.xml"] = xml_categorias()
    arquivos["partes.xml"] = xml_partes()
    for _, nome, sl, posicao, _ in PARTES:
        imagens[("parte_tenis", f"parte-{sl}.png")] = (img_parte, nome, posicao)
    arquivos["historia.xml"] = xml_historias()
    arquivos["assunto.xml"] = xml_assuntos()
    arquivos["bom.xml"] = xml_bons()
    for n, (_, nome, logo) in enumerate(BONS):
        imagens[("bom", logo)] = (img_bom, n, nome)
    for nome in ICONES_COMBO:
        imagens[("bom", nome)] = (img_icone, nome)

    lista_banners = banners(gerais, restritos)
    arquivos["banner.xml"] = xml_banners(lista_banners)
    for banner_id, nome, _, tipo, _ in lista_banners:
        imagens[("banner", f"banner-{banner_id}-{slug(nome)}.png")] = (img_banner, banner_id, nome)

    lista_videos = videos(gerais)
    arquivos["video.xml"] = xml_videos(lista_videos)
    for video_id, nome, *_ in lista_videos:
        imagens[("video", f"video-{video_id}-{slug(nome)}.png")] = (img_video, video_id, nome)

    lista_tendencias = tendencias(gerais)
    arquivos["tendencias.xml"] = xml_tendencias(lista_tendencias)
    for tid, _, _, titulo, *_, fotos in lista_tendencias:
        for k in range(1, fotos + 1):
            imagens[("tendencia", f"tendencia-{tid}-{k}.png")] = (img_tendencia, tid, k, titulo)

    lista_paginas = paginas(gerais, restritos)
    arquivos["construtor.json"] = formato.json_paginas(lista_paginas)
    for foto, titulo, area in imagens_paginas(lista_paginas):
        imagens[("modulo", foto)] = (img_modulo, foto, titulo, area)

    arquivos["quiz.xml"] = xml_quiz()
    for nome in FAVORITOS:
        arquivos[nome] = formato.favoritos_vazio()
    arquivos["modulos.xml"] = tabela_modulos(arquivos)
    return arquivos, imagens


def _juntar_imagens_itens(imagens, pasta, imgs, de_mochila):
    for foto, (tipo, registro, dado) in imgs.items():
        if tipo == "roupa":
            imagens[(pasta, foto)] = (img_roupa, registro, dado)
        elif tipo == "mochila":
            imagens[(pasta, foto)] = (img_mochila, registro, dado)
        elif tipo == "look":
            imagens[(pasta, foto)] = (img_look, registro, dado, de_mochila)
        else:
            imagens[(pasta, foto)] = (img_ponto, registro, dado)


def tabela_modulos(arquivos):
    """Os 17 arquivos que o servidor de conteúdo pode trocar, com um token por conteúdo."""
    nomes = [n for n in TODOS if n not in FAVORITOS and n != "modulos.xml"]
    return formato.modulos([(n, formato.token(arquivos[n])) for n in nomes])


# -- conteúdo novo do servidor local ---------------------------------------------

BANNER_NOVO = ("Nova coleção de inverno", PUBLICO_TODOS, "VESTUARIO", "2001")


def montar_servidor(semente):
    """O que o servidor de conteúdo publica além da amostra embalada: um banner.xml com um
    banner novo no início do carrossel e um mochila.xml cuja primeira mochila tem foto nova;
    a tabela de versões inteira (os outros arquivos com o token embalado) e as imagens novas.
    Devolve ({nome: bytes} de xml/, {(pasta, nome): (função, *args)} de uploads/)."""
    arquivos, imagens = montar_amostra(Sorteio(semente))
    gerais, restritos = catalogo_tenis(Sorteio(semente))  # os mesmos tênis da amostra
    novos = {"banner.xml": xml_banners([(19,) + BANNER_NOVO] + banners(gerais, restritos))}
    uploads = {("banner", f"banner-19-{slug(BANNER_NOVO[0])}.png"): (img_banner, 19, BANNER_NOVO[0])}

    velha, nova = "mochila-3001-1.png", "mochila-3001-1-inverno.png"
    assert arquivos["mochila.xml"].count(velha.encode()) == 1
    novos["mochila.xml"] = arquivos["mochila.xml"].replace(velha.encode(), nova.encode())
    funcao, registro, k = imagens[("mochila", velha)]
    inverno = dict(registro, cor=(None, "#1f6fb2", "#ffffff"))
    uploads[("mochila", nova)] = (funcao, inverno, k)

    nomes = [n for n in TODOS if n not in FAVORITOS and n != "modulos.xml"]
    novos["modulos.xml"] = formato.modulos([(n, formato.token(novos.get(n, arquivos[n]))) for n in nomes])
    return novos, uploads


def gravar_servidor(destino, novos, uploads):
    """Grava destino/xml/* e destino/uploads/<pasta>/*, apagando o que sobrar dali."""
    destino = Path(destino)
    (destino / "xml").mkdir(parents=True, exist_ok=True)
    for velho in (destino / "xml").iterdir():
        if velho.name not in novos and velho.name != ".gitkeep":
            velho.unlink()
    for nome, dados in novos.items():
        (destino / "xml" / nome).write_bytes(dados)
    pastas = {pasta for pasta, _ in uploads}
    for (pasta, nome), (funcao, *args) in sorted(uploads.items()):
        (destino / "uploads" / pasta).mkdir(parents=True, exist_ok=True)
        (destino / "uploads" / pasta / nome).write_bytes(funcao(*args))
    for pasta in pastas:
        for velho in (destino / "uploads" / pasta).iterdir():
            if (pasta, velho.name) not in uploads:
                velho.unlink()


def montar_grande(sorteio, n_tenis, n_vestuario, n_mochilas):
    arquivos, imagens = montar_amostra(sorteio)
    edicoes = -(-n_tenis // sum(len(_versoes(m)) for ms in MODELOS.values() for m in ms))
    gerais, restritos = catalogo_tenis(sorteio, edicoes=edicoes, limite=n_tenis)
    arquivos["produto.xml"] = xml_tenis(gerais, restrito=False)
    arquivos["produto_restritos.xml"] = xml_tenis(restritos, restrito=True)
    for t in {t["id"]: t for t in gerais + restritos}.values():
        for k, foto in enumerate(fotos_tenis(t)):
            imagens[("produto", foto)] = (img_tenis, t, k)
    registros_vest = catalogo_vestuario(sorteio, n_vestuario)
    arquivos["vestuario.xml"], imgs = xml_vestuario(sorteio, registros_vest)
    _juntar_imagens_itens(imagens, "vestuario", imgs, de_mochila=False)
    arquivos["mochila.xml"], imgs = xml_mochilas(sorteio, registros_vest, n_mochilas)
    _juntar_imagens_itens(imagens, "mochila", imgs, de_mochila=True)
    arquivos["modulos.xml"] = tabela_modulos(arquivos)
    return arquivos, imagens


def gravar(destino, arquivos, imagens, com_imagens=True, limpar_imagens=False, com_cidades=True):
    """Grava destino/arquivos/xml/* e, se pedido, destino/arquivos/<pasta>/*.png e as cidades."""
    base = Path(destino) / "arquivos"
    (base / "xml").mkdir(parents=True, exist_ok=True)
    for nome in TODOS:
        (base / "xml" / nome).write_bytes(arquivos[nome])
    if com_cidades:  # as listas de cidades do formulário de cadastro
        (base / "cidades").mkdir(parents=True, exist_ok=True)
        for nome, dados in cidades.arquivos_cidades().items():
            (base / "cidades" / nome).write_bytes(dados)
    if not com_imagens:
        return
    por_pasta = {}
    for (pasta, nome) in imagens:
        por_pasta.setdefault(pasta, set()).add(nome)
    for pasta in PASTAS_IMAGENS:
        alvo = base / pasta
        alvo.mkdir(parents=True, exist_ok=True)
        if limpar_imagens:
            for velho in alvo.glob("*.png"):
                if velho.name not in por_pasta.get(pasta, set()):
                    velho.unlink()
    for (pasta, nome), (funcao, *args) in sorted(imagens.items()):
        (base / pasta / nome).write_bytes(funcao(*args))


def verificar(semente):
    """Compara arquivos/ com uma geração nova; devolve a lista de diferenças."""
    arquivos, imagens = montar_amostra(Sorteio(semente))
    diferencas = []
    with tempfile.TemporaryDirectory() as tmp:
        gravar(tmp, arquivos, imagens)
        novo = Path(tmp) / "arquivos"
        atual = RAIZ_REPOSITORIO / "arquivos"
        for pasta in ["xml", "cidades"] + PASTAS_IMAGENS:
            nomes_novos = {p.name for p in (novo / pasta).iterdir()}
            nomes_atuais = {p.name for p in (atual / pasta).iterdir()} if (atual / pasta).is_dir() else set()
            if pasta == "xml":
                nomes_atuais &= set(TODOS) | nomes_novos
            for n in sorted(nomes_novos - nomes_atuais):
                diferencas.append(f"falta {pasta}/{n}")
            for n in sorted(nomes_atuais - nomes_novos):
                diferencas.append(f"sobra {pasta}/{n}")
            for n in sorted(nomes_novos & nomes_atuais):
                if not filecmp.cmp(novo / pasta / n, atual / pasta / n, shallow=False):
                    diferencas.append(f"difere {pasta}/{n}")
        gravar_servidor(Path(tmp) / "servidor", *montar_servidor(semente))
        for pasta in ["xml", "uploads/banner", "uploads/mochila"]:
            a, b = Path(tmp) / "servidor" / pasta, DADOS_SERVIDOR / pasta
            nomes_novos = {p.name for p in a.iterdir()}
            nomes_atuais = {p.name for p in b.iterdir() if p.name != ".gitkeep"} if b.is_dir() else set()
            for n in sorted(nomes_novos - nomes_atuais):
                diferencas.append(f"falta servidor {pasta}/{n}")
            for n in sorted(nomes_atuais - nomes_novos):
                diferencas.append(f"sobra servidor {pasta}/{n}")
            for n in sorted(nomes_novos & nomes_atuais):
                if not filecmp.cmp(a / n, b / n, shallow=False):
                    diferencas.append(f"difere servidor {pasta}/{n}")
    return diferencas


def main():
    analisador = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    analisador.add_argument("--tenis", type=int, help="gera um catálogo grande com N tênis em cada arquivo de produtos")
    analisador.add_argument("--vestuario", type=int, help="catálogo grande: quantidade de peças (padrão: 40)")
    analisador.add_argument("--mochilas", type=int, help="catálogo grande: quantidade de mochilas (padrão: 15)")
    analisador.add_argument("--saida", type=Path,
                            help="pasta que recebe arquivos/ (padrão: o repositório para a amostra, "
                                 "catalogo-grande/ para o catálogo grande)")
    analisador.add_argument("--imagens", action="store_true", help="catálogo grande: desenha também as imagens")
    analisador.add_argument("--semente", type=int, default=74, help="semente do sorteio (padrão: 74)")
    analisador.add_argument("--verificar", action="store_true",
                            help="só confere se arquivos/ do repositório é o que o gerador produz")
    args = analisador.parse_args()

    if args.verificar:
        diferencas = verificar(args.semente)
        for d in diferencas:
            print(d)
        print("arquivos/ confere com o gerador" if not diferencas else f"{len(diferencas)} diferença(s)")
        return 1 if diferencas else 0

    sorteio = Sorteio(args.semente)
    if args.tenis is None:
        if args.vestuario is not None or args.mochilas is not None or args.imagens:
            analisador.error("--vestuario, --mochilas e --imagens valem só com --tenis")
        destino = args.saida or RAIZ_REPOSITORIO
        arquivos, imagens = montar_amostra(sorteio)
        gravar(destino, arquivos, imagens, limpar_imagens=True)
        print(f"catálogo de amostra gravado em {Path(destino) / 'arquivos'} ({len(imagens)} imagens)")
        if args.saida is None:
            gravar_servidor(DADOS_SERVIDOR, *montar_servidor(args.semente))
            print(f"conteúdo novo do servidor local gravado em {DADOS_SERVIDOR}")
        return 0

    if args.tenis < 1:
        analisador.error("--tenis precisa ser pelo menos 1")
    destino = args.saida or SAIDA_GRANDE
    if Path(destino).resolve() == RAIZ_REPOSITORIO:
        analisador.error("o catálogo grande não pode ser gravado sobre o arquivos/ do repositório")
    arquivos, imagens = montar_grande(sorteio, args.tenis, args.vestuario or 40, args.mochilas or 15)
    gravar(destino, arquivos, imagens, com_imagens=args.imagens, com_cidades=False)
    tamanho = sum(len(b) for b in arquivos.values())
    print(f"catálogo grande gravado em {Path(destino) / 'arquivos' / 'xml'}: {args.tenis} tênis, "
          f"{tamanho // 1024} KB de dados" + (f", {len(imagens)} imagens" if args.imagens else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
