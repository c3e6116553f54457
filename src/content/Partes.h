#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/Arte.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "ui/LeitorImagem.h"
#include "ui/SlotBase.h"

#include <QList>
#include <QPointer>

class Parte;
struct EventoToque;

// One part of a shoe: its picture, 0.9 of the usable width wide with its height in
// proportion, 10 below the row's top and centred; the background `_fundo` is invisible and
// takes the picture's height once it is in. `completei` is sent once, when the picture has
// loaded and the row has its final size; a failed or missing picture sends nothing and the
// row keeps its drawn height with nothing to tap.
class ParteSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 100;

    ParteSlot();

    int id = -1;
    Forma *fundo = nullptr;

    void iniciar(int id, SlotGrupo *grupoSlot = nullptr) override;
    void desativar() override { ativo = false; }
    void ativar() override { ativo = true; }
    bool isAtivo() const override { return ativo; }
    void updateState(double, double) override {}
    void limpar() override;

    const Parte *parte() const;
    LeitorImagem *imagem() const { return m_imagem; }
    bool isCompleto() const { return m_completo; }
    // The row's height, its invisible background included: the drawn height until the
    // picture is in, then the picture's height and its top offset.
    double altura() const;

signals:
    void completei();

private:
    QPointer<LeitorImagem> m_imagem;
    bool m_completo = false;
    double m_alturaImagem = 0;
};

// The parts of a shoe: the heading `_titulo`, one column of part pictures (no culling) on
// the white panel `fundoBrancoMC`, and the overlay of a part's name and text (`_mascara`,
// `_detalheFundo`, `_detalheTexto`) that a tap on a loaded picture opens and a tap anywhere
// closes. Each creation logs its analytics event and shows a notice pointing to the
// encyclopedia; every showing, opened part and closing reports its visit.
class Partes : public PartesBase {
    Q_OBJECT
public:
    static inline const QString AVISO = QStringLiteral("Para informações mais completas, visite nossa enciclopédia!");

    explicit Partes(double x = 0, double y = 0);
    ~Partes() override;

    QList<ParteSlot *> partes;
    QPointer<ScrollVertical> scroll;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    bool isDetalheVisible() const override;
    void fecharDetalhe() override;
    // Stacks every row at the sum of the heights of the rows above it.
    void empilhar();
    void abrirDetalhe(int i);

    MolduraExtended *holder() const { return m_holder; }
    Texto *titulo() const { return m_titulo; }
    Forma *mascara() const { return m_mascara; }
    Forma *detalheFundo() const { return m_detalheFundo; }
    Texto *detalheTexto() const { return m_detalheTexto; }
    Forma *over() const { return m_over; }

private:
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void desarmar();

    QPointer<MolduraExtended> m_holder;
    Texto *m_titulo = nullptr;
    Forma *m_fundoBranco = nullptr;
    Forma *m_mascara = nullptr;
    Forma *m_detalheFundo = nullptr;
    Texto *m_detalheTexto = nullptr;
    QPointer<Forma> m_over;
    QPointer<ParteSlot> m_pressionada;
    GrupoOuvintes m_ouvintes;
};
