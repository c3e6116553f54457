#pragma once

#include "plataforma/MolduraExtended.h"
#include "ui/ConjuntoTags.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

class CampoTexto;

#include "Componentes/ScrollVerticalGroup.h"
#include "plataforma/Arte.h"

struct EventoToque;

// The keyword suggestions that hang under an input: from the second character typed, every
// keyword that contains the typed text (in any case) is offered in lower case, one tappable
// line each, in the order the set yields them. A tap puts the keyword in the input (no edit
// is reported) and closes the box. The box scrolls inside a window that ends at 0.65 of the
// usable height.
class AutoComplete : public MolduraExtended {
    Q_OBJECT
public:
    AutoComplete();
    ~AutoComplete() override;

    void addAutoComplete(CampoTexto *textField, const ConjuntoTags &keywords);
    // Hides the box and empties it.
    void fecharCombo();

    // What is on offer now, in order (as shown, without the trailing blank).
    QStringList sugestoes() const;
    bool isAberto() const;
    // Picks the suggestion at this index, as a tap on it does.
    void escolher(int indice);

    Forma *fundo = nullptr;
    QPointer<ScrollVerticalGroup> scroll;
    double tamanhoLista = 0;
    QPointer<Texto> container;

private:
    struct Entrada {
        QPointer<CampoTexto> campo;
        ConjuntoTags palavras;
        QPointer<Texto> caixa;
        QStringList ofertas;
        QMetaObject::Connection edicao;
        int idToque = 0;
    };
    void aoEditar(const QString &nome);
    void aoTocar(const QString &nome, EventoToque &e);
    void escolherEm(Entrada &entrada, int indice);
    void tirarCaixa(Entrada &entrada);

    MolduraExtended *m_holder = nullptr;
    QHash<QString, Entrada> m_entradas;
};
