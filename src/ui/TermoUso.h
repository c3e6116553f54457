#pragma once

#include "ui/DialogoResposta.h"

#include <QGraphicsProxyWidget>
#include <QPointer>

class ScrollVertical;
class TextoHtml;
class VisualizadorHtml;

// The long-text dialog over the whole screen: an optional icon, a title, an HTML text that
// scrolls (or shows in an embedded web view) and one button or a yes/no pair.
//
// The owner builds it, calls criarTexto (in web-view mode only once the dialog is on the
// stage, since the view is placed in screen coordinates), places it, adds it above its
// other children and listens to `evento`. On the answer, or when Back closes it, the owner
// disconnects, calls limpar, removes it and only then acts on the answer.
class TermoUso : public DialogoResposta {
    Q_OBJECT
public:
    static inline const QString OK = QStringLiteral("OK");
    static inline const QString SIM_NAO = QStringLiteral("SIM_NAO");
    static constexpr int EXCLAMACAO = 1;

    // `textoBotoes`: element 0 labels the single button (OK) or the yes button (SIM_NAO),
    // element 1 the no button. `altura` -1: the usable screen height. `icone` 0 or less:
    // no icon.
    TermoUso(const QString &modo, const QString &titulo, const QString &texto, const QStringList &textoBotoes,
             bool isWebView = false, double altura = -1, int icone = -1);
    ~TermoUso() override;

    void criarTexto();
    void limpar();

    bool isWebView() const { return m_isWebView; }
    double altura() const { return m_altura; }
    const QString &texto() const { return m_texto; }
    // The web view while it is open (web-view mode).
    QGraphicsProxyWidget *webView() const { return m_webView; }
    VisualizadorHtml *visualizador() const;
    // The scroller of the text while it exists (scroller mode).
    ScrollVertical *scroller() const;

private:
    void criarScroller();
    void abrirWebView();
    void fecharWebView();

    bool m_isWebView;
    double m_altura;
    QString m_texto;
    double m_caixaTopo = 0;
    double m_tituloBaixo = 0;
    TextoHtml *m_descritivo = nullptr;
    QPointer<ScrollVertical> m_scroller;
    QPointer<MolduraExtended> m_holder;
    QPointer<QGraphicsProxyWidget> m_webView;
};
