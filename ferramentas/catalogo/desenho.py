"""Desenho simples em paleta e gravação de PNG, só com a biblioteca padrão.

Formas chapadas (retângulos, elipses, polígonos) e um texto em fonte de bitmap 5x7.
Cada imagem guarda a sua paleta (até 256 cores) e é gravada como PNG indexado,
o que deixa os arquivos pequenos.
"""

import struct
import unicodedata
import zlib

# Fonte 5x7: cada caractere são 7 linhas de 5 bits.
_GLIFOS = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110",
    "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 10001 01010 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110",
    "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111",
    "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010",
    "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110",
    "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110",
    "9": "01110 10001 10001 01111 00001 00010 01100",
    " ": "00000 00000 00000 00000 00000 00000 00000",
    "-": "00000 00000 00000 11111 00000 00000 00000",
    ".": "00000 00000 00000 00000 00000 01100 01100",
    ",": "00000 00000 00000 00000 01100 00100 01000",
    "/": "00001 00010 00010 00100 01000 01000 10000",
    "+": "00000 00100 00100 11111 00100 00100 00000",
    "!": "00100 00100 00100 00100 00100 00000 00100",
    "?": "01110 10001 00001 00010 00100 00000 00100",
    ":": "00000 01100 01100 00000 01100 01100 00000",
    "%": "11000 11001 00010 00100 01000 10011 00011",
    "&": "01100 10010 10100 01000 10101 10010 01101",
    "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000",
    "'": "00100 00100 01000 00000 00000 00000 00000",
    "#": "01010 01010 11111 01010 11111 01010 01010",
    "$": "00100 01111 10100 01110 00101 11110 00100",
}
GLIFOS = {c: [int(b, 2) for b in s.split()] for c, s in _GLIFOS.items()}


def sem_acentos(texto):
    """Maiúsculas sem acentos: o que a fonte de bitmap sabe desenhar."""
    decomposto = unicodedata.normalize("NFKD", texto)
    return "".join(c for c in decomposto if not unicodedata.combining(c)).upper()


def rgb(cor):
    cor = cor.lstrip("#")
    return (int(cor[0:2], 16), int(cor[2:4], 16), int(cor[4:6], 16))


