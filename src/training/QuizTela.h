#pragma once

#include "Componentes/ScrollVertical.h"
#include "plataforma/GrupoOuvintes.h"
#include "shell/TelasContrato.h"
#include "training/ControleQuiz.h"
#include "ui/Botao.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

#include <array>
#include <functional>

class Forma;
class MolduraExtended;
class Texto;
class TextoHtml;

// One match of a championship: the start page, the questions one at a time in an order
// fixed for the match (each with its non-blank answers in a fresh order), the clock, and
// the final page with the score, the time and the tips of the missed questions.
//
// The progress file "<user>_<championship>_<match>.json" (private storage) holds the order
// and the state of every question; it is written when the match is first opened, at every
// display of a question and at every answer, so that Back, Home or a kill never loses an
// answer: a question counts from the moment it is shown, and the match resumes at the
// first question never shown. At the end the answers go to the results store, the
// progress file goes once that store was written, and the upload starts.
class QuizTela : public QuizTelaBase {
    Q_OBJECT
public:
    static constexpr double Y_CONTEUDO = 72;
    static constexpr double ALTURA_TITULO = 90;
    static constexpr int ESPERA_MS = 200;
    static constexpr int BOTOES = 5;

    enum class Estado { Inicio, Pergunta, Espera, Final };

    // The uniform random source in [0, 1) of the shuffles (tests fix it).
    static inline std::function<double()> aleatorio;
    // Shuffles in place: for i from the last index down to 0, swaps i with
    // floor(random x (i + 1)).
    static void ShuffleArray(QList<int> &input);

    // mm:ss of a time in milliseconds (minutes take as many digits as they need).
    static QString formatarTempo(qint64 ms);
    // The progress file's name for a user and a match.
    static QString arquivoProgresso(qint64 usuario, const Quiz &quiz);
    // The records of a progress file's text for a match of `total` questions (also the
    // fuzz entry): records whose `idOriginal` is no question of the match, or repeats one,
    // are dropped; the questions missing from the file follow, never shown, in a shuffled
    // order. `ok` false when the text is not a JSON array.
    static QList<QuizResultadoParcial> lerProgresso(const QString &texto, int total, bool *ok = nullptr);
    static QString textoProgresso(const QList<QuizResultadoParcial> &registros);

    QuizTela();
    ~QuizTela() override;

    void iniciar(int id) override;
    void pausar() override {}
    void limpar() override;
    void reiniciar() override;

    // State, as tests and the walk read it.
    Quiz quiz;
    QList<QuizResultadoParcial> resultadosParciais;
    int contador = 0;
    int total = 0;
    int acertos = 0;
    qint64 tempoCorrido = 0;
    qint64 tempoInicio = 0;
    qint64 tempoParcial = 0;

    Estado estado() const { return m_estado; }
    bool isRelogioAtivo() const { return !m_relogio.isNull(); }
    bool isEsperando() const { return !m_espera.isNull(); }
    Texto *descricao() const { return m_descricao; }
    Texto *tempo() const { return m_tempo; }
    MolduraExtended *relogio() const { return m_icone; }
    TextoHtml *titulo() const { return m_titulo; }
    Botao *botao(int k) const { return k >= 0 && k < BOTOES ? m_botoes[size_t(k)].data() : nullptr; }
    Botao *botaoIniciar() const { return m_iniciar; }
    Botao *botaoFinal() const { return m_final; }
    ScrollVertical *scroll() const { return m_scroll; }
    QString arquivo() const { return m_arquivo; }

private:
    void gravarProgresso();
    void montarInicio();
    void aoIniciar();
    void mostrarPergunta();
    void aoResponder(int k);
    void aoTerminarEspera();
    void montarFinal();
    void iniciarRelogio();
    void pararRelogio();
    void aoQuadro();
    void mostrarTempo();
    void removerBotoes();
    void removerBotao(QPointer<Botao> &b);
    const Questao *questaoAtual() const;
    double fimDescricao() const;
    void atualizarAltura(double fim);

    Estado m_estado = Estado::Inicio;
    QString m_arquivo;
    QString m_nomeCampeonato;
    QPointer<MolduraExtended> m_holder;
    QPointer<ScrollVertical> m_scroll;
    Forma *m_fundo = nullptr;
    Forma *m_fundoAzul = nullptr;
    Forma *m_tarjaFundo = nullptr;
    TextoHtml *m_titulo = nullptr;
    Texto *m_descricao = nullptr;
    Texto *m_tempo = nullptr;
    MolduraExtended *m_icone = nullptr;
    std::array<QPointer<Botao>, BOTOES> m_botoes;
    QPointer<Botao> m_iniciar;
    QPointer<Botao> m_final;
    QPointer<QVariantAnimation> m_relogio;
    QPointer<QVariantAnimation> m_espera;
    GrupoOuvintes m_ouvintes;
};
