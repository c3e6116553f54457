#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/MolduraExtended.h"

#include <QMetaObject>
#include <QPointer>

#include <array>

class CampoTexto;
class Forma;
class Texto;
struct EventoToque;

// A one-line text input with a prompt (a hint shown while the input is blank) and an
// underline. Named parts: `_label` (the input), `_labelPrompt` (drawn over it, deaf to
// touches) and `_linha`.
//
// It is inert until first placed on the display; set-up then runs once: widths and
// alignment, optional focus and soft keyboard, the prompt text, five subscriptions (the
// input's edits, a tap on the input, Enter in it, the soft keyboard closing and any release
// on the display), then the events "change" and NA_TELA. While the user types it may shift
// the whole app up (`isDeslocar`, through AcoesApp::deslocar).
class TextfieldPrompt : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString NA_TELA = QStringLiteral("NA_TELA");
    static constexpr double ALTURA = 48;

    TextfieldPrompt(const QString &textPrompt, double larguraLabel, bool isDeslocar = true, bool isCenter = true,
                    bool isPegarFocus = false);
    ~TextfieldPrompt() override;

    const QString prompt;
    const double larguraLabel;
    const bool isDeslocar;
    const bool isCenter;
    const bool isPegarFocus;

    QString getText() const;
    // Replaces the text (no edit is reported), updates the prompt, caret after the end.
    void setText(const QString &texto);
    CampoTexto *getTextField() const { return m_label; }
    void setarFoco();
    void requererTeclado();
    // Removes the set-up's subscriptions; the owner calls it before dropping the input.
    void limpar();

    bool isMontado() const { return m_montado; }
    bool isPromptVisivel() const;

    // A display object counts as a text field for the release rule when it is an input or
    // carries this mark (the suggestion boxes).
    static void marcarCampoTexto(QGraphicsObject *o);
    static bool isCampoTexto(const QGraphicsObject *o);

signals:
    void evento(const EventoGenerico &evento);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void montar();
    void atualizarPrompt();
    void tirarFoco();
    void aoSoltarNoPalco(EventoToque &e);

    CampoTexto *m_label;
    Texto *m_labelPrompt;
    Forma *m_linha;
    bool m_montado = false;
    bool m_limpo = false;
    // The five subscriptions of the set-up.
    QMetaObject::Connection m_conexaoEdicao;
    int m_idToqueCampo = 0;
    QMetaObject::Connection m_conexaoEnter;
    QMetaObject::Connection m_conexaoTeclado;
    int m_idSoltura = 0;
};
