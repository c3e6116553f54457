#pragma once

class Passeio;

// The news and sponsored-athlete screens in the screenshot walk. Nothing of the app opens
// them and no data file fills their records, so the walk fills the two vectors with a small
// set of its own (pictures drawn into the app's storage) and opens them through the
// controller's openers: the news list, a news page with both folds out, the sponsored list
// and an athlete's page. The vectors are emptied again at the end.
namespace PasseioNoticias {
void adicionarPassos(Passeio &passeio);
}
