#pragma once

#include "plataforma/EventoGenerico.h"
#include "plataforma/MolduraExtended.h"

#include <QPointer>
#include <QString>

#include "ui/AutoComplete.h"
class Forma;
#include "ui/TextfieldPrompt.h"

// The app-wide search bar: an input with the prompt "O que deseja buscar?", keyword
// suggestions over App::tags, a search button and, in the main menu's mode, a back button.
// A search with a non-blank text stores the text as typed in `textoDigitado` and reports
// "complete"; the back button reports "cancel". It never takes itself off the display.
// Named parts: `_mascara`, `_fundo`, `_voltarBTN` + `_voltarMC`, `_buscarBTN` + `_buscarMC`.
class PopupBusca : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString MODO_MENU_PRINCIPAL = QStringLiteral("MODO_MENU_PRINCIPAL");
    static inline const QString MODO_TELA_BUSCA = QStringLiteral("MODO_TELA_BUSCA");
    static inline const QString PROMPT = QStringLiteral("O que deseja buscar?");
    static constexpr double ALTURA = 72;

    // The text of the last search, as typed; null until the first search of the run.
    static inline QString textoDigitado;

    explicit PopupBusca(const QString &modo, bool isMascaraVisivel = true);
    ~PopupBusca() override;

    void setText(const QString &texto);
    void limpar();

    QPointer<TextfieldPrompt> campo;
    QPointer<AutoComplete> autoComplete;
    const QString modo;

    // The search icon's opacity (1 with a non-blank text, else 0.3).
    double alphaBuscar() const;

signals:
    void evento(const EventoGenerico &evento);

private:
    void atualizarIcone();
    void buscar();
    void criarAutoComplete();

    QPointer<Forma> m_mascara;
    QPointer<Forma> m_fundo;
    QPointer<Forma> m_voltarBTN;
    QPointer<MolduraExtended> m_voltarMC;
    QPointer<Forma> m_buscarBTN;
    QPointer<MolduraExtended> m_buscarMC;
    int m_idVoltar = 0;
    int m_idBuscar = 0;
    QMetaObject::Connection m_conexaoCampo;
};
