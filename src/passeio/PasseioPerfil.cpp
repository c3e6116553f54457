#include "passeio/PasseioPerfil.h"

#include "account/FotoGrandeBolaTela.h"
#include "account/FotoUsuarioMC.h"
#include "account/JanelaEscolhaFoto.h"
#include "account/MeuPerfil.h"
#include "account/MeuPerfilRelatorio.h"
#include "account/ThumbRedondo.h"
#include "passeio/FotoExemplo.h"
#include "passeio/Passeio.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/FonteFoto.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "shell/MenuPrincipal.h"
#include "shell/MenuPrincipalSlot.h"
#include "shell/NavegacaoBase.h"

#include <QPainter>
#include <QThreadPool>

namespace {

App *app() { return Main::_instance ? Main::_instance->app() : nullptr; }

void tocarNoCentro(QGraphicsItem *item)
{
    if (item && Roteador::atual())
        Roteador::atual()->tocar(item->mapToScene(Exibicao::limitesLocais(item).center()));
}

MeuPerfil *hub()
{
    App *a = app();
    return a ? qobject_cast<MeuPerfil *>(a->tela("meuPerfil")) : nullptr;
}

// A portrait-like sample photo as a phone stores it: landscape pixels with orientation 6.
QByteArray fotoDeitada()
{
    QImage img(1200, 900, QImage::Format_RGB32);
    img.fill(QColor(0x9C, 0xC8, 0xF0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Drawn lying on its side (the turn of orientation 6 puts the left edge on top): the
    // head on the left, the ground on the right, the sun in the top left corner.
    p.setBrush(QColor(0x4E, 0x8A, 0x3C));
    p.drawRect(980, 0, 220, 900);
    p.setBrush(QColor(0x0B, 0x20, 0x5A));
    p.drawRoundedRect(QRectF(480, 260, 520, 380), 160, 160);
    p.setBrush(QColor(0xF2, 0xC2, 0x9B));
    p.drawEllipse(QRectF(240, 320, 260, 260));
    p.setBrush(QColor(0xD9, 0x3A, 0x3A));
    p.drawEllipse(QRectF(60, 60, 140, 140));
    p.end();
    return FotoExemplo::jpeg(img, 6);
}

// The registration form as it lies under the photo control.
class PaginaFoto : public MolduraExtended {
public:
    PaginaFoto()
    {
        const double w = Main::fullW;
        adicionar(Forma::retangulo(0, 0, w, Main::fullH, Tema::CINZA_FUNDO));
        adicionar(Forma::retangulo(0, 0, w, 72, Tema::AZUL_MARINHO));
        auto *t = adicionar(new Texto(QStringLiteral("CADASTRO"), Tema::fonte(28, true), Tema::BRANCO));
        t->setPos((w - t->boundingRect().width()) / 2, (72 - t->boundingRect().height()) / 2);
        for (int i = 0; i < 4; ++i)
            adicionar(Forma::arredondado(40, 420 + i * 110, w - 80, 80, 12, Tema::BRANCO));
        controle = adicionar(new FotoUsuarioMC, QStringLiteral("foto"));
        controle->tela = this;
        controle->setPos(w / 2, 220);
    }
    ~PaginaFoto() override { FonteFotoRoteiro::desligar(); }
    QPointer<FotoUsuarioMC> controle;
};

} // namespace

void PasseioPerfil::adicionarPassos(Passeio &p)
{
    // Menu (first level) -> "MEU PERFIL": the report fetched from the stand-in server.
    p.adicionar({QStringLiteral("meu-perfil"), [&p] {
                     App *a = app();
                     auto *menu = a ? qobject_cast<MenuPrincipal *>(a->menuPrincipal.data()) : nullptr;
                     if (!menu)
                         return;
                     menu->zerar();
                     if (MenuPrincipalSlot *l = menu->linha(MenuPrincipal::MENU_MEU_PERFIL))
                         Roteador::atual()->tocar(l->mapToScene(QPointF(300, MenuPrincipalSlot::ALTURA / 2)));
                     if (!p.aguardarResposta([] {
                             MeuPerfil *h = hub();
                             return h && h->relatorio() && !h->relatorio()->isCarregando()
                                 && h->relatorio()->thumb->imagem && !h->relatorio()->thumb->imagem->isCarregando();
                         }))
                         qCWarning(logShell) << "passeio: o relatório de nível não chegou (servidor local?)";
                     QThreadPool::globalInstance()->waitForDone(5000);
                 }, 300});
    p.adicionar({QStringLiteral("meu-perfil-voltar"), [] {
                     App *a = app();
                     if (a && a->barraNavegacao)
                         tocarNoCentro(a->barraNavegacao->filho<QGraphicsObject>(QStringLiteral("_voltarBTN")));
                 }, 300});

    // The photo control of the form: its choice window, the editor on the scripted gallery
    // (a photo stored lying down, orientation 6), the mirror, OK and the new thumb.
    auto pagina = std::make_shared<QPointer<PaginaFoto>>();
    p.adicionar({QStringLiteral("foto-escolha"), [&p, pagina] {
                     FonteFotoRoteiro::ligar(false, true);
                     auto *g = new PaginaFoto;
                     *pagina = g;
                     p.mostrarPagina(g);
                     if (g->controle && g->controle->thumb)
                         tocarNoCentro(g->controle->thumb);
                 }, 300});
    p.adicionar({QStringLiteral("foto-editor"), [&p, pagina] {
                     PaginaFoto *g = *pagina;
                     if (!g || !g->controle || !g->controle->janela())
                         return;
                     FonteFotoRoteiro::dados(fotoDeitada());
                     tocarNoCentro(g->controle->janela()->filhoPorNome(QStringLiteral("_galeria")));
                     p.aguardarResposta([g] { return g->controle->editor() && g->controle->editor()->isFotoCarregada(); });
                 }, 300});
    p.adicionar({QStringLiteral("foto-espelhada"), [pagina] {
                     PaginaFoto *g = *pagina;
                     if (g && g->controle && g->controle->editor())
                         tocarNoCentro(g->controle->editor()->filhoPorNome(QStringLiteral("_espelhar")));
                 }, 100});
    p.adicionar({QStringLiteral("foto-nova"), [&p, pagina] {
                     PaginaFoto *g = *pagina;
                     if (!g || !g->controle || !g->controle->editor())
                         return;
                     tocarNoCentro(g->controle->editor()->filhoPorNome(QStringLiteral("_ok")));
                     p.aguardarResposta([g] {
                         ThumbRedondo *t = g->controle->thumb;
                         return t && t->imagem && !t->imagem->isCarregando();
                     });
                 }, 300, [pagina] { delete pagina->data(); }});
}
