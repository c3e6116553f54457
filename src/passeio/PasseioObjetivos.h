#pragma once

class Passeio;

// The walk's road through the objectives: the placards of the first fetch's medals, the
// placard of the objective that the shoe list completes, the objectives and medals
// screens and the points-code screen with the server's answer.
void adicionarCaminhoObjetivos(Passeio &passeio);

// After a login on the walk: the fetch of the account's objectives ends and each placard it
// brought (new medals) is waited for and tapped away, so that none comes up over a later road.
void dispensarPlacasDoLogin(Passeio &passeio);
