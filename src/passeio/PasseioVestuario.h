#pragma once

class Passeio;

// The apparel road of the screenshot walk, on the real app after the shoes: the list with
// its combo, a use category, a search with the filter popup, an item, its looks with a
// hotspot's popup, the zoom, the related apparel and Back all the way to the menu.
namespace PasseioVestuario {
void adicionarPassos(Passeio &passeio);
// The backpack road: the list, two stars, FAVORITOS, a backpack, its related apparel, an
// apparel page and Back to the menu.
void adicionarPassosMochilas(Passeio &passeio);
// The catalogue-wide search: the menu's bar, the results in their groups, a second search
// from their own bar, a brand-line shoe, Back to its list and to the menu.
void adicionarPassosBusca(Passeio &passeio);
}