def misturar(cor_a, cor_b, t):
    a, b = rgb(cor_a), rgb(cor_b)
    return "#%02x%02x%02x" % tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Quadro:
    """Uma imagem em paleta, desenhada com formas chapadas."""

    def __init__(self, largura, altura, fundo):
        self.w = largura
        self.h = altura
        self.paleta = []
        self.indices = {}
        self.px = bytearray([self._indice(fundo)]) * (largura * altura)

    def _indice(self, cor):
        cor = cor.lower()
        if cor not in self.indices:
            if len(self.paleta) >= 256:
                raise ValueError("paleta cheia")
            self.indices[cor] = len(self.paleta)
            self.paleta.append(rgb(cor))
        return self.indices[cor]

    # -- primitivas --------------------------------------------------------
    def _faixa(self, y, x0, x1, i):
        if y < 0 or y >= self.h:
            return
        x0 = max(0, int(x0))
        x1 = min(self.w, int(x1))
        if x1 > x0:
            base = y * self.w
            self.px[base + x0:base + x1] = bytes([i]) * (x1 - x0)

    def retangulo(self, x, y, largura, altura, cor):
        i = self._indice(cor)
        for yy in range(int(round(y)), int(round(y + altura))):
            self._faixa(yy, round(x), round(x + largura), i)

    def elipse(self, cx, cy, rx, ry, cor):
        i = self._indice(cor)
        if rx <= 0 or ry <= 0:
            return
        for yy in range(int(cy - ry), int(cy + ry) + 1):
            dy = (yy + 0.5 - cy) / ry
            if dy * dy > 1:
                continue
            meia = rx * (1 - dy * dy) ** 0.5
            self._faixa(yy, round(cx - meia), round(cx + meia), i)

    def anel(self, cx, cy, r, espessura, cor, fundo):
        self.elipse(cx, cy, r, r, cor)
        self.elipse(cx, cy, r - espessura, r - espessura, fundo)

    def poligono(self, pontos, cor):
        """Preenchimento par-ímpar por linhas, amostrado no centro de cada pixel."""
        i = self._indice(cor)
        ys = [p[1] for p in pontos]
        n = len(pontos)
        for yy in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = yy + 0.5
            cortes = []
            for k in range(n):
                x1, y1 = pontos[k]
                x2, y2 = pontos[(k + 1) % n]
                if (y1 <= yc < y2) or (y2 <= yc < y1):
                    cortes.append(x1 + (yc - y1) * (x2 - x1) / (y2 - y1))
            cortes.sort()
            for k in range(0, len(cortes) - 1, 2):
                self._faixa(yy, round(cortes[k]), round(cortes[k + 1]), i)

    def linha(self, xa, ya, xb, yb, espessura, cor):
        dx, dy = xb - xa, yb - ya
        comprimento = (dx * dx + dy * dy) ** 0.5 or 1
        nx, ny = -dy / comprimento * espessura / 2, dx / comprimento * espessura / 2
        self.poligono([(xa + nx, ya + ny), (xb + nx, yb + ny), (xb - nx, yb - ny), (xa - nx, ya - ny)], cor)

    def retangulo_arredondado(self, x, y, largura, altura, raio, cor):
        raio = min(raio, largura / 2, altura / 2)
        self.retangulo(x + raio, y, largura - 2 * raio, altura, cor)
        self.retangulo(x, y + raio, largura, altura - 2 * raio, cor)
        for cx, cy in ((x + raio, y + raio), (x + largura - raio, y + raio),
                       (x + raio, y + altura - raio), (x + largura - raio, y + altura - raio)):
            self.elipse(cx, cy, raio, raio, cor)

    def estrela(self, cx, cy, r_externo, r_interno, cor):
        import math
        pontos = []
        for k in range(10):
            r = r_externo if k % 2 == 0 else r_interno
            a = -math.pi / 2 + k * math.pi / 5
            pontos.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.poligono(pontos, cor)

    # -- texto -------------------------------------------------------------
    @staticmethod
    def largura_texto(texto, escala):
        return max(0, len(sem_acentos(texto)) * 6 * escala - escala)

    def texto(self, texto, x, y, escala, cor, centro=False):
        texto = sem_acentos(texto)
        if centro:
            x = x - self.largura_texto(texto, escala) / 2
        i = self._indice(cor)
        x = int(round(x))
        y = int(round(y))
        for n, c in enumerate(texto):
            glifo = GLIFOS.get(c, GLIFOS["?"])
            x0 = x + n * 6 * escala
            for linha, bits in enumerate(glifo):
                for coluna in range(5):
                    if bits & (1 << (4 - coluna)):
                        for k in range(escala):
                            self._faixa(y + linha * escala + k, x0 + coluna * escala,
                                        x0 + (coluna + 1) * escala, i)

    def texto_quebrado(self, texto, cx, y, largura_max, escala, cor, max_linhas=3):
        """Texto centrado em cx, quebrado em palavras; devolve o y depois da última linha."""
        palavras = sem_acentos(texto).split()
        linhas, atual = [], ""
        for p in palavras:
            tentativa = (atual + " " + p).strip()
            if self.largura_texto(tentativa, escala) <= largura_max or not atual:
                atual = tentativa
            else:
                linhas.append(atual)
                atual = p
        if atual:
            linhas.append(atual)
        for linha in linhas[:max_linhas]:
            self.texto(linha, cx, y, escala, cor, centro=True)
            y += 9 * escala
        return y

    # -- gravação ----------------------------------------------------------
    def png(self):
        w, h = self.w, self.h
        if len(self.paleta) <= 16:
            profundidade = 4
            linhas = []
            for y in range(h):
                linha = self.px[y * w:(y + 1) * w]
                if w % 2:
                    linha = linha + b"\x00"
                empacotada = bytes((linha[k] << 4) | linha[k + 1] for k in range(0, len(linha), 2))
                linhas.append(b"\x00" + empacotada)
        else:
            profundidade = 8
            linhas = [b"\x00" + bytes(self.px[y * w:(y + 1) * w]) for y in range(h)]
        bruto = b"".join(linhas)

        def bloco(tipo, dados):
            return (struct.pack(">I", len(dados)) + tipo + dados
                    + struct.pack(">I", zlib.crc32(tipo + dados) & 0xFFFFFFFF))

        cabecalho = struct.pack(">IIBBBBB", w, h, profundidade, 3, 0, 0, 0)
        paleta = b"".join(bytes(c) for c in self.paleta)
        return (b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", cabecalho) + bloco(b"PLTE", paleta)
                + bloco(b"IDAT", zlib.compress(bruto, 9)) + bloco(b"IEND", b""))


