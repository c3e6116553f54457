"""Forma de gravação dos arquivos de dados do catálogo.

Todos os XML seguem a mesma forma: declaração com ISO-8859-1 (os bytes são UTF-8),
raiz com os prefixos xsi e xsd, uma lista, um elemento por registro e um filho por valor.
Valores escalares vão em CDATA; entradas de listas de ids e a tabela de módulos vão como
texto simples. Linhas terminam em CR LF, indentação com TAB, sem fim de linha depois
da última linha.
"""

import hashlib
import json

DECLARACAO = '<?xml version="1.0" encoding="ISO-8859-1"?>'
NAMESPACES = ('xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
              'xmlns:xsd="http://www.w3.org/2001/XMLSchema"')
FIM = "\r\n"


class E:
    """Um elemento: valor em CDATA (cdata), texto simples (texto) ou filhos."""

    __slots__ = ("nome", "atributos", "cdata", "texto", "filhos")

    def __init__(self, nome, cdata=None, texto=None, filhos=None, atributos=None):
        self.nome = nome
        self.atributos = atributos or []
        self.cdata = cdata
        self.texto = texto
        self.filhos = filhos


def _escapar_texto(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def _escapar_atributo(s):
    return _escapar_texto(s).replace('"', "&quot;")


def _abertura(e):
    attrs = "".join(' %s="%s"' % (k, _escapar_atributo(v)) for k, v in e.atributos)
    return "<%s%s" % (e.nome, attrs)


def _linhas(e, nivel, saida):
    tab = "\t" * nivel
    if e.cdata is not None:
        valor = str(e.cdata)
        if "]]>" in valor:
            raise ValueError("CDATA não pode conter ]]>: %r" % valor)
        saida.append("%s%s><![CDATA[%s]]></%s>" % (tab, _abertura(e), valor, e.nome))
    elif e.texto is not None:
        saida.append("%s%s>%s</%s>" % (tab, _abertura(e), _escapar_texto(str(e.texto)), e.nome))
    elif e.filhos:
        saida.append("%s%s>" % (tab, _abertura(e)))
        for f in e.filhos:
            _linhas(f, nivel + 1, saida)
        saida.append("%s</%s>" % (tab, e.nome))
    elif nivel == 1:
        # lista vazia sob a raiz: abertura e fechamento em linhas separadas
        saida.append("%s%s>" % (tab, _abertura(e)))
        saida.append("%s</%s>" % (tab, e.nome))
    else:
        saida.append("%s%s />" % (tab, _abertura(e)))


def documento(raiz, lista, itens):
    """Bytes de um arquivo de catálogo: raiz > lista > itens."""
    saida = [DECLARACAO, "<%s %s>" % (raiz, NAMESPACES)]
    _linhas(E(lista, filhos=itens), 1, saida)
    saida.append("</%s>" % raiz)
    return FIM.join(saida).encode("utf-8")


# -- ajudantes para montar os itens -------------------------------------------

def item(nome, *filhos):
    return E(nome, filhos=list(filhos))


def s(nome, valor):
    """Valor escalar, sempre em CDATA (vazio inclusive)."""
    return E(nome, cdata="" if valor is None else valor)


def ids(nome, filho, valores):
    """Lista de ids: um filho por id, em texto simples."""
    return E(nome, filhos=[E(filho, texto=str(v)) for v in valores])


def cdatas(nome, filho, valores):
    """Contêiner de valores escalares (fotos)."""
    return E(nome, filhos=[s(filho, v) for v in valores])


def favoritos_vazio():
    """A lista de favoritos vazia, byte a byte como o app a grava."""
    return documento("catalogoFavoritos", "favoritos", [])


def modulos(tabela):
    """A tabela de versões: nome e UpdateId em texto simples."""
    itens = [item("modulo", E("nome", texto=nome), E("UpdateId", texto=token)) for nome, token in tabela]
    return documento("catalogoModulos", "modulos", itens)


def token(dados):
    """Um token de versão determinístico: 13 dígitos hexadecimais minúsculos."""
    return hashlib.sha1(dados).hexdigest()[:13]


def json_paginas(paginas):
    """O arquivo de páginas de conteúdo: JSON com letras não ASCII em \\u e barras em \\/."""
    texto = json.dumps(paginas, ensure_ascii=True, separators=(",", ":"))
    return texto.replace("/", "\\/").encode("utf-8")
