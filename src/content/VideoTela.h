#pragma once

#include "content/PaginaConteudo.h"
#include "shell/TelasContrato.h"
#include "ui/LeitorImagem.h"
#include "ui/TecnologiaThumb.h"

class Texto;
class Video;

// The page of one video of App::videos: the name, the picture, the description (simple
// HTML), the video bar (always shown), the fold bar of the shoes its `produtos` name and a
// second fold bar `_botaoTec` of its shoe technologies as a grid of thumbs ("tec" + index
// into App::tecnologias; 4 a row on phones, 6 on tablets). A thumb opens its technology.
// It lays itself out once the picture has loaded or failed; after a fold it jumps so the
// bar stands 200 below the view's top, within the content.
class VideoTela : public VideoTelaBase, public PaginaConteudo {
    Q_OBJECT
public:
    VideoTela();
    ~VideoTela() override;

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

    Video *video() const;
    const ConteudoComum::Barra &barraTec() const { return m_tec; }
    Texto *titulo() const { return m_titulo; }
    Texto *descricao() const { return m_descricao; }
    LeitorImagem *imagem() const { return m_imagem; }

protected:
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
