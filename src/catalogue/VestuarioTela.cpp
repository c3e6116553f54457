#include "catalogue/VestuarioTela.h"

#include "catalogue/ArteCatalogo.h"
#include "catalogue/LookTela.h"
#include "catalogue/ProdutoSlot.h"
#include "catalogue/VestuarioLista.h"
#include "Componentes/TouchSheet.h"
#include "plataforma/AbridorUrl.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Areas.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/ObjetivosControle.h"
#include "ui/LeitorImagem.h"
#include "ui/SliderFotos.h"
#include "ui/TecnologiaThumb.h"
#include "ui/ZoomTela.h"

#include <QFontMetricsF>

#include <cmath>

namespace {
constexpr double LADO_ESTRELA = 48;

QPainterPath retangulo(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}

Vestuario *vestuarioEm(int i)
{
    return i >= 0 && std::size_t(i) < App::vestuarios.size() ? &App::vestuarios[std::size_t(i)] : nullptr;
}

// The number after `prefixo` in a piece's name ("link12" -> 12).
int numeroApos(const QString &nome, QLatin1String prefixo)
{
    return nome.mid(nome.indexOf(prefixo) + prefixo.size()).toInt();
}

// A round icon with a short glyph.
MolduraExtended *iconeBarra(const QString &glifo)
{
    auto *m = new MolduraExtended();
    m->adicionar(Forma::elipse(0, 0, 40, 40, Tema::AZUL_ACAO));
    auto *t = m->adicionar(new Texto(glifo, Tema::fonte(glifo.size() > 1 ? 17 : 22, true), Tema::BRANCO));
    t->setPos((40 - t->boundingRect().width()) / 2, (40 - t->boundingRect().height()) / 2);
    ArteCatalogo::ignorarToque(m);
    return m;
}

// A downward chevron at the origin (turned over by a negative vertical scale).
MolduraExtended *criarSeta()
{
    auto *m = new MolduraExtended();
    QPainterPath s;
    s.moveTo(-12, -6);
    s.lineTo(0, 6);
    s.lineTo(12, -6);
    m->adicionar(ArteCatalogo::icone(s, Tema::BRANCO, 4));
    ArteCatalogo::ignorarToque(m);
    return m;
}
} // namespace

VestuarioTela::VestuarioTela(double x, double y)
    : VestuarioTelaBase(x, y)
{
    setObjectName(QStringLiteral("vestuarioTela"));
}

VestuarioTela::~VestuarioTela()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (scroll)
        scroll->destroy();
    delete m_holder.data();
}

int VestuarioTela::indiceTecnologia(const std::vector<Tecnologia> &vetor, std::int32_t id)
{
    for (std::size_t i = 0; i < vetor.size(); ++i)
        if (vetor[i].id == id)
            return int(i);
    return -1;
}

Forma *VestuarioTela::barra(const QString &nomeFaixa, const QString &nomeIcone, const QString &nomeTitulo,
                            const QString &glifo, const QString &legenda, const QString &nomeValor, const QString &valor,
                            double y)
{
    const double w = Main::fullW;
    auto *faixa = m_holder->adicionar(Forma::retangulo(0, y, w, ALTURA_BARRA, Tema::FAIXA_PAGINA), nomeFaixa);
    auto *icone = m_holder->adicionar(iconeBarra(glifo), nomeIcone);
    icone->setPos(16, y + (ALTURA_BARRA - 40) / 2);
    auto *titulo = m_holder->adicionar(ArteCatalogo::texto(legenda, 22, true, Tema::AZUL_CLARO), nomeTitulo);
    titulo->setPos(68, y + (ALTURA_BARRA - titulo->boundingRect().height()) / 2);
    if (!nomeValor.isEmpty()) {
        auto *v = m_holder->adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::BRANCO), nomeValor);
        ArteCatalogo::textoCortado(v, valor, w - 68 - titulo->boundingRect().width() - 30);
        v->setPos(w - 16 - v->boundingRect().width(), y + (ALTURA_BARRA - v->boundingRect().height()) / 2);
    }
    return faixa;
}

