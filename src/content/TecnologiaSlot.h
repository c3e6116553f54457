#pragma once

#include "plataforma/MolduraExtended.h"
#include "data/Tecnologia.h"
#include "ui/LeitorImagem.h"

#include <QPointer>
#include <QString>

class Forma;
class LeitorImagem;
class Texto;

// A row of the technologies list: background `_fundo` across the usable width, the logo
// (62 by 62 at 26, 28, read the first time the row shows, only when the record names one),
// the name `_titulo`, the subtitle `_subtitulo`, the arrow `_seta` and the "new" badge
// `_novidade` (for `novidade` exactly "S"). Texts take no touches. It is drawn from a cached
// bitmap once its logo is in.
class TecnologiaSlot : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 118;
    static constexpr double MARGEM = 130;
    static constexpr double LADO_LOGO = 62;

    TecnologiaSlot();
    ~TecnologiaSlot() override;

    Tecnologia tecnologia;
    QString setor;
    bool ativo = true;
    MolduraExtended *novidadeMC = nullptr;

    void iniciar(const Tecnologia &tecnologia_, const QString &setor_);
    // Shown exactly while -130 < y + yScroll < tamanhoLista + 130.
    void updateState(double yScroll, double tamanhoLista);
    void desativar() { ativo = false; }
    void ativar() { ativo = true; }
    bool isAtivo() const { return ativo; }
    void limpar();

    double altura() const { return ALTURA; }
    LeitorImagem *logo() const { return m_logo; }
    bool isLogoPedido() const { return m_logoPedido; }
    bool isCacheado() const { return m_cacheado; }

private:
    void carregarLogo();

    Texto *m_titulo = nullptr;
    Texto *m_subtitulo = nullptr;
    QPointer<LeitorImagem> m_logo;
    bool m_logoPedido = false;
    bool m_cacheado = false;
};
