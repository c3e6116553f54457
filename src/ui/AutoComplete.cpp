/*
 * Offers keyword suggestions under text inputs. An edit filters that input's keywords, fills its
 * own box with one link per match and hangs the box in a scroll window the inputs share. Entries
 * are keyed by the input's object name, which the edit and tap handlers carry. Link targets are
 * indexes into the entry's `ofertas`, so list and HTML are built together. `container` is the box
 * of the input edited last, and `escolher` and `sugestoes` work on it.
 */
#include "ui/AutoComplete.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/TextfieldPrompt.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr double DISTANCIA = 20;     // below the input's bottom edge
constexpr double TOPO_CAIXA = 20;    // the text inside the holder
constexpr double ALTURA_LINHA = 30;

QFont fonteSugestoes()
{
    QFont f(QStringLiteral("RobotoCondensedRegular"));
    f.setFamilies({QStringLiteral("RobotoCondensedRegular"), Tema::FAMILIA});
    f.setPixelSize(26);
    return f;
}
} // namespace

AutoComplete::AutoComplete()
{
    setObjectName(QStringLiteral("autoComplete"));
}

AutoComplete::~AutoComplete()
{
    // The handlers read `m_entradas`, which is destroyed before QObject's destructor would drop
    // the connections, so they are cut here.
    for (auto it = m_entradas.begin(); it != m_entradas.end(); ++it)
        disconnect(it->edicao);
}

void AutoComplete::addAutoComplete(CampoTexto *textField, const ConjuntoTags &keywords)
{
    if (!textField)
        return;
    // The name becomes the entry's key, so an unnamed input gets one from the entry count:
    // `campo0` when there are none yet.
    if (textField->objectName().isEmpty())
        textField->setObjectName(QStringLiteral("campo%1").arg(m_entradas.size()));
    const QString nome = textField->objectName();

    // 1-2. The holder inside its drag window, under the input.
    if (!scroll) {
        m_holder = new MolduraExtended();
        m_holder->setObjectName(QStringLiteral("holder"));
        // Place and width come from the input being registered when the window is created; inputs
        // registered while it exists share it.
        const QRectF r = textField->mapRectToItem(this, textField->boundingRect());
        scroll = adicionar(new ScrollVerticalGroup(), QStringLiteral("scroll"));
        scroll->setPos(r.left(), r.bottom() + DISTANCIA);
        // With a usable height of 1000 and the window at y 300, the list gets 650 - 300 = 350.
        tamanhoLista = 0.65 * Main::fullH - scroll->y();
        fundo = m_holder->adicionar(new Forma(), QStringLiteral("fundo"));
        fundo->setPincel(Tema::BRANCO);
        QPen contorno(Qt::black);
        contorno.setCosmetic(true);
        contorno.setWidthF(1);
        fundo->setCaneta(contorno);
        // An input low on the screen can make `tamanhoLista` zero or negative; the window then
        // still gets a height of 1.
        scroll->criar(r.width(), qMax(1.0, tamanhoLista), m_holder, true, false);
        scroll->iniciar();
        scroll->setVisible(false);
    }

    // 3. The suggestion box of this input.
    auto *caixa = new Texto(QString(), fonteSugestoes(), Qt::black);
    caixa->setObjectName(QStringLiteral("sugestoes_") + nome);
    caixa->setLarguraTexto(textField->boundingRect().width());
    caixa->setAlinhamento(Qt::AlignHCenter);
    caixa->setY(TOPO_CAIXA);
    caixa->setTextInteractionFlags(Qt::NoTextInteraction);
    TextfieldPrompt::marcarCampoTexto(caixa);

    Entrada e;
    e.campo = textField;
    e.palavras = keywords;
    e.caixa = caixa;
    // 5. Edits by the user, and taps on the box's links.
    e.edicao = connect(textField, &CampoTexto::alterado, this, [this, nome] { aoEditar(nome); });
    if (Roteador *r = Roteador::atual())
        e.idToque = r->ouvir(caixa, Roteador::CLICK, this, [this, nome](EventoToque &ev) { aoTocar(nome, ev); });
    // The box waits outside the holder until there is something to offer.
    caixa->setParent(this);
    m_entradas.insert(nome, e);
}