// A transparent button spanning a band.
Forma *VestuarioTela::botaoSobre(const QString &nome, double y)
{
    return m_holder->adicionar(Forma::retangulo(0, y, Main::fullW, ALTURA_BARRA, QColor(255, 255, 255, 1)), nome);
}

void VestuarioTela::iniciar(int id)
{
    Vestuario *item = vestuarioEm(id);
    if (!item)
        return;
    Vestuario &v = *item;
    const double w = Main::fullW;
    const double h = Main::fullH;

    // 1.
    quem = id;
    tamanhoSlider = Main::isPhone ? 450 : 500;
    totalThumbs = Main::isPhone ? 4 : 6;
    tamanhoThumb = (w - 24) / totalThumbs;
    espacoThumb = 24.0 / (totalThumbs - 1);
    totalDetalhes = int(Utilidades::trim(v.detalhes).size());
    tamanhoLista = h - Y_SCROLL;

    adicionar(Forma::retangulo(0, Y_SCROLL, w, h - Y_SCROLL, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_holder"));
    auto *tarjaPretaInterna =
        m_holder->adicionar(Forma::retangulo(0, Y_SLIDER, w, 10, Tema::PAGINA_ESCURA), QStringLiteral("_tarjaPreta"));
    m_holder->adicionar(Forma::retangulo(0, 0, w, Y_SLIDER, Tema::BRANCO), QStringLiteral("_fundoTopo"));

    // 2. The slider on its white panel; the photos load at the end.
    m_holder->adicionar(Forma::retangulo(0, Y_SLIDER, w, tamanhoSlider, Tema::BRANCO), QStringLiteral("_fundoBranco"));
    slider = m_holder->adicionar(new SliderFotos(tamanhoSlider, LeitorImagem::VERTICAL), QStringLiteral("_slider"));
    slider->setPos(0, Y_SLIDER);
    if (Roteador *r = Roteador::atual())
        r->ouvir(slider, Roteador::MOUSE_UP, this, [this](EventoToque &) { abrirZoom(); });

    // 3.
    acumulado = Y_SLIDER + tamanhoSlider + 8;

    // 4. The head: the star at the right, the name centred unless it would reach the star.
    m_estrela = m_holder->adicionar(ArteCatalogo::estrela(LADO_ESTRELA), QStringLiteral("_estrela"));
    m_estrela->setPos(w - 1.5 * LADO_ESTRELA, (Y_SLIDER - LADO_ESTRELA) / 2);
    auto *titulo = m_holder->adicionar(ArteCatalogo::texto(QString(), 30, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    const double larguraTitulo = w - 3 * LADO_ESTRELA - 20;
    titulo->setLarguraTexto(larguraTitulo);
    titulo->setText(v.nome);
    titulo->setAlinhamento(Qt::AlignHCenter);
    titulo->setX((w - larguraTitulo) / 2);
    if (titulo->x() + QFontMetricsF(titulo->font()).horizontalAdvance(v.nome) > m_estrela->x()) {
        titulo->setX(20);
        titulo->setAlinhamento(Qt::AlignLeft);
    }
    titulo->setY((Y_SLIDER - titulo->boundingRect().height()) / 2);
    App::setarEventoAnalytics(EventoAnalytics::vestuario(v.nome));

    // 5.1 Looks.
    if (!v.looks.isEmpty()) {
        barra(QStringLiteral("_tarjaTitulo"), QStringLiteral("_correrIcone"), QStringLiteral("_tituloCorrer"),
              QStringLiteral("◉"), QStringLiteral("LOOKS"), QString(), QString(), acumulado);
        auto *s = m_holder->adicionar(criarSeta(), QStringLiteral("_setaLook"));
        s->setRotation(-90);
        s->setPos(w - 32, acumulado + ALTURA_BARRA / 2);
        botaoSobre(QStringLiteral("_botaoLook"), acumulado);
        acumulado += ALTURA_BARRA + 8;
    }
    // 5.2 Price, also when empty.
    barra(QStringLiteral("_tarjaPreco"), QStringLiteral("_precoIcone"), QStringLiteral("_tituloPreco"), QStringLiteral("R$"),
          QStringLiteral("PREÇO"), QStringLiteral("_preco"), SlotItem::textoPreco(v.preco), acumulado);
    acumulado += ALTURA_BARRA + 8;
    // 5.3 Size, also when empty.
    barra(QStringLiteral("_tarjaNumeracao"), QStringLiteral("_tamanhoIcone"), QStringLiteral("_tituloNumeracao"),
          QStringLiteral("#"), QStringLiteral("TAMANHO"), QStringLiteral("_numeracao"), v.tamanho, acumulado);
    acumulado += ALTURA_BARRA + 8;

    // 5.4 Technologies: an id that names no apparel technology gets no picture.
    QList<int> indices;
    for (std::int32_t t : std::as_const(v.tecnologias)) {
        const int k = indiceTecnologia(App::tecnologiasVestuario, t);
        if (k >= 0)
            indices << k;
    }
    if (!indices.isEmpty()) {
        barra(QStringLiteral("_tarjaTecnologia"), QStringLiteral("_tecnologiaIcone"), QStringLiteral("_tituloTecnologias"),
              QStringLiteral("T"), QStringLiteral("TECNOLOGIAS"), QString(), QString(), acumulado);
        const double base = acumulado + ALTURA_BARRA;
        const double passo = tamanhoThumb + espacoThumb;
        for (int i = 0; i < indices.size(); ++i) {
            const Tecnologia &tec = App::tecnologiasVestuario[std::size_t(indices[i])];
            auto *thumb = m_holder->adicionar(new TecnologiaThumb(), QStringLiteral("tecnologia%1").arg(indices[i]));
            thumb->iniciar(QStringLiteral("arquivos/tecnologia_vestuario/") + tec.imagem);
            thumb->setWidth(tamanhoThumb);
            thumb->setHeight(tamanhoThumb);
            thumb->setPos(passo * (i % totalThumbs), base + passo * (i / totalThumbs));
            if (!tecnologiasTocaveis)
                ArteCatalogo::ignorarToque(thumb);
            tecnologias << thumb;
        }
        const int linhas = int((indices.size() + totalThumbs - 1) / totalThumbs);
        acumulado += ALTURA_BARRA + 4 + linhas * passo;
    }

    // 5.5 Details: one HTML text under its band, the band stretched down past it.
    if (totalDetalhes > 0) {
        Forma *faixa = barra(QStringLiteral("_tarjaDetalhes"), QStringLiteral("_materialIcone"),
                             QStringLiteral("_tituloDetalhes"), QStringLiteral("i"), QStringLiteral("DETALHES"), QString(),
                             QString(), acumulado);
        auto *texto = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::BRANCO), QStringLiteral("_material"));
        texto->setLarguraTexto(w - 20);
        texto->setHtmlText(v.detalhes);
        texto->setPos(10, acumulado + ALTURA_BARRA + 8);
        const double altura = texto->y() + texto->boundingRect().height() + 8 - acumulado;
        faixa->setCaminho(retangulo(0, acumulado, w, altura));
        acumulado += altura + 8;
    }

    // 5.6 Video: the trimmed link is stored back.
    v.video = Utilidades::trim(v.video);
    if (!v.video.isEmpty()) {
        barra(QStringLiteral("_tarjaVideo"), QStringLiteral("_iconeVideo"), QStringLiteral("_tituloVideo"), QStringLiteral("▶"),
              QStringLiteral("ASSISTIR AO VÍDEO"), QString(), QString(), acumulado);
        botaoSobre(QStringLiteral("_botaoVideo"), acumulado);
        acumulado += ALTURA_BARRA + 8;
    }

    // 5.7 Description on its white panel.
    if (!v.descricao.isEmpty()) {
        barra(QStringLiteral("_tarjaDescritivo"), QStringLiteral("_descritivoIcone"), QStringLiteral("_tituloDescritivo"),
              QStringLiteral("≡"), QStringLiteral("DESCRIÇÃO"), QString(), QString(), acumulado);
        const double base = acumulado + ALTURA_BARRA;
        auto *painel =
            m_holder->adicionar(Forma::retangulo(0, base + 8, w, 10, Tema::BRANCO), QStringLiteral("_tarjaDescritivoBranca"));
        Roteador::setMouseEnabled(painel, false);
        auto *texto = m_holder->adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::TEXTO), QStringLiteral("_descritivo"));
        texto->setLarguraTexto(w - 20);
        texto->setText(v.descricao);
        texto->setPos(10, base + 20);
        const double alturaPainel = texto->y() + texto->boundingRect().height() + 15 - (base + 8);
        painel->setCaminho(retangulo(0, base + 8, w, alturaPainel));
        acumulado += ALTURA_BARRA + 8 + alturaPainel + 15;
    }

    // 5.8 Related apparel: shown when one related id names an item.
    bool temRelacionado = false;
    for (std::int32_t rid : std::as_const(v.vestuario))
        for (const Vestuario &o : App::vestuarios)
            temRelacionado = temRelacionado || o.id == rid;
    if (temRelacionado) {
        m_topoRelacionados = acumulado;
        barra(QStringLiteral("_tarja"), QStringLiteral("_relacionadoIcone"), QStringLiteral("_tituloBotao"),
              QStringLiteral("+"), QStringLiteral("VESTUÁRIO RELACIONADO"), QString(), QString(), acumulado);
        m_baseRelacionados = acumulado + ALTURA_BARRA;
        m_seta = m_holder->adicionar(criarSeta(), QStringLiteral("_seta"));
        m_seta->setPos(w - 32, acumulado + ALTURA_BARRA / 2);
        escalaSeta = m_seta->scaleY();
        botaoSobre(QStringLiteral("_botao"), acumulado);
        acumulado = m_baseRelacionados + 10;
    }

    m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
    m_over->setPincel(Tema::DESTAQUE_TOQUE);
    m_over->setVisible(false);
    m_over->setZValue(2);
    Roteador::setMouseEnabled(m_over, false);

    // 6. The scroller; a press on `_slider` starts no drag.
    scroll = adicionar(new ScrollVertical(0, Y_SCROLL), QStringLiteral("_scroll"));
    scroll->setPos(0, Y_SCROLL);
    // 8. The page's backdrop, never shorter than the screen (before the scroller measures).
    tarjaPretaInterna->setCaminho(retangulo(0, Y_SLIDER, w, std::max(acumulado, h - Y_SLIDER)));
    scroll->criar(w, tamanhoLista, m_holder, false, true, this);
    scroll->iniciar();

    // 7.
    m_estrela->irParaQuadro(v.favorito ? 1 : 2);
    // 9.
    slider->iniciar(QStringLiteral("arquivos/vestuario/"), v.fotos);
    // 10. The visit, once per opening.
    ObjetivosControle::verificar(Areas::VESTUARIO, QString::number(v.id));
    // 11.
    reiniciar();
}

