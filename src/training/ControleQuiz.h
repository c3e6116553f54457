#pragma once

// The stored quiz results and the local quiz list. Until the league is built these record
// their calls (Rastro) and change nothing.
class ControleQuiz {
public:
    ControleQuiz() = delete;
    static void lerXML();
    // Whether stored quiz results exist ("vurivo/xml/quiz_resultado.xml" in the documents folder).
    static bool isUpdate();
};
