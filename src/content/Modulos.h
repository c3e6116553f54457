#pragma once

#include "content/ArquivoPaginas.h"
#include "plataforma/Arte.h"
#include "plataforma/MolduraExtended.h"
#include "ui/LeitorImagem.h"

#include <QList>
#include <QPointer>
#include <QRectF>

class LookTela;
class TermoUso;

// The icon codes: frame numbers of the buttons' icon clips.
namespace ICONES {
constexpr int SETA = 1;
constexpr int CHECK_CINZA = 2;
constexpr int CHECK_VERDE = 3;
constexpr int ERRO = 4;
constexpr int CRUZ = 5;
constexpr int YOUTUBE = 6;
constexpr int PDF = 7;
} // namespace ICONES

// The tap on a module photo, with the module's index in its page.
struct IdEvento {
    static inline const QString CLICADO = QStringLiteral("CLICADO");
    QString type = CLICADO;
    int id = 0;
    QString tipo;
};

// One photo of a content page, from "arquivos/modulo/". Once loaded it is sized (a banner
// to the width limit whatever its size; otherwise reduced to the limit only when wider),
// gets a hit button and, unless static, the zoom icon `_zoom` ("zoom-mais-icon" with
// several photos, "zoom-icon" with one) 5 inside its bottom-right corner; then it reports
// `completou` once. A photo that cannot be read reports nothing and takes no taps.
class ModuloFoto : public MolduraExtended {
    Q_OBJECT
public:
    ModuloFoto();

    QString _foto;
    double _limiteLargura = 0;
    double _limiteAltura = 0;
    bool _isGaleria = false;
    int _quemSou = 0;
    bool _isEstatica = false;
    bool _isBanner = false;

    void configurar(const QString &foto, double limiteLargura, double limiteAltura, bool isGaleria, int quemSou,
                    bool isEstatica, bool isBanner = false);
    void dispose();

    bool isCarregada() const { return m_carregada; }
    double alturaFoto() const { return m_carregada ? m_tamanho.height() : 0; }
    double larguraFoto() const { return m_carregada ? m_tamanho.width() : 0; }
    // The label of the zoom icon's frame, or "" without one.
    QString quadroZoom() const;
    LeitorImagem *leitor() const { return m_leitor; }

    static QSizeF dimensionar(QSizeF natural, double limite, bool isBanner);

signals:
    void completou();
    void clicado(const IdEvento &evento);

private:
    QPointer<LeitorImagem> m_leitor;
    QPointer<Forma> m_botao;
    QPointer<MolduraExtended> m_zoom;
    QSizeF m_tamanho;
    bool m_carregada = false;
};

// A highlight row of a content page: `_fundo` (frames 1 and 2, the two alternating
// backgrounds), `_titulo` (simple HTML), `_icone` (one frame per icon code), `_botao`.
class ButtonModulo : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double MARGEM_TITULO = 22; // the title's inset from the top and the left

    explicit ButtonModulo(int id);
    int id = 0;

    void setText(const QString &texto);
    void setIcon(int quem);
    void configurar(const QString &texto, int icone);
    void updateSize(double largura);
    void setFundo(int frameDestino);
    int getFundo() const;
    double altura() const { return m_altura; }
    Forma *botao() const { return m_botao; }
    Texto *titulo() const { return m_titulo; }

private:
    MolduraExtended *m_fundo;
    Texto *m_titulo;
    MolduraExtended *m_icone;
    Forma *m_botao;
    double m_largura = 0;
    double m_altura = 0;
};

// A link button of a content page: half width (96 high, icon on top) for "V" and "PDF",
// full width (48 high, no icon) for "WWW", "TELEFONE" and "EMAIL"; one-line title.
class ButtonExtended : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA_MEIA = 96;
    static constexpr double ALTURA_CHEIA = 48;

    ButtonExtended(int id, const QString &tipo);
    int id = 0;
    QString tipo;
    bool isFull = false;

    void setText(const QString &texto);
    void setIcon(int quem);
    void configurar(const QString &texto, int icone);
    void updateSize(double largura);
    void setFundo(int frameDestino);
    int getFundo() const;
    double largura() const { return m_largura; }
    double altura() const { return isFull ? ALTURA_CHEIA : ALTURA_MEIA; }
    Forma *botao() const { return m_botao; }
    Texto *titulo() const { return m_titulo; }
    MolduraExtended *icone() const { return m_icone; }

private:
    MolduraExtended *m_fundo;
    Texto *m_titulo;
    MolduraExtended *m_icone;
    Forma *m_botao;
    double m_largura = 0;
    QString m_texto; // the title as given, before any cut
};

// The module page: one page's modules laid out as a column inside a host's scrolling
// content. Built by `construir` (the host calls it after subscribing to `completou`), laid
// out again after each photo arrives; `completou` after every pass. Taps: a "DT" row opens
// the text reader over the host's scrolling area, a link button hands its address to the
// URL opener (http, https, tel, mailto only), a photo or a "DF" row opens the gallery.
class Modulos : public MolduraExtended {
    Q_OBJECT
public:
    Modulos(const QList<ModuloPagina> &modulos, MolduraExtended *pai, const QRectF &areaUtil);
    ~Modulos() override;

    QList<ModuloPagina> modulos;
    QPointer<MolduraExtended> pai;
    QRectF areaUtil;
    QList<QGraphicsObject *> componentes;
    Forma *quadFinal = nullptr;
    QPointer<TermoUso> leitor;
    QPointer<LookTela> galeria;

    void construir();
    void layout();
    void dispose();
    bool isLeitorAtivo() const;
    void fecharLeitor();
    bool isGaleriaAberta() const;
    void fecharGaleria();
    // The gallery of a module's photos over the host's scrolling area, from its first photo.
    void abrirGaleria(int modulo);
    // The address a link module hands to the device.
    static QString enderecoDoLink(const ModuloPagina &m);
    // The extent: from the first component to 40 below the last running position.
    double extensao() const;

signals:
    void completou();

private:
    void abrirLeitor(int modulo);
    void abrirLink(int modulo);
    bool m_construido = false;
};
