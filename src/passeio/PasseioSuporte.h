#pragma once

class Passeio;

// The support conversations' steps of the screenshot walk, on the real app logged in as
// demo.vl: the menu's unread mark, the list, the open-conversation notice, a tapped push
// notification; then, in a road of its own, as demo.fv (no conversation): the empty list,
// the new-conversation dialog and its subject pick-list.
namespace PasseioSuporte {
void adicionarPassos(Passeio &passeio);
void adicionarPassosOutraConta(Passeio &passeio);
}
