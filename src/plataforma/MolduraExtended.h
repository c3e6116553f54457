#pragma once

#include "plataforma/ChavesToque.h"

#include <QGraphicsObject>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVarLengthArray>

// Base of the app's own display objects (screens, rows, dialogs, buttons): a clip with
// named children and numbered frames, whose art each subclass builds in code.
//
// - Named children: every part the app refers to by name carries that name as its
//   objectName (`_fundo`, `_mensagem`); `filho<T>(nome)` finds it.
// - Frames: frame 1 is current at creation. A child given to `noQuadro(n, filho)` is
//   visible only while frame n is current; children never given to a frame always show.
// - width()/height() read the scaled bounds of the visible content; setWidth()/setHeight()
//   scale the object to reach the value.
// - The positioning operations place the object from `xOriginal`/`yOriginal` (design units)
//   or against a reference box (a `base`, else the screen metrics of Main).
class MolduraExtended : public QGraphicsObject, public ChavesToque {
    Q_OBJECT
public:
    enum { Type = TiposItem::MOLDURA };
    int type() const override { return Type; }

    explicit MolduraExtended(double xOriginal = 0, double yOriginal = 0, QGraphicsItem *pai = nullptr);
    ~MolduraExtended() override;

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

    double xOriginal = 0;
    double yOriginal = 0;

    // Size as the parent sees it.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    double scaleX() const;
    double scaleY() const;
    void setScaleX(double s);
    void setScaleY(double s);
    void setEscala(double s);

    // Named children: a direct child first, else any descendant, in stacking order.
    QGraphicsObject *filhoPorNome(const QString &nome) const;
    template<class T>
    T *filho(const QString &nome) const { return qobject_cast<T *>(filhoPorNome(nome)); }

    // Adds a child on top of the others (or at the given stacking index) and names it.
    template<class T>
    T *adicionar(T *filho, const QString &nome = QString())
    {
        if (!nome.isEmpty())
            filho->setObjectName(nome);
        filho->setParentItem(this);
        return filho;
    }
    // Removes a child from this object without deleting it.
    void remover(QGraphicsItem *filho);
    // Puts a child on top of its siblings.
    void trazerParaFrente(QGraphicsItem *filho);

    // Numbered frames, counted from 1.
    int quadroAtual() const { return m_quadro; }
    int totalQuadros() const;
    void noQuadro(int quadro, QGraphicsItem *filho);
    void irParaQuadro(int quadro);

    // Positioning against a reference box: `base` (its size only, at the origin of this
    // object's parent), else the screen.
    void posicionarHorizontal(const QGraphicsItem *base = nullptr);
    void posicionarVertical(const QGraphicsItem *base = nullptr);
    void centralizarHorizontal(const QGraphicsItem *base = nullptr, bool posicionar = false);
    void centralizarVertical(const QGraphicsItem *base = nullptr, bool posicionar = false);
    void centralizar(const QGraphicsItem *base = nullptr);
    void posicionarTopo();
    void posicionarEsquerda();
    void posicionarBaixo(const QGraphicsItem *base = nullptr);
    void posicionarDireita(const QGraphicsItem *base = nullptr);
    void posicionarEsquerdaTopo();
    void posicionarEsquerdaBaixo(const QGraphicsItem *base = nullptr);
    void posicionarDireitaTopo(const QGraphicsItem *base = nullptr);
    void posicionarDireitaBaixo(const QGraphicsItem *base = nullptr);
    void copiarPosicao(const QGraphicsItem *alvo);
    void copiarTamanho(const QGraphicsItem *alvo);
    void copiarPosicaoTamanho(const QGraphicsItem *alvo);
    virtual void updatePosicao() {}

    // For the input router: the only children that can lie under `local` (in this object's
    // coordinates), in stacking order, bottom first. Returns false when the object cannot
    // tell them without visiting every child; the router then visits them all.
    using Candidatos = QVarLengthArray<QGraphicsItem *, 32>;
    virtual bool filhosEm(const QPointF &, Candidatos &) const { return false; }

protected:
    void aplicarQuadro();

private:
    int m_quadro = 1;
    QList<QPair<int, QPointer<QGraphicsObject>>> m_quadrosObjetos;
    QList<QPair<int, QGraphicsItem *>> m_quadrosItens; // plain items are owned by this object
};
