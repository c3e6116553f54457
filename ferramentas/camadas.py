#!/usr/bin/env python3
"""Keeps the include order of src/.

The folders form layers, lowest first:

    plataforma  <-  utils, Componentes, ui  <-  shell  <-  account, data, catalogue,
    content, training, support  <-  passeio and main.cpp

A file may include a header of its own folder, of its own layer (the components among
themselves, the subsystems among themselves) or of any layer below it, with one rule
more: nothing of content, training or support includes catalogue/ (the pieces they share
with the catalogue live in ui/). Every other include is an error, unless one of the
exceptions below names that file and that header. Each exception lists the very files
that need it: a file that starts to lean on one, or one that no longer does, fails the
check too, so the list stays as short as the code allows. A private header is included
only by the files named for it, whatever their layer.

Run from the source tree: python3 ferramentas/camadas.py [--listar]
"""

import fnmatch
import pathlib
import re
import sys

CAMADAS = {
    "plataforma": 0,
    "utils": 1, "Componentes": 1, "ui": 1,
    "shell": 2,
    "account": 3, "data": 3, "catalogue": 3, "content": 3, "training": 3, "support": 3,
    "passeio": 4,
}
SEM_CATALOGO = {"content", "training", "support"}

# (why, files that may, headers they may include). A file entry may be a pattern only
# where the rule is about a role (the controller's files), not about a list of uses.
EXCECOES = [
    (
        "the components read the screen metrics of Main and the shared helpers of the shell",
        [
            "src/Componentes/CameraUtil.cpp",
            "src/ui/ArteCatalogo.cpp",
            "src/ui/AutoComplete.cpp",
            "src/ui/Aviso.cpp",
            "src/ui/BarraCarregando.cpp",
            "src/ui/Botao.cpp",
            "src/ui/BotaoEnciclopedia.cpp",
            "src/ui/CategoriaSlot.cpp",
            "src/ui/ComboSimplesSlot.cpp",
            "src/ui/ImagemSlider.cpp",
            "src/ui/JanelaOpcoes.cpp",
            "src/ui/LoginErro.cpp",
            "src/ui/Mascara.cpp",
            "src/ui/Popup.cpp",
            "src/ui/PopupBusca.cpp",
            "src/ui/SliderFotos.cpp",
            "src/ui/SlotGrupo.cpp",
            "src/ui/TecnologiaThumb.cpp",
            "src/ui/TermoUso.cpp",
            "src/ui/TextfieldPrompt.cpp",
            "src/ui/ToquesLinhas.h",
            "src/ui/ZoomTela.cpp",
        ],
        ["shell/Main.h", "shell/Utilidades.h"],
    ),
    (
        "the components that shift the app for the soft keyboard, read the search words or "
        "the storage folder name of App",
        ["src/Componentes/CameraUtil.cpp", "src/ui/PopupBusca.cpp", "src/ui/TextfieldPrompt.cpp"],
        ["shell/App.h"],
    ),
    (
        "the photo capture stores the photo under the user's name and hands it to the large photo view",
        ["src/Componentes/CameraUtil.cpp"],
        ["account/Login.h", "support/FotoGrandeTela.h"],
    ),
    (
        "the controller builds and connects every screen of the subsystems",
        ["src/shell/App*.cpp"],
        ["account/*", "data/*", "catalogue/*", "content/*", "training/*", "support/*"],
    ),
    (
        "the banner carousel shows the banners of the catalogue",
        ["src/shell/BannerControle.cpp"],
        ["data/Banner.h"],
    ),
    (
        "the content pages list the catalogue's items and open its look gallery",
        ["src/content/PaginaConteudo.h", "src/content/Modulos.cpp"],
        ["catalogue/ProdutoSlot.h", "catalogue/LookTela.h"],
    ),
]

# header -> the files that may include it.
PRIVADOS = {
    "shell/AppPrivado.h": "src/shell/App*.cpp",
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def camada_do_arquivo(caminho):
    partes = caminho.split("/")
    if len(partes) == 2 and partes[1] == "main.cpp":
        return "main.cpp", 4
    return partes[1], CAMADAS.get(partes[1])


def permitido(origem, camada, destino):
    pasta = destino.split("/")[0]
    if pasta not in CAMADAS or pasta == origem:
        return True
    alvo = CAMADAS[pasta]
    if alvo < camada:
        return True
    if alvo == camada and camada in (1, 3, 4):
        return not (pasta == "catalogue" and origem in SEM_CATALOGO)
    return False


def excecao_de(arquivo, destino):
    for i, (_, arquivos, cabecalhos) in enumerate(EXCECOES):
        if any(fnmatch.fnmatch(arquivo, a) for a in arquivos) and any(fnmatch.fnmatch(destino, c) for c in cabecalhos):
            return i
    return None


def main():
    listar = "--listar" in sys.argv
    raiz = pathlib.Path("src")
    if not raiz.is_dir():
        print("camadas: run from the source tree (src/ not found)")
        return 2
    erros = []
    usadas = {}  # exception index -> set of files that use it
    for caminho in sorted(raiz.rglob("*")):
        if caminho.suffix not in (".h", ".cpp") or not caminho.is_file():
            continue
        arquivo = caminho.as_posix()
        origem, camada = camada_do_arquivo(arquivo)
        if camada is None:
            erros.append(f"{arquivo}: folder '{origem}' has no layer")
            continue
        for n, linha in enumerate(caminho.read_text(encoding="utf-8").splitlines(), 1):
            m = INCLUDE.match(linha)
            if not m:
                continue
            destino = m.group(1)
            if destino in PRIVADOS and not fnmatch.fnmatch(arquivo, PRIVADOS[destino]):
                erros.append(f"{arquivo}:{n}: includes {destino}, private to {PRIVADOS[destino]}")
                continue
            if permitido(origem, camada, destino):
                continue
            i = excecao_de(arquivo, destino)
            if i is None:
                erros.append(f"{arquivo}:{n}: includes {destino}, against the layer order")
            else:
                usadas.setdefault(i, set()).add(arquivo)
                if listar:
                    print(f"{arquivo}:{n}: {destino} ({EXCECOES[i][0]})")
    for i, (motivo, arquivos, _) in enumerate(EXCECOES):
        for a in arquivos:
            if not any(fnmatch.fnmatch(f, a) for f in usadas.get(i, ())):
                erros.append(f"exception '{motivo}': {a} no longer needs it; take it off the list")
    for e in erros:
        print(e)
    print(f"camadas: {len(erros)} error(s)")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
