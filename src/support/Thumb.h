#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"
#include "ui/MensagemEvent.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <optional>

class BotaoInvisivel;
class Forma;
class PedidoSuporte;
class Porcentagem;

// One photo slot of the message composer, LADO units square in its own art (the composer
// scales it). It shows the photo of a name from the user's message-photo folder, or fetches
// it first from the service host ("uploads/loja/" + the name) and stores it there. The tap
// area sends ABRIR_JANELA_FOTO and the delete button EXCLUIR_FOTO, each with `clicado` =
// the slot's index. Setting `foto` also writes the name into the composer's field of this
// slot (foto1, foto2 or foto3 of NovaMensagemWindow::_instance).
class Thumb : public MolduraExtended {
    Q_OBJECT
    Q_PROPERTY(QString foto READ foto WRITE setFoto)
public:
    static constexpr double LADO = 190;
    static constexpr qint64 LIMITE_FOTO = 16 * 1024 * 1024;

    explicit Thumb(int quemSou);
    ~Thumb() override;

    const int quemSou;

    QString foto() const { return _foto; }
    void setFoto(const QString &f);

    void iniciar();
    // Shows the photo of that name (a blank name is ignored; a name that is not a bare file
    // name leaves the slot without a photo). Sets only the slot's own name.
    void configurar(const QString &foto);
    void limpar();

    // The image view of the photo, from the moment a stored photo starts loading.
    QPointer<LeitorImagem> imagem;

    // A download's reply is a photo: a whole 200 reply whose bytes decode as an image.
    static bool isFotoBaixada(int status, const std::optional<QByteArray> &corpo);
    // The absolute path of a photo name in the user's message-photo folder ("" without a login).
    static QString caminhoFoto(const QString &nome);

    bool isBaixando() const { return !m_download.isNull(); }
    bool isReloadVisivel() const;
    bool isExcluirVisivel() const;
    bool isCameraVisivel() const;
    MolduraExtended *botaoExcluir() const { return m_excluir; }
    MolduraExtended *botaoReload() const { return m_reload; }
    QGraphicsObject *areaToque() const;
    double larguraProgresso() const;

signals:
    void evento(const MensagemEvent &evento);
    // The photo finished loading and shows (tests and the walk wait for it).
    void mostrou();

private:
    void armar();
    void desarmar();
    void lerArquivo();
    void aoCarregar();
    void baixar();
    void aoBaixar(const QString &nome, int status, const std::optional<QByteArray> &corpo);
    void falhaDownload();
    void pararDownload();
    void removerImagem();

    QString _foto;
    QPointer<Forma> m_mascara;
    QPointer<MolduraExtended> m_maquina;
    QPointer<Porcentagem> m_porcentagem;
    QPointer<BotaoInvisivel> m_botao;
    QPointer<MolduraExtended> m_excluir;
    QPointer<MolduraExtended> m_reload;
    QPointer<PedidoSuporte> m_download;
    GrupoOuvintes m_ouvintes;
};
