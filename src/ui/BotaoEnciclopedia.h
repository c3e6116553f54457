#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"

// A full-width two-line banner: the title `_titulo` over the subtitle `_subtitulo` on the
// background `_fundoEnciclopedia`, with the transparent hit button `_botao` shown only when
// `isBotao`. Without the hit button a tap lands on the background itself, so an owner can
// tell the tap by the background's name. It lays itself out once, when first placed.
class BotaoEnciclopedia : public MolduraExtended {
    Q_OBJECT
public:
    BotaoEnciclopedia(const QString &tituloText, const QString &subtituloText, double _xOriginal = 0,
                      double _yOriginal = 0, bool isBotao = false);

    Texto *titulo = nullptr;

    bool isDiagramado() const { return m_diagramado; }

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void diagramar();

    QString m_tituloText;
    QString m_subtituloText;
    bool m_isBotao;
    bool m_diagramado = false;
    Texto *m_subtitulo;
    Forma *m_fundo;
    Forma *m_botao;
};

// The final button of the planogram training: the same four children, with the texts of its
// own art, which name where a tap leads (the support conversations). It lays itself out
// once, when first placed.
class BotaoGameFinal : public MolduraExtended {
    Q_OBJECT
public:
    explicit BotaoGameFinal(double _xOriginal = 0, double _yOriginal = 0);

    Texto *titulo = nullptr;

    bool isDiagramado() const { return m_diagramado; }

    static inline const QString TITULO = QStringLiteral("FALE COM A TREVANTA");
    static inline const QString SUBTITULO = QStringLiteral("VER MINHAS CONVERSAS");

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void diagramar();

    bool m_diagramado = false;
    Texto *m_subtitulo;
    Forma *m_fundo;
    Forma *m_botao;
};
