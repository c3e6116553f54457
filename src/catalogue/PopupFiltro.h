#pragma once

#include "catalogue/BuscarWindowEvent.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QStringList>

#include <array>

// The filter popup of a catalogue list: ten toggles `_btn0`..`_btn9`, each with its mark
// `_interno0`..`_interno9` shown while it is on, the right-half anchor `_direita`, and the
// OK label `_ok` with its button `_okBTN`. Toggles 0-4 choose the fields a search looks
// in, 5-8 the price bands, 9 the search words. Each popup class keeps its ten flags for
// the whole run (all on at start), so a popup built later shows them as they were left.
class PopupFiltroBase : public MolduraExtended {
    Q_OBJECT
public:
    ~PopupFiltroBase() override;

    void limpar();
    // Flips toggle n (what a tap on `_btn<n>` does).
    void alternar(int n);

    static constexpr int TOTAL = 10;

signals:
    void evento(const BuscarWindowEvent &e);

protected:
    PopupFiltroBase(std::array<bool *, TOTAL> flags, const QStringList &rotulos);

private:
    std::array<bool *, TOTAL> m_flags;
    GrupoOuvintes m_ouvintes;
};

// The price bands, shared by the three lists: band 0 up to 100, 1 above 100 up to 200,
// 2 above 200 up to 300, 3 above 300. A price that is not a number lies in no band.
namespace FaixasPreco {
bool passa(double preco, bool limite0, bool limite1, bool limite2, bool limite3);
}

class PopupFiltro : public PopupFiltroBase {
    Q_OBJECT
public:
    PopupFiltro();
    static inline bool isProduto = true;
    static inline bool isDetalhes = true;
    static inline bool isDescritivo = true;
    static inline bool isLinha = true;
    static inline bool isTecnologia = true;
    static inline bool isLimite0 = true;
    static inline bool isLimite1 = true;
    static inline bool isLimite2 = true;
    static inline bool isLimite3 = true;
    static inline bool isTag = true;
};

class PopupFiltroVestuario : public PopupFiltroBase {
    Q_OBJECT
public:
    PopupFiltroVestuario();
    static inline bool isProduto = true;
    static inline bool isDetalhes = true;
    static inline bool isDescritivo = true;
    static inline bool isLinha = true;
    static inline bool isTecnologia = true;
    static inline bool isLimite0 = true;
    static inline bool isLimite1 = true;
    static inline bool isLimite2 = true;
    static inline bool isLimite3 = true;
    static inline bool isTag = true;
};

class PopupFiltroMochila : public PopupFiltroBase {
    Q_OBJECT
public:
    PopupFiltroMochila();
    static inline bool isProduto = true;
    static inline bool isMaterial = true;
    static inline bool isDescritivo = true;
    static inline bool isTamanho = true;
    static inline bool isCapacidade = true;
    static inline bool isLimite0 = true;
    static inline bool isLimite1 = true;
    static inline bool isLimite2 = true;
    static inline bool isLimite3 = true;
    static inline bool isTag = true;
};
