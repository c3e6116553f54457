#pragma once

#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class CampoTexto;
class Forma;
class FotoUsuarioMC;
class MascaraText;
class Texto;

// The registration form of the login screen's CADASTRO stage: thirteen text inputs, ten
// display-only pick-list fields with the buttons that open their lists, the photo control,
// the terms-of-use button, the acceptance toggle and the submit button. Its background
// spans the screen width less 20. The owner puts it in a scroller, listens on its
// children and calls limpar before dropping it.
class LoginCampos : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString MASCARA_CELULAR = QStringLiteral("(99) 999999999");

    LoginCampos();
    ~LoginCampos() override;

    // Detaches the phone mask and the phone's focus handlers.
    void limpar();

    // The thirteen inputs, in screen order.
    QList<CampoTexto *> entradas() const;
    // The fourteen fields that take an edit: the inputs and the city field.
    QList<CampoTexto *> camposTexto() const;
    // The ten pick-list fields and their buttons, in the same order.
    QList<CampoTexto *> seletores() const;
    QList<MolduraExtended *> botoesSeletores() const;

    // The acceptance mark and, with it, the submit button (its background at alpha 1 with
    // the mark and 0.3 without it).
    void setAceito(bool aceito);
    bool isAceito() const;
    void setTituloBotao(const QString &titulo);
    QString tituloBotao() const;

    // Text inputs.
    QPointer<CampoTexto> nome;
    QPointer<CampoTexto> cpf;
    QPointer<CampoTexto> email;
    QPointer<CampoTexto> email2;
    QPointer<CampoTexto> celular;
    QPointer<CampoTexto> rede;
    QPointer<CampoTexto> login;
    QPointer<CampoTexto> senha;
    QPointer<CampoTexto> rua;
    QPointer<CampoTexto> numero;
    QPointer<CampoTexto> complemento;
    QPointer<CampoTexto> bairro;
    QPointer<CampoTexto> cep;

    // Pick-list fields and their buttons.
    QPointer<CampoTexto> estado;
    QPointer<CampoTexto> cidade;
    QPointer<CampoTexto> usuario;
    QPointer<CampoTexto> calcado;
    QPointer<CampoTexto> manequim;
    QPointer<CampoTexto> mes;
    QPointer<CampoTexto> ano;
    QPointer<CampoTexto> diaNasc;
    QPointer<CampoTexto> mesNasc;
    QPointer<CampoTexto> anoNasc;
    QPointer<MolduraExtended> estadoBTN;
    QPointer<MolduraExtended> cidadeBTN;
    QPointer<MolduraExtended> usuarioBTN;
    QPointer<MolduraExtended> calcadoBTN;
    QPointer<MolduraExtended> manequimBTN;
    QPointer<MolduraExtended> mesBTN;
    QPointer<MolduraExtended> anoBTN;
    QPointer<MolduraExtended> diaNascBTN;
    QPointer<MolduraExtended> mesNascBTN;
    QPointer<MolduraExtended> anoNascBTN;
    QPointer<MolduraExtended> setaCidadeMC;
    QPointer<MolduraExtended> usuariosSeta;

    QPointer<FotoUsuarioMC> fotoUsuarioMC;
    QPointer<MolduraExtended> lerBTN;
    QPointer<Texto> lerTXT;
    QPointer<MolduraExtended> liBTN;
    QPointer<MolduraExtended> liMC;
    QPointer<MolduraExtended> aceitoMC;
    QPointer<MolduraExtended> botao;
    QPointer<MolduraExtended> fundoBotao;
    QPointer<MolduraExtended> tampa;
    QPointer<MolduraExtended> titulos;
    QPointer<Forma> fundo;

private:
    CampoTexto *entrada(const QString &nomeCampo, const QString &rotulo, const QString &restricao, double &y);
    CampoTexto *seletor(const QString &nomeCampo, const QString &nomeBotao, double x, double largura, double y,
                        QPointer<MolduraExtended> &botaoSeletor);
    void rotulo(const QString &texto, double y);

    QPointer<MascaraText> m_mascara;
    QPointer<Texto> m_tituloBotao;
    QList<QMetaObject::Connection> m_focoCelular;
    double m_largura = 0;
    bool m_aceito = false;
};
