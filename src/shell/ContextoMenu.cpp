/*
 * Builds the context menu as a stack of fixed-height rows over one bordered background. The
 * constructor does all the work: it filters the entries, places and names the rows, listens to
 * each and finally sizes the background. A tap recovers the entry's id from the row's object name
 * and sends it out through `evento`.
 */
#include "shell/ContextoMenu.h"

#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"

ContextoSlot::ContextoSlot()
{
    adicionar(Forma::retangulo(0, 0, LARGURA, ALTURA, QColor(0, 0, 0, 1)), QStringLiteral("_area"));
    auto *linha = adicionar(Forma::retangulo(16, ALTURA - 1, LARGURA - 32, 1, Tema::CINZA_LINHA), QStringLiteral("_linha"));
    Roteador::setMouseEnabled(linha, false);
    m_titulo = adicionar(new Texto(QString(), Tema::fonte(28), Tema::TEXTO), QStringLiteral("_titulo"));
    Roteador::setMouseEnabled(m_titulo, false);
    setTitulo();
}

void ContextoSlot::setTitulo(const QString &titulo)
{
    m_titulo->setText(titulo);
    // Centred again on every change, since the height follows the text.
    m_titulo->setPos(24, (ALTURA - m_titulo->boundingRect().height()) / 2);
}

QString ContextoSlot::titulo() const { return m_titulo->text(); }

ContextoMenu::ContextoMenu(const QList<ContextoItem> &itens)
{
    setObjectName(QStringLiteral("contextoMenu"));
    // Added first so that it lies behind the rows; its height stays 0 until they are counted.
    m_fundo = adicionar(Forma::arredondado(0, 0, ContextoSlot::LARGURA, 0, 0, Tema::BRANCO), QStringLiteral("_fundo"));
    QPen contorno(Tema::CINZA_LINHA);
    contorno.setWidthF(1.5);
    m_fundo->setCaneta(contorno);
    int k = 0;
    for (const ContextoItem &item : itens) {
        // Skipped entries do not advance `k`, so the active rows close up without gaps.
        if (item.ativo != 1)
            continue;
        auto *slot = adicionar(new ContextoSlot(), QStringLiteral("link%1").arg(item.id));
        slot->setY(ContextoSlot::ALTURA * k);
        slot->setTitulo(item.titulo);
        m_linhas.append(slot);
        if (Roteador *r = Roteador::atual()) {
            r->ouvir(slot, Roteador::CLICK, this, [this, slot](EventoToque &) {
                // Drops the four letters of "link": "link12" gives 12. Renaming a row would break
                // this.
                const int id = slot->objectName().mid(4).toInt();
                emit evento(ContextoMenuEvent(ContextoMenuEvent::CLICK, id));
            });
        }
        ++k;
    }
    QPainterPath c;
    // 65 is the row height, ContextoSlot::ALTURA, and must change with it: three rows give 195.
    c.addRect(0, 0, ContextoSlot::LARGURA, k * 65.0);
    m_fundo->setCaminho(c);
}

ContextoMenu::~ContextoMenu()
{
    // Removes the listeners registered with this menu as their context.
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

QList<ContextoSlot *> ContextoMenu::linhas() const
{
    QList<ContextoSlot *> l;
    for (const auto &s : m_linhas) {
        if (s)
            l.append(s);
    }
    return l;
}
