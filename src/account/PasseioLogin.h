#pragma once

class Passeio;

// The login screen's steps of the screenshot walk: the LOGIN stage with its prompts, a demo
// account typed in, the answer of the server to a wrong password and the recovery stage.
namespace PasseioLogin {
void adicionarPassos(Passeio &passeio);
}
