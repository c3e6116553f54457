#pragma once

class Passeio;

// The content update in the walk, against the stand-in server, whose content folder
// offers a newer banner file and backpack file.
namespace PasseioAtualizacao {

// The first check's offer over the first menu: waited for before the menu's picture.
void esperarAviso(Passeio &passeio);
// "IGNORAR" on the offer, after the menu's picture.
void ignorarAviso();

// The context menu's "Atualizar", "Verificando ...", the pending files, "ATUALIZAR", step 2
// with its bar, the success, Home and the carousel with the new banner; then the screen
// once more, up to date.
void adicionarPassos(Passeio &passeio);

} // namespace PasseioAtualizacao
