#pragma once

#include "Componentes/ScrollVerticalGroup.h"
#include "shell/TelasContrato.h"
#include "ui/BotaoEnciclopedia.h"
#include "ui/ListaLinhas.h"
#include "ui/PopupBusca.h"

#include <QList>
#include <QPointer>
#include <QString>

class BotaoEnciclopedia;
class Forma;
class ItemSlot;
class Mochila;
class PopupBusca;
class Produto;
class Texto;
class Vestuario;
struct EventoGenerico;
struct EventoToque;

// The results of a catalogue-wide search for `PopupBusca::textoDigitado` lower-cased (not
// trimmed, accents kept): the matching shoes of the general line, the brand-line shoes,
// the apparel and the backpacks, in four groups in that order, each under a header of
// colour 0x000066 shown on its first hit, the rows in catalogue order and stacked at their
// height less 2, handed to a ListaLinhas holder (on the stage only while they show, the
// holder's extent spanning them), then the encyclopedia banner right after the last
// row (or the no-result text when nothing matched). The screen's own search bar stays
// open for its whole life and searches again in place; its cancel frees it.
//
// A row tap pauses and hides the screen and sends the item's catalogue id (ABRIR_TENIS
// with isTRV for the brand line, ABRIR_VESTUARIO, ABRIR_MOCHILA); the banner asks for
// MENU_CONHECIMENTOS_ENCICLOPEDIA.
class BuscaLista : public BuscaListaBase, public ControleLista {
    Q_OBJECT
public:
    static constexpr double Y_BANDA = 72.35;
    static constexpr double Y_LISTA = 164;
    static constexpr std::uint32_t COR_GRUPO = 0x000066;
    static inline const QString GRUPO_TREVANTA = QStringLiteral("CALÇADOS TREVANTA");
    static inline const QString GRUPO_TRV = QStringLiteral("CALÇADOS TRV");
    static inline const QString GRUPO_VESTUARIO = QStringLiteral("VESTUÁRIOS");
    static inline const QString GRUPO_MOCHILA = QStringLiteral("MOCHILAS E ACESSÓRIOS");

    static inline QPointer<BuscaLista> _instance;

    BuscaLista();
    ~BuscaLista() override;

    QList<ItemSlot *> produtosLista;
    double tamanhoLista = 0;

    void iniciar() override;
    void reiniciar() override;
    void pausar() override;
    void limpar() override;
    void updateStateLista() override;
    // Frees the screen's search bar (its cancel).
    void onRemoverBusca();
    // Frees the rows and headers and searches again from the top for the shared text.
    void novaBusca();

    // The matching of one record (the needle already lower-cased); an unknown technology id
    // matches nothing.
    static bool combina(const Produto &p, const QString &agulha);
    static bool combina(const Vestuario &v, const QString &agulha);
    static bool combina(const Mochila &m, const QString &agulha);

    ScrollVerticalGroup *scroll() const { return m_scroll; }
    ListaLinhas *holder() const { return m_holder; }
    BotaoEnciclopedia *banner() const { return m_banner; }
    PopupBusca *busca() const { return m_busca; }
    QGraphicsObject *semResultado() const { return m_semResultado; }
    Forma *over() const { return m_over; }

private:
    void buscar(const QString &agulha);
    void liberarLinhas();
    void onPressionar(EventoToque &e);
    void onSoltar(EventoToque &e);
    void armar();
    void desarmar();

    QPointer<ScrollVerticalGroup> m_scroll;
    QPointer<ListaLinhas> m_holder; // handed to the scroller by `criar`, deleted by limpar/destructor
    QPointer<BotaoEnciclopedia> m_banner;
    QPointer<PopupBusca> m_busca;
    Forma *m_tarja = nullptr;
    QGraphicsObject *m_semResultado = nullptr;
    QPointer<Forma> m_over;
    QList<int> m_ouvintes;
};
