#include "plataforma/Dispositivo.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pontaria"));
    QApplication::setOrganizationName(QStringLiteral("Trevanta"));

    QString erro;
    if (!Dispositivo::lerArgumentos(QApplication::arguments(), Dispositivo::atual(), &erro)) {
        qCritical("%s", qPrintable(erro));
        return 2;
    }
    return 0;
}
