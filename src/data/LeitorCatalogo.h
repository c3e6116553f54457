#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

class Produto;
namespace LeitoresCatalogo {
struct Relato;
}

// The catalogue loader: reads the data files in their fixed order into the vectors of App,
// strictly one file at a time, each step queued to the event loop (so nothing is read
// inside the call that starts a reading). It shows nothing and writes nothing.
//
// The controller owns one loader and connects to it:
// - leituraIniciada: at the start of every reading, before the first file; the stored quiz
//   answers are reloaded there (ControleQuiz::lerXML), beside the reading.
// - antesDaRecargaPorLogin: emitted synchronously when a later login of the run starts a
//   reading, before any vector is emptied; the controller destroys there the catalogue
//   lists, the catalogue search results and every other screen that holds indices into
//   the vectors (what it destroys before a reload after a content update).
// - leituraTerminada(fim): exactly once at the end of each reading, when every vector is
//   filled. PrimeiraLeitura: content-version check, main menu, then the support
//   conversations when a push asked for them. RecargaAposAtualizacao: rebuild the banner
//   carousel of the main menu. RecargaAposLogin: show the main menu (criarMenuPrincipal)
//   and rebuild its banner carousel.
class LeitorCatalogo : public QObject {
    Q_OBJECT
public:
    enum class Fim { PrimeiraLeitura, RecargaAposAtualizacao, RecargaAposLogin };
    Q_ENUM(Fim)

    static constexpr int TOTAL_ARQUIVOS = 18;

    // The shoes of the first reading read ahead: while this lives, a worker reads the
    // product file that a reading with the stored login's user type would read, and builds
    // its records, so that this overlaps the making of the window and the scene. The first
    // product step of the run, in any loader, takes them in place of reading the file,
    // when they stand for what it would read now: the same user type, and the file the
    // worker read is still the one at its path, unchanged; they then get their line, colour
    // and favourite flag as the step would give them, and the step goes on (search words,
    // order, report) as it does with the records it reads. Otherwise (a file that was
    // missing, unreadable or not well formed, another user type, a file replaced since)
    // the step reads the file itself, as it does on a single CPU, where no worker starts.
    // The worker shows, logs and writes nothing and touches no state of App. One at a time;
    // destroying it waits for the worker.
    class Antecipacao {
    public:
        Antecipacao();
        ~Antecipacao();
        Antecipacao(const Antecipacao &) = delete;
        Antecipacao &operator=(const Antecipacao &) = delete;

        // Waits until the worker has ended (the step that takes its records waits itself).
        void esperar();
        // Whether a reading took the records read ahead.
        bool isAproveitada() const;

        struct Estado; // the loader's

    private:
        std::unique_ptr<Estado> m;
    };

    explicit LeitorCatalogo(QObject *pai = nullptr);

    // The loader's entry. The first call of the run reads every file. Every later call (a
    // later login) reads every file again, as the reload after a content update does: the
    // screens that hold indices are destroyed (antesDaRecargaPorLogin), the vectors are
    // emptied, and all of them are rebuilt for the user type now logged in; the favourite
    // lists in memory are kept and the favourites files are not read again. A call while
    // a reading runs, or while nobody is logged in, is logged and does nothing.
    void iniciarSequenciaLeituraXML();

    // The reload after an applied content update: empties the vectors, sets the reload
    // mode and reads everything again; it ends with RecargaAposAtualizacao.
    void recarregarAposAtualizacao();

    // Replaces every catalogue vector of App, and its favourite lists unless they are kept,
    // by a new empty one.
    enum class ListasFavoritas { Esvaziar, Manter };
    static void esvaziarCatalogo(ListasFavoritas favoritos = ListasFavoritas::Esvaziar);

    bool isCarregado() const { return m_isCarregado; }
    bool isAtualizacaoMenuPrincipal() const { return m_isAtualizacaoMenuPrincipal; }
    bool isLendo() const { return m_lendo; }
    // The data file being read, or "" between readings.
    const QString &xmlCorrente() const { return m_xmlCorrente; }

    // The user type of the logged-in user, or none while nobody is logged in.
    static std::optional<QString> tipoUsuario();
    // Whether an item with this audience text is loaded for the logged-in user.
    static bool passaPublico(const QString &publico);

    // Steps of the reading, open to tests.
    static QString buscarLinhaById(std::int32_t id);
    static std::uint32_t buscarCorById(std::int32_t id);
    static QString buscarCategoriaById(std::int32_t id);
    static bool isFavorito(std::int32_t id);
    static bool isFavoritoVestuario(std::int32_t id);
    static bool isFavoritoMochila(std::int32_t id);
    // Adds the words of a tag text (separated by ",", empty words included) to App::tags.
    static void cortarTags(const QString &texto);
    // Shoes by line name, then by price from the highest, as sortOn orders them.
    static void ordenarProdutos(std::vector<Produto> &produtos);
    // The shoes of each line, in the order given, are moved to the head of the vector.
    static void colocarCategoriasParaCima(std::initializer_list<std::int32_t> linhas);

signals:
    void leituraIniciada();
    void antesDaRecargaPorLogin();
    void arquivoLido(const QString &nome);
    void leituraTerminada(LeitorCatalogo::Fim fim);

private:
    void comecar();
    void lerProximo();
    void terminar();
    QString nomeDoPasso(int passo) const;
    static QString nomeProdutos(const std::optional<QString> &tipo);
    void lerFavoritos(const QString &nome, QList<std::int32_t> &destino);
    void processar(int passo, const QString &nome);
    void lerProdutos(const QString &nome);
    static std::vector<Produto> lerArquivoDeProdutos(const QString &caminho, const QString &nome,
                                                     LeitoresCatalogo::Relato &relato);
    static std::optional<std::vector<Produto>> tomarAntecipados(const QString &caminho,
                                                                LeitoresCatalogo::Relato &relato);


    bool m_isCarregado = false;
    bool m_isAtualizacaoMenuPrincipal = false;
    bool m_recargaPorLogin = false;
    bool m_lendo = false;
    int m_passo = 0;
    QString m_xmlCorrente;
};
