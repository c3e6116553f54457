#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"
#include "ui/MensagemEvent.h"

#include <QPointer>
#include <QString>

class BotaoInvisivel;
class Forma;
class Porcentagem;
class QNetworkReply;

// The user's circular photo, DIAMETRO units across and centred on its own origin. It shows
// the photo of a name from "cadastro/" under the root folder of the documents area, or
// fetches it first from the content server ("uploads/usuario/" + the name) and stores it
// there. A tap outside a download sends ABRIR_JANELA_FOTO.
class ThumbRedondo : public MolduraExtended {
    Q_OBJECT
    Q_PROPERTY(QString foto READ foto WRITE setFoto)
public:
    static constexpr double DIAMETRO = 190;

    ThumbRedondo();
    ~ThumbRedondo() override;

    QString foto() const { return _foto; }
    void setFoto(const QString &f) { _foto = f; }

    // Shows the photo of that name. A blank name, or one that is not a plain file name,
    // is ignored and the thumb stays as it was.
    void configurar(const QString &foto);
    void removerImagem();
    void limpar();

    // The image view, from the moment a stored photo starts loading until it is removed.
    QPointer<LeitorImagem> imagem;
    // The photo was made in the editor and has not been sent yet.
    bool isImagemNova = false;

    // The absolute path of a photo name in "cadastro/".
    static QString caminhoFoto(const QString &nome);

    bool isBaixando() const { return !m_resposta.isNull(); }
    bool isReloadVisivel() const;
    bool isCameraVisivel() const;

signals:
    void evento(const MensagemEvent &evento);
    // A stored photo finished loading and shows (tests and the walk wait for it).
    void mostrou();

private:
    void lerArquivo();
    void baixar();
    void pararDownload();
    void aoCarregar();

    QString _foto;
    QPointer<Forma> m_mascara;
    QPointer<MolduraExtended> m_camera;
    QPointer<Porcentagem> m_porcentagem;
    QPointer<BotaoInvisivel> m_area;
    QPointer<MolduraExtended> m_reload;
    QPointer<QNetworkReply> m_resposta;
    GrupoOuvintes m_ouvintes;
};
