#pragma once

class QSoundEffect;

// The short sound of a completed objective or a new medal (arquivos/sons/objetivo.wav).
class SomObjetivo {
public:
    SomObjetivo() = delete;
    static void tocar();
    // How many times it was asked to play (tests read it).
    static inline int tocadas = 0;
    // No audio output at all (the tests set it).
    static inline bool silencioso = false;
};
