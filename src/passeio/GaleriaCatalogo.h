#pragma once

class MolduraExtended;

// The screenshot walk's pages of the catalogue screens, built over the packaged sample
// catalogue under a stand-in navigation bar: the shoe list scrolled into its groups (a
// coloured header stuck to the top), and a shoe's page.
namespace GaleriaCatalogo {

// Reads the packaged catalogue when the vectors are still empty (the walk runs without a
// login); false when it could not be read.
bool garantirCatalogo();
// Each page leaves nothing behind when it is deleted: a catalogue it read is emptied again
// and the list's class-wide instance and combo entries are given back.
MolduraExtended *paginaLista();
MolduraExtended *paginaTenis();

} // namespace GaleriaCatalogo
