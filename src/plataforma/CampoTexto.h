#pragma once

#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QPointer>
#include <QString>

// A one-line text input on the stage: a QLineEdit inside the display tree, drawn in the
// app's look. It restricts what can be typed, masks passwords, controls caret and
// selection, and raises a cancellable text-input event before typed text goes in.
class CampoTexto : public QGraphicsProxyWidget {
    Q_OBJECT
public:
    explicit CampoTexto(double largura, double altura, QGraphicsItem *pai = nullptr);

    QLineEdit *campo() const { return m_campo; }

    QString text() const { return m_campo->text(); }
    void setText(const QString &texto) { m_campo->setText(texto); }
    // Only characters of this set can be typed, e.g. "0-9a-zA-Z@._\\-"; empty: anything.
    void setRestrict(const QString &conjunto);
    void setDisplayAsPassword(bool senha);
    bool displayAsPassword() const { return m_campo->echoMode() == QLineEdit::Password; }
    void setMaxChars(int n) { m_campo->setMaxLength(n > 0 ? n : 32767); }
    void setSelection(int inicio, int fim);
    int caretIndex() const { return m_campo->cursorPosition(); }
    int selectionBeginIndex() const;
    void setCor(const QColor &cor);
    // The colour of the hint the field shows while it is empty (QLineEdit's placeholder).
    void setCorPrompt(const QColor &cor);
    void setFonte(const QFont &fonte) { m_campo->setFont(fonte); }
    void setAlinhamento(Qt::Alignment a) { m_campo->setAlignment(a); }
    void focar();
    void desfocar();
    bool temFoco() const { return m_campo->hasFocus(); }

    // The text-input event: `texto` is about to be typed; a listener may cancel it.
    struct EntradaTexto {
        QString texto;
        bool cancelado = false;
    };

signals:
    void entradaTexto(CampoTexto::EntradaTexto &entrada);
    void alterado();                 // the user edited the text
    void focoEntrou();
    void focoSaiu();
    void enter();                    // Enter or Return

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    // The characters of `texto` that the restriction lets through.
    QString filtrar(const QString &texto) const;

    QLineEdit *m_campo;
    QString m_restricao;
};
