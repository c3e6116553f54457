/*
 * Lays out a choice window from top to bottom and reports which row was tapped. The constructor
 * does all the building: each piece is placed under the measured height of the one before, and the
 * background is sized last. The rows are held by guarded pointers in m_botoes and their listeners
 * in m_ouvintes, which limpar empties together.
 */
#include "ui/JanelaOpcoes.h"

#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"
#include "ui/BotaoOpcoes.h"

namespace {
constexpr double MARGEM_TITULO = 16; // the title's own inner margin
const QString PREFIXO = QStringLiteral("btn");
} // namespace

JanelaOpcoes::JanelaOpcoes(const QString &_titulo, const QString &_texto, const QStringList &_botoes)
{
    const double w = Main::fullW * 0.8;
    // Added first so that it lies beneath its later siblings; its height of 1 is provisional, as
    // the real one is known only after the last row.
    auto *fundo = adicionar(Forma::arredondado(0, 0, w, 1, Tema::RAIO_CAIXA, Tema::BRANCO), QStringLiteral("_fundo"));

    auto *titulo = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TITULO - 2, true), Tema::AZUL_MARINHO),
                             QStringLiteral("_titulo"));
    // Margin, width and text must all be set before the title's height is read to place the text
    // below it, since each of them affects the wrapping or the height.
    titulo->document()->setDocumentMargin(MARGEM_TITULO);
    titulo->setLarguraTexto(w - 20);
    titulo->setAlinhamento(Qt::AlignHCenter);
    titulo->setText(_titulo);
    titulo->setPos(10, 0);
    ArteUi::semToque(titulo);

    auto *texto = adicionar(new Texto(QString(), Tema::fonte(Tema::TAMANHO_TEXTO), Tema::TEXTO), QStringLiteral("_texto"));
    texto->setLarguraTexto(w - 20);
    texto->setAlinhamento(Qt::AlignHCenter);
    texto->setText(_texto);
    texto->setPos(10, titulo->y() + titulo->boundingRect().height() + 8);
    ArteUi::semToque(texto);

    // Running top of the next row; after the loop it is the bottom of the last one, or the start
    // of the row area when there are no labels.
    double y = texto->y() + texto->boundingRect().height() + 15;
    Roteador *r = Roteador::atual();
    for (int i = 0; i < _botoes.size(); ++i) {
        auto *b = adicionar(new BotaoOpcoes(_botoes.at(i), w), PREFIXO + QString::number(i));
        b->setPos(0, y);
        y += b->height();
        m_botoes << b;
        if (!r) {
            qCWarning(logUi) << "janela de opções criada sem palco: opções sem toque";
            // The row is already placed and counted in the height, so without a router only its
            // listener is left out.
            continue;
        }
        m_ouvintes << r->ouvir(b, Roteador::CLICK, this, [this, b](EventoToque &) {
            // The index is read back from the row's name, whole, so that rows past the
            // tenth report their own index.
            JanelaOpcoesEvent e(JanelaOpcoesEvent::CLICK);
            e.clicado = b->objectName().mid(PREFIXO.size()).toInt();
            emit evento(e);
        });
    }
    ArteUi::redimensionar(fundo, w, y + 15, Tema::RAIO_CAIXA);
}

JanelaOpcoes::~JanelaOpcoes() { desarmar(); }

QList<BotaoOpcoes *> JanelaOpcoes::botoes() const
{
    QList<BotaoOpcoes *> l;
    for (const auto &b : m_botoes) {
        // A row destroyed elsewhere leaves a null guarded pointer, which is skipped, so a position
        // in this result need not match the index in the row's name.
        if (b)
            l << b;
    }
    return l;
}

void JanelaOpcoes::centralizar()
{
    setX((Main::fullW - width()) / 2);
    setY((Main::fullH - height()) / 2);
}

void JanelaOpcoes::desarmar()
{
    m_ouvintes.limpar();
}

void JanelaOpcoes::limpar()
{
    desarmar();
    // The member list is emptied before any row is deleted, so botoes() never returns a row that
    // is about to go. Deleting a null entry does nothing.
    const auto botoes = m_botoes;
    m_botoes.clear();
    for (const auto &b : botoes)
        delete b.data();
}
