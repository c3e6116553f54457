#pragma once

class Passeio;

// The knowledge content's steps of the screenshot walk on the real app, every step a tap:
// the technologies list (both tabs) and a technology folded out, the trends list and a
// trend folded out, the videos list and a video with both folds out and one of its thumbs,
// a shoe page's thumb, the parts of a shoe and a part's overlay, Back to the menu.
namespace PasseioConteudo {
void adicionarPassos(Passeio &passeio);
}
