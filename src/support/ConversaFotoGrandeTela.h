#pragma once

#include "shell/Tela.h"
#include "support/PedidoSuporte.h"
#include "ui/BarraCarregando.h"
#include "ui/LeitorImagem.h"
#include "ui/MensagemEvent.h"

#include <QPointer>
#include <QString>

class Forma;
class Texto;

// The full-screen view of one message photo: the local copy in the user's message-photo
// folder, or first downloaded into it from uploads/ticket_mensagem/ on the service server.
// Only a complete 200 reply that decodes as an image is kept (written atomically); anything
// else shows the error text and writes nothing. OK sends FECHAR_FOTO_GRANDE; the owner calls
// limpar and removes the view.
class ConversaFotoGrandeTela : public Tela {
    Q_OBJECT
public:
    static constexpr qint64 LIMITE_FOTO = 16 * 1024 * 1024;

    ConversaFotoGrandeTela(const QString &caminho_, const QString &foto_);
    ~ConversaFotoGrandeTela() override;

    QString caminho; // relative to the documents folder
    QString foto;

    void limpar() override;
    void onOk();

    // The fitted size of an image in a box (square: both sides the box width).
    static QSizeF encaixe(double largura, double altura, double bw, double bh);

    LeitorImagem *imagem() const { return m_imagem; }
    bool isBaixando() const { return !m_download.isNull(); }
    QGraphicsObject *erro() const;
    MolduraExtended *botaoOk() const { return m_ok; }

signals:
    void evento(const MensagemEvent &evento);

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    void aoMostrar();
    void abrirImagem();
    void baixar();
    void aoBaixar(const std::optional<QByteArray> &corpo);
    void pararDownload();

    Forma *m_fundo;
    Texto *m_erro;
    MolduraExtended *m_ok;
    QPointer<LeitorImagem> m_imagem;
    QPointer<BarraCarregando> m_barra;
    QPointer<PedidoSuporte> m_download;
    bool m_mostrado = false;
    int m_ouvinte = 0;
};
