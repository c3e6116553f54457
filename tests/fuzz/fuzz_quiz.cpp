// The league's outside bytes: the stored results file "quiz_resultado.xml" (what it gives,
// written back, reads back the same, and its upload text is a JSON array of one object per
// record), the upload reply (accepted: every record carried leaves; else nothing does) and
// the championship and question objects of the replies; and a match's progress file (one
// record per question of the match, each question once, and written back it reads the same).
#include "Fuzz.h"

#include "training/ControleQuiz.h"
#include "training/QuizTela.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
void objetos(const QJsonValue &v, int profundidade)
{
    if (v.isObject()) {
        Campeonato c(v.toObject());
        Questao q(v.toObject());
    }
    if (profundidade > 2)
        return;
    if (v.isObject())
        for (const QJsonValue &f : v.toObject())
            objetos(f, profundidade + 1);
    if (v.isArray())
        for (const QJsonValue &f : v.toArray())
            objetos(f, profundidade + 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    QuizTela::aleatorio = [] { return 0.5; }; // the same input, the same run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);

    bool ok = false;
    const QList<QuizResultado> lidos = ControleQuiz::lerTexto(bytes, &ok);
    if (ok) {
        for (const QuizResultado &r : lidos)
            FUZZ_VERIFICAR(r.isValido());
        bool de_novo_ok = false;
        FUZZ_VERIFICAR(ControleQuiz::lerTexto(ControleQuiz::textoArquivo(lidos), &de_novo_ok) == lidos && de_novo_ok);
        QJsonParseError erro{};
        const QJsonDocument envio = QJsonDocument::fromJson(ControleQuiz::montarResultadoQuiz(lidos).toUtf8(), &erro);
        FUZZ_VERIFICAR(erro.error == QJsonParseError::NoError && envio.isArray() && envio.array().size() == lidos.size());
    }

    ControleQuiz::listaResultados = lidos;
    ControleQuiz::aplicarEnvio(lidos, QStringLiteral("ok"), QString::fromUtf8(bytes));
    FUZZ_VERIFICAR(ControleQuiz::listaResultados.isEmpty() || ControleQuiz::listaResultados == lidos);
    ControleQuiz::listaResultados.clear();

    const QString texto = QString::fromUtf8(bytes);
    const int total = tamanho ? int(dados[0] % 12) : 0;
    const QList<QuizResultadoParcial> progresso = QuizTela::lerProgresso(texto, total);
    FUZZ_VERIFICAR(progresso.size() == total);
    QList<bool> visto(total, false);
    for (const QuizResultadoParcial &r : progresso) {
        FUZZ_VERIFICAR(r.idOriginal >= 0 && r.idOriginal < total && !visto[r.idOriginal]);
        visto[r.idOriginal] = true;
    }
    const QList<QuizResultadoParcial> relido = QuizTela::lerProgresso(QuizTela::textoProgresso(progresso), total);
    for (qsizetype i = 0; i < progresso.size(); ++i)
        FUZZ_VERIFICAR(relido[i].idOriginal == progresso[i].idOriginal && relido[i].resposta == progresso[i].resposta
                       && relido[i].tempo == progresso[i].tempo && relido[i].respondido == progresso[i].respondido
                       && relido[i].acerto == progresso[i].acerto);

    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    objetos(doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), 0);
    return 0;
}
