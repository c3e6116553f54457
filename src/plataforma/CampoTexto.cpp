/*
 * Hosts a QLineEdit on the graphics scene and checks input before the widget sees it. The item
 * installs itself as an event filter on the field: key presses, pastes and input-method commits
 * are tested against the restriction, offered to listeners as a cancellable event, and then passed
 * on, inserted here or swallowed. Listeners set the cancel flag through a reference that is read
 * straight after the emit, so they must be connected directly, not queued. Text set by code
 * through setText() meets neither the restriction nor the event.
 */
#include "plataforma/CampoTexto.h"

#include "plataforma/Tema.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QRegularExpression>

CampoTexto::CampoTexto(double largura, double altura, QGraphicsItem *pai)
    : QGraphicsProxyWidget(pai)
    , m_campo(new QLineEdit())
{
    m_campo->setFrame(false);
    m_campo->setAttribute(Qt::WA_TranslucentBackground);
    m_campo->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    m_campo->setFont(Tema::fonte(altura * 0.5));
    // Both sides are rounded and kept at 1 pixel or more: 120.4 by 0.3 becomes 120 by 1.
    m_campo->setFixedSize(qMax(1, qRound(largura)), qMax(1, qRound(altura)));
    setCor(Tema::TEXTO);
    setWidget(m_campo);
    // No context menu: pasting goes through the restriction below, never around it.
    m_campo->setContextMenuPolicy(Qt::NoContextMenu);
    m_campo->installEventFilter(this);
    connect(m_campo, &QLineEdit::textEdited, this, &CampoTexto::alterado);
    connect(m_campo, &QLineEdit::returnPressed, this, &CampoTexto::enter);
}

void CampoTexto::setRestrict(const QString &conjunto) { m_restricao = conjunto; }

QString CampoTexto::filtrar(const QString &texto) const
{
    if (m_restricao.isEmpty())
        return texto;
    // The set goes inside a regular-expression character class, so ranges and escapes work: with
    // "0-9", the text "a1b2" comes out as "12".
    const QRegularExpression permitido(QStringLiteral("[%1]").arg(m_restricao));
    QString saida;
    for (const QChar c : texto) {
        if (permitido.match(QString(c)).hasMatch())
            saida.append(c);
    }
    return saida;
}

void CampoTexto::setDisplayAsPassword(bool senha)
{
    m_campo->setEchoMode(senha ? QLineEdit::Password : QLineEdit::Normal);
}

void CampoTexto::setSelection(int inicio, int fim)
{
    // QLineEdit takes a start and a length, not an end: 2 and 5 select three characters. Equal
    // ends only place the caret.
    m_campo->setSelection(inicio, fim - inicio);
    if (fim == inicio)
        m_campo->setCursorPosition(inicio);
}

int CampoTexto::selectionBeginIndex() const
{
    // selectionStart() is -1 without a selection, so the caret position stands in.
    return m_campo->hasSelectedText() ? m_campo->selectionStart() : m_campo->cursorPosition();
}

void CampoTexto::setCor(const QColor &cor)
{
    QPalette p = m_campo->palette();
    p.setColor(QPalette::Text, cor);
    m_campo->setPalette(p);
}

void CampoTexto::setCorPrompt(const QColor &cor)
{
    QPalette p = m_campo->palette();
    p.setColor(QPalette::PlaceholderText, cor);
    m_campo->setPalette(p);
}

void CampoTexto::focar()
{
    setFocus();
    m_campo->setFocus();
}

void CampoTexto::desfocar()
{
    // The item first: losing the scene's focus is what delivers the focus-out to the field
    // (with the field's own focus cleared first, the item finds no focused field to tell).
    clearFocus();
    m_campo->clearFocus();
}

bool CampoTexto::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo != m_campo)
        return QGraphicsProxyWidget::eventFilter(alvo, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        emit focoEntrou();
        break;
    case QEvent::FocusOut:
        emit focoSaiu();
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->matches(QKeySequence::Paste)) {
            // A paste is typed text too: restricted and announced like any other.
            const QString t = filtrar(QGuiApplication::clipboard()->text());
            if (!t.isEmpty()) {
                EntradaTexto entrada{t};
                emit entradaTexto(entrada);
                if (!entrada.cancelado)
                    m_campo->insert(t);
            }
            return true;
        }
        const QString t = k->text();
        if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127 || (k->modifiers() & Qt::ControlModifier))
            break; // editing keys and shortcuts go to the field
        // A key press is taken whole or not at all; returning true keeps it from the field.
        if (filtrar(t) != t)
            return true;
        EntradaTexto entrada{t};
        emit entradaTexto(entrada);
        if (entrada.cancelado)
            return true;
        break;
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(evento);
        if (im->commitString().isEmpty())
            break;
        const QString t = filtrar(im->commitString());
        EntradaTexto entrada{t};
        if (!t.isEmpty())
            emit entradaTexto(entrada);
        // A commit that passes whole goes on to the field untouched. Otherwise the event is
        // swallowed and the permitted part, if any, is inserted here unless a listener cancelled
        // it.
        if (t != im->commitString() || entrada.cancelado) {
            if (!t.isEmpty() && !entrada.cancelado)
                m_campo->insert(t);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QGraphicsProxyWidget::eventFilter(alvo, evento);
}
