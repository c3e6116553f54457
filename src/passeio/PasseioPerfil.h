#pragma once

class Passeio;

// The profile's steps of the screenshot walk: "MEU PERFIL" from the main menu with the
// level report and the photo fetched from the stand-in server, then a gallery page with the
// photo-source window and the circle editor fed by the scripted gallery.
namespace PasseioPerfil {
void adicionarPassos(Passeio &passeio);
}
