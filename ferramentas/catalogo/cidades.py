"""As 27 listas de cidades do formulário de cadastro: arquivos/cidades/<UF>.txt.

Cada arquivo é uma linha de texto UTF-8, sem fim de linha: os nomes das cidades do estado
separados por ";", sem ";" depois do último, em ordem alfabética, com acentos e apóstrofos.
Os nomes são inventados (menos as capitais e algumas cidades que o servidor local e os
testes citam), montados de forma determinística; a quantidade por estado segue a real.
"""

import unicodedata

# Quantas cidades cada estado tem, na ordem da lista de estados do app.
QUANTIDADES = {
    "AC": 22, "AL": 102, "AP": 16, "AM": 62, "BA": 417, "CE": 184, "DF": 1, "ES": 78, "GO": 246,
    "MA": 217, "MT": 141, "MS": 79, "MG": 853, "PA": 144, "PB": 223, "PR": 399, "PE": 185, "PI": 224,
    "RJ": 92, "RN": 167, "RS": 497, "RO": 52, "RR": 15, "SC": 295, "SP": 645, "SE": 75, "TO": 139,
}

# Nomes que entram sempre: as capitais e as cidades citadas pelo servidor local e pelos testes.
FIXAS = {
    "AC": ["Rio Branco", "Cruzeiro do Sul"], "AL": ["Maceió", "Arapiraca"], "AP": ["Macapá", "Santana"],
    "AM": ["Manaus", "Parintins"], "BA": ["Salvador", "Feira de Santana", "Dias d'Ávila"],
    "CE": ["Fortaleza", "Juazeiro do Norte"], "DF": ["Brasília"], "ES": ["Vitória", "Vila Velha"],
    "GO": ["Goiânia", "Anápolis"], "MA": ["São Luís", "Imperatriz"], "MT": ["Cuiabá", "Mirassol d'Oeste"],
    "MS": ["Campo Grande", "Dourados"], "MG": ["Belo Horizonte", "Uberlândia", "Olhos-d'Água"],
    "PA": ["Belém", "Santarém", "Pau D'Arco"], "PB": ["João Pessoa", "Campina Grande"],
    "PR": ["Curitiba", "Londrina", "Maringá"], "PE": ["Recife", "Olinda"], "PI": ["Teresina", "Parnaíba"],
    "RJ": ["Rio de Janeiro", "Niterói", "Petrópolis"], "RN": ["Natal", "Mossoró"],
    "RS": ["Porto Alegre", "Caxias do Sul", "Pelotas"], "RO": ["Porto Velho", "Ji-Paraná", "Alvorada D'Oeste"],
    "RR": ["Boa Vista"], "SC": ["Florianópolis", "Joinville", "Herval d'Oeste"],
    "SP": ["São Paulo", "Campinas", "Santos", "Ribeirão Preto", "Santa Bárbara d'Oeste", "São José dos Campos"],
    "SE": ["Aracaju", "Itabaiana"], "TO": ["Palmas", "Araguaína"],
}

PRIMEIROS = ["São", "Santa", "Santo", "Nova", "Novo", "Bom", "Boa", "Porto", "Campo", "Vila", "Monte",
             "Rio", "Lagoa", "Serra", "Ponte", "Barra", "Alto", "Águas", "Vale", "Ilha", "Cruz", "Pedra",
             "Morro", "Palmeira", "Dom", "Jardim", "Riacho", "Fazenda", "Córrego", "Capão"]
MEIOS = ["Alegre", "Verde", "Bonito", "Branco", "Grande", "Claro", "Formoso", "Feliz", "Belo", "Azul",
         "Real", "Preto", "Fundo", "Largo", "Seco", "Velho", "Bento", "José", "Miguel", "Pedro", "João",
         "Luzia", "Rita", "Inês", "Antônio", "Tomé", "Félix", "Jerônimo", "Sebastião", "Lourenço",
         "Cândido", "Jacinto", "Tiago", "Cecília", "Helena", "Mônica", "Bárbara", "Estêvão"]
FINAIS = ["", "", "", "do Sul", "do Norte", "d'Oeste", "D'Oeste", "d'Aliança", "da Serra", "das Flores",
          "dos Campos", "do Araguaia", "de Minas", "da Mata", "do Rio", "das Pedras", "da Estrela",
          "dos Índios", "da Lagoa", "d'Ajuda", "do Itapecuru", "das Almas"]
SILABAS_INICIO = ["Ita", "Jara", "Ibi", "Pira", "Guara", "Cara", "Ara", "Ipu", "Tupã", "Juru", "Aça",
                  "Mara", "Paca", "Itu", "Uba", "Japo", "Cuia", "Gua"]
SILABAS_MEIO = ["pe", "ju", "ti", "ra", "po", "na", "ca", "mi", "ba", "ta", "qui", "ri", "bi", "ma"]
SILABAS_FIM = ["tinga", "guá", "çu", "mirim", "poã", "tiba", "nema", "ípe", "úna", "jaí", "rana", "oca",
               "tuba", "baré", "quara", "í"]


class _Sorteio:
    """xorshift32, como o do gerador: o mesmo resultado em qualquer versão do Python."""

    def __init__(self, semente):
        self.x = (semente & 0xFFFFFFFF) or 0x9E3779B9

    def abaixo(self, n):
        x = self.x
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.x = x
        return x % n


def chave_alfabetica(nome):
    """Ordem alfabética: sem acentos e sem caixa primeiro, o nome exato para desempatar."""
    sem_acento = "".join(c for c in unicodedata.normalize("NFD", nome) if not unicodedata.combining(c))
    return (sem_acento.casefold(), nome)


def _nome(sorteio):
    if sorteio.abaixo(3) == 0:
        meio = "".join(SILABAS_MEIO[sorteio.abaixo(len(SILABAS_MEIO))] for _ in range(sorteio.abaixo(2)))
        return SILABAS_INICIO[sorteio.abaixo(len(SILABAS_INICIO))] + meio + SILABAS_FIM[sorteio.abaixo(len(SILABAS_FIM))]
    partes = [PRIMEIROS[sorteio.abaixo(len(PRIMEIROS))], MEIOS[sorteio.abaixo(len(MEIOS))],
              FINAIS[sorteio.abaixo(len(FINAIS))]]
    return " ".join(p for p in partes if p)


def cidades_do_estado(uf, indice):
    nomes = list(FIXAS.get(uf, []))[:QUANTIDADES[uf]]
    vistos = {n.casefold() for n in nomes}
    sorteio = _Sorteio(1000 + indice * 7919)
    while len(nomes) < QUANTIDADES[uf]:
        n = _nome(sorteio)
        if n.casefold() not in vistos:
            vistos.add(n.casefold())
            nomes.append(n)
    return sorted(nomes, key=chave_alfabetica)


def arquivos_cidades():
    """{"AC.txt": bytes, ...}: os 27 arquivos, cada um uma linha UTF-8 sem fim de linha."""
    return {f"{uf}.txt": ";".join(cidades_do_estado(uf, i)).encode("utf-8")
            for i, uf in enumerate(QUANTIDADES)}
