#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class MolduraExtended;
class Palco;
class QGraphicsItem;
class RelogioVirtual;

// The screenshot walk (`--capturas DIR`): runs the app headless on a virtual clock and
// writes one PNG per step of a scripted road through what is built, so that every screen
// can be looked at without a display.
class Passeio : public QObject {
    Q_OBJECT
public:
    Passeio(Palco *palco, QString pasta);
    ~Passeio() override;

    struct Passo {
        QString nome;                 // the PNG's name, without extension
        std::function<void()> acao;   // what the user does before the picture
        int esperaMs = 0;             // virtual time to let pass after the action
        std::function<void()> depois = {}; // what to undo once the picture is taken
        bool novaEstrada = false;     // the first step of a road: the app goes back to a clean menu first
    };
    void adicionar(Passo passo);

    // Runs every step; returns the number of pictures that could not be written.
    int executar();

    // Lets virtual time pass (animations run) and events be processed.
    void esperar(int ms);
    // Processes events until the condition holds or the virtual time limit passes.
    bool aguardar(const std::function<bool()> &condicao, int limiteMs = 10000);
    // Processes events until the condition holds or `limiteMs` of real time pass, for the
    // answers of a peer process (the stand-in server); the virtual clock stands still.
    bool aguardarResposta(const std::function<bool()> &condicao, int limiteMs = 15000);
    bool capturar(const QString &nome);

    // Reads the packaged catalogue as a seller ("VL") would see it, from a temporary copy of
    // the data files, for gallery pages shown while the app has no catalogue; the storage
    // root and the login are given back afterwards. True when the read reached its end.
    static bool lerCatalogoDeExemplo();

    // The road through what the app has today: the main road from fresh storage to the
    // main menu and the typical road through the shoes on the real app, then the galleries.
    void montarRoteiro();

    // Adds a road's steps; its first step begins on a clean main menu (voltarAoMenu).
    void estrada(const std::function<void(Passeio &)> &adicionarPassos);
    // Home, as a user who starts something new: the update offer ignored, the menu's search
    // bar and context menu closed, its first level shown, the pictures on their way delivered.
    void voltarAoMenu();

    // A gallery page: `montar` builds and shows it (mostrarPagina); it is removed after its
    // picture.
    void adicionarGaleria(const QString &nome, std::function<MolduraExtended *()> montar, int esperaMs = 300);
    MolduraExtended *mostrarPagina(MolduraExtended *pagina);

private:
    void adicionarEstradaPrincipal();
    void adicionarCaminhoCalcados();
    void adicionarGalerias();
    // A tap through the input router at a point of the item.
    void tocar(QGraphicsItem *item, double x, double y);
    void tocarNoCentro(QGraphicsItem *item);

    Palco *m_palco;
    QString m_pasta;
    std::unique_ptr<RelogioVirtual> m_relogio;
    std::vector<Passo> m_passos;
    int m_numero = 0;
};
