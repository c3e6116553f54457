#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <cstdint>
#include <optional>

// One answered question as the store and the service know it: six decimal integers as
// text (Resposta -1 and Tempo 0 for a question shown and not answered).
struct QuizResultado {
    QString AppUsuarioId;
    QString CampeonatoId;
    QString PartidaId;
    QString QuestaoId;
    QString Resposta;
    QString Tempo;

    bool operator==(const QuizResultado &o) const = default;
    // Every field a decimal integer (what the upload text writes bare).
    bool isValido() const;
};

// The state of one question of a match in play.
struct QuizResultadoParcial {
    std::int32_t idOriginal = 0;
    std::int32_t resposta = -1;
    std::int32_t tempo = 0;
    bool respondido = false;
    bool acerto = false;
};

// One championship of the championship list reply: every key copied as text (a number as
// its decimal text, a missing key empty).
class Campeonato {
public:
    Campeonato() = default;
    explicit Campeonato(const QJsonObject &objeto);

    QString Id, Nome, Descricao, DataInicio, DataEncerramento, Publico;
    QString MedalhaBronze, MedalhaPrata, MedalhaOuro, MedalhaDiamante;
    QString CampeonatoStatusId, StatusCampeonatoCodigo, StatusCampeonato;
};

// One question of a match.
class Questao {
public:
    Questao() = default;
    explicit Questao(const QJsonObject &objeto);

    std::int32_t id = 0;
    std::optional<QString> pergunta;
    QString resposta0, resposta1, resposta2, resposta3, resposta4;
    std::int32_t correto = 0;
    QString comentario;
};

// One match of a championship.
class Quiz {
public:
    std::int32_t id = 0;
    std::int32_t idCampeonato = 0;
    QString nome;
    QString descricao;
    QList<Questao> questoes;
};

// The store of answered questions that wait for the service: `listaResultados` in memory
// and the results file "quiz_resultado.xml" under "vurivo/xml" of the documents folder (one
// per device; each record carries its user), and the upload to liga/salvar_resposta_partida.
class ControleQuiz {
public:
    ControleQuiz() = delete;

    static inline QList<QuizResultado> listaResultados;

    // The first call of a run empties the list and reads the file asynchronously, appending
    // its records when the read completes; later calls keep the list.
    static void lerXML();
    // Writes the whole list to the file (atomically, marked no-backup). False on failure.
    static bool gravarXML();
    static bool isUpdate();
    static void deleteXML();
    // The upload text of the whole list ("[]" when empty).
    static QString montarResultadoQuiz();
    static QString montarResultadoQuiz(const QList<QuizResultado> &lista);

    // The upload (App::enviarQuiz): one in flight at a time; a call meanwhile makes one
    // more upload, of what is still stored, when it ends. A confirmed upload removes only
    // the records it carried; every failure is silent and changes nothing.
    static void enviar();
    static bool isEnviando() { return s_enviando; }

    // The file's path and its bytes for a list; the records of a file's bytes (a record
    // whose fields are not all decimal integers is dropped with a log line; `ok` false
    // when the text cannot be read or has no quizFeito).
    static QString caminhoArquivo();
    static QByteArray textoArquivo(const QList<QuizResultado> &lista);
    static QList<QuizResultado> lerTexto(const QByteArray &texto, bool *ok = nullptr);

    // The reply of an upload that carried `levados` (also the fuzz entry).
    static void aplicarEnvio(const QList<QuizResultado> &levados, const QString &tipo,
                             const std::optional<QString> &dados);

    // For tests: forgets that this run has read the file and drops an upload in flight.
    static void reiniciar();
    static bool isLendo() { return s_lendo; }

private:
    static inline bool s_lido = false;
    static inline bool s_lendo = false;
    static inline bool s_enviando = false;
    static inline bool s_pedidoPendente = false;
    static inline int s_geracao = 0;
    static inline QMetaObject::Connection s_conexao;
};
