#pragma once

#include <QPointer>

class Tela;

// The screens App keeps, one slot per row of its navigation table (shell/AppTelas.cpp).
// The order is the table's: the root screens in Home's order, then the detail screens.
enum class IdTela {
    produtoLista,
    vestuarioLista,
    mochilaLista,
    tecnologiaLista,
    videosLista,
    tendenciaLista,
    noticiasLista,
    quizLista,
    meuPerfil,
    enciclopediaMenu,
    planogramaTela,
    patrocinadosLista,
    patrocinadosTela,
    parte,
    buscaLista,
    atualizacao,
    ticket,
    conversa,
    quizPartidas,
    quizTela,
    codigoTela,
    objetivoTela,
    medalhaTela,
    // Pushed on App::telas; the slot holds the latest one of the kind.
    produtoTela,
    vestuarioTela,
    mochilaTela,
    tecnologiaTela,
    videoTela,
    tendenciaTela,
    enciclopediaTela,
    planogramaConteudoTela,
    planogramaExemplosTela,
    planogramaTreineTela,
    noticiaTela,
    total,
    nenhuma = total // no screen: the main menu
};

// A named, typed view of one slot: reads like a QPointer<T> to the screen it holds.
// Only App writes the slots.
template<class T>
class CampoTela {
public:
    explicit CampoTela(QPointer<Tela> &vaga)
        : m_vaga(vaga)
    {
    }
    CampoTela(const CampoTela &) = delete;
    CampoTela &operator=(const CampoTela &) = delete;

    T *data() const { return static_cast<T *>(m_vaga.data()); }
    operator T *() const { return data(); }
    operator QPointer<T>() const { return QPointer<T>(data()); }
    T *operator->() const { return data(); }
    bool isNull() const { return m_vaga.isNull(); }

private:
    QPointer<Tela> &m_vaga;
};
