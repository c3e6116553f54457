#pragma once

#include "plataforma/GrupoOuvintes.h"
#include "support/ConversaEvent.h"
#include "support/Mensagem.h"
#include "ui/SlotBase.h"

#include <QColor>
#include <QList>

#include <array>

class Forma;
class Texto;
class TextoHtml;

// The bubble of one message: the text `_mensagem` (simple HTML), the date line `_data`
// ("mensagem não enviada." for a message still in the unsent queue), up to three photo
// buttons `_foto1`..`_foto3` lined up leftwards from the date, and the background `_fundo`
// tinted by who wrote it and whether it was sent. A photo name that is not a bare file name
// gets no button. A tap on a photo button sends ABRIR_IMAGEM with that photo's name.
// A row of the conversation's ListaLinhas: until `iniciar` it has no pieces and no box.
class ConversaSlot : public SlotBase {
    Q_OBJECT
public:
    static inline const QColor AZUL_NAO_ENVIADA = QColor(0xB1CFFF);
    static inline const QColor CINZA_USUARIO = QColor(0xF0F0F0);
    static inline const QColor BRANCO_SUPORTE = QColor(0xFFFFFF);
    static inline const QColor DATA_NAO_ENVIADA = QColor(0x0066CC);
    static inline const QColor DATA_ENVIADA = QColor(0x9A9A9A);
    static constexpr double LADO_FOTO = 44;

    explicit ConversaSlot(const Mensagem &mensagem);
    ~ConversaSlot() override;

    Mensagem msg;
    bool isEnviada = true;
    bool slotAtivoScroll = true;

    using SlotBase::iniciar;
    void iniciar();
    void updateState(double yScroll, double tamanhoLista) override;
    void desativar() override;
    void ativar() override;
    bool isAtivo() const override { return slotAtivoScroll; }
    void limpar() override;
    // The background's box once built (every piece lies on it); none before.
    QRectF limitesLinha() const override;

    // Built: iniciar has made the pieces (a long conversation builds only the bubbles near
    // the window; the others wait with an estimated height).
    bool isConstruido() const { return m_fundo != nullptr; }
    double altura() const { return m_altura; }
    // A cheap guess of the height the bubble of this message takes, from its text's length
    // and line breaks, without laying the text out.
    static double estimarAltura(const Mensagem &mensagem, bool enviada);
    double margem() const { return m_margem; }
    QColor corFundo() const;
    QColor corData() const;
    Texto *data() const { return m_data; }
    TextoHtml *mensagem() const { return m_mensagem; }
    MolduraExtended *foto(int n) const { return m_fotos[std::size_t(n - 1)]; }

    // The text as the bubble shows it: a sent text is the server's simple HTML; an unsent
    // one is the user's own text, its "<" and "&" escaped and its line breaks as breaks.
    static QString htmlDoTexto(const QString &texto, bool enviada);

signals:
    void evento(const ConversaEvent &evento);

private:
    Forma *m_fundo = nullptr;
    TextoHtml *m_mensagem = nullptr;
    Texto *m_data = nullptr;
    std::array<MolduraExtended *, 3> m_fotos{};
    GrupoOuvintes m_ouvintes;
    double m_altura = 0;
    double m_margem = 125;
};
