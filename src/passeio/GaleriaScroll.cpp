#include "passeio/GaleriaScroll.h"

#include "Componentes/ScrollVerticalGroup.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/SlotBase.h"
#include "ui/SlotGrupo.h"

#include <QPen>

namespace {

constexpr double TOPO = 72;
constexpr double ALTURA_LINHA = 100;
constexpr double MARGEM_LINHA = 125;

// A catalogue-like row: thumbnail, name, details, a chevron and a separator.
class LinhaGaleria : public SlotBase {
public:
    LinhaGaleria(int id, const QString &nome, const QString &detalhe, const QColor &cor, double largura)
    {
        setObjectName(QStringLiteral("link%1").arg(id));
        adicionar(Forma::retangulo(0, 0, largura, ALTURA_LINHA, Tema::BRANCO), QStringLiteral("_fundo"));
        adicionar(Forma::retangulo(0, ALTURA_LINHA - 3, largura, 1, Tema::CINZA_LINHA), QStringLiteral("_linha"));

        adicionar(Forma::arredondado(16, 12, 74, 74, 10, Tema::CINZA_FUNDO), QStringLiteral("_foto"));
        // A small side view of a shoe on the thumbnail.
        QPainterPath tenis;
        tenis.moveTo(24, 66);
        tenis.cubicTo(24, 48, 32, 38, 46, 36);
        tenis.lineTo(54, 35);
        tenis.cubicTo(60, 46, 70, 52, 80, 55);
        tenis.quadTo(86, 58, 85, 66);
        tenis.closeSubpath();
        auto *cabedal = adicionar(new Forma(), QStringLiteral("_tenis"));
        cabedal->setCaminho(tenis);
        cabedal->setPincel(cor);
        adicionar(Forma::arredondado(22, 66, 65, 7, 3, Tema::BRANCO))->setCaneta(QPen(Tema::CINZA_LINHA, 1));

        auto *titulo = adicionar(new Texto(nome, Tema::fonte(24, true), Tema::TEXTO), QStringLiteral("_titulo"));
        titulo->setPos(108, 18);
        auto *sub = adicionar(new Texto(detalhe, Tema::fonte(19), Tema::CINZA_TEXTO), QStringLiteral("_detalhe"));
        sub->setPos(108, 54);

        auto *seta = adicionar(new Forma(), QStringLiteral("_seta"));
        QPainterPath s;
        s.moveTo(largura - 30, 38);
        s.lineTo(largura - 20, 48);
        s.lineTo(largura - 30, 58);
        seta->setCaminho(s);
        seta->setCaneta(QPen(Tema::AZUL_ACAO, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void updateState(double yScroll, double tamanhoLista) override
    {
        mostrarNaMargem(yScroll, tamanhoLista, MARGEM_LINHA);
    }
    void desativar() override { ativo = false; }
    void ativar() override { ativo = true; }
    bool isAtivo() const override { return ativo; }
};

} // namespace

GaleriaScroll::GaleriaScroll()
{
    setObjectName(QStringLiteral("galeriaScroll"));
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::CINZA_FUNDO), QStringLiteral("_fundo"));

    const QStringList grupos = {
        QStringLiteral("Corrida"), QStringLiteral("Casual"), QStringLiteral("Futebol"), QStringLiteral("Basquete"),
        QStringLiteral("Tênis e padel"), QStringLiteral("Trilha"), QStringLiteral("Skate"), QStringLiteral("Treino"),
        QStringLiteral("Infantil"), QStringLiteral("Chinelos")};
    const QList<QRgb> coresGrupo = {0x0066CC, 0x2A4F9E, 0x1E7FC8};
    const QStringList modelos = {QStringLiteral("Veloz"), QStringLiteral("Brisa"), QStringLiteral("Impulso"),
                                 QStringLiteral("Horizonte"), QStringLiteral("Ritmo"), QStringLiteral("Atlas"),
                                 QStringLiteral("Cometa"), QStringLiteral("Vértice")};
    const QStringList publicos = {QStringLiteral("Masculino"), QStringLiteral("Feminino"), QStringLiteral("Unissex")};
    const QList<QColor> coresTenis = {QColor(0x0B205A), QColor(0x0066CC), QColor(0xD93A3A), QColor(0x2E8B57),
                                      QColor(0xF2A33A), QColor(0x1B2233)};

    m_alturaJanela = Main::fullH - TOPO;
    m_holder = new MolduraExtended();
    m_scroll = adicionar(new ScrollVerticalGroup(0, TOPO), QStringLiteral("scroll"));

    // Rows and headers stacked as the list screens stack them; the content is in place
    // before criar, so the container draws its bar.
    QList<SlotGrupo *> cabecalhos;
    double y = 0;
    const int porGrupo = TOTAL_LINHAS / TOTAL_GRUPOS;
    for (int i = 0; i < TOTAL_LINHAS; ++i) {
        const int g = i / porGrupo;
        if (i % porGrupo == 0) {
            cabecalhos << new SlotGrupo(grupos[g].toUpper(), y, coresGrupo[g % coresGrupo.size()]);
            y += SlotGrupo::grupoHeight;
        }
        const QString nome = QStringLiteral("Trevanta %1 %2").arg(modelos[i % modelos.size()]).arg(i % porGrupo + 1);
        const QString detalhe = QStringLiteral("%1 · %2 · R$ %3,90")
                                    .arg(grupos[g], publicos[i % publicos.size()])
                                    .arg(299 + (i * 37) % 400);
        auto *linha = m_holder->adicionar(new LinhaGaleria(i, nome, detalhe, coresTenis[i % coresTenis.size()], w));
        linha->setY(y);
        m_linhas << linha;
        y += ALTURA_LINHA - 2;
    }
    m_scroll->criar(w, m_alturaJanela, m_holder, true, true);
    for (SlotGrupo *c : std::as_const(cabecalhos))
        m_scroll->addGrupo(c);
    for (SlotBase *l : std::as_const(m_linhas))
        l->updateState(m_scroll->getY(), m_alturaJanela);
    m_scroll->iniciar();

    // Into the fourth group: its header is stuck at the top, the fifth comes up below.
    const double inicioQuarto = cabecalhos[3]->getYOrigial();
    const double inicioQuinto = cabecalhos[4]->getYOrigial();
    m_scroll->setarPosicao(inicioQuinto - m_alturaJanela + 4.5 * (ALTURA_LINHA - 2));
    Q_UNUSED(inicioQuarto);

    // The screen's title strip, above the list.
    adicionar(Forma::retangulo(0, 0, w, TOPO, Tema::AZUL_MARINHO), QStringLiteral("_barra"));
    auto *titulo = adicionar(new Texto(QStringLiteral("CALÇADOS TREVANTA"), Tema::fonte(28, true), Tema::BRANCO));
    titulo->setX((w - titulo->boundingRect().width()) / 2);
    titulo->setY((TOPO - titulo->boundingRect().height()) / 2);
}

GaleriaScroll::~GaleriaScroll()
{
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void GaleriaScroll::updateStateLista()
{
    if (!m_scroll)
        return;
    const double y = m_scroll->getY();
    for (SlotBase *l : std::as_const(m_linhas)) {
        if (l->isAtivo())
            l->updateState(y, m_alturaJanela);
        else
            l->setVisible(false);
    }
}

int GaleriaScroll::linhasVisiveis() const
{
    int n = 0;
    for (const SlotBase *l : m_linhas)
        n += l->isVisible() ? 1 : 0;
    return n;
}
