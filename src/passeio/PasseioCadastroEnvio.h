#pragma once

class Passeio;

// The registration's submit and the profile edit in the screenshot walk, against the
// stand-in server: a new registration filled and sent, its success and the login stage it
// leaves filled in; then "Meu cadastro" of the logged-in account, its filled form, the
// "ATUALIZAR" button and the success of the save.
namespace PasseioCadastroEnvio {
void adicionarPassos(Passeio &passeio);
}
