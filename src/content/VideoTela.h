#pragma once

#include "content/PaginaConteudo.h"
#include "data/Noticia.h"
#include "data/Video.h"
#include "shell/TelasContrato.h"
#include "ui/LeitorImagem.h"
#include "ui/TecnologiaThumb.h"

#include <vector>

class Texto;

// The engine of the video-like pages over one record of `Registro` (its `nome`, `imagem`,
// `descricao`, `link`, `produtos` and `tecnologias`): the name, the picture, the
// description (simple HTML), the link bar (always shown), the fold bar of the shoes its
// `produtos` name and a second fold bar `_botaoTec` of its shoe technologies as a grid of
// thumbs ("tec" + index into App::tecnologias; 4 a row on phones, 6 on tablets). A thumb
// opens its technology. It lays itself out once the picture has loaded or failed; after a
// fold it jumps so the bar stands 200 below the view's top, within the content.
template<class Base, class Registro>
class PaginaVideo : public Base, public PaginaConteudo {
public:
    PaginaVideo();
    ~PaginaVideo() override;

    using PaginaConteudo::scroll;
    bool isAbertoTec = false;
    double inicioY0 = 0;
    int totalThumbs = 4;
    double tamanhoThumb = 0;
    double espacoThumb = 0;
    QList<TecnologiaThumb *> tecnologiasLista;

    void iniciar(int id) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override { PaginaConteudo::updateStateLista(); }

    Registro *registro() const;
    const ConteudoComum::Barra &barraTec() const { return m_tec; }
    Texto *titulo() const { return m_titulo; }
    Texto *descricao() const { return m_descricao; }
    LeitorImagem *imagem() const { return m_imagem; }

protected:
    virtual std::vector<Registro> &registros() const = 0;
    // The picture's folder, the link bar's caption and the word after "_tarja", "_icone",
    // "_titulo" and "_botao" in the names of its pieces.
    virtual QString pastaImagem() const = 0;
    virtual QString legendaLink() const = 0;
    virtual QString nomeLink() const = 0;
    // Once, when the page is built: the page's analytics event and visit, if any.
    virtual void aoMontar(const Registro &r) { Q_UNUSED(r); }

    void construirRelacionados() override;
    QString enderecoLink() const override;
    bool isSalto() const override { return true; }
    void aposDobrar() override;
    void abrirItem(int indice) override;
    bool soltarOutro(QGraphicsObject *peca) override;
    bool pressionarOutro(QGraphicsObject *peca) override;

private:
    void layout();
    void dobrarTec();
    void posicionarThumbs();

    ConteudoComum::Barra m_tec;
    Texto *m_titulo = nullptr;
    Texto *m_descricao = nullptr;
    QPointer<LeitorImagem> m_imagem;
};

// The page of one video of App::videos, with the analytics event "Videos" and the visit
// VIDEO + id when it is built.
class VideoTela : public PaginaVideo<VideoTelaBase, Video> {
    Q_OBJECT
public:
    VideoTela();
    Video *video() const { return registro(); }

protected:
    std::vector<Video> &registros() const override;
    QString pastaImagem() const override { return QStringLiteral("arquivos/video/"); }
    QString legendaLink() const override { return QStringLiteral("ASSISTIR AO VÍDEO"); }
    QString nomeLink() const override { return QStringLiteral("Video"); }
    void aoMontar(const Video &v) override;
};

extern template class PaginaVideo<VideoTelaBase, Video>;
extern template class PaginaVideo<NoticiaTelaBase, Noticia>;
