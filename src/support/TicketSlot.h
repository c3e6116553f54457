#pragma once

#include "support/Conversa.h"
#include "ui/SlotBase.h"

#include <optional>

class Forma;
class Texto;

// One row of the conversation list: the title in upper case `_titulo`, "Iniciada em: " and
// the date `_data`, the state `_ativo` ("Ativa" in green, "Finalizada" in red), the icon
// `_icone` of an open conversation at the right edge and the unread mark `_sinal` left of it.
// Only the background `_fundo` takes touches. The pieces are made when the row first shows
// or is asked for one of them, so that a long list opens in a time that does not grow with
// its rows; a row starts hidden, until the list's culling finds it near the window.
class TicketSlot : public SlotBase {
    Q_OBJECT
public:
    static constexpr double ALTURA = 112;
    static constexpr double MARGEM = 125;
    static inline const QColor VERDE = QColor(0, 153, 102);
    static inline const QColor VERMELHO = QColor(204, 0, 0);

    TicketSlot();

    void iniciarConversa(const Conversa &conversa);
    const std::optional<Conversa> &conversa() const { return m_conversa; }

    bool slotAtivoScroll = true;
    void desativar() override { slotAtivoScroll = false; }
    void ativar() override { slotAtivoScroll = true; }
    bool isAtivo() const override { return slotAtivoScroll; }
    // Shown only while its top plus the scroll offset lies within MARGEM of the window.
    void updateState(double yScroll, double tamanhoLista) override;
    void esconderSinal();
    void setIcon(int quadro);
    void limpar() override;
    QRectF limitesLinha() const override;

    double altura() const { return ALTURA; }
    Texto *titulo() { construir(); return m_titulo; }
    Texto *data() { construir(); return m_data; }
    Texto *estado() { construir(); return m_ativo; }
    MolduraExtended *icone() { construir(); return m_icone; }
    QGraphicsObject *sinal() { construir(); return m_sinal; }

private:
    void construir();
    void preencher();

    Forma *m_fundo = nullptr;
    Texto *m_titulo = nullptr;
    Texto *m_data = nullptr;
    Texto *m_ativo = nullptr;
    MolduraExtended *m_icone = nullptr;
    QGraphicsObject *m_sinal = nullptr;
    std::optional<Conversa> m_conversa;
};

// The row that starts a new conversation: "INICIAR NOVA CONVERSA" `_titulo`, the icon
// `_icone` on frame 1, the background `_fundo` and the touch area `_over` across the
// screen, the arrow `_seta` 10 units from the right edge. The whole row takes the tap.
class NovaConversaBotao : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 96;
    NovaConversaBotao();
    void iniciar();
    Texto *titulo() const { return m_titulo; }
    Forma *area() const { return m_over; }

private:
    Forma *m_fundo;
    Forma *m_over;
    Texto *m_titulo;
    MolduraExtended *m_icone;
    QGraphicsObject *m_seta;
};
