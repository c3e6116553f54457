#pragma once

// The short sound of a completed objective or a new medal (arquivos/sons/objetivo.wav),
// played through the app's sound layer (Som), which records each play for the tests.
class SomObjetivo {
public:
    SomObjetivo() = delete;
    static inline const char *ARQUIVO = "objetivo.wav";
    static void tocar();
};
