#pragma once

#include "data/TextoAdiado.h"
#include "ui/LeitorImagem.h"
#include "ui/SlotBase.h"
#include "ui/SlotGrupo.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class Forma;
class LeitorImagem;
class SlotGrupo;
class Texto;
class Produto;
struct LeitorImagemEvent;

// The catalogue's item rows: the item's first photo in a 99 by 99 box at 20, 10, its name
// `_titulo`, a second line `_subtitulo`, the price `_preco`, a favourite star `_estrela`
// (frame 1 a favourite, frame 2 not) and a "new" badge `_novidade`. Texts and badge ignore
// the pointer, so a tap lands on the background, the photo or the star, whose parent is
// the row. A row loads its photo once in its life, the first time it comes within
// `offset` of its list's window.
//
// A row costs little until it first comes that near: filling it only keeps its texts, and
// its pieces are built then (or when a caller asks for a text piece), after which it is
// drawn from cached bitmaps, photo or not. Until then it answers its height and its
// bounds without pieces, so lists stack and size it the same; `fundo`, `estrela` and
// `novidadeMC` exist once it is built.
class SlotItem : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 120;
    static constexpr double LADO_FOTO = 99;
    static constexpr double X_FOTO = 20;
    static constexpr double Y_FOTO = 10;

    ~SlotItem() override;

    int id = 0;
    QPointer<SlotGrupo> grupoSlot;
    const double offset = 125;

    Forma *fundo = nullptr;
    MolduraExtended *estrela = nullptr;   // none on search rows
    MolduraExtended *novidadeMC = nullptr; // none on backpack rows

    void desativar() override
    {
        ativo = false;
        avisarLista();
    }
    void ativar() override
    {
        ativo = true;
        avisarLista();
    }
    bool isAtivo() const override { return ativo; }
    void updateState(double yScroll, double tamanhoLista) override;
    void limpar() override;

    // Builds the pieces now, if not yet built.
    void construir();
    bool isConstruida() const { return m_construida; }

    // The row's height as built (its art encloses the photo box), hidden or not.
    double altura() const { return m_altura; }
    QRectF limitesLinha() const override { return {0, 0, m_largura, m_altura}; }
    // The row's box while it has no pieces (its pieces give it once built).
    QRectF boundingRect() const override;
    LeitorImagem *imagem() const { return m_imagem; }
    bool isFotoPedida() const { return m_fotoPedida; }
    // The text pieces, built on demand.
    Texto *titulo() const;
    Texto *subtitulo() const;
    Texto *preco() const;

    // "R$ " and the price text with every full stop turned into a comma.
    static QString textoPreco(const QString &preco);

protected:
    SlotItem(bool comEstrela, bool comNovidade);

    // Fills the texts and the badge; the texts end before the star (or near the edge).
    void preencher(const QString &titulo, const QString &subtitulo, const QString &preco, bool novo);
    // The photo's resolved path, or "" when the item has none.
    virtual QString caminhoFoto() const = 0;
    // Stretched to the box (shoes) or fitted into it, centred (the others).
    virtual bool isFotoEsticada() const { return false; }
    void carregarFoto();

private:
    void aoCarregar(const LeitorImagemEvent &e);
    void aplicarTextos();

    Texto *m_titulo = nullptr;
    Texto *m_subtitulo = nullptr;
    Texto *m_preco = nullptr;
    QPointer<LeitorImagem> m_imagem;
    bool m_fotoPedida = false;
    bool m_construida = false;
    bool m_comEstrela = false;
    bool m_comNovidade = false;
    bool m_novo = false;
    double m_largura = 0;
    double m_altura = ALTURA;
    QString m_textoTitulo;
    QString m_textoSubtitulo;
    QString m_valorPreco; // as the item gives it
};

// A shoe of App::produtos: second line the line name, photo from "arquivos/produto/".
class ProdutoSlot : public SlotItem {
    Q_OBJECT
public:
    ProdutoSlot();
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
    void updateEstrela() override;
    // The shoe record at the row's index (none when the index is out of the vector).
    Produto *produto() const;

protected:
    QString caminhoFoto() const override;
    bool isFotoEsticada() const override { return true; }
};

// An apparel item of App::vestuarios: second line the line name, photo from "arquivos/vestuario/".
class VestuarioSlot : public SlotItem {
    Q_OBJECT
public:
    VestuarioSlot();
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
    void updateEstrela() override;

protected:
    QString caminhoFoto() const override;
};

// A backpack of App::mochilas: second line the capacity, photo from "arquivos/mochila/";
// no header, no badge.
class MochilaSlot : public SlotItem {
    Q_OBJECT
public:
    MochilaSlot();
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
    void updateEstrela() override;

protected:
    QString caminhoFoto() const override;
};

// A hit of the catalogue-wide search, of any kind, filled from the values given; no star.
class ItemSlot : public SlotItem {
    Q_OBJECT
public:
    static inline const QString TIPO_CALCADO = QStringLiteral("TIPO_CALCADO");
    static inline const QString TIPO_VESTUARIO = QStringLiteral("TIPO_VESTUARIO");
    static inline const QString TIPO_MOCHILA = QStringLiteral("TIPO_MOCHILA");

    ItemSlot();
    QString tipo;
    bool isTRV = false;

    // `fotos`: the item's photo names, under `pasta`; the first is named only when the row
    // asks for its photo (a broad search fills thousands of rows at once).
    void iniciarItem(int id, const QString &tipo, const QString &_titulo, const QString &_subtitulo,
                     QLatin1StringView pasta, const TextosAdiados &fotos, const QString &_preco,
                     const QString &_novidade, SlotGrupo *grupoSlot = nullptr, bool isTRV = false);
    // Where the photo it asks for lies (also for tests).
    QString caminhoFoto() const override;

private:
    QLatin1StringView m_pasta;
    TextosAdiados m_fotos;
};