void VestuarioTela::armar()
{
    Roteador *r = Roteador::atual();
    if (!r || !m_holder || !m_ouvintes.isEmpty())
        return;
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) { esconderOver(); });
    m_ouvintes << r->ouvir(m_holder, Roteador::MOUSE_UP, this, [this](EventoToque &e) { onSoltar(e); });
}

void VestuarioTela::desarmar()
{
    if (Roteador *r = Roteador::atual())
        for (int id : std::as_const(m_ouvintes))
            r->remover(id);
    m_ouvintes.clear();
}

void VestuarioTela::esconderOver()
{
    if (m_over)
        m_over->setVisible(false);
}

void VestuarioTela::reiniciar()
{
    armar();
    if (scroll && !zoomTela && !lookTela)
        scroll->iniciar();
    if (const Vestuario *v = vestuarioEm(quem); v && m_estrela)
        m_estrela->irParaQuadro(v->favorito ? 1 : 2);
    for (VestuarioSlot *l : std::as_const(vestuariosLista))
        l->updateEstrela();
}

void VestuarioTela::pausar()
{
    desarmar();
    if (scroll)
        scroll->pausar();
}

void VestuarioTela::limpar()
{
    desarmar();
    onFecharLookTela();
    onFecharZoomTela();
    if (slider) {
        slider->limpar();
        delete slider.data();
    }
    for (TecnologiaThumb *t : std::as_const(tecnologias)) {
        t->limpar();
        delete t;
    }
    tecnologias.clear();
    for (VestuarioSlot *l : std::as_const(vestuariosLista))
        l->limpar();
    vestuariosLista.clear();
    if (scroll) {
        scroll->destroy();
        delete scroll.data();
    }
    delete m_holder.data();
    Utilidades::limparMemoria();
}

