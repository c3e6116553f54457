#pragma once

class Passeio;

// The walk's road through the objectives: the placards of the first fetch's medals, the
// placard of the objective that the shoe list completes, the objectives and medals
// screens and the points-code screen with the server's answer.
void adicionarCaminhoObjetivos(Passeio &passeio);
