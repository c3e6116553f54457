#pragma once

#include "data/Tecnologia.h"
#include "ui/SlotBase.h"
#include "ui/LeitorImagem.h"

#include <QPointer>
#include <QString>

class Forma;
class LeitorImagem;
class Texto;

// A row of the technologies list: background `_fundo` across the usable width, the logo
// (62 by 62 at 26, 28, read the first time the row shows, only when the record names one),
// the name `_titulo`, the subtitle `_subtitulo`, the arrow `_seta` and the "new" badge
// `_novidade` (for `novidade` exactly "S"). Texts take no touches. The pieces are made the
// first time the row shows (or its badge is asked for); it is drawn from a cached bitmap
// once its logo is in.
class TecnologiaSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 118;
    static constexpr double MARGEM = 130;
    static constexpr double LADO_LOGO = 62;

    TecnologiaSlot();
    ~TecnologiaSlot() override;

    Tecnologia tecnologia;
    QString setor;
    // Whether the row is of the tab shown (the list sets it): the list engine counts a row
    // only while it is on and of the tab shown.
    bool naAba = true;

    using SlotBase::iniciar;
    void iniciar(const Tecnologia &tecnologia_, const QString &setor_);
    // Shown exactly while -130 < y + yScroll < tamanhoLista + 130.
    void updateState(double yScroll, double tamanhoLista) override;
    void desativar() override { ativo = false; avisarLista(); }
    void ativar() override { ativo = true; avisarLista(); }
    bool isAtivo() const override { return ativo && naAba; }
    void limpar() override;
    // The badge; asking for it makes the pieces.
    MolduraExtended *novidadeMC();
    QRectF limitesLinha() const override;

    double altura() const { return ALTURA; }
    LeitorImagem *logo() const { return m_logo; }
    bool isLogoPedido() const { return m_logoPedido; }
    bool isCacheado() const { return m_cacheado; }

private:
    void montarPecas();
    void carregarLogo();

    MolduraExtended *m_novidade = nullptr;
    Texto *m_titulo = nullptr;
    Texto *m_subtitulo = nullptr;
    QPointer<LeitorImagem> m_logo;
    bool m_logoPedido = false;
    bool m_cacheado = false;
};
