/*
 * Forces text typed, pasted or committed by an input method in a QLineEdit into a fixed mask. The
 * event filter takes the event before the field does and hands its text to digitar, which works
 * out the new text and caret through aplicar or colar and writes both back. Those two are static
 * and touch no widget, so the mask rules run on plain strings.
 */
#include "account/MascaraText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {
bool encaixa(QChar slot, QChar c)
{
    const char16_t u = c.unicode();
    const bool digito = u >= u'0' && u <= u'9';
    const bool letra = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
    switch (slot.unicode()) {
    case u'9': return digito;
    case u'a': return letra;
    case u'*': return digito || letra;
    default: return false;
    }
}
bool isSlot(QChar m) { return m == u'9' || m == u'a' || m == u'*'; }
} // namespace

MascaraText::MascaraText(QLineEdit *_obj, const QString &_mascara)
    : obj(_obj)
    , mascara(_mascara)
{
    if (obj) {
        // 32767 is QLineEdit's own default limit, so an empty mask leaves the length free.
        obj->setMaxLength(mascara.isEmpty() ? 32767 : int(mascara.size()));
        // Pasting goes through the mask (the shortcut below), never around it.
        obj->setContextMenuPolicy(Qt::NoContextMenu);
        obj->installEventFilter(this);
    }
}

MascaraText::~MascaraText() { limpar(); }

void MascaraText::limpar()
{
    if (obj)
        obj->removeEventFilter(this);
    obj = nullptr;
}

std::optional<MascaraText::Resultado> MascaraText::aplicar(const QString &mascara, const QString &texto, int cursor,
                                                           const QString &entrada)
{
    if (entrada.isEmpty())
        return std::nullopt;
    const QChar c = entrada.at(0);
    const int k = c.unicode();
    // Codes outside '0' to 'z' are refused outright, so under "99/99" pasting "12/34" or "1234"
    // gives the same text.
    if (k < 48 || k > 122)
        return std::nullopt;
    const int n = int(mascara.size());
    // One string per mask position; those not reached stay empty and add nothing to the join.
    QList<QString> copia(n);
    for (int i = 0; i < n && i < texto.size(); ++i)
        copia[i] = texto.at(i);
    int p = qMax(0, cursor);
    // Literals are written until a slot ends the loop. With "99/99", text "12" and caret 2, typing
    // 3 gives "12/3" and caret 4; typing x gives "12/" and caret 3, because the literal stays even
    // when the slot rejects the letter.
    while (p < n) {
        const QChar m = mascara.at(p);
        if (!isSlot(m)) {
            copia[p] = m;
            ++p;
            continue;
        }
        if (encaixa(m, c)) {
            copia[p] = c;
            ++p;
        }
        break;
    }
    return Resultado{copia.join(QString()), p};
}

MascaraText::Resultado MascaraText::colar(const QString &mascara, const QString &texto, int cursor, const QString &colado)
{
    Resultado r{texto, cursor};
    for (const QChar c : colado) {
        if (auto novo = aplicar(mascara, r.texto, r.cursor, QString(c)))
            r = *novo;
    }
    return r;
}

void MascaraText::digitar(const QString &entrada, bool isColagem)
{
    if (!obj)
        return;
    const int cursor = obj->hasSelectedText() ? obj->selectionStart() : obj->cursorPosition();
    if (isColagem) {
        const Resultado r = colar(mascara, obj->text(), cursor, entrada);
        obj->setText(r.texto);
        obj->setCursorPosition(r.cursor);
        return;
    }
    if (auto r = aplicar(mascara, obj->text(), cursor, entrada)) {
        // setText moves the caret to the end, so the position has to be set after it.
        obj->setText(r->texto);
        obj->setCursorPosition(r->cursor);
    }
}

bool MascaraText::eventFilter(QObject *alvo, QEvent *evento)
{
    // With an empty mask aplicar would return an empty text and wipe the field, so those events
    // pass through untouched.
    if (alvo != obj || mascara.isEmpty())
        return QObject::eventFilter(alvo, evento);
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->matches(QKeySequence::Paste)) {
            digitar(QGuiApplication::clipboard()->text(), true);
            return true;
        }
        const QString t = k->text();
        // Editing keys (Backspace, Delete, arrows) and shortcuts go to the field as usual.
        if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127 || (k->modifiers() & Qt::ControlModifier))
            return false;
        digitar(t, false);
        return true; // the field never inserts the typed character itself
    }
    if (evento->type() == QEvent::InputMethod) {
        auto *im = static_cast<QInputMethodEvent *>(evento);
        if (!im->commitString().isEmpty()) {
            // aplicar reads only the first character, so a longer commit takes the paste route.
            digitar(im->commitString(), im->commitString().size() > 1);
            return true;
        }
    }
    return QObject::eventFilter(alvo, evento);
}