void AutoComplete::aoEditar(const QString &nome)
{
    auto it = m_entradas.find(nome);
    if (it == m_entradas.end() || !it->campo || !it->caixa)
        return;
    Entrada &e = *it;
    const QString texto = e.campo->text();
    // Set even when nothing matches, so `sugestoes` then answers for this input, with an empty
    // list.
    container = e.caixa;
    e.ofertas.clear();
    if (texto.size() >= 2) {
        const QString consulta = texto.toLower();
        for (const QString &chave : e.palavras.palavras()) {
            // Both sides are lowered, so "Ca" finds "ABACATE"; the lowered form is also what a
            // pick writes into the input.
            const QString minuscula = chave.toLower();
            if (minuscula.contains(consulta))
                e.ofertas.append(minuscula);
        }
    }
    if (e.ofertas.isEmpty()) {
        if (texto.size() < 2)
            e.caixa->setText(QString());
        tirarCaixa(e);
        return;
    }
    if (e.caixa->parentItem() != m_holder)
        e.caixa->setParentItem(m_holder);
    e.caixa->setLarguraTexto(e.campo->boundingRect().width());
    QString html;
    for (int i = 0; i < e.ofertas.size(); ++i) {
        if (i)
            html += QStringLiteral("<br>");
        // The keyword is filled in last, so a "%1" inside it stays as typed, and escaping keeps
        // "<" or "&" as text.
        html += QStringLiteral("<a href=\"%1\" style=\"color:#000000; text-decoration:none\">%2 </a>")
                    .arg(i)
                    .arg(e.ofertas.at(i).toHtmlEscaped());
    }
    e.caixa->setHtmlText(html);
    QTextDocument *d = e.caixa->document();
    // New HTML brings its own block formats, so centring and line height are merged in after it,
    // and before the box is measured.
    QTextCursor c(d);
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignHCenter);
    f.setLineHeight(ALTURA_LINHA, QTextBlockFormat::FixedHeight);
    c.mergeBlockFormat(f);
    scroll->setVisible(true);
    scroll->setarPosicao(0);
    const QRectF r = e.caixa->boundingRect();
    QPainterPath p;
    // The extra 40 is the 20 above the text (`TOPO_CAIXA`) and 20 below: a box 90 high gets a
    // background of 130.
    p.addRect(0, 0, r.width(), r.height() + 40);
    fundo->setCaminho(p);
}

void AutoComplete::tirarCaixa(Entrada &e)
{
    if (scroll)
        scroll->setVisible(false);
    // A detached box has no parent item to own it, so this object takes it back; a box already
    // outside is left alone.
    if (e.caixa && e.caixa->parentItem()) {
        Exibicao::desanexar(e.caixa);
        e.caixa->setParent(this);
    }
}

void AutoComplete::aoTocar(const QString &nome, EventoToque &ev)
{
    auto it = m_entradas.find(nome);
    if (it == m_entradas.end() || !it->caixa)
        return;
    const QPointF p = ev.localEm(it->caixa);
    // Off a link the anchor is empty and `toInt` fails, so the tap is ignored; on the third line
    // it is "2".
    const QString ancora = it->caixa->document()->documentLayout()->anchorAt(p);
    bool ok = false;
    const int indice = ancora.toInt(&ok);
    if (ok)
        escolherEm(*it, indice);
}

void AutoComplete::escolher(int indice)
{
    if (!container)
        return;
    for (auto it = m_entradas.begin(); it != m_entradas.end(); ++it) {
        if (it->caixa == container) {
            escolherEm(*it, indice);
            return;
        }
    }
}

void AutoComplete::escolherEm(Entrada &e, int indice)
{
    // An index outside the current offers changes nothing, nor does a pick whose input is gone.
    if (indice < 0 || indice >= e.ofertas.size() || !e.campo)
        return;
    const QString escolhida = e.ofertas.at(indice);
    e.campo->setText(escolhida); // not an edit: no change follows
    e.campo->campo()->setCursorPosition(int(escolhida.size()));
    tirarCaixa(e);
}

void AutoComplete::fecharCombo()
{
    // Goes through every entry, since boxes other than `container` may still hold text and offers.
    for (auto it = m_entradas.begin(); it != m_entradas.end(); ++it) {
        it->ofertas.clear();
        if (it->caixa)
            it->caixa->setText(QString());
        tirarCaixa(*it);
    }
}

QStringList AutoComplete::sugestoes() const
{
    for (auto it = m_entradas.cbegin(); it != m_entradas.cend(); ++it) {
        // A pick leaves `ofertas` filled, so the open state decides whether they still count.
        if (it->caixa == container)
            return isAberto() ? it->ofertas : QStringList();
    }
    return {};
}

// The window is shared, so its being visible is not enough: the last edited input's box must also
// hang in it.
bool AutoComplete::isAberto() const { return scroll && scroll->isVisible() && container && container->parentItem() == m_holder; }
