#pragma once

#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QPointer>
#include <QString>

class Forma;
class Texto;

// The choice of the main menu's context menu: `id` is the chosen entry's id.
struct ContextoMenuEvent {
    static inline const QString CLICK = QStringLiteral("CLICK");

    ContextoMenuEvent() = default;
    ContextoMenuEvent(const QString &tipo, int id_)
        : type(tipo)
        , id(id_)
    {
    }

    QString type;
    int id = 0;
};

// An entry of the context table.
struct ContextoItem {
    int id = 0;
    QString titulo;
    int ativo = 1;
};

// A row of the context menu: its title field.
class ContextoSlot : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 65;
    static constexpr double LARGURA = 300;

    ContextoSlot();
    void setTitulo(const QString &titulo = QString());
    QString titulo() const;

private:
    QPointer<Texto> m_titulo;
};

// The small menu at the main menu's top right: one row per active entry, in order, each
// named "link" followed by the entry's id. A tap on a row reports its id.
class ContextoMenu : public MolduraExtended {
    Q_OBJECT
public:
    explicit ContextoMenu(const QList<ContextoItem> &itens);
    ~ContextoMenu() override;

    QList<ContextoSlot *> linhas() const;

signals:
    void evento(const ContextoMenuEvent &evento);

private:
    QPointer<Forma> m_fundo;
    QList<QPointer<ContextoSlot>> m_linhas;
};
