#pragma once

class Passeio;

// The walk's road into the quiz league: the championship list from the main menu.
void adicionarCaminhoLiga(Passeio &passeio);
