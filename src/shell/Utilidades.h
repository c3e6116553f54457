#pragma once

#include "shell/Instante.h"

#include <QImage>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <random>

// Small shared helpers: text clean-up, memory release, resource paths, date and time
// texts, the e-mail check and the random order of a list. All static, no state.
class QGraphicsItem;

class Utilidades {
public:
    Utilidades() = delete;

    // Centring of display objects. With `pai`: inside the parent's box, its position added;
    // without: horizontally on the usable width fullW, vertically on the stage height.
    static void centralizar(QGraphicsItem *alvo, const QGraphicsItem *pai = nullptr);
    static void centralizarHorizontal(QGraphicsItem *alvo, const QGraphicsItem *pai = nullptr);
    static void centralizarVertical(QGraphicsItem *alvo, const QGraphicsItem *pai = nullptr);

    // Fits an object into a box keeping its proportions, enlarging as well as reducing:
    // it always touches the box on at least one side.
    static void encaixar(QGraphicsItem *objeto, double limiteLargura, double limiteAltura);

    // A new transparent image of the same size holding the original mirrored left to right
    // for "x", top to bottom for any other axis.
    static QImage flipBitmapData(const QImage &original, const QString &axis = QStringLiteral("x"));

    // The larger of minimo and (the smaller of maximo and valor); NaN in, NaN out.
    static double clamp(double valor, double minimo, double maximo);

    // Line-wise clean-up: removes white space and "|" at the start of every line, blank
    // lines and the line feeds at the end of the text; blanks at the end of a line stay.
    // A line break across blank lines survives only when the last blank line held blanks.
    // "Blank" in the app means: trim(s) is empty.
    static QString trim(const QString &s);

    // Asks for a memory collection when App::isLimparMemoria is set. Called after a screen
    // or a large object is destroyed.
    static void limparMemoria();

    // True when the text holds, anywhere, an address of lower-case letters, digits and
    // ".", "_", "-", then "@", a domain of lower-case letters, digits, "." and "-", then
    // "." and two to four lower-case letters. Not anchored, case-sensitive.
    static bool verificarEmail(const QString &email);

    // The file URL of the relative path in the installation folder when the file exists
    // there, else of the same path in private storage (whether or not it exists there).
    static QUrl obterCaminho(const QString &caminho);
    // The same choice, as a local file path.
    static QString obterCaminhoLocal(const QString &caminho);
    // The file URL of the relative path in private storage.
    static QUrl obterCaminhoXML(const QString &caminho);

    // "yyyy-mm-dd" to "dd/mm/yyyy" by cutting at the first and last "-"; no number is read
    // or padded ("2020-1-31" gives "31/1/2020", a text without "-" gives text + "//").
    static QString converterData(const QString &data);

    // Whole minutes and seconds as "mm:ss", each with at least two digits; minutes are
    // not capped at 59.
    static QString converterMilisegundos(double milisegundos);

    // A moment from a server date text: "yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss" or with "T"
    // before the time, in local time; ending in "Z", in UTC. A text that cannot be read
    // gives an Instante that compares neither before nor after any other.
    static Instante parseDate(const QString &valor);

    // Puts the elements in a uniformly random order (every order equally likely).
    template <typename Container>
    static void embaralhar(Container &lista)
    {
        std::shuffle(std::begin(lista), std::end(lista), motorAleatorio());
    }

    // The random engine behind embaralhar, seeded once from the system's entropy source.
    static std::mt19937_64 &motorAleatorio();
};
