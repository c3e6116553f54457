// servidor-local [--porta N] [--dados PASTA]
// Starts the stand-in server on 127.0.0.1 and prints "pronto <porta>" once it listens.

#include "Servidor.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

// Reads the port and data folder from the command line, loads the seed data, registers the
// operations and then listens, so the operations are in place before the port opens. A bad port
// ends with exit code 2, a failed seed load or listen with 1. Otherwise the event loop runs until
// the application quits.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("servidor-local"));

    QCommandLineParser opcoes;
    opcoes.setApplicationDescription(QStringLiteral("Servidor local de teste do Pontaria (127.0.0.1)."));
    opcoes.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("porta"), QStringLiteral("Porta (0 escolhe uma livre)."),
                                   QStringLiteral("porta"), QStringLiteral("8765"));
    const QCommandLineOption dados(QStringLiteral("dados"),
                                   QStringLiteral("Pasta de dados (semente.json, xml/, uploads/)."),
                                   QStringLiteral("pasta"), QStringLiteral(SERVIDOR_LOCAL_DADOS));
    opcoes.addOption(porta);
    opcoes.addOption(dados);
    opcoes.process(app);

    bool ok = false;
    const uint numero = opcoes.value(porta).toUInt(&ok);
    // Checked before the narrowing to quint16 below: 65536 would wrap to 0, which asks for a free
    // port.
    if (!ok || numero > 65535) {
        std::fprintf(stderr, "porta inválida: %s\n", qPrintable(opcoes.value(porta)));
        return 2;
    }

    Servidor servidor(opcoes.value(dados));
    QString erro;
    if (!servidor.carregarSemente(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    registrarOperacoes(servidor);
    const quint16 escutando = servidor.escutar(static_cast<quint16>(numero));
    if (escutando == 0) {
        std::fprintf(stderr, "não foi possível escutar em 127.0.0.1:%u\n", numero);
        return 1;
    }
    std::printf("pronto %u\n", unsigned(escutando));
    // Output to a pipe is buffered and exec() does not return while serving, so without the flush
    // a waiting process would not see the line.
    std::fflush(stdout);
    return app.exec();
}
