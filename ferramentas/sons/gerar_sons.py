#!/usr/bin/env python3
"""Sintetiza os sons curtos do treino do planograma em arquivos/sons/ (WAV, 16 bits, mono).

    bom.wav     acerto: duas notas subindo
    ruim.wav    erro: um zumbido grave descendo
    final.wav   fim do treino: um arpejo maior
    objetivo.wav  objetivo concluído ou nova medalha: dois bipes

Só a biblioteca padrão; a saída é sempre a mesma.
"""
import math
import struct
import sys
import wave
from pathlib import Path

TAXA = 22050
PASTA = Path(__file__).resolve().parents[2] / "arquivos" / "sons"


def nota(freq, dur, vol=0.5, queda=6.0, fim=None):
    n = int(TAXA * dur)
    amostras = []
    for i in range(n):
        t = i / TAXA
        f = freq if fim is None else freq + (fim - freq) * i / n
        env = math.exp(-queda * t) * min(1.0, i / (0.005 * TAXA))
        amostras.append(vol * env * math.sin(2 * math.pi * f * t))
    return amostras


def gravar(nome, amostras):
    PASTA.mkdir(parents=True, exist_ok=True)
    with wave.open(str(PASTA / nome), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(TAXA)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, a)) * 32000)) for a in amostras))


def main():
    gravar("bom.wav", nota(660, 0.12) + nota(990, 0.25))
    gravar("ruim.wav", nota(220, 0.35, queda=4.0, fim=150))
    gravar("final.wav", nota(523, 0.14) + nota(659, 0.14) + nota(784, 0.14) + nota(1047, 0.45, queda=3.0))
    gravar("objetivo.wav", nota(880, 0.12) + nota(1319, 0.22, queda=4.0))
    print(f"sons gravados em {PASTA}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
