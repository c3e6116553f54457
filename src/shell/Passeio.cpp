#include "shell/Passeio.h"

#include "plataforma/Animacao.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Log.h"
#include "plataforma/Palco.h"
#include "shell/Main.h"
#include "ui/GaleriaImagens.h"
#include "ui/GaleriaScroll.h"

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

void Passeio::depoisDaCaptura(std::function<void()> funcao) { m_depois.push_back(std::move(funcao)); }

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
    adicionar({QStringLiteral("galeria-imagens"), [this] {
                   auto *g = new GaleriaImagens();
                   depoisDaCaptura([p = QPointer<GaleriaImagens>(g)] { delete p.data(); });
                   m_palco->raiz()->adicionar(g);
                   Exibicao::definirEscala(g, Main::appScale * Main::escala);
                   g->setY(Main::notchHeight);
                   QThreadPool::globalInstance()->waitForDone(5000);
                   aguardar([g] { return g->isPronta(); });
                   g->deslizar(m_palco->roteador());
               }, 900});

    // The scroll containers: a 500-row grouped list, its header stuck to the top.
    adicionar({QStringLiteral("galeria-scroll"), [this] {
                   auto *g = new GaleriaScroll();
                   depoisDaCaptura([p = QPointer<GaleriaScroll>(g)] { delete p.data(); });
                   m_palco->raiz()->adicionar(g);
                   Exibicao::definirEscala(g, Main::appScale * Main::escala);
                   g->setY(Main::notchHeight);
               }, 100});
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
        auto depois = std::move(m_depois);
        m_depois.clear();
        for (auto &f : depois)
            f();
    }
    return falhas;
}