# -- figuras do catálogo ------------------------------------------------------

def _mapear(pontos, x, y, largura, altura, espelhar=False):
    return [(x + ((1 - u) if espelhar else u) * largura, y + v * altura) for u, v in pontos]


_CABEDAL = [(0.09, 0.78), (0.08, 0.60), (0.09, 0.48), (0.12, 0.40), (0.17, 0.37), (0.24, 0.38),
            (0.30, 0.41), (0.35, 0.36), (0.38, 0.30), (0.42, 0.29), (0.45, 0.33), (0.52, 0.42),
            (0.62, 0.48), (0.72, 0.53), (0.82, 0.57), (0.89, 0.61), (0.94, 0.66), (0.96, 0.72),
            (0.95, 0.78)]
_ENTRESSOLA = [(0.07, 0.76), (0.96, 0.76), (0.97, 0.80), (0.95, 0.84), (0.09, 0.84), (0.07, 0.81)]
_SOLADO = [(0.08, 0.84), (0.95, 0.84), (0.93, 0.88), (0.11, 0.88)]


def tenis(q, x, y, largura, altura, cor, acento, espelhar=False, estilo="padrao",
          cor_sola="#fafafa", cor_solado="#3a3a3a"):
    """Silhueta de um tênis visto de lado, bico para a direita (ou esquerda, espelhado)."""
    m = lambda pts: _mapear(pts, x, y, largura, altura, espelhar)  # noqa: E731
    if estilo == "cano_alto":
        cabedal = [(0.09, 0.78), (0.08, 0.40), (0.09, 0.22), (0.14, 0.16), (0.30, 0.17),
                   (0.38, 0.22), (0.44, 0.30)] + _CABEDAL[11:]
    else:
        cabedal = _CABEDAL
    q.poligono(m(cabedal), cor)
    # reforço do calcanhar e da biqueira na cor de acento
    q.poligono(m([(0.10, 0.78), (0.10, 0.55), (0.20, 0.58), (0.24, 0.78)]), acento)
    q.poligono(m([(0.84, 0.58), (0.92, 0.63), (0.95, 0.72), (0.95, 0.78), (0.86, 0.78)]), acento)
    # cadarço
    for k in range(4):
        u = 0.47 + k * 0.06
        v = 0.40 + k * 0.04
        xa, ya = m([(u, v)])[0]
        xb, yb = m([(u + 0.04, v - 0.05)])[0]
        q.linha(xa, ya, xb, yb, max(2, altura * 0.018), "#fafafa")
    # emblema: um losango
    cx, cy = m([(0.52, 0.63)])[0]
    r = altura * 0.06
    q.poligono([(cx, cy - r), (cx + r * 1.4, cy), (cx, cy + r), (cx - r * 1.4, cy)], acento)
    if estilo == "skate":
        q.poligono(m([(0.07, 0.74), (0.96, 0.74), (0.97, 0.86), (0.08, 0.86)]), cor_sola)
        q.poligono(m([(0.08, 0.86), (0.96, 0.86), (0.95, 0.89), (0.09, 0.89)]), cor_solado)
        return
    q.poligono(m(_ENTRESSOLA), cor_sola)
    q.poligono(m(_SOLADO), cor_solado)
    if estilo == "chuteira":
        for u in (0.14, 0.26, 0.60, 0.72, 0.84):
            q.poligono(m([(u, 0.88), (u + 0.05, 0.88), (u + 0.04, 0.95), (u + 0.01, 0.95)]), cor_solado)


