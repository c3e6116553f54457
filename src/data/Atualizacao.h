#pragma once

#include "data/Arquivo.h"
#include "data/Modulo.h"
#include "shell/TelasContrato.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantAnimation>

#include <functional>
#include <vector>

class BarraCarregando;
class Downloader;
class Forma;
class Loading;
class QTimer;
class Texto;
class Transferencia;

// The content-update screen. It asks for a content-version check and shows its result;
// "ATUALIZAR" applies the update in three steps:
// 1. the marked data files, one at a time, from the content server's "xml/" into
//    "arquivos/xmltemp/" (bytes unchanged, atomic writes);
// 2. the images the new files name and the device lacks, through a pool of at most five
//    transfers with retries; the stored images no longer named are listed for deletion;
// 3. every new file checked (it parses, with its list element), then put in place
//    byte for byte, "modulos.xml" rewritten, the listed images deleted, the catalogue read
//    again and a new check started.
// The update works on its own copy of the marks and tables, taken at the press, so a check
// that ends meanwhile changes nothing under it. Until step 3 nothing the catalogue reads is
// touched: a failed, stopped or closed update leaves the previous catalogue as it was
// (only fetched copies in "xmltemp" and image folders stay). Only bare file names from the
// server join a storage path or an address (one percent-encoded segment each).
class Atualizacao : public AtualizacaoBase {
    Q_OBJECT
public:
    static inline const QString BUSCANDO = QStringLiteral("BUSCANDO");
    static inline const QString SEM_ATUALIZACAO = QStringLiteral("SEM_ATUALIZACAO");
    static inline const QString COM_ATUALIZACAO = QStringLiteral("COM_ATUALIZACAO");
    static inline const QString ATUALIZANDO = QStringLiteral("ATUALIZANDO");

    static inline const QString TEXTO_VERIFICANDO = QStringLiteral("Verificando ...");
    static inline const QString TEXTO_FALHOU = QStringLiteral(
        "A busca por atualizações falhou!\n\nPor Favor, verifique sua conexão com a internet.");
    static inline const QString TEXTO_ATUALIZADO = QStringLiteral(
        "Busca por atualizações completa!\n\nO aplicativo está atualizado.");
    static inline const QString TEXTO_PENDENTES = QStringLiteral(
        "Busca por atualizações completa!\n\nExistem arquivos pendentes, clique em ATUALIZAR para fazer o download.");
    static inline const QString TEXTO_ERRO = QStringLiteral(
        "Ocorreu algum erro, verifique sua conexão com a internet!");
    static inline const QString TEXTO_PASSO1 = QStringLiteral("Passo 1 de 3.\n\nVerificando arquivos para download!");
    static inline const QString TEXTO_PASSO2 = QStringLiteral("Passo 2 de 3.\n\nFazendo download dos arquivos!");
    static inline const QString TEXTO_PASSO3 = QStringLiteral("Passo 3 de 3.\n\nAplicando atualizações!");
    static inline const QString TEXTO_SUCESSO = QStringLiteral("Atualização finalizada com sucesso!");

    static inline const QString TITULO_VERIFICAR = QStringLiteral("VERIFICAR ATUALIZAÇÃO");
    static inline const QString TITULO_ATUALIZAR = QStringLiteral("ATUALIZAR");
    static inline const QString TITULO_PARAR = QStringLiteral("PARAR ATUALIZAÇÃO");

    static constexpr int maximoSlots = 5;
    static constexpr int maximoErros = 10;
    static constexpr int ESPERA_TENTATIVA_MS = 5000;

    // The pool's uniform random source in [0, 1); empty: the app's own engine. Tests fix it.
    static inline std::function<double()> aleatorio;

    Atualizacao();
    ~Atualizacao() override;

    void iniciar() override;
    void avisar(bool isSucessoWeb) override;
    void limpar() override;
    void reiniciar() override {}
    void pausar() override {}
    // Cancels every pending retry of the pool and forgets it.
    void limparTimeout();

    // State, as the tests and the walk read it.
    QString estagioCorrente = BUSCANDO;
    int arquivoXmlCorrente = 0;
    std::vector<Arquivo> listaDownload;
    std::vector<Arquivo> listaDeletar;
    std::vector<QPointer<Downloader>> listaDownloaders;
    std::vector<QPointer<QVariantAnimation>> timeoutList;
    int totalArquivosDownload = 0;
    int totalArquivosBaixados = 0;
    int contagemErros = 0;

    QString texto() const;
    QString titulo() const;
    BarraCarregando *carregando() const { return m_carregando; }
    bool isCarregandoVisivel() const;
    // The data files this update works on (names and local tokens), from the press.
    const std::vector<Modulo> &arquivosMarcados() const { return m_marcados; }

private:
    void montarArte();
    void entrarEstado(const QString &estado);
    void mostrarTexto(const QString &texto);
    void onBotao();
    void buscar();
    void atualizar();
    void falhar();

    // Step 1.
    void baixarXml();
    void onXmlBaixado(bool ok, const QByteArray &dados);
    void pararXml();
    // Step 2.
    void iniciarPasso2();
    bool montarTabelaDownload();
    void downloadArquivos();
    Arquivo getArquivo();
    void iniciarDownloader();
    void criarNovoDownloader();
    void callbackDownload(const QString &resposta, const Arquivo &arquivo, Downloader *downloaderItem);
    void mostrarProgresso();
    void pararDownloads();
    // Step 3.
    void passo3();
    void deletarArquivosInuteis(const QStringList &pastasAtualizadas);

    // The update's own copy, taken at the press of "ATUALIZAR".
    std::vector<Modulo> m_marcados;
    std::vector<Modulo> m_tabelaWeb;

    QPointer<Transferencia> m_transferenciaXml;
    // The pool's progress reaches the bar at most once a frame: every change of the bar
    // repaints the stage, and thousands of images would keep the screen's thread painting.
    QTimer *m_quadroProgresso = nullptr;
    bool m_progressoPendente = false;
    QPointer<Loading> m_loading;
    int m_ouvinte = -1;

    Forma *m_tarjaPreta = nullptr;
    Forma *m_tarjaGrande = nullptr;
    Forma *m_tarja = nullptr;
    MolduraExtended *m_icone = nullptr;
    Texto *m_texto = nullptr;
    Texto *m_titulo = nullptr;
    Forma *m_botao = nullptr;
    BarraCarregando *m_carregando = nullptr;
};
