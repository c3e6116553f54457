#pragma once

#include "shell/TelasContrato.h"
#include "Componentes/ScrollVertical.h"
#include "ui/Loading.h"
#include "ui/Popup.h"
#include "ui/TextfieldPrompt.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class Forma;
class Loading;
class Popup;
class ScrollVertical;
class Texto;
class TextfieldPrompt;

// The points-code screen: the ticket band and logo, the description, the code input
// "CÓDIGO DO TICKET" and the validate button. A code of the right length (after `trim`)
// goes to the server (`cartao/utilizar`), whose answer shows in a popup.
class CodigoTela : public CodigoTelaBase {
    Q_OBJECT
public:
    static constexpr double Y_LISTA = 72.35;
    static inline const QString OPERACAO_ENVIO = QStringLiteral("operacaoEnvioCodigo");
    static inline const QString DESCRITIVO = QStringLiteral(
        "Área destina ao preenchimento do código que dá direto a adição de pontos na sua conta. Os tickets de "
        "pontos são entregues pela equipe TREVANTA como forma de gratificação e reconhecimento de colaboração. "
        "\n\nCaso tenha sido contemplado, favor digitar o código no campo abaixo e clicar e clique em validar "
        "para adicionar os pontos do ticket na sua conta.");
    static inline const QString TITULO_INVALIDO = QStringLiteral("CÓDIGO INVÁLIDO");
    static inline const QString TEXTO_INVALIDO = QStringLiteral("Insira um código de 10 caracteres");
    static inline const QString TITULO_VALIDACAO = QStringLiteral("VALIDAÇÃO DO CÓDIGO");
    static inline const QString TEXTO_PROBLEMA = QStringLiteral("Ocorreu algum problema, tente novamente!");
    static inline const QString PROCESSANDO = QStringLiteral("Processando Código...");

    CodigoTela();
    ~CodigoTela() override;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    bool isPopupAberta() const override { return !m_popup.isNull(); }
    void removerPopup() override;

    void validar();
    // The outcome of the code request.
    void aoResponder(const QString &tipo, const std::optional<QString> &dados);

    // What the popup says of a reply body: the server's `resposta` for "success" (the screen
    // closes with the popup) and for "inativo", "cancelado" and "error"; anything else,
    // TEXTO_PROBLEMA.
    struct Resultado {
        QString texto;
        bool sairAoFechar = false;
    };
    static Resultado lerResposta(const QString &dados);

    TextfieldPrompt *campo() const { return m_campo; }
    MolduraExtended *botaoValidar() const { return m_validar; }
    Texto *descritivo() const { return m_descritivo; }
    Popup *popup() const { return m_popup; }
    Loading *loading() const { return m_loading; }
    ScrollVertical *scroll() const { return m_scroll; }

private:
    void abrirPopup(const QString &titulo, const QString &texto, bool sairAoFechar);
    void mostrarFormulario(bool visivel);
    void removerLoading();

    Forma *m_fundoBranco;
    QPointer<MolduraExtended> m_holder;
    QPointer<ScrollVertical> m_scroll;
    Forma *m_ticketFundo = nullptr;
    MolduraExtended *m_ticketLogo = nullptr;
    Texto *m_descritivo = nullptr;
    QPointer<TextfieldPrompt> m_campo;
    MolduraExtended *m_validar = nullptr;
    QPointer<Popup> m_popup;
    QPointer<Loading> m_loading;
    QMetaObject::Connection m_pedido;
    int m_idValidar = 0;
};
