#pragma once

#include "Componentes/ScrollVertical.h"
#include "content/ArquivoPaginas.h"
#include "content/Modulos.h"
#include "plataforma/Arte.h"
#include "shell/TelasContrato.h"
#include "ui/BotaoEnciclopedia.h"
#include "ui/ToquesLinhas.h"

#include <QPointer>

class MeuPerfilSlot;
struct EventoToque;

// The planogram hub: "CONTEÚDO" and "EXEMPLOS" (when the page file holds a page of that
// area, whatever its audience) and "TREINE", each a hub row named by the event it sends.
// `idAbrirAutomatico` 1, 2 or 3 sends that row's event inside `iniciar`, shown or not.
class PlanogramaTela : public PlanogramaTelaBase {
    Q_OBJECT
public:
    static constexpr double Y_LISTA = 72.35;
    struct Link {
        QString titulo;
        QString subtitulo;
        QString id;
    };

    explicit PlanogramaTela(double x = 0, double y = 0);
    ~PlanogramaTela() override;

    QList<PaginaArquivo> objeto;
    QList<Link> links;
    QList<MeuPerfilSlot *> linhas;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;

    MolduraExtended *holder() const { return m_holder; }

private:
    void desarmar();

    QPointer<ScrollVertical> m_scroll;
    QPointer<MolduraExtended> m_holder;
    QPointer<Forma> m_over;
    ToquesLinhas<MeuPerfilSlot> m_toques;
};

// The engine of the two planogram pages: the first page of their area for the user laid
// out by the module page on a light background, or an empty page.
template<class Base>
class PaginaPlanograma : public Base {
public:
    static inline const QColor FUNDO = QColor(0xF6F6F6);

    QList<PaginaArquivo> objeto;
    QPointer<Modulos> modulos;
    QPointer<ScrollVertical> scroll;
    double tamanhoLista = 0;

    ~PaginaPlanograma() override;
    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    bool isGaleriaAberta() const override { return modulos && modulos->isGaleriaAberta(); }
    void fecharGaleria() override
    {
        if (modulos)
            modulos->fecharGaleria();
    }
    bool isLeitorAberta() const override { return modulos && modulos->isLeitorAtivo(); }
    void fecharLeitor() override
    {
        if (modulos)
            modulos->fecharLeitor();
    }
    bool isPopupAberta() const { return false; }
    void removerPopup() {}

    MolduraExtended *holder() const { return m_holder; }
    Forma *movieFinal() const { return m_movieFinal; }

protected:
    virtual QString area() const = 0;
    virtual void eventoEVisita() = 0;
    virtual void visita() = 0;
    virtual void colocar() = 0;

    QPointer<MolduraExtended> m_holder;
    Forma *m_movieFinal = nullptr;
};

class PlanogramaConteudoTela : public PaginaPlanograma<PlanogramaConteudoTelaBase> {
    Q_OBJECT
public:
    PlanogramaConteudoTela();
    QPointer<BotaoEnciclopedia> botaoEnciclopedia;

protected:
    QString area() const override { return ArquivoPaginas::PLANOGRAMA_CONTEUDO; }
    void eventoEVisita() override;
    void visita() override;
    void colocar() override;
};

class PlanogramaExemplosTela : public PaginaPlanograma<PlanogramaExemplosTelaBase> {
    Q_OBJECT
public:
    PlanogramaExemplosTela();

protected:
    QString area() const override { return ArquivoPaginas::PLANOGRAMA_EXEMPLO; }
    void eventoEVisita() override;
    void visita() override;
    void colocar() override;
};
