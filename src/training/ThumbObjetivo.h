#pragma once

#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>

class Forma;
class Objetivo;
class Porcentagem;
class QNetworkReply;
struct LeitorImagemEvent;

// One download of a badge or medal picture, shared by every thumb that asks for the same
// file while it runs; it stores the file only when the reply is a complete 200 that
// decodes as an image, and reports once.
class DownloadBadge : public QObject {
    Q_OBJECT
public:
    // The download of `foto` ("/badge/x.png"), started when none is running.
    static DownloadBadge *obter(const QString &foto);
    static int emAndamento() { return int(s_ativos.size()); }

    void inscrever() { ++m_inscritos; }
    // A thumb no longer waits; the last one to leave aborts the download.
    void desinscrever();

signals:
    void progresso(qint64 recebidos, qint64 total);
    void terminou(bool ok);

private:
    explicit DownloadBadge(const QString &foto);
    void aoTerminar();
    void concluir(bool ok);

    QString m_foto;
    QPointer<QNetworkReply> m_resposta;
    int m_inscritos = 0;
    bool m_concluido = false;
    static inline QHash<QString, QPointer<DownloadBadge>> s_ativos;
};

// The picture of an objective's badge or of a medal: the stored file "vurivo" + `_foto`
// in private storage, else downloaded once from the content server's "uploads/" and
// stored. Art: the placeholder `_maquina`, the mask `_mascara` that crops the picture to a
// 90-unit circle, the progress bar `_porcentagem` and the art's button `_botao`.
class ThumbObjetivo : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double LADO = 90;

    ThumbObjetivo();
    ~ThumbObjetivo() override;

    // "/badge/<logo>" or "/medalha/<logo>", or "" when there is none.
    QString _foto;

    void configurar(const Objetivo &obj);
    void limpar();
    void removerImagem();
    void cancelarDownload();

    // The stored file of `_foto` (empty when there is none).
    QString caminhoArquivo() const;
    bool isArquivoGuardado() const;
    // The picture's path for a badge name, or "" when the name is not a bare file name.
    static QString fotoDe(const Objetivo &obj);

    LeitorImagem *imagem() const { return m_imagem; }
    bool isBaixando() const { return !m_download.isNull(); }
    bool isPlaceholder() const;
    Porcentagem *porcentagem() const { return m_porcentagem; }

private:
    void ler();
    void baixar();
    void aoBaixar(bool ok);
    void aoCarregar(const LeitorImagemEvent &e);

    MolduraExtended *m_maquina;
    Forma *m_mascara;
    Porcentagem *m_porcentagem;
    Forma *m_botao;
    QPointer<LeitorImagem> m_imagem;
    QPointer<DownloadBadge> m_download;
};
