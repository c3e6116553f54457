#pragma once

#include <QList>
#include <QPair>
#include <QString>

// One analytics event: a name and its named text parameters. Every event of the app
// carries exactly one parameter, `Nome` (or `Campeonato` in the league's match events).
struct EventoAnalytics {
    QString nome;
    QList<QPair<QString, QString>> parametros;

    EventoAnalytics() = default;
    EventoAnalytics(const QString &nome_, const QString &valor, const QString &parametro = QStringLiteral("Nome"))
        : nome(nome_), parametros{{parametro, valor}}
    {
    }

    // The events the screens log, one maker per kind.
    static EventoAnalytics totalAcessos() { return {QStringLiteral("Total Acessos"), QStringLiteral("acessos")}; }
    static EventoAnalytics produto(const QString &nomeTenis) { return {QStringLiteral("Produtos"), nomeTenis}; }
    static EventoAnalytics vestuario(const QString &nomeItem) { return {QStringLiteral("Vestuario"), nomeItem}; }
    static EventoAnalytics mochila(const QString &nomeItem) { return {QStringLiteral("Mochilas"), nomeItem}; }
    static EventoAnalytics tecnologia(const QString &nomeTec) { return {QStringLiteral("Tecnologias"), nomeTec}; }
    static EventoAnalytics tendencia(const QString &titulo) { return {QStringLiteral("Tendencias"), titulo}; }
    static EventoAnalytics video(const QString &nomeVideo) { return {QStringLiteral("Videos"), nomeVideo}; }
    static EventoAnalytics enciclopedia(const QString &titulo) { return {QStringLiteral("Enciclopedia"), titulo}; }
    static EventoAnalytics partesTenis() { return {QStringLiteral("Partes dos tenis"), QStringLiteral("visualizar")}; }
    static EventoAnalytics planogramaConteudo()
    {
        return {QStringLiteral("Planograma Conteudo"), QStringLiteral("Acesso ao conteúdo")};
    }
    static EventoAnalytics planogramaExemplos()
    {
        return {QStringLiteral("Planograma Exemplos"), QStringLiteral("Acesso ao conteúdo")};
    }
    static EventoAnalytics planogramaGame() { return {QStringLiteral("Planograma"), QStringLiteral("Game")}; }
    static EventoAnalytics ligaCampeonatos()
    {
        return {QStringLiteral("LIGA TREVANTA"), QStringLiteral("Listagem de Campeonatos")};
    }
    static EventoAnalytics ligaPartidas(const QString &campeonato)
    {
        return {QStringLiteral("LIGA TREVANTA"), campeonato.toUpper(), QStringLiteral("Campeonato")};
    }
    static EventoAnalytics ligaPartida(const QString &campeonato, const QString &partida)
    {
        return {QStringLiteral("LIGA TREVANTA"),
                QStringLiteral("Campeonato ") + campeonato.toUpper() + QStringLiteral(" - Partida: ") + partida.toUpper(),
                QStringLiteral("Campeonato")};
    }
    static EventoAnalytics objetivos() { return {QStringLiteral("Objetivos"), QStringLiteral("visualizar")}; }
    static EventoAnalytics medalhas() { return {QStringLiteral("Medalhas"), QStringLiteral("verificar")}; }
    static EventoAnalytics inserirCodigo() { return {QStringLiteral("Inserir Código"), QStringLiteral("visualizar")}; }
};

// The analytics hook of the controller: it initialises the analytics service once and logs
// events through it. Unsupported devices, and a failed initialisation, drop every event.
class RegistroAnalytics {
public:
    RegistroAnalytics();

    void gravarLog(const EventoAnalytics &evento);
    bool isSuportado() const { return m_suportado; }

    // Whether the device supports the service; tests switch it off.
    static inline bool isServicoSuportado = true;

private:
    bool m_suportado = false;
};
