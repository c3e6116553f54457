/*
 * Starts the program in one of two modes, chosen by the command-line arguments read into
 * Dispositivo. With a captures folder set, it runs the Passeio over an unshown stage and returns
 * the outcome as the exit code; otherwise it shows the stage in a window and stays in the event
 * loop. Storage folders are redirected before the catalogue reading, the fonts and Main, so that
 * these find the folders already in place.
 */
#include "data/LeitorCatalogo.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/CicloVida.h"
#include "plataforma/Dispositivo.h"
#include "plataforma/Palco.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "passeio/Passeio.h"
#include "training/ObjetivoPlaca.h"

#include <QApplication>
#include <QDir>

#include <optional>

int main(int argc, char **argv)
{
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pontaria"));
    QApplication::setOrganizationName(QStringLiteral("Trevanta"));

    QString erro;
    Dispositivo &d = Dispositivo::atual();
    if (!Dispositivo::lerArgumentos(QApplication::arguments(), d, &erro)) {
        qCritical("%s", qPrintable(erro));
        // Tells bad arguments apart from the 0 and 1 that the walk returns.
        return 2;
    }
    if (!d.armazenamento.isEmpty()) {
        const QDir raiz(d.armazenamento);
        Armazenamento::definirPrivado(raiz.absoluteFilePath(QStringLiteral("privado")));
        Armazenamento::definirDocumentos(raiz.absoluteFilePath(QStringLiteral("documentos")));
    }
    // The first catalogue reading's shoes are read meanwhile, while the window is made.
    std::optional<LeitorCatalogo::Antecipacao> antecipacao;
    // The walk skips the early reading.
    if (d.capturas.isEmpty())
        antecipacao.emplace();
    Tema::carregarFontes();
    // Set before either Main below is created.
    Main::fabricaPlaca = [] { return new ObjetivoPlaca; };

    Palco palco(d.tamanhoJanela);

    if (!d.capturas.isEmpty()) {
        Passeio passeio(&palco, d.capturas);
        passeio.montarRoteiro();
        new Main(&palco); // owned by the scene
        // A nonzero result, whatever its value, becomes exit code 1.
        return passeio.executar() == 0 ? 0 : 1;
    }

    // Declared after the stage, so it is destroyed before the stage it shows.
    JanelaPalco janela(&palco);
    janela.setWindowTitle(QStringLiteral("Pontaria"));
    janela.show();
    new Main(&palco);

    // The first activation after the window shows belongs to start-up.
    bool primeira = true;
    QObject::connect(&aplicacao, &QGuiApplication::applicationStateChanged, &aplicacao,
                     [&primeira](Qt::ApplicationState estado) {
                         if (estado != Qt::ApplicationActive)
                             return;
                         // `primeira` is captured by reference, which holds because exec() runs
                         // while main's locals are alive. Later activations reach CicloVida; other
                         // state changes leave the flag alone.
                         if (primeira) {
                             primeira = false;
                             return;
                         }
                         CicloVida::instancia().ativar();
                     });
    // A Back key that nobody consumed leaves the app, as the device would.
    QObject::connect(&CicloVida::instancia(), &CicloVida::padraoVoltar, &aplicacao, &QApplication::quit);
    return aplicacao.exec();
}