void VestuarioTela::updateStateLista()
{
    if (!scroll)
        return;
    const double y = scroll->getY();
    for (VestuarioSlot *l : std::as_const(vestuariosLista)) {
        if (l->isAtivo())
            l->updateState(y, tamanhoLista);
        else if (l->isVisible())
            l->setVisible(false);
    }
}

void VestuarioTela::onPressionar(EventoToque &e)
{
    if (!e.alvo || e.alvo->objectName() == QLatin1String("_estrela") || !m_over)
        return;
    QGraphicsObject *pai = e.alvo->parentObject();
    if (!pai || !pai->objectName().contains(QLatin1String("tecnologia")))
        return;
    m_over->setCaminho(retangulo(0, 0, tamanhoThumb, tamanhoThumb));
    m_over->setPos(pai->pos());
    m_over->setVisible(true);
    m_over->setZValue(3);
}

void VestuarioTela::onSoltar(EventoToque &e)
{
    esconderOver();
    if (!e.alvo)
        return;
    const QString nome = e.alvo->objectName();
    QGraphicsObject *pai = e.alvo->parentObject();
    const QString nomePai = pai ? pai->objectName() : QString();
    const QLatin1String link("link");

    // 1. A related row's star.
    if (nome == QLatin1String("_estrela") && nomePai.contains(link)) {
        Vestuario *o = vestuarioEm(numeroApos(nomePai, link));
        if (!o)
            return;
        o->favorito = !o->favorito;
        App::updateFavoritosVestuario(o->id);
        if (auto *linha = qobject_cast<VestuarioSlot *>(pai))
            linha->updateEstrela();
        return;
    }
    // 2. The page star, and the list's row of the same item.
    if (nome == QLatin1String("_estrela")) {
        Vestuario *v = vestuarioEm(quem);
        if (!v)
            return;
        v->favorito = !v->favorito;
        App::updateFavoritosVestuario(v->id);
        if (VestuarioLista *lista = VestuarioLista::_instance)
            if (VestuarioSlot *l = lista->linhaDoVestuario(quem))
                l->updateEstrela();
        m_estrela->irParaQuadro(v->favorito ? 1 : 2);
        return;
    }
    // 3.
    if (nome == QLatin1String("_botao")) {
        alternarRelacionados();
        return;
    }
    // 4. Only through the URL opener (http, https, tel, mailto).
    if (nome == QLatin1String("_botaoVideo")) {
        if (const Vestuario *v = vestuarioEm(quem))
            AbridorUrl::abrir(v->video);
        return;
    }
    // 5.
    if (nome == QLatin1String("_botaoLook")) {
        abrirLook();
        return;
    }
    // 6. A technology picture.
    if (nomePai.contains(QLatin1String("tecnologia"))) {
        const int k = numeroApos(nomePai, QLatin1String("tecnologia"));
        pausar();
        setVisible(false);
        emit eventoTecnologia(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, k));
        return;
    }
    // 7. A related row; the page keeps its own item.
    if (nomePai.contains(link)) {
        const int i = numeroApos(nomePai, link);
        pausar();
        setVisible(false);
        emit evento(ProdutoListaEvent(ProdutoListaEvent::ABRIR_VESTUARIO, i));
    }
}

