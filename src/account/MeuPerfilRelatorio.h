#pragma once

#include "plataforma/MolduraExtended.h"
#include "ui/MensagemEvent.h"

#include <QPointer>

class BarraVida;
class Loading;
class Texto;
class ThumbRedondo;

// The profile hub's header: the round photo (152 units), the name in upper case, the level,
// the points, the bar from the level's lower to its upper bound with "points/upper" under
// it, and the reload button. Each reload fetches the level report; a failed fetch shows
// the cache. A result after limpar changes nothing on screen.
class MeuPerfilRelatorio : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr double ALTURA = 300;
    static constexpr double LADO_FOTO = 152;

    MeuPerfilRelatorio();
    ~MeuPerfilRelatorio() override;

    void onReload();
    void retornoFunction(bool retorno);
    void updateImage();
    void limpar();

    QPointer<ThumbRedondo> thumb;
    QString nome() const;
    QString nivel() const;
    QString pontos() const;
    QString textoBarra() const;
    bool isBarraVisivel() const;
    double porcentagemBarra() const;
    bool isCarregando() const { return !m_loading.isNull(); }
    bool isReloadVisivel() const;

signals:
    void evento(const MensagemEvent &evento);

private:
    void removerLoading();

    QPointer<Texto> m_nome;
    QPointer<Texto> m_nivel;
    QPointer<Texto> m_pontos;
    QPointer<BarraVida> m_barra;
    QPointer<Texto> m_textoBarra;
    QPointer<MolduraExtended> m_reload;
    QPointer<Loading> m_loading;
    QPointer<QObject> m_contexto; // the fetch's answer goes to this report only while it lives
    double m_porcentagem = 0;
    int m_ouvinte = 0;
};
