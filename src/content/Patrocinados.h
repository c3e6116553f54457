#pragma once

#include "content/ConteudoComum.h"
#include "content/ListaConteudo.h"
#include "shell/TelasContrato.h"
#include "ui/LeitorImagem.h"
#include "ui/SlotBase.h"

#include <QPointer>

class Texto;
class TextoHtml;

// A row of the sponsored list: the name `_titulo` (untouchable) over the full-width
// background `_fundo`, made the first time the row lies within its margin (or the name is
// asked for). The first time the row lies within its margin, and only when the
// record names one, the logo is read from "arquivos/patrocinado/" and drawn at exactly
// 86 x 86 (proportions not kept) at fullW - 96, 13; the row is cached as a bitmap once the
// logo is in. Shown exactly while -130 < y + yScroll < tamanhoLista + 130.
class PatrocinadosSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 112;
    static constexpr double MARGEM = 130;
    static constexpr double LADO_LOGO = 86;

    int id = -1;

    PatrocinadosSlot();
    void iniciar(int id_, SlotGrupo *grupoSlot = nullptr) override;
    void updateState(double yScroll, double tamanhoLista) override;
    void limpar() override;
    // Whether the athlete's `ativo` holds (read when the list culls its rows first).
    bool isAtivo() const override;
    QRectF limitesLinha() const override;
    double altura() const { return ALTURA; }
    Texto *titulo();
    LeitorImagem *logo() const { return m_logo; }
    bool isLogoPedido() const { return m_logoPedido; }
    bool isCacheado() const { return m_cacheado; }

private:
    void montarPecas();
    void carregarLogo();

    Texto *m_titulo = nullptr;
    QPointer<LeitorImagem> m_logo;
    bool m_logoPedido = false;
    bool m_cacheado = false;
};

// The sponsored-athletes list: App::patrocinados in vector order, "link" + index at
// index x (row height - 2), no headers; an athlete whose `ativo` is false keeps its place
// hidden. A tap on a row sends ABRIR_PATROCINADO with its index. No visit is reported.
class PatrocinadosLista : public ListaConteudo<PatrocinadosListaBase, PatrocinadosSlot> {
    Q_OBJECT
public:
    static inline QPointer<PatrocinadosLista> _instance;
    PatrocinadosLista();

protected:
    void montar() override;
    void aoLimpar() override;
    void abrir(int indice) override;
};

// The page of one sponsored athlete: the header band `_tarjaPreta`, the name `_titulo`
// centred at y 12, the featured picture from "arquivos/patrocinado/" (fullW wide on a
// phone, 0.7 fullW on a tablet, centred, 30 under the name), the video bar when the
// trimmed `video` is not empty (a tap hands it to the URL opener) and the body
// `_descricao` (simple HTML) under it. It lays itself out once the picture has loaded or
// failed, at once without a picture. It sends nothing.
class PatrocinadosTela : public PatrocinadosTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_SCROLL = 72;
    static constexpr double ALTURA_TARJA = 70; // the header band without a picture

    PatrocinadosTela();
    ~PatrocinadosTela() override;

    void iniciar(int id) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override {}

    int quem = -1;
    QPointer<ScrollVertical> scroll;
    MolduraExtended *holder() const { return m_holder; }
    Forma *tarjaPreta() const { return m_tarjaPreta; }
    Texto *titulo() const { return m_titulo; }
    TextoHtml *descricao() const { return m_descricao; }
    LeitorImagem *imagem() const { return m_imagem; }
    const ConteudoComum::Barra &barraVideo() const { return m_video; }
    bool isLayoutFeito() const { return m_layoutFeito; }

private:
    void layout();

    QPointer<MolduraExtended> m_holder;
    Forma *m_tarjaPreta = nullptr;
    Texto *m_titulo = nullptr;
    TextoHtml *m_descricao = nullptr;
    QPointer<LeitorImagem> m_imagem;
    ConteudoComum::Barra m_video;
    bool m_layoutFeito = false;
    int m_ouvinte = 0;
};
