#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

class TextoHtml;

// A full-width button row: the HTML title `_titulo` wrapping over as many lines as it
// needs, the icon `_icone` at the right, the background `_fundo` and the transparent hit
// button `_botao` over the whole row. The row is the tap target; the title takes none.
class Botao : public MolduraExtended {
    Q_OBJECT
public:
    // Icon codes (the icon's frames).
    static constexpr int SETA = 1;          // arrow
    static constexpr int CORRETO_CINZA = 2; // answer not yet judged
    static constexpr int CORRETO_VERDE = 3; // right answer
    static constexpr int INCORRETO = 4;     // wrong answer

    Botao();

    void configurar(const QString &texto, int icone);
    // Sets the HTML text and lays the row out.
    void setText(const QString &texto);
    void setIcon(int quem);

    int icone() const;

    // The title's offsets inside the row.
    static constexpr double TITULO_X = 24;
    static constexpr double TITULO_Y = 22;

private:
    Forma *m_fundo;
    Forma *m_linha;
    TextoHtml *m_titulo;
    MolduraExtended *m_icone;
    Forma *m_botao;
};
