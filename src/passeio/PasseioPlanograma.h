#pragma once

class Passeio;

// The planogram training in the walk, opened through the controller's opener (the
// planogram hub is not built yet): the introduction, the first tip, each game at its start,
// a wrong test with its marks, the tip of game 2, a view between games and the final view.
namespace PasseioPlanograma {
void adicionarPassos(Passeio &passeio);
}
