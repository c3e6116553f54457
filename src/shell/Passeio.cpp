#include "shell/Passeio.h"

#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/GaleriaDialogos.h"
#include "ui/GaleriaImagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QThreadPool>

Passeio::Passeio(Palco *palco, QString pasta)
    : m_palco(palco)
    , m_pasta(std::move(pasta))
    , m_relogio(std::make_unique<RelogioVirtual>())
{
    QDir().mkpath(m_pasta);
}

Passeio::~Passeio() = default;

void Passeio::adicionar(Passo passo) { m_passos.push_back(std::move(passo)); }

void Passeio::esperar(int ms) { m_relogio->avancar(ms); }

bool Passeio::aguardar(const std::function<bool()> &condicao, int limiteMs)
{
    for (int t = 0; t <= limiteMs; t += 50) {
        if (condicao())
            return true;
        m_relogio->avancar(50);
    }
    return condicao();
}

bool Passeio::capturar(const QString &nome)
{
    const QString arquivo = QDir(m_pasta).filePath(QStringLiteral("%1-%2.png").arg(++m_numero, 2, 10, QLatin1Char('0')).arg(nome));
    const bool ok = m_palco->capturar().save(arquivo);
    if (!ok)
        qCWarning(logShell) << "captura não gravada:" << arquivo;
    return ok;
}

void Passeio::montarRoteiro()
{
    adicionar({QStringLiteral("preloader"), [] {}, 0});
    adicionar({QStringLiteral("app"), [this] {
                   aguardar([] { return Main::_instance && Main::_instance->isRodando(); });
               }, 500});

    // The image components: the photo slider after one swipe, and technology thumbnails.
    auto imagens = std::make_shared<QPointer<GaleriaImagens>>();
    adicionar({QStringLiteral("galeria-imagens"), [this, imagens] {
                   auto *g = new GaleriaImagens();
                   *imagens = g;
                   m_palco->raiz()->adicionar(g);
                   Exibicao::definirEscala(g, Main::appScale * Main::escala);
                   g->setY(Main::notchHeight);
                   QThreadPool::globalInstance()->waitForDone(5000);
                   aguardar([g] { return g->isPronta(); });
                   g->deslizar(m_palco->roteador());
               }, 900, [imagens] { delete imagens->data(); }});

    // The dialogs and widgets, each page above App for one picture.
    auto galeria = [this](const QString &nome, MolduraExtended *(*fazer)()) {
        auto pagina = std::make_shared<QPointer<MolduraExtended>>();
        adicionar({nome, [this, pagina, fazer] {
                       MolduraExtended *p = fazer();
                       *pagina = p;
                       m_palco->raiz()->adicionar(p);
                       Exibicao::definirEscala(p, Main::appScale * Main::escala);
                       p->setY(Main::notchHeight);
                   }, 300, [pagina] { delete pagina->data(); }});
    };
    galeria(QStringLiteral("galeria-dialogos"), &GaleriaDialogos::paginaDialogos);
    galeria(QStringLiteral("galeria-widgets"), &GaleriaDialogos::paginaWidgets);
}

int Passeio::executar()
{
    int falhas = 0;
    for (const Passo &p : m_passos) {
        if (p.acao)
            p.acao();
        if (p.esperaMs > 0)
            esperar(p.esperaMs);
        if (!capturar(p.nome))
            ++falhas;
        if (p.depois)
            p.depois();
    }
    return falhas;
}
