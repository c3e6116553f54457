/*
 * Shows a scrolling column of part pictures and, above it, a panel with the text of one part.
 * `iniciar` builds the page and ends in `reiniciar`, which attaches the touch listeners to the
 * holder and starts the scroller. As pictures load, their rows change height and the column is
 * stacked again. A press and release on the same row opens the panel and pauses the page; a
 * release on the mask closes the panel and restarts it. A row's id, the number in its name and its
 * place in App::partes are one index, so that vector must keep its order while rows exist.
 */
#include "content/Partes.h"

#include "content/ConteudoComum.h"
#include "data/Parte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/PecasLinhas.h"

#include <cmath>

using namespace ConteudoComum;
using namespace PecasLinhas;

// ---- ParteSlot ---------------------------------------------------------------------------

ParteSlot::ParteSlot()
{
    fundo = adicionar(Forma::retangulo(0, 0, 10, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
}

const Parte *ParteSlot::parte() const
{
    return id >= 0 && std::size_t(id) < App::partes.size() ? &App::partes[std::size_t(id)] : nullptr;
}

void ParteSlot::iniciar(int id_, SlotGrupo *)
{
    id = id_;
    fundo->setCaminho(retangulo(0, 0, Main::fullW, ALTURA));
    fundo->setVisible(false);
    const Parte *p = parte();
    if (!p || p->imagem.isEmpty())
        return;
    m_imagem = adicionar(new LeitorImagem(), QStringLiteral("_imagem"));
    m_imagem->setY(10);
    connect(m_imagem, &LeitorImagem::terminou, this, [this](const LeitorImagemEvent &e) {
        if (!m_imagem || m_completo)
            return;
        // Dropping the picture's connections to this row first means the sizes are set and
        // `completei` is sent once, even if the reader signals again.
        disconnect(m_imagem, nullptr, this, nullptr);
        fundo->setCaminho(retangulo(0, 0, Main::fullW, e.height));
        // Rounded down to a whole pixel: with fullW 600 and a picture 541 wide, 29.5 becomes 29.
        m_imagem->setX(std::floor((Main::fullW - e.width) / 2));
        m_alturaImagem = e.height;
        for (QGraphicsItem *f : childItems())
            f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        // Must be set before the signal: `empilhar` runs on it and calls `altura`, which would
        // still answer 100 otherwise.
        m_completo = true;
        emit completei();
    });
    m_imagem->lerImagem(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/parte_tenis/") + p->imagem),
                        Main::fullW * 0.9, -1, LeitorImagem::HORIZONTAL);
}

double ParteSlot::altura() const { return m_completo ? 10 + m_alturaImagem : ALTURA; }

void ParteSlot::limpar()
{
    if (!m_imagem)
        return;
    LeitorImagem *l = m_imagem;
    m_imagem = nullptr;
    disconnect(l, nullptr, this, nullptr);
    LeitorImagem::descartar(l);
}

// ---- Partes ------------------------------------------------------------------------------

Partes::Partes(double x, double y)
    : PartesBase(x, y)
{
    setObjectName(QStringLiteral("partes"));
    const double w = Main::fullW;
    auto *fundo = adicionar(Forma::retangulo(0, 72, w, Main::fullH - 72, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));
    Roteador::setMouseEnabled(fundo, false);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 26, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setText(QStringLiteral("TOQUE EM UMA PARTE PARA SABER MAIS"));
    m_titulo->setY(92);
    m_fundoBranco = adicionar(Forma::retangulo(0, 0, w, 10, Tema::BRANCO), QStringLiteral("fundoBrancoMC"));
    Roteador::setMouseEnabled(m_fundoBranco, false);
    m_mascara = adicionar(Forma::retangulo(0, 0, 10, 10, Tema::MASCARA), QStringLiteral("_mascara"));
    m_detalheFundo = adicionar(Forma::retangulo(0, 0, w, 10, Tema::BRANCO), QStringLiteral("_detalheFundo"));
    m_detalheTexto = adicionar(new TextoHtml(Tema::fonte(22), Tema::TEXTO), QStringLiteral("_detalheTexto"));
}

Partes::~Partes()
{
    // The router's listeners capture this page, so they go first; the scroller is destroyed before
    // the holder it scrolls. After `limpar` both pointers are already null and the last two steps
    // do nothing.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (scroll)
        scroll->destroy();
    delete m_holder.data();
}

void Partes::iniciar()
{
    const double w = Main::fullW;
    const double h = Main::fullH;
    // 1. The overlay, hidden.
    m_detalheFundo->setVisible(false);
    m_detalheTexto->setVisible(false);
    Roteador::setMouseEnabled(m_detalheFundo, false);
    Roteador::setMouseEnabled(m_detalheTexto, false);
    m_mascara->setCaminho(retangulo(0, 0, w, h));
    m_mascara->setPos(0, 0);
    m_mascara->setVisible(false);
    // Not part of `m_ouvintes`, so `desarmar` leaves it in place: it has to work while the page is
    // paused under the open panel.
    if (Roteador *r = Roteador::atual())
        r->ouvir(m_mascara, Roteador::MOUSE_UP, this, [this](EventoToque &) { fecharDetalhe(); });
    // 2. The holder; the heading 0.9 of the width, centred.
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    m_titulo->setLarguraTexto(w * 0.9);
    m_titulo->setAlinhamento(Qt::AlignHCenter);
    m_titulo->setX((w - w * 0.9) / 2);
    // 3 and 4.
    eventoAnalytics(EventoAnalytics::partesTenis());
    if (Main::_instance)
        Main::_instance->showNotificador(AVISO);
    else
        qCInfo(logConteudo) << "aviso sem camada de avisos:" << AVISO;
    // 5 and 6. The scroller, with no culling, and the white panel at its top.
    const double topo = m_titulo->y() + m_titulo->boundingRect().height() + 30;
    const double altura = h - topo;
    m_fundoBranco->setCaminho(retangulo(0, 0, w, altura));
    m_fundoBranco->setY(topo);
    // 7. One row per part.
    for (std::size_t i = 0; i < App::partes.size(); ++i) {
        auto *linha = m_holder->adicionar(new ParteSlot(), QStringLiteral("link%1").arg(i));
        linha->iniciar(int(i));
        // Starting places, 0, 100, 200 and so on while no picture is in. One loaded picture
        // changes where the later rows belong, hence a full restack on each `completei`, in
        // whatever order they arrive.
        linha->setY(double(i) * linha->altura());
        connect(linha, &ParteSlot::completei, this, [this, linha] {
            disconnect(linha, &ParteSlot::completei, this, nullptr);
            empilhar();
        });
        partes << linha;
    }
    // 8.
    m_over = criarDestaque(m_holder);
    scroll = adicionar(new ScrollVertical(0, topo), QStringLiteral("_scroll"));
    scroll->setPos(0, topo);
    scroll->criar(w, altura, m_holder, true, false);
    // The scroller was added after the overlay pieces and would be drawn over them at equal z, so
    // the mask, panel and text are raised above it in that order.
    m_mascara->setZValue(10);
    m_detalheFundo->setZValue(11);
    m_detalheTexto->setZValue(12);
    // 9.
    reiniciar();
}

void Partes::empilhar()
{
    // Row heights of 310, 100 and 210 give y 0, 310 and 410.
    double y = 0;
    for (ParteSlot *l : std::as_const(partes)) {
        l->setY(y);
        y += l->altura();
    }
}

void Partes::reiniciar()
{
    ObjetivosControle::verificar(Areas::PARTE_TENIS);
    Roteador *r = Roteador::atual();
    // The empty check keeps a second call from registering the listeners twice; `desarmar` empties
    // the group, so the next call arms the holder again.
    if (r && m_holder && m_ouvintes.isEmpty()) {
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
            if (m_over)
                m_over->setVisible(false);
        });
        m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
    }
    if (scroll)
        scroll->iniciar();
}

