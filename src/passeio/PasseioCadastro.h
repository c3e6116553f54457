#pragma once

class Passeio;

// The registration form's steps of the screenshot walk, on a login screen of its own
// against the stand-in server: "CADASTRE-SE" and the welcome notice, the state list open,
// a postal code that fills the address, and a validation message.
namespace PasseioCadastro {
void adicionarPassos(Passeio &passeio);
}
