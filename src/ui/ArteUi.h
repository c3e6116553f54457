#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

#include <QTextDocument>

// Shared pieces of the art of the dialogs, buttons and widgets.

// A text document that loads nothing from outside: every image, style sheet or other
// resource an HTML text names is left out, whether it is a local file, a resource or a
// web address. The app's HTML texts come from its servers and are only shown.
class DocumentoSemRecursos : public QTextDocument {
    Q_OBJECT
public:
    explicit DocumentoSemRecursos(QObject *pai = nullptr);
    int recusados() const { return m_recusados; }

protected:
    QVariant loadResource(int tipo, const QUrl &nome) override;

private:
    int m_recusados = 0;
};

// A text field for HTML that loads no resource (see DocumentoSemRecursos).
class TextoHtml : public Texto {
    Q_OBJECT
public:
    TextoHtml(const QFont &fonte, const QColor &cor, QGraphicsItem *pai = nullptr);
    DocumentoSemRecursos *documento() const { return m_documento; }

private:
    DocumentoSemRecursos *m_documento;
};

namespace ArteUi {

// Makes a display object let every tap through to what lies beneath it.
void semToque(QGraphicsObject *o);
// Gives a shape a new rectangle (rounded when `raio` > 0), keeping its colours.
void redimensionar(Forma *forma, double largura, double altura, double raio = 0);
// Draws a piece and its children from cached bitmaps.
void cacheComoBitmap(QGraphicsItem *item);
// The natural width of a text on one line.
double larguraNatural(const Texto *texto);

// A button of the dialogs: a hit area (`nomeArea`) with its label (`nomeRotulo`) centred on
// it; the label is as wide as its text plus 10 and takes no taps.
enum class EstiloBotao { Principal, Secundario };
struct BotaoDialogo {
    Forma *area = nullptr;
    Texto *rotulo = nullptr;
};
BotaoDialogo criarBotao(MolduraExtended *pai, const QString &nomeArea, const QString &nomeRotulo, const QString &texto,
                 double largura, EstiloBotao estilo);
// Puts a button's area at (x, y) and centres its label on it.
void posicionarBotao(const BotaoDialogo &b, double x, double y);
// The "TENTAR NOVAMENTE" button of a screen whose fetch failed: a child `_reload` of `pai`
// holding a 300-unit main button (`_reloadBTN`, `_reloadTexto`) at its origin.
MolduraExtended *criarBotaoRecarregar(MolduraExtended *pai);

} // namespace ArteUi

// The icon drawings, each in a square of `lado` units with its origin at the top left.
namespace Icones {
MolduraExtended *exclamacao(double lado);
MolduraExtended *atualizacao(double lado);
MolduraExtended *seta(double lado);
MolduraExtended *certo(double lado, const QColor &cor);
MolduraExtended *errado(double lado);
} // namespace Icones
