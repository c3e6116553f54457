#pragma once

#include "shell/Resposta.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What the registration form sends and what the profile edit shows: the save record of
// salvar_usuario / atualizar_usuario built from the form's values, and the user record of
// dados_usuario turned into the texts the form's fields and pick-lists are filled with.
// Plain values both ways, so the rules can be read and tested apart from the screen.
namespace RegistroCadastro {

// The form's values as the fields hold them (texts untrimmed), and the choices of the
// pick-lists as the texts they show.
struct Valores {
    bool alterar = false;   // profile edit, else a new registration
    qint64 id = 0;          // the logged-in user's id (edit only)
    int versaoTermo = 0;    // the terms version loaded with the form (new registration)
    QString cpf;            // as typed, dots and dash included
    QString login;
    QString senha;
    QString foto;           // the photo's file name, empty without a photo
    QString nome;
    QString email;          // the first e-mail field
    QString celular;        // as the mask shows it: "(11) 987654321"
    QString rede;
    QString calcado;        // "33" to "48"
    QString manequim;       // "P", "M", "G", "GG"
    QString mes;            // admission month "01" to "12"
    QString ano;            // admission year, four digits
    QString diaNasc;
    QString mesNasc;
    QString anoNasc;
    QString cep;            // hyphen and all
    QString rua;
    QString numero;
    QString complemento;
    QString bairro;
    QString estado;         // a state code, or empty
    QString cidade;         // a name from the state's list, or empty
    QString tipoCodigo;     // the chosen user type's code ("VL", "FV", "PR", "FU")
};

// The phone field's placeholder, shown until a digit is typed.
inline const QString PLACEHOLDER_CELULAR = QStringLiteral("(XX) XXXXX-XXXX");

// The save record in the order the server has always received it. A new registration
// sends CPF, login, the accepted terms version and, for any type but the first, the type
// asked for; the edit sends the id and leaves CPF and login empty.
Variaveis registro(const Valores &v, int versaoApp);

// The phone as the record carries it: the field without "(", ")" and blanks. A field
// still showing its placeholder is sent empty.
QString celularEnviado(const QString &campo);

// The user record of dados_usuario as the edit form shows it. Absent and null keys are
// empty text; the dates are split into the texts the pick-lists look up.
struct Dados {
    QString id;
    QString nome;
    QString cpf;
    QString email;
    QString celular;        // already in the form's shape, see celularExibido
    QString rede;
    QString cep;
    QString rua;
    QString numero;
    QString complemento;
    QString bairro;
    QString estado;
    QString cidade;
    QString tipo;
    QString calcado;
    QString manequim;
    QString mes;            // admission month text ("" without a date)
    QString ano;            // admission year text
    QString diaNasc;        // "01" without a birth date
    QString mesNasc;        // "01" without a birth date
    QString anoNasc;        // "1980" without a birth date
    QString login;
    QString foto;
};

Dados ler(const QJsonObject &usuario);

// `Celular` of the record, hyphens dropped, in the phone field's shape: 9 characters or
// fewer get the area-code marker "(XX) " before them, longer ones are split after the
// second character as "(DD) rest".
QString celularExibido(const QString &celular);

// The edit form keeps what it did not touch: a stored shoe size that is a whole number
// outside the form's list is added to that list in numeric order, and a stored birth
// date whose year is older than the oldest of the year list (newest first) adds its year
// at the old end, so that both are selected, shown and saved unchanged. Anything else
// (not a whole number, not a date of the record's form) changes no list.
void incluirCalcado(QStringList &calcados, const QString &calcado);
void incluirAnoNasc(QList<int> &anos, const Dados &dados);

// A date of the record ("yyyy-mm-dd"): the year is its first four characters, the month
// what lies between its first and its last "-", the day what follows the last "-".
struct Data {
    QString ano;
    QString mes;
    QString dia;
};
Data partesDaData(const QString &data);

} // namespace RegistroCadastro
