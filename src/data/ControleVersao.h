#pragma once

#include "data/Modulo.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

// The end of one content-version check: `sucessoWEB` is true when the server's table was
// read.
struct ControleVersaoEvent {
    static inline const QString TERMINOU = QStringLiteral("TERMINOU");

    QString type = TERMINOU;
    bool sucessoWEB = true;
    bool bubbles = false;
};

// The content-version check. Its static side holds the table of the stored data files
// (filled by the catalogue loader from "modulos.xml"), the server's table from the last
// check that succeeded, the positions to update, the integrity test of the stored file set
// and the version marker "versao.xml". An instance runs one check: montarTabelas asks the
// service server for its table ("xml_update_data") and later emits exactly one TERMINOU.
class ControleVersao : public QObject {
    Q_OBJECT
public:
    // The tokens of the stored data files, in the order of "modulos.xml".
    static inline std::vector<Modulo> tabelaLocal;
    // The server's table, in reply order, from the last successful check; none before.
    // An entry without "Modulo" has a null `nome`, one without "UpdateId" a null `updateId`.
    static inline std::optional<std::vector<Modulo>> tabelaWEB;
    // Positions in tabelaLocal of the files to download, ascending.
    static inline std::vector<int> tabelaAtualizar;

    // True when every required data file (XMLS::todos) exists under "arquivos/xml/" in
    // private storage; only existence counts.
    static bool isXMLIntacto();

    // The version marker: "vurivo/xml/versao.xml" in private storage.
    static QString caminhoMarcador();
    // True when the stored files must be replaced by the packaged ones: no marker, a marker
    // that cannot be read or has no "versoes", or a first version lower than App::versao
    // (an empty one counts as 0; a missing or non-numeric one gives false).
    static bool isNovaVersao();
    // Writes the marker with App::versao, excluded from backups. False when it could not
    // be written (the earlier marker, if any, stays).
    static bool updateVersao();

    // The server's table read from a reply: none unless the reply is a JSON array.
    static std::optional<std::vector<Modulo>> lerTabela(const QByteArray &resposta);
    // The positions of `local` whose first same-named entry of `web` carries another token
    // (exact, case-sensitive texts). Later entries of a name, and names not in `local`, are
    // never looked at.
    static std::vector<int> marcar(const std::vector<Modulo> &local, const std::vector<Modulo> &web);

    // The text of "modulos.xml" for a table, byte for byte as the catalogue loader reads it
    // ("&", "<" and ">" of names and tokens escaped, so any text stays readable).
    static QByteArray textoTabela(const std::vector<Modulo> &tabela);
    // Writes it to "arquivos/xml/modulos.xml" in private storage (atomic, no-backup).
    static bool gravarTabela(const std::vector<Modulo> &tabela);

    explicit ControleVersao(QObject *pai = nullptr);

    // Sends the check's request (POST, empty body); `evento` follows once, later.
    void montarTabelas();
    bool isPendente() const { return m_pendente; }

    static inline const QString OPERACAO = QStringLiteral("xml_update_data");

signals:
    void evento(const ControleVersaoEvent &evento);

private:
    void terminar(bool sucesso);

    bool m_pendente = false;
    QMetaObject::Connection m_escuta;
};
