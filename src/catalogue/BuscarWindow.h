#pragma once

#include "catalogue/BuscarWindowEvent.h"
#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"

#include <QPointer>

class CampoTexto;
class Forma;
class Tween;

// The slide-in search bar of the catalogue lists: `_fundo`, the search icon `_icone` with
// its button `_botaoBuscar` at the left end, the text field `_texto`, the filter icon
// `_filtro` with `_filtroBTN` and the OK icon `_ok` with `_okBTN` at the right end.
// Closed, it stands at fullW - 90 (only the search icon shows); open, at 0. It slides over
// one second; opened at once (`abrirBuscaRapido`) it stays locked open for good.
class BuscarWindow : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 92;
    static constexpr double LARGURA_FECHADA = 90;
    static constexpr int DURACAO_MS = 1000;

    BuscarWindow();
    ~BuscarWindow() override;

    bool isAberto = false;
    bool isTravado = false;
    CampoTexto *texto = nullptr;

    void abrirBusca();
    void abrirBuscaRapido();
    void fecharBusca();
    void limpar();

    double xFechado() const;
    Tween *deslize() const { return m_tween; }

signals:
    void evento(const BuscarWindowEvent &e);

private:
    void deslizarPara(double x);
    void ok();

    QPointer<Tween> m_tween;
    GrupoOuvintes m_ouvintes;
};
