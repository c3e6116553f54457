#pragma once

#include "data/Modulo.h"

#include <vector>

// The content-version check. This holds the stored side of it: the table of the stored
// data files, which the catalogue loader fills from "modulos.xml", and the integrity test
// of the stored file set. The request to the server and the comparison join this class.
class ControleVersao {
public:
    // The tokens of the stored data files, in the order of "modulos.xml".
    static inline std::vector<Modulo> tabelaLocal;

    // True when every required data file (XMLS::todos) exists under "arquivos/xml/" in
    // private storage; only existence counts.
    static bool isXMLIntacto();
};
