#pragma once

#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagemEvent.h"

#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkReply;
template<typename T>
class QFutureWatcher;

// The image view of every picture in the app: loads a local file or a web address
// asynchronously, sizes the picture by a mode or into a box, draws it smoothed at its own
// origin and reports `terminou` or `erro`, always after the call that asked for it.
// Only the latest request reports: a new request or removerImagem silences the pending one.
//
// Hits on the picture land on this object itself, not on the bitmap inside.
class LeitorImagem : public MolduraExtended {
    Q_OBJECT
public:
    static inline const QString NONE = QStringLiteral("NONE");
    static inline const QString VERTICAL = QStringLiteral("VERTICAL");
    static inline const QString HORIZONTAL = QStringLiteral("HORIZONTAL");

    LeitorImagem();
    ~LeitorImagem() override;

    // The picture shown, at this object's origin; empty until a load succeeds.
    Bitmap *myBitmap;
    // Natural size of the last loaded picture, before sizing.
    double originalW = 0;
    double originalH = 0;

    // Drops what was shown or loading, then loads `imagem`: a local path, a file URL or an
    // http(s) address. `largura`/`altura` -1 mean "not given"; `bounds` is the box to fit
    // into (only its size counts) and wins over the mode.
    void lerImagem(const QString &imagem, double largura = -1, double altura = -1,
                   const QString &proporcao = NONE, std::optional<QRectF> bounds = std::nullopt);
    // Stops listening to a pending load (it then reports nothing) and removes the picture.
    // Silences, detaches and deletes a view that is no longer wanted; the deletion waits for
    // the event loop, since the view may be the one reporting right now.
    static void descartar(LeitorImagem *leitor);
    void removerImagem();

    bool isCarregando() const { return m_carregando; }
    const QString &nomeImagem() const { return m_nomeImagem; }
    const QString &proporcao() const { return m_proporcao; }

    // The size a picture of natural size `natural` is drawn at, by the rules above.
    static QSizeF dimensionar(QSizeF natural, double largura, double altura, const QString &proporcao,
                              std::optional<QRectF> bounds);
    // Fits a picture into a box keeping its proportions; a square picture takes the box
    // width on both sides.
    static QSizeF tamanhoNaCaixa(QSizeF natural, QSizeF caixa);

signals:
    void terminou(const LeitorImagemEvent &evento);
    void erro(const LeitorImagemEvent &evento);

private:
    void lerArquivo(const QString &caminho);
    void lerEndereco(const QUrl &url);
    void decodificar(const std::function<QImage()> &tarefa);
    void concluir(quint64 pedido, const QImage &imagem);
    void falhar(quint64 pedido);
    void esquecerPendente();

    double m_largura = -1;
    double m_altura = -1;
    QString m_proporcao = NONE;
    std::optional<QRectF> m_bounds;
    QString m_nomeImagem;
    bool m_carregando = false;
    quint64 m_pedido = 0; // serial of the latest request; older outcomes are dropped
    QPointer<QFutureWatcher<QImage>> m_leitura;
    QPointer<QNetworkReply> m_resposta;
};
