#pragma once

#include "plataforma/MolduraExtended.h"

// The gallery pages of the screenshot walk: every dialog and widget of this folder in a
// state a user would meet, on pages of the usable screen's size in design units.
namespace GaleriaDialogos {

// Four screens side by side, each under one of its dialogs: the terms of use, the update
// popup, the choice window and the notice box.
MolduraExtended *paginaDialogos();
// The buttons, rows and progress widgets, with the busy box and the start-up notice.
MolduraExtended *paginaWidgets();

} // namespace GaleriaDialogos
