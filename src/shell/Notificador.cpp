/*
 * Runs a queue of notices that feeds itself: show displays a text at once or appends it to lista,
 * and the end of the exit animation calls onSaiu, which starts the next waiting text. isAnimando
 * stays true from the start of the entry to the end of the exit, which keeps two texts from
 * sharing the plate.
 */
#include "shell/Notificador.h"

#include "plataforma/Animacao.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"

#include <cmath>

namespace {
constexpr double ALTURA = 110;
}

Notificador::Notificador()
{
    const double largura = Main::fullW * 0.95;
    m_fundo = adicionar(Forma::arredondado(0, 0, largura, ALTURA, 14, Tema::AZUL_MARINHO), QStringLiteral("_fundo"));
    m_mensagem = adicionar(new Texto(QString(), Tema::fonte(26, true), Tema::BRANCO), QStringLiteral("_mensagem"));
    m_mensagem->setLarguraTexto(largura * 0.8);
    m_mensagem->setAlinhamento(Qt::AlignHCenter);
    m_mensagem->setX((largura - largura * 0.8) / 2);
    setX(std::trunc((Main::fullW - width()) / 2));
}

void Notificador::show(const QString &texto)
{
    if (isAnimando) {
        lista.append(texto);
        return;
    }
    exibir(texto);
}

void Notificador::exibir(const QString &texto)
{
    m_mensagem->setText(texto);
    // A text taller than the plate would get a negative offset; it is aligned to the top edge
    // instead.
    m_mensagem->setY(std::max(0.0, (ALTURA - m_mensagem->boundingRect().height()) / 2));
    const double fora = -height() - 10;
    setY(fora);
    isAnimando = true;
    const double dentro = x(); // the top margin equals the side margin
    Animacao::tween(this, fora, dentro, 1000, Animacao::quadIn(), [this](qreal v) { setY(v); });
    Animacao::tween(this, dentro, fora, 1000, Animacao::quadOut(), [this](qreal v) { setY(v); },
                    [this] { onSaiu(); }, 5000);
}

void Notificador::onSaiu()
{
    isAnimando = false;
    if (!lista.isEmpty())
        exibir(lista.takeFirst());
}
