#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"

#include <QList>
#include <QPointer>

class Forma;
class MeuPerfilRelatorio;
class MeuPerfilSlot;
class ScrollVertical;

// "MEU PERFIL": the level report on top and four rows (personal data, objectives, medals,
// points code), each named by the screen id it asks for through `menuEvento`. A tap on the
// photo asks for the personal data. `idAbrirAutomatico` 1 to 4 opens that row as soon as
// the hub is built, and is then cleared.
class MeuPerfil : public MeuPerfilBase {
    Q_OBJECT
public:
    static constexpr double TOPO = 72.35;

    explicit MeuPerfil(double x = 0, double y = 0);
    ~MeuPerfil() override;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;

    // The screen ids of the rows, in order.
    static const QStringList &idsLinhas();

    MeuPerfilRelatorio *relatorio() const;
    ScrollVertical *scroll() const;
    bool isDestaqueVisivel() const;

private:
    void armar();
    void desarmar();
    MeuPerfilSlot *linhaEm(QGraphicsObject *alvo) const;

    QPointer<MolduraExtended> m_holder;
    QPointer<ScrollVertical> m_scroll;
    QPointer<MeuPerfilRelatorio> m_relatorio;
    QList<QPointer<MeuPerfilSlot>> m_linhas;
    QPointer<Forma> m_destaque;
    QPointer<MeuPerfilSlot> m_pressionada;
    GrupoOuvintes m_ouvintes;
};
