#pragma once

#include <QString>

class CampoTexto;
class MolduraExtended;
class Passeio;

// The login screen's steps of the screenshot walk: the LOGIN stage with its prompts, a demo
// account typed in, the answer of the server to a wrong password and the recovery stage.
namespace PasseioLogin {
void adicionarPassos(Passeio &passeio);

// The user's gestures on a login screen: a tap on a field, then the text as the keyboard
// types it; a tap on a named child of the screen.
void digitar(CampoTexto *campo, const QString &texto);
void tocar(MolduraExtended *tela, const QString &nome);
}
