#pragma once

#include "data/Arquivo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>

class Transferencia;

// One image transfer of the content update. It starts when made: a GET of the content
// server's "uploads/<pasta>/<nome>" (the name as one percent-encoded path segment); the
// bytes received are written whole, atomically, to "arquivos/<pasta>/<nome>" in private
// storage (folder created, marked no-backup) and the callback gets OK; a failed transfer,
// or bytes that cannot be written, give ERRO and leave any earlier file as it was. The
// callback runs exactly once, later, on this object's thread, unless `parar` came first.
//
// The file is written on a worker thread, so that neither the screen nor the other
// transfers wait for the disk, and without waiting for its bytes to reach the disk: a kill
// of the app leaves the image whole or absent (a power cut is not guarded against for
// images). OK comes only once the file is in place.
class Downloader : public QObject {
    Q_OBJECT
public:
    static inline const QString OK = QStringLiteral("OK");
    static inline const QString ERRO = QStringLiteral("ERRO");

    using Callback = std::function<void(const QString &resposta, const Arquivo &arquivo, Downloader *downloaderItem)>;

    Downloader(const Arquivo &arquivo, Callback callback, QObject *pai = nullptr);
    ~Downloader() override;

    // Abandons the transfer in flight; no callback follows.
    void parar();
    // Drops the file and the callback.
    void limpar();

    const Arquivo &arquivo() const { return m_arquivo; }

    // The address of an image on the content server; invalid when the folder or the name
    // is not a bare name.
    static QUrl endereco(const Arquivo &arquivo);
    // Its path relative to private storage ("arquivos/<pasta>/<nome>").
    static QString relativo(const Arquivo &arquivo);

private:
    void aoTerminar(bool ok, const QByteArray &dados);
    void aoGravar(const QString &caminho, bool ok, const QString &erro);
    void reportar(const QString &resposta);

    Arquivo m_arquivo;
    Callback m_callback;
    QPointer<Transferencia> m_transferencia;
    bool m_parado = false; // abandoned: a write under way lands, but reports nothing
};