ROUPAS = {
    "camiseta": [(0.30, 0.15), (0.42, 0.10), (0.50, 0.16), (0.58, 0.10), (0.70, 0.15), (0.90, 0.30),
                 (0.80, 0.42), (0.72, 0.36), (0.72, 0.90), (0.28, 0.90), (0.28, 0.36), (0.20, 0.42),
                 (0.10, 0.30)],
    "regata": [(0.34, 0.08), (0.42, 0.08), (0.46, 0.22), (0.54, 0.22), (0.58, 0.08), (0.66, 0.08),
               (0.68, 0.30), (0.72, 0.40), (0.72, 0.90), (0.28, 0.90), (0.28, 0.40), (0.32, 0.30)],
    "jaqueta": [(0.30, 0.12), (0.42, 0.08), (0.50, 0.14), (0.58, 0.08), (0.70, 0.12), (0.88, 0.30),
                (0.92, 0.80), (0.82, 0.82), (0.76, 0.42), (0.74, 0.90), (0.26, 0.90), (0.24, 0.42),
                (0.18, 0.82), (0.08, 0.80), (0.12, 0.30)],
    "bermuda": [(0.25, 0.15), (0.75, 0.15), (0.80, 0.70), (0.54, 0.72), (0.50, 0.40), (0.46, 0.72),
                (0.20, 0.70)],
    "calca": [(0.32, 0.08), (0.68, 0.08), (0.66, 0.92), (0.54, 0.92), (0.50, 0.30), (0.46, 0.92),
              (0.34, 0.92)],
    "top": [(0.30, 0.25), (0.38, 0.15), (0.50, 0.28), (0.62, 0.15), (0.70, 0.25), (0.72, 0.62),
            (0.28, 0.62)],
    "meia": [(0.38, 0.10), (0.60, 0.10), (0.60, 0.58), (0.80, 0.70), (0.82, 0.82), (0.74, 0.88),
             (0.44, 0.86), (0.38, 0.78)],
    "bone": [(0.20, 0.60), (0.26, 0.40), (0.40, 0.30), (0.60, 0.30), (0.72, 0.40), (0.76, 0.58),
             (0.94, 0.66), (0.92, 0.70), (0.20, 0.66)],
}


def roupa(q, tipo, x, y, largura, altura, cor, acento):
    pts = _mapear(ROUPAS[tipo], x, y, largura, altura)
    q.poligono(pts, cor)
    cx = x + largura / 2
    if tipo == "jaqueta":
        q.retangulo(cx - largura * 0.01, y + altura * 0.14, max(2, largura * 0.02), altura * 0.76, acento)
    elif tipo in ("camiseta", "regata", "top"):
        q.elipse(x + largura * 0.60, y + altura * 0.34, largura * 0.04, largura * 0.04, acento)
    elif tipo in ("bermuda", "calca"):
        q.retangulo(x + largura * 0.30, y + altura * 0.16, largura * 0.40, altura * 0.04, acento)
    elif tipo == "meia":
        q.retangulo(x + largura * 0.38, y + altura * 0.10, largura * 0.22, altura * 0.06, acento)
    elif tipo == "bone":
        q.elipse(x + largura * 0.48, y + altura * 0.45, largura * 0.05, largura * 0.05, acento)


def mochila(q, x, y, largura, altura, cor, acento):
    # alça de mão
    q.anel(x + largura * 0.5, y + altura * 0.14, largura * 0.12, largura * 0.04, misturar(cor, "#000000", 0.3),
           q_fundo(q))
    q.retangulo(x + largura * 0.14, y + altura * 0.24, largura * 0.08, altura * 0.60, misturar(cor, "#000000", 0.3))
    q.retangulo_arredondado(x + largura * 0.18, y + altura * 0.16, largura * 0.64, altura * 0.78,
                            largura * 0.14, cor)
    q.retangulo_arredondado(x + largura * 0.28, y + altura * 0.56, largura * 0.44, altura * 0.30,
                            largura * 0.06, acento)
    q.retangulo(x + largura * 0.30, y + altura * 0.60, largura * 0.40, max(2, altura * 0.015), "#fafafa")


def q_fundo(q):
    r, g, b = q.paleta[0]
    return "#%02x%02x%02x" % (r, g, b)
