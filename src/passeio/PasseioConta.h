#pragma once

class Passeio;

// The account checks' steps of the screenshot walk, on the real app against the stand-in
// server: "Sair", a login on older terms and its terms dialog, "ACEITO"; then a login of
// an account without a birth date and its address request.
namespace PasseioConta {
void adicionarPassos(Passeio &passeio);
// Lets the objectives' placards of earlier roads run out: while one shows it takes the
// taps meant for the screen beneath.
void esperarPlacas(Passeio &passeio);
}
