#pragma once

#include "Componentes/ScrollVerticalGroup.h"
#include "content/ArquivoPaginas.h"
#include "content/Modulos.h"
#include "content/PaginaConteudo.h"
#include "shell/TelasContrato.h"
#include "ui/ListaLinhas.h"
#include "ui/SlotBase.h"
#include "ui/ToquesLinhas.h"

#include <QPixmap>
#include <QPointer>

class Texto;
struct EventoToque;

// A row of the encyclopedia list: background `_fundo`, title `_titulo`, subtitle
// `_subtitulo`, arrow `_seta` 30 inside the right edge and, for a page marked new, the
// badge `_novidade`; drawn once into a cached image. The pieces are made when the row
// first shows or is asked for one of them; a row starts hidden, until the list's culling
// finds it near the window.
class EnciclopediaSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 110;
    static constexpr double MARGEM = 125;

    EnciclopediaSlot();

    int id = -1;
    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
    void desativar() override { ativo = false; avisarLista(); }
    void ativar() override { ativo = true; avisarLista(); }
    bool isAtivo() const override { return ativo; }
    // Shown exactly while -125 < y + yScroll < tamanhoLista + 125.
    void updateState(double yScroll, double tamanhoLista) override;
    QRectF limitesLinha() const override;
    double altura() const { return ALTURA; }
    Texto *titulo() { construir(); return m_titulo; }
    MolduraExtended *novidadeMC() { construir(); return m_novidade; }

private:
    void construir();

    Texto *m_titulo = nullptr;
    MolduraExtended *m_novidade = nullptr;
};

// The encyclopedia list: the pages of area "enciclopedia" for the user's type, in file
// order under runs of their `categoria`. A tap sets `selecionado` and asks for
// TELA_ENCICLOPEDIA. `idAbrirAutomatico` opens the first page of any area and audience
// whose id equals it, inside `iniciar`, and is then cleared. Its rows lie in a
// `ListaLinhas`: a move culls only the rows near the window.
class EnciclopediaMenu : public EnciclopediaMenuBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_LISTA = 72;
    static inline QList<PaginaArquivo> objeto;
    static inline int selecionado = -1;

    explicit EnciclopediaMenu(double x = 0, double y = 0);
    ~EnciclopediaMenu() override;

    QList<EnciclopediaSlot *> linhas;

    static void lerObjeto();
    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override;

    ScrollVerticalGroup *scroll() const { return m_scroll; }
    MolduraExtended *holder() const { return m_holder; }

private:
    void desarmar();

    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<ListaLinhas> m_holder;
    QPointer<Forma> m_over;
    ToquesLinhas<EnciclopediaSlot> m_toques;
    double m_tamanhoLista = 0;
};

// One encyclopedia page: the page's modules on a light background, then, when the page
// names shoes of the user's catalogue, the related bar that folds them out under it. The
// bar follows the end of the module page after every layout pass.
class EnciclopediaTela : public EnciclopediaTelaBase, public PaginaConteudo {
    Q_OBJECT
public:
    static inline const QColor FUNDO = QColor(0xF6F6F6);

    EnciclopediaTela();
    ~EnciclopediaTela() override;

    using PaginaConteudo::scroll;
    QPointer<Modulos> modulos;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override { PaginaConteudo::updateStateLista(); }
    bool isGaleriaAberta() const override { return modulos && modulos->isGaleriaAberta(); }
    void fecharGaleria() override;
    bool isLeitorAberta() const override { return modulos && modulos->isLeitorAtivo(); }
    void fecharLeitor() override;

    const PaginaArquivo *pagina() const;

protected:
    void construirRelacionados() override;
    QString enderecoLink() const override { return QString(); }
    bool isDestaque() const override { return false; }
    bool isSalto() const override { return true; }
    void abrirItem(int indice) override;

private:
    void colocarBarra();
    PaginaArquivo m_pagina;
    bool m_temPagina = false;
};
