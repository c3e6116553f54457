#include "content/ConteudoSlot.h"

#include "catalogue/ArteCatalogo.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/SlotGrupo.h"

namespace {
constexpr double X_TEXTO = 24;
} // namespace

SlotConteudo::SlotConteudo(bool comNovidade)
{
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 24, true, Tema::TEXTO), QStringLiteral("_titulo"));
    auto *seta = adicionar(new MolduraExtended(), QStringLiteral("_seta"));
    QPainterPath s;
    s.moveTo(0, 0);
    s.lineTo(10, 12);
    s.lineTo(0, 24);
    seta->adicionar(ArteCatalogo::icone(s, Tema::AZUL_ACAO, 4));
    seta->setPos(w - 30, (ALTURA - 24) / 2);
    ArteCatalogo::ignorarToque(seta);
    if (comNovidade) {
        novidadeMC = adicionar(ArteCatalogo::novidade(), QStringLiteral("_novidade"));
        novidadeMC->setPos(w - novidadeMC->width(), 0);
        novidadeMC->setVisible(false);
    }
}

void SlotConteudo::preencher(const QString &titulo, bool novo)
{
    m_texto = titulo;
    ArteCatalogo::textoCortado(m_titulo, titulo, Main::fullW - 50 - X_TEXTO);
    m_titulo->setPos(X_TEXTO, (ALTURA - m_titulo->boundingRect().height()) / 2);
    if (novidadeMC)
        novidadeMC->setVisible(novo);
    for (QGraphicsItem *f : childItems())
        f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

QString SlotConteudo::textoTitulo() const { return m_texto; }

void SlotConteudo::updateState(double yScroll, double tamanhoLista)
{
    mostrarNaMargem(yScroll, tamanhoLista, MARGEM);
}

TendenciaSlot::TendenciaSlot()
    : SlotConteudo(false)
{
}

void TendenciaSlot::iniciar(int id_, SlotGrupo *grupo)
{
    id = id_;
    grupoSlot = grupo;
    if (id < 0 || std::size_t(id) >= App::tendencias.size())
        return;
    preencher(App::tendencias[std::size_t(id)].titulo, false);
}

VideoSlot::VideoSlot()
    : SlotConteudo(true)
{
}

void VideoSlot::iniciar(int id_, SlotGrupo *grupo)
{
    id = id_;
    grupoSlot = grupo;
    if (id < 0 || std::size_t(id) >= App::videos.size())
        return;
    const Video &v = App::videos[std::size_t(id)];
    preencher(v.nome, v.novidade == QLatin1String("S"));
}