void Partes::desarmar()
{
    m_ouvintes.limpar();
}

void Partes::pausar()
{
    desarmar();
    if (scroll)
        scroll->pausar();
}

void Partes::limpar()
{
    desarmar();
    // The rows are children of the holder, so their readers are released and the list emptied
    // before the holder is deleted; otherwise `partes` would hold dangling pointers.
    for (ParteSlot *l : std::as_const(partes))
        l->limpar();
    partes.clear();
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

bool Partes::isDetalheVisible() const { return m_mascara && m_mascara->isVisible(); }

void Partes::onPressionar(EventoToque &e)
{
    auto *linha = qobject_cast<ParteSlot *>(filhoDe(e.alvo, m_holder));
    m_pressionada = linha;
    if (linha)
        destacar(m_over, linha, Main::fullW, linha->altura());
}

void Partes::onSoltar(EventoToque &e)
{
    if (m_over)
        m_over->setVisible(false);
    auto *linha = qobject_cast<ParteSlot *>(filhoDe(e.alvo, m_holder));
    // A release outside the rows gives null, and so may the press; without the null test the two
    // would count as the same row.
    const bool mesma = linha && linha == m_pressionada;
    m_pressionada = nullptr;
    if (!mesma)
        return;
    const int i = indiceDoNome(linha->objectName(), QStringLiteral("link"));
    if (i >= 0)
        abrirDetalhe(i);
}

void Partes::abrirDetalhe(int i)
{
    if (i < 0 || std::size_t(i) >= App::partes.size())
        return;
    const Parte &p = App::partes[std::size_t(i)];
    const double w = Main::fullW;
    // 1 to 3.
    ObjetivosControle::verificar(Areas::PARTE_TENIS, QString::number(p.id));
    m_mascara->setVisible(true);
    pausar();
    // 4. The text, centred on the screen.
    m_detalheTexto->setLarguraTexto(w - 30);
    m_detalheTexto->setHtmlText(p.nome + QStringLiteral("<br><br>") + p.descricao);
    m_detalheTexto->setAlinhamento(Qt::AlignHCenter);
    const double alturaTexto = m_detalheTexto->boundingRect().height();
    m_detalheTexto->setPos(15, (Main::fullH - alturaTexto) / 2);
    m_detalheTexto->setVisible(true);
    // 5 and 6.
    m_detalheFundo->setCaminho(retangulo(0, 0, w, alturaTexto + 100));
    m_detalheFundo->setPos(0, m_detalheTexto->y() - 50);
    m_detalheFundo->setVisible(true);
}

void Partes::fecharDetalhe()
{
    // Without this test a call with no panel open would still run `reiniciar` and report another
    // visit.
    if (!isDetalheVisible())
        return;
    m_mascara->setVisible(false);
    reiniciar();
    m_detalheFundo->setVisible(false);
    m_detalheTexto->setVisible(false);
}