void VestuarioTela::montarRelacionados()
{
    const Vestuario *v = vestuarioEm(quem);
    if (!v)
        return;
    for (std::int32_t rid : v->vestuario) {
        for (std::size_t j = 0; j < App::vestuarios.size(); ++j) {
            if (App::vestuarios[j].id != rid)
                continue;
            auto *linha = m_holder->adicionar(new VestuarioSlot(), QStringLiteral("link%1").arg(j));
            linha->iniciar(int(j));
            vestuariosLista << linha;
            break;
        }
    }
}

void VestuarioTela::alternarRelacionados()
{
    for (VestuarioSlot *l : std::as_const(vestuariosLista)) {
        l->desativar();
        l->setVisible(false);
        l->setY(0);
    }
    if (isAberto) {
        m_seta->setScaleY(escalaSeta);
        isAberto = false;
    } else {
        m_seta->setScaleY(-escalaSeta);
        isAberto = true;
        if (vestuariosLista.isEmpty())
            montarRelacionados();
        double y = m_baseRelacionados + 10;
        for (VestuarioSlot *l : std::as_const(vestuariosLista)) {
            l->ativar();
            l->setY(y);
            y += l->altura() - 2;
            l->updateState(scroll ? scroll->getY() : 0, tamanhoLista);
        }
    }
    if (!scroll)
        return;
    scroll->travarLista();
    // The bar 200 below the window's top, unless the page ends sooner; never above the top.
    double posicao = m_topoRelacionados - 200;
    const double conteudo = scroll->alturaConteudo();
    if (conteudo - posicao < tamanhoLista)
        posicao = conteudo - tamanhoLista;
    scroll->setarPosicao(std::max(0.0, posicao));
}

