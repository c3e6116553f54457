#pragma once

#include "content/PaginaConteudo.h"
#include "shell/TelasContrato.h"
#include "ui/LeitorImagem.h"

class Texto;
class Tecnologia;

// The page of one technology of shoes (PRODUTO, index into App::tecnologias) or of apparel
// (VESTUARIO, index into App::tecnologiasVestuario): the logo, the name, the highlight
// picture, the description, the video bar (when the trimmed link is not empty) and the fold
// bar of every item of its sector that carries the technology. It lays itself out once the
// highlight picture has loaded or failed. An apparel row opens the apparel page only while
// one is registered with the controller; its star works either way.
class TecnologiaTela : public TecnologiaTelaBase, public PaginaConteudo {
    Q_OBJECT
public:
    TecnologiaTela();
    ~TecnologiaTela() override;

    using PaginaConteudo::scroll;
    QString setor;

    void iniciar(int id, const QString &setor_) override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override { PaginaConteudo::updateStateLista(); }

    Tecnologia *tecnologia() const;
    // Whether some candidate of the sector lists the technology.
    bool temRelacionados() const;
    Texto *titulo() const { return m_titulo; }
    Texto *descricao() const { return m_descricao; }
    LeitorImagem *logo() const { return m_logo; }
    LeitorImagem *destaque() const { return m_destaque; }

protected:
    void construirRelacionados() override;
    QString enderecoLink() const override;
    bool isVestuario() const override { return setor == VESTUARIO; }
    void aposDobrar() override;
    void abrirItem(int indice) override;
    bool pressionarOutro(QGraphicsObject *peca) override;

private:
    void layout();

    Texto *m_titulo = nullptr;
    Texto *m_descricao = nullptr;
    QPointer<LeitorImagem> m_logo;
    QPointer<LeitorImagem> m_destaque;
};
