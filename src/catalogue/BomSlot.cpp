/*
 * Builds a list entry in two steps. The constructor makes the background, line and title with a
 * provisional width of 10 for the shapes; iniciar then redraws them at the screen width, sets the
 * title and starts loading the logo. limpar drops the image reader and can be called again, as the
 * guarded pointer is null by then.
 */
#include "catalogue/BomSlot.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "shell/Utilidades.h"
#include "ui/ArteCatalogo.h"
#include "ui/LeitorImagem.h"

BomSlot::BomSlot(double x, double y)
    : MolduraExtended(x, y)
{
    setPos(x, y);
    m_fundo = adicionar(Forma::retangulo(0, 0, 10, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, 10, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 26, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setPos(30, 0);
}

void BomSlot::iniciar(int id_, const QString &titulo, const QString &logo_)
{
    id = id_;
    logo = logo_;
    const double w = Main::fullW;
    m_fundo->setCaminho([w] { QPainterPath p; p.addRect(0, 0, w, ALTURA); return p; }());
    if (auto *linha = filho<Forma>(QStringLiteral("_separador"))) {
        QPainterPath p;
        p.addRect(0, ALTURA - 2, w, 2);
        linha->setCaminho(p);
    }
    // The title starts at 30 and the logo at w - 100, so a width of w - 140 leaves 10 free between
    // them.
    ArteCatalogo::textoCortado(m_titulo, titulo, w - 140);
    m_titulo->setY((ALTURA - m_titulo->boundingRect().height()) / 2);

    imagem = adicionar(new LeitorImagem(), QStringLiteral("_logo"));
    imagem->setPos(w - 100, 3);
    Roteador::setMouseEnabled(imagem, false);
    // Connected before the load starts, so an image that finishes at once is not missed. The parts
    // are cached as pixmaps only then, with the logo's loading over.
    connect(imagem, &LeitorImagem::terminou, this, [this] {
        disconnect(imagem, nullptr, this, nullptr);
        for (QGraphicsItem *f : childItems())
            f->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    });
    imagem->lerImagem(Utilidades::obterCaminhoLocal(QStringLiteral("arquivos/bom/") + logo), 81, 81);
}

void BomSlot::limpar()
{
    if (imagem) {
        disconnect(imagem, nullptr, this, nullptr);
        imagem->removerImagem();
        delete imagem.data();
    }
}
