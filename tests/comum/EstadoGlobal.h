#pragma once

#include <memory>

// What tests set by hand on the app's statics, put back as it was: on construction it
// keeps the screen metrics and device flags of `Main` (the usable screen, the design and
// app sizes, the scales, phone or tablet, iOS), the request limits, the login record and
// `App`'s flags and screen makers; on destruction it restores all of them. A test holds
// one for as long as its settings should last (a test function, or the whole class):
//
//     std::optional<EstadoGlobal> m_estado;
//     void init() { m_estado.emplace().tela(W, H); ... }
//     void cleanup() { ...; m_estado.reset(); }
class EstadoGlobal {
public:
    EstadoGlobal();
    ~EstadoGlobal();
    EstadoGlobal(const EstadoGlobal &) = delete;
    EstadoGlobal &operator=(const EstadoGlobal &) = delete;

    // The usable screen in design units (`Main::fullW` x `Main::fullH`).
    EstadoGlobal &tela(double largura, double altura);

private:
    // Kept out of the header, so that a test reads only the app headers it names.
    struct Guardado;
    std::unique_ptr<Guardado> m_guardado;
};
