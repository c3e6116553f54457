// The app's cold start with a large catalogue beside its start with the packaged sample:
// each start runs in a fresh process (this program started again), what main does, with a
// stored login, so the start reads the whole catalogue, up to the end of the first paint
// of the window that shows the main menu; timed from the launch of the process and from
// the top of main. The two sides alternate, pair by pair; the medians and the median of
// the pairs' ratios are printed.
//
//   python3 ferramentas/catalogo/gerar_amostra.py --tenis 5000 --saida /tmp/grande
//   QT_QPA_PLATFORM=offscreen ./build/release/tests/bench_inicio /tmp/grande [RODADAS]
//
// RODADAS: starts of each side (11 by default). Built with the tests, run by hand; use a
// Release build for figures worth comparing.
#include "CatalogoTeste.h"
#include "ProcessosBench.h"

#include "account/Login.h"
#include "data/ControleVersao.h"
#include "data/LeitorCatalogo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/NavegacaoBase.h"
#include "training/ObjetivoPlaca.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// Ends the wait at the first paint of the view once the main menu exists.
class EsperaPintura : public QObject {
public:
    explicit EsperaPintura(QElapsedTimer &relogio) : m_relogio(relogio) {}
    std::optional<double> pinturaMs; // from the top of main to the end of the paint
    std::int64_t pinturaNs = 0;      // the steady clock's reading then

protected:
    bool eventFilter(QObject *alvo, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !pinturaMs && App::_instance && App::_instance->menuPrincipal) {
            // Taken once the paint has been handled, at the loop's next turn.
            QTimer::singleShot(0, this, [this] {
                pinturaMs = double(m_relogio.nsecsElapsed()) / 1e6;
                pinturaNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch()).count();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    QElapsedTimer &m_relogio;
};

// One start, in this process, on the storage prepared under `raiz`: what main does.
int partidaNesteProcesso(int argc, char **argv, const QString &raiz)
{
    QElapsedTimer relogio;
    relogio.start();
    QApplication aplicacao(argc, argv);
    Armazenamento::definirPrivado(QDir(raiz).absoluteFilePath(QStringLiteral("privado")));
    Armazenamento::definirDocumentos(QDir(raiz).absoluteFilePath(QStringLiteral("documentos")));
    LeitorCatalogo::Antecipacao antecipacao;
    Tema::carregarFontes();
    Main::fabricaPlaca = [] { return new ObjetivoPlaca; };
    Palco palco(QSize(450, 800));
    JanelaPalco janela(&palco);
    EsperaPintura espera(relogio);
    janela.viewport()->installEventFilter(&espera);
    janela.show();
    new Main(&palco);
    QTimer::singleShot(60000, &aplicacao, &QCoreApplication::quit);
    aplicacao.exec();
    if (!espera.pinturaMs) {
        std::printf("menu não pintado\n");
        return 1;
    }
    // With the steady clock's reading at the paint, which the parent compares with the
    // moment it started this process.
    std::printf("%.3f %lld\n", *espera.pinturaMs, static_cast<long long>(espera.pinturaNs));
    std::fflush(stdout);
    std::_Exit(0); // the teardown is not part of a start
}

// Storage under `raiz` as a start with a stored login finds it: the data files of
// `origem`, the version marker, a seller's login.
bool preparar(const QString &raiz, QString origem)
{
    if (QDir(origem + QStringLiteral("/arquivos/xml")).exists())
        origem += QStringLiteral("/arquivos/xml");
    Armazenamento::definirPrivado(raiz + QStringLiteral("/privado"));
    Armazenamento::definirDocumentos(raiz + QStringLiteral("/documentos"));
    if (!CatalogoTeste::instalar(origem) || !ControleVersao::updateVersao())
        return false;
    CatalogoTeste::entrarComo(QStringLiteral("VL"));
    Login::salvarLogin();
    Login::login.reset();
    return true;
}

struct Partida {
    double pintadoMs = 0;  // from the top of main to the end of the first paint with the menu
    double processoMs = 0; // from the launch of the process to the end of that paint
};

std::optional<Partida> partida(const QString &raiz)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto lancamento = std::chrono::steady_clock::now();
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ProcessosBench::LADO), raiz});
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return std::nullopt;
    const QList<QByteArray> campos = p.readAllStandardOutput().trimmed().split(' ');
    if (campos.size() != 2)
        return std::nullopt;
    const auto pintado = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(campos[1].toLongLong()));
    return Partida{campos[0].toDouble(), std::chrono::duration<double, std::milli>(pintado - lancamento).count()};
}

} // namespace

int main(int argc, char **argv)
{
    if (const auto args = ProcessosBench::argumentosDoLado(argc, argv))
        return partidaNesteProcesso(argc, argv, args->value(0));

    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::printf("uso: bench_inicio PASTA_GRANDE [RODADAS]\n");
        return 2;
    }
    const int rodadas = argc > 2 ? std::max(1, atoi(argv[2])) : 11;
    QTemporaryDir tmp;
    const QString grande = tmp.filePath(QStringLiteral("grande")), amostra = tmp.filePath(QStringLiteral("amostra"));
    if (!preparar(grande, QString::fromLocal8Bit(argv[1]))
        || !preparar(amostra, Armazenamento::instalacao() + QStringLiteral("/arquivos/xml"))) {
        std::printf("não foi possível preparar o armazenamento\n");
        return 1;
    }

    using ProcessosBench::mediana;
    std::vector<double> pintG, pintA, procG, procA, razoes, razoesProc;
    if (!partida(amostra)) { // warms the disk cache and the loader; not counted
        std::printf("a partida falhou\n");
        return 1;
    }
    for (int i = 0; i < rodadas; ++i) {
        const auto g = partida(grande);
        const auto a = partida(amostra);
        if (!g || !a) {
            std::printf("a partida falhou\n");
            return 1;
        }
        pintG.push_back(g->pintadoMs);
        pintA.push_back(a->pintadoMs);
        procG.push_back(g->processoMs);
        procA.push_back(a->processoMs);
        razoes.push_back(g->pintadoMs / a->pintadoMs);
        razoesProc.push_back(g->processoMs / a->processoMs);
    }
    std::printf("cold start to the painted menu, median of %d fresh processes each, alternated:\n", rodadas);
    std::printf("                   from main   from the process launch\n");
    std::printf("  packaged sample: %7.1f ms  %7.1f ms\n", mediana(pintA), mediana(procA));
    std::printf("  large catalogue: %7.1f ms  %7.1f ms\n", mediana(pintG), mediana(procG));
    std::printf("  ratio (median of pairs): %5.2f     %5.2f (target <= 1.3)\n", mediana(razoes), mediana(razoesProc));
    return 0;
}
