/*
 * Builds and shows one message bubble in two stages. The constructor only keeps the message;
 * iniciar later makes the pieces, measures them from top to bottom and fixes the height. Until
 * then the list places the bubble by estimarAltura. isEnviada must be set before iniciar, because
 * it selects the text's treatment, the date line and the colours. Afterwards updateState shows or
 * hides the bubble as the list scrolls, and photo taps leave through evento.
 */
#include "support/ConversaSlot.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "support/RegrasSuporte.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"

#include <QFontMetricsF>

#include <cmath>

namespace {
MolduraExtended *botaoFoto()
{
    auto *m = new MolduraExtended();
    const double l = ConversaSlot::LADO_FOTO;
    m->adicionar(Forma::arredondado(0, 0, l, l, 6, Tema::AZUL_ACAO));
    // With a side of 44 the frame is 26 by 20 from (9, 13), and the lens, 12 across from (16, 17),
    // shares its centre (22, 23).
    auto *moldura = m->adicionar(Forma::arredondado(9, 13, l - 18, l - 24, 3, Tema::BRANCO));
    auto *lente = m->adicionar(Forma::elipse(l / 2 - 6, l / 2 - 5, 12, 12, Tema::AZUL_ACAO));
    ArteUi::semToque(moldura);
    ArteUi::semToque(lente);
    return m;
}
} // namespace

ConversaSlot::ConversaSlot(const Mensagem &mensagem)
    : msg(mensagem)
{
}

ConversaSlot::~ConversaSlot()
{
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
}

QString ConversaSlot::htmlDoTexto(const QString &texto, bool enviada)
{
    if (enviada)
        return texto;
    // Escaping comes first, or the inserted breaks would be escaped too. The CR LF pair is
    // replaced before the single characters so that it gives one break, not two.
    QString s = texto.toHtmlEscaped();
    s.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    s.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return s;
}

double ConversaSlot::estimarAltura(const Mensagem &mensagem, bool enviada)
{
    struct Medidas {
        double largura = 0;
        double linha = 0;
        double caractere = 0;
        double data = 0;
    };
    static Medidas m;
    const double largura = Main::fullW - 20;
    // Font metrics are kept between calls and measured again only when the width changes; the
    // initial 0 forces the first measurement.
    if (m.largura != largura) {
        const QFontMetricsF texto(Tema::fonte(21));
        m.largura = largura;
        m.linha = texto.lineSpacing();
        m.caractere = texto.horizontalAdvance(QStringLiteral("Mensagem sobre a reposição da vitrine, 0123")) / 42.0;
        m.data = QFontMetricsF(Tema::fonte(17)).lineSpacing();
    }
    // The text's lines: a line break or "<br>" ends one, any other tag takes no room.
    const QString t = enviada ? mensagem.texto : htmlDoTexto(mensagem.texto, false);
    int linhas = 0;
    qsizetype caracteres = 0;
    auto fecharLinha = [&] {
        // Rounds up to whole rows, with at least one so that an empty line still takes room. 100
        // characters of 10 units in a width of 400 make 2.5, so 3 rows.
        linhas += std::max(1, int(std::ceil(double(caracteres) * m.caractere / largura)));
        caracteres = 0;
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\n')) {
            fecharLinha();
            continue;
        }
        if (c == QLatin1Char('<')) {
            const qsizetype fim = t.indexOf(QLatin1Char('>'), i + 1);
            if (fim >= 0) {
                // A closing bracket at i + 3 leaves exactly two characters inside, so br and BR
                // both match.
                if (fim == i + 3 && QStringView(t).sliced(i + 1, 2).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0)
                    fecharLinha();
                // Jumps to the closing bracket and the loop steps past it. A "<" that is never
                // closed falls through and counts as a character.
                i = fim;
                continue;
            }
        }
        ++caracteres;
    }
    // The last line has no break to end it; an empty text therefore counts as one row.
    fecharLinha();
    // As iniciar stacks them: a margin, the text, 40 to the date, the date, a margin.
    return 10 + linhas * m.linha + 8 + 40 + m.data + 8 + 10;
}

QColor ConversaSlot::corFundo() const
{
    // Being unsent outranks the author: proprietario is looked at only for sent messages.
    if (!isEnviada)
        return AZUL_NAO_ENVIADA;
    return msg.proprietario == 0 ? CINZA_USUARIO : BRANCO_SUPORTE;
}

QColor ConversaSlot::corData() const { return isEnviada ? DATA_ENVIADA : DATA_NAO_ENVIADA; }

