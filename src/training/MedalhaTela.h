#pragma once

#include "Componentes/ScrollVertical.h"
#include "shell/TelasContrato.h"
#include "training/Objetivo.h"
#include "training/ThumbObjetivo.h"
#include "ui/SlotBase.h"

#include <QList>
#include <QPointer>

class Forma;
class Texto;

// A cell of the medals grid: `_fundo` (its width sets the badge's size), the badge,
// `_titulo` (the medal's name) and `_preco` ("<pontos> pontos"). Cells take no taps.
class MedalhaSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double LARGURA = 220;
    static constexpr double ALTURA = 270;
    static constexpr double LINHA_TITULO = 205; // the name's box is centred on it
    static constexpr double ALTURA_MAX_TITULO = 63.9;

    MedalhaSlot();

    Objetivo objetivo;

    void iniciarSlot(const Objetivo &obj, SlotGrupo *grupo = nullptr);
    void lerImagem();
    void updateState(double yScroll, double tamanhoLista) override;
    void limpar() override;

    ThumbObjetivo *badge() const { return m_badge; }
    Texto *titulo() const { return m_titulo; }
    Texto *preco() const { return m_preco; }
    Forma *caixaTitulo() const { return m_caixa; }

private:
    Forma *m_fundo;
    Forma *m_caixa;
    Texto *m_titulo;
    Texto *m_preco;
    ThumbObjetivo *m_badge;
};

// The medals screen: a grid of the cached medals, read from the device only.
class MedalhaTela : public MedalhaTelaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_LISTA = 72.35;
    static inline const QString SEM_MEDALHAS = QStringLiteral("Você ainda não tem medalhas!");

    MedalhaTela();
    ~MedalhaTela() override;

    QList<MedalhaSlot *> medalhasLista;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    bool isPopupAberta() const { return false; }
    void removerPopup() {}
    void updateStateLista() override;

    // The grid's columns and gap for a usable width.
    static int colunas(double largura);
    static double espaco(double largura);

    Texto *mensagem() const { return m_mensagem; }
    ScrollVertical *scroll() const { return m_scroll; }

private:
    Forma *m_fundoBranco;
    Texto *m_mensagem;
    QPointer<ScrollVertical> m_scroll;
    QPointer<MolduraExtended> m_holder;
    double m_tamanhoLista = 0;
};
