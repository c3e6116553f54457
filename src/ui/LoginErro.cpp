/*
 * Builds a notice box with empty texts, then fills and arms it when configured. The constructor
 * fixes widths and horizontal places; diagramar derives the vertical ones and runs again after the
 * texts change. The router's listener id doubles as the armed state: 0 means OK sends nothing, and
 * limpar, also run by the destructor, brings it back to 0.
 */
#include "ui/LoginErro.h"

#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"

namespace {
constexpr double MARGEM = 28;
constexpr double LARGURA_OK = 200;
} // namespace

LoginErro::LoginErro()
{
    const double w = Main::fullW * 0.8;
    m_fundo = adicionar(Forma::arredondado(0, 0, w, 1, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("_fundo"));
    m_titulo = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TITULO - 2, true), Tema::AZUL_MARINHO),
                         QStringLiteral("_titulo"));
    m_texto = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO), Tema::TEXTO), QStringLiteral("_texto"));
    for (Texto *t : {m_titulo, m_texto}) {
        t->setLarguraTexto(w - 2 * MARGEM);
        t->setAlinhamento(Qt::AlignHCenter);
        t->setX(MARGEM);
        ArteUi::semToque(t);
    }
    m_ok = adicionar(new MolduraExtended(), QStringLiteral("_ok"));
    Forma::arredondado(0, 0, LARGURA_OK, Tema::ALTURA_BOTAO, Tema::RAIO_BOTAO, Tema::AZUL_ACAO, m_ok);
    auto *rotulo = new Texto(QStringLiteral("OK"), Tema::fonte(Tema::TAMANHO_BOTAO, true), Tema::BRANCO, m_ok);
    ArteUi::semToque(rotulo);
    rotulo->setPos((LARGURA_OK - rotulo->boundingRect().width()) / 2,
                   (Tema::ALTURA_BOTAO - rotulo->boundingRect().height()) / 2);
    m_ok->setX((w - LARGURA_OK) / 2);
    diagramar();
}

LoginErro::~LoginErro() { limpar(); }

// Stacks from the top down, each piece placed by the measured height of the one above, so the
// order matters. With a title 30 high and a text 50 high, the title lies at 28, the text at 70 and
// the button at 148.
void LoginErro::diagramar()
{
    const double w = m_fundo->boundingRect().width();
    m_titulo->setY(MARGEM);
    m_texto->setY(m_titulo->y() + m_titulo->boundingRect().height() + 12);
    m_ok->setY(m_texto->y() + m_texto->boundingRect().height() + MARGEM);
    ArteUi::redimensionar(m_fundo, w, m_ok->y() + Tema::ALTURA_BOTAO + MARGEM, Tema::RAIO_CAIXA);
}

void LoginErro::configurar(const QString &titulo, const QString &texto)
{
    m_titulo->setText(titulo);
    m_texto->setText(texto);
    diagramar();
    if (m_ouvinte != 0)
        return; // already armed: a second configuration does not add a second answer
    Roteador *r = Roteador::atual();
    // Without a router the id stays 0, so a later call can still arm the box.
    if (!r) {
        qCWarning(logUi) << "aviso de login configurado sem palco: OK sem toque";
        return;
    }
    m_ouvinte = r->ouvir(m_ok, Roteador::CLICK, this, [this](EventoToque &) { emit evento(LoginEvent(LoginEvent::LOGIN_OK)); });
}

void LoginErro::limpar()
{
    if (m_ouvinte == 0)
        return;
    if (Roteador *r = Roteador::atual())
        r->remover(m_ouvinte);
    m_ouvinte = 0;
}