void VestuarioTela::abrirZoom()
{
    const Vestuario *v = vestuarioEm(quem);
    if (zoomTela || lookTela || !v || !slider || v->fotos.isEmpty())
        return;
    const int atual = std::clamp(slider->imagemCorrente, 0, int(v->fotos.size()) - 1);
    if (scroll) {
        scroll->setarPosicao(0);
        scroll->pausar();
    }
    zoomTela = adicionar(new ZoomTela(Main::fullH - Y_INTERNA, QStringLiteral("arquivos/vestuario/") + v->fotos[atual]),
                         QStringLiteral("_zoom"));
    zoomTela->setPos(0, Y_INTERNA);
    connect(zoomTela, &ZoomTela::fechou, this, &VestuarioTela::onFecharZoomTela);
}

void VestuarioTela::onFecharZoomTela()
{
    if (!zoomTela)
        return;
    disconnect(zoomTela, nullptr, this, nullptr);
    zoomTela->limpar();
    ZoomTela *z = zoomTela;
    zoomTela = nullptr;
    remover(z);
    z->deleteLater(); // the close may come from the zoom's own button
    if (scroll && !m_ouvintes.isEmpty())
        scroll->iniciar();
}

void VestuarioTela::abrirLook()
{
    const Vestuario *v = vestuarioEm(quem);
    if (zoomTela || lookTela || !v)
        return;
    if (scroll) {
        scroll->setarPosicao(0);
        scroll->pausar();
    }
    lookTela = adicionar(new LookTela(Main::fullH - Y_INTERNA, v->looks, QStringLiteral("vestuario")), QStringLiteral("_look"));
    lookTela->setPos(0, Y_INTERNA);
    connect(lookTela, &LookTela::fechou, this, &VestuarioTela::onFecharLookTela);
}

void VestuarioTela::onFecharLookTela()
{
    if (!lookTela)
        return;
    disconnect(lookTela, nullptr, this, nullptr);
    lookTela->limpar();
    LookTela *l = lookTela;
    lookTela = nullptr;
    remover(l);
    l->deleteLater(); // the close may come from the gallery's own button
    if (scroll && !m_ouvintes.isEmpty())
        scroll->iniciar();
}

bool VestuarioTela::isZoomVisible() const { return zoomTela != nullptr; }

bool VestuarioTela::isLookVisible() const { return lookTela != nullptr; }

bool VestuarioTela::isPopupVisible() const { return lookTela && lookTela->isPopupVisible(); }

void VestuarioTela::onFecharPopup()
{
    if (lookTela)
        lookTela->isFecharPopup();
}
