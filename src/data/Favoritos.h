#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// The favourites store: three small XML files in the documents folder, one per kind of
// item, rewritten whole (and atomically) on every toggle. They belong to the device.
class Favoritos {
public:
    // Header, one line per id, footer: the exact bytes of a favourites file.
    static QString obterCabecalho();
    static QString gerarTextoXML();            // App::favoritos
    static QString gerarTextoVestuarioXML();   // App::favoritosVestuario
    static QString gerarTextoMochilaXML();     // App::favoritosMochila
    static QString obterRodape();
    static QString gerarLinhas(const QList<std::int32_t> &ids);

    // Write each list's file; false when the write failed (the previous file stays).
    [[nodiscard]] static bool gravarFavoritosXML();
    [[nodiscard]] static bool gravarFavoritosVestuarioXML();
    [[nodiscard]] static bool gravarFavoritosMochilaXML();

    // The first occurrence of `id` is removed; when there is none, `id` is appended.
    static void alternar(QList<std::int32_t> &lista, std::int32_t id);

    // Where a favourites file is written, and read first: the folder "xml" under the root
    // folder of the app in the documents folder.
    static QString caminhoDocumentos(const QString &nome);

private:
    [[nodiscard]] static bool gravar(const QString &nome, const QString &linhas);
};
