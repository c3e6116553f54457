#pragma once

#include <QGraphicsObject>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPointF>

#include <functional>
#include <vector>

// A pointer event as the app's components receive it. It travels from the stage down to
// the target (capture), reaches the target, and climbs back to the stage (bubble).
struct EventoToque {
    enum class Fase { Captura = 1, Alvo = 2, Bolha = 3 };

    QString tipo;
    QPointF palco;         // stage position, in stage pixels
    int idToque = 0;       // the finger; the mouse is finger 0
    bool primario = true;  // the first finger down, which also drives the mouse events
    QPointer<QGraphicsObject> alvo;
    QPointer<QGraphicsObject> alvoAtual;
    Fase fase = Fase::Alvo;
    // A wheel turn (MOUSE_WHEEL): how far the content under the pointer should move, in
    // stage pixels, positive downwards (as a finger dragging down).
    double roda = 0;
    // A touchpad's pinch gesture (GESTURE_ZOOM): the factor it scales by since its last
    // report (above 1 spreading, below 1 closing).
    double zoom = 1;

    // The position in the coordinates of the object whose listener runs, or of any item.
    QPointF local() const;
    QPointF localEm(const QGraphicsItem *item) const;

    void stopPropagation() { parado = true; }
    void stopImmediatePropagation() { parado = imediatoParado = true; }
    bool parado = false;
    bool imediatoParado = false;
};

// The one input router of a stage. Components never read raw Qt mouse or touch events:
// they listen here, on a display object, for the types below.
//
// - A press, move or release goes to the topmost visible object under the point that
//   takes input, then runs capture -> target -> bubble along its ancestors up to the
//   stage. Listeners on the stage object hear everything (stage-wide listeners).
// - A tap ("click") follows a primary release on the same object that was pressed.
// - Every finger raises touch events; the primary finger (and the mouse) also raises the
//   mouse events, so one code path serves both.
// - A listener lives while both its display object and its context object live.
// - Objects take input unless `setMouseEnabled(o, false)`; `setMouseChildren(o, false)`
//   makes the object itself the target for hits on its children (or, with input off on
//   the object too, lets every hit on that branch through to what lies beneath).
class Roteador : public QObject {
    Q_OBJECT
public:
    static inline const QString MOUSE_DOWN = QStringLiteral("mouseDown");
    static inline const QString MOUSE_MOVE = QStringLiteral("mouseMove");
    static inline const QString MOUSE_UP = QStringLiteral("mouseUp");
    static inline const QString CLICK = QStringLiteral("click");
    static inline const QString TOUCH_BEGIN = QStringLiteral("touchBegin");
    static inline const QString TOUCH_MOVE = QStringLiteral("touchMove");
    static inline const QString TOUCH_END = QStringLiteral("touchEnd");
    static inline const QString MOUSE_WHEEL = QStringLiteral("mouseWheel");
    static inline const QString GESTURE_ZOOM = QStringLiteral("gestureZoom");

    using Funcao = std::function<void(EventoToque &)>;

    explicit Roteador(QGraphicsObject *palco, QObject *pai = nullptr);
    ~Roteador() override;

    // The router of the running stage (the last one created that still lives).
    static Roteador *atual();
    QGraphicsObject *palco() const { return m_palco; }

    int ouvir(QGraphicsObject *alvo, const QString &tipo, QObject *contexto, Funcao funcao,
              bool captura = false, int prioridade = 0);
    int ouvirPalco(const QString &tipo, QObject *contexto, Funcao funcao, bool captura = false,
                   int prioridade = 0)
    {
        return ouvir(m_palco, tipo, contexto, std::move(funcao), captura, prioridade);
    }
    void remover(int id);
    void removerContexto(const QObject *contexto);
    void removerDoAlvo(const QGraphicsObject *alvo);
    int totalOuvintes() const;

    static void setMouseEnabled(QGraphicsObject *o, bool ligado);
    static void setMouseChildren(QGraphicsObject *o, bool ligado);
    static bool mouseEnabled(const QGraphicsObject *o);
    static bool mouseChildren(const QGraphicsObject *o);

    // The object a press at this stage point would reach (the stage when nothing else).
    QGraphicsObject *alvoEm(const QPointF &palco) const;

    // Pointer input, in stage pixels. The stage view calls these; tests call them directly.
    void pressionar(const QPointF &palco, int idToque = 0);
    void mover(const QPointF &palco, int idToque = 0);
    void soltar(const QPointF &palco, int idToque = 0);
    // A tap at one point: press and release.
    void tocar(const QPointF &palco, int idToque = 0);
    // A desktop wheel turn at a stage point, `distancia` as in EventoToque::roda: one
    // MOUSE_WHEEL to the object under the point (never a tap). Ignored while a finger is
    // down.
    void rodar(const QPointF &palco, double distancia);
    // A touchpad's pinch gesture at a stage point, `razao` as in EventoToque::zoom: one
    // GESTURE_ZOOM to the object under the point. Ignored while a finger is down.
    void pincar(const QPointF &palco, double razao);
    bool isPressionado(int idToque = 0) const { return m_toques.contains(idToque); }

    // Sends an event of any type to an object through the three phases.
    void despachar(QGraphicsObject *alvo, EventoToque &evento);

private:
    struct Ouvinte {
        int id;
        QPointer<QGraphicsObject> alvo;
        QString tipo;
        QPointer<QObject> contexto;
        bool temContexto;
        Funcao funcao;
        bool captura;
        int prioridade;
    };
    struct Toque {
        QPointer<QGraphicsObject> alvoPressionado;
        bool primario;
    };

    bool isVivo(const Ouvinte &o) const;
    void executarNo(QGraphicsObject *no, EventoToque &evento, bool captura);
    void enviar(const QString &tipo, const QPointF &palco, int id, bool primario, QGraphicsObject *alvo);
    void limparMortos();

    QPointer<QGraphicsObject> m_palco;
    std::vector<Ouvinte> m_ouvintes;
    int m_proximoId = 1;
    int m_despachando = 0;
    QHash<int, Toque> m_toques;
};