// Meant to run once per bubble, as each call adds a new set of pieces.
void ConversaSlot::iniciar()
{
    const double w = Main::fullW;
    // Added first to lie beneath the rest. The height of 10 is provisional, since the real one is
    // known only after the text and date are laid out.
    m_fundo = adicionar(Forma::retangulo(0, 0, w, 10, corFundo()), QStringLiteral("_fundo"));
    m_mensagem = adicionar(new TextoHtml(Tema::fonte(21), Tema::TEXTO), QStringLiteral("_mensagem"));
    m_mensagem->setLarguraTexto(w - 20);
    m_mensagem->setHtmlText(htmlDoTexto(msg.texto, isEnviada));
    m_mensagem->setPos(10, 10);
    ArteUi::semToque(m_mensagem);

    m_data = adicionar(ArteCatalogo::texto(isEnviada ? msg.dataCriacao.toUpper() : QStringLiteral("mensagem não enviada."),
                                           17, false, corData()),
                       QStringLiteral("_data"));
    m_data->setLarguraTexto(ArteUi::larguraNatural(m_data) + 20);
    m_data->setAlinhamento(Qt::AlignRight);
    const double yData = m_mensagem->y() + m_mensagem->boundingRect().height() + 40;
    const double larguraData = m_data->boundingRect().width();
    // The date's right edge stays 20 units from the bubble's, whatever its width.
    m_data->setPos(w - 20 - larguraData, yData);
    ArteUi::semToque(m_data);

    const double alturaFundo = yData + m_data->boundingRect().height() + 10;
    ArteUi::redimensionar(m_fundo, w, alturaFundo);
    m_altura = alturaFundo;

    const QString nomes[3] = {msg.Foto1, msg.Foto2, msg.Foto3};
    double xDireita = m_data->x();
    Roteador *r = Roteador::atual();
    for (int i = 0; i < 3; ++i) {
        auto *b = adicionar(botaoFoto(), QStringLiteral("_foto%1").arg(i + 1));
        // Hidden buttons are stored too, so foto(1) to foto(3) all return an object once the
        // bubble is built.
        m_fotos[std::size_t(i)] = b;
        bool visivel = !RegrasSuporte::isFotoVazia(nomes[i]);
        if (visivel && !Armazenamento::isNomeSimples(nomes[i])) {
            qCWarning(logSuporte) << "mensagem: nome de foto que não é um nome simples; sem botão";
            visivel = false;
        }
        b->setVisible(visivel);
        if (!visivel)
            continue;
        // Each shown button sits 10 units left of the previous piece, its bottom on the
        // background's bottom edge. With the date at x = 300 they go to 246, 192 and 138; a hidden
        // one leaves no gap, as xDireita is not moved for it.
        b->setPos(xDireita - LADO_FOTO - 10, alturaFundo - LADO_FOTO);
        xDireita = b->x();
        if (r) {
            // Copied for the listener, because the nomes array is gone by the time of a tap.
            const QString nome = nomes[i];
            m_ouvintes << r->ouvir(b, Roteador::CLICK, this,
                                   [this, nome](EventoToque &) { emit evento(ConversaEvent(ConversaEvent::ABRIR_IMAGEM, nome)); });
        }
    }
    // Replaces the starting margin of 125 now that the true height is known.
    m_margem = m_altura + 50;
    ArteUi::cacheComoBitmap(this);
}

void ConversaSlot::updateState(double yScroll, double tamanhoLista)
{
    const double posicao = y() + yScroll;
    // The margin exceeds the height by 50, so a bubble appears before it reaches the window. With
    // a height of 200 and a list of 600 it is visible strictly between -250 and 850.
    const bool dentro = -m_margem < posicao && posicao < tamanhoLista + m_margem;
    if (isVisible() != dentro)
        setVisible(dentro);
}

void ConversaSlot::desativar()
{
    // The flag changes before the notice, so isAtivo already gives the new answer; ativar keeps
    // the same order.
    slotAtivoScroll = false;
    avisarLista();
}

void ConversaSlot::ativar()
{
    slotAtivoScroll = true;
    avisarLista();
}

QRectF ConversaSlot::limitesLinha() const { return isConstruido() ? QRectF(0, 0, Main::fullW, m_altura) : QRectF(); }

void ConversaSlot::limpar()
{
    // Drops only the tap listeners. The pieces stay until the bubble itself is deleted, which
    // ConversaTela does after this call.
    m_ouvintes.limpar();
}
