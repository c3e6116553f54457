#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// What the app knows of the device it runs on. On this desktop build everything comes
// from the command line (defaults: a phone at 326 dpi).
struct Dispositivo {
    bool isPhone = true;
    int dpi = 326;
    QString sistema = QStringLiteral("Linux");          // operating-system string
    QString versaoRuntime = QStringLiteral("AND 32,0"); // runtime version string
    bool isTelaNormal = true;                           // stage in its normal display state
    // A soft keyboard covers the bottom of the screen while a text field has the focus
    // (--teclado-virtual). A desktop has none, so the app is not shifted for it.
    bool isTecladoVirtual = false;
    QSize tamanhoJanela = QSize(450, 800);
    QString capturas;       // --capturas DIR: headless walk that writes screenshots
    QString armazenamento;  // --armazenamento DIR: private storage and documents under DIR
    QString push;           // --push JSON: the payload of a selected notification

    static Dispositivo &atual();

    // Reads --tablet, --teclado-virtual, --dpi N, --os TEXT, --runtime TEXT, --tamanho LxA, --capturas DIR,
    // --armazenamento DIR and --push JSON. Unknown arguments are left alone.
    // Returns false with a message in *erro when a value cannot be read.
    static bool lerArgumentos(const QStringList &args, Dispositivo &d, QString *erro = nullptr);
};
