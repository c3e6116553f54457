#include "data/LeitorCatalogo.h"

#include "account/Login.h"
#include "data/ControleVersao.h"
#include "data/Favoritos.h"
#include "data/LeitorXML.h"
#include "data/LeitoresCatalogo.h"
#include "data/Noticia.h"
#include "data/Patrocinado.h"
#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "shell/App.h"
#include "shell/VectorUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThread>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <thread>

#include <sys/stat.h>

namespace {

// The list element of the file read at each step of the chain, from the first step on.
constexpr const char *LISTAS[LeitorCatalogo::TOTAL_ARQUIVOS] = {
    "tecnologias", "tecnologias", "linhas", "favoritos", "favoritos", "favoritos",
    "categorias", "partes", "historias", "assuntos", "bompraque", "banners",
    "videos", "modulos", "vestuarios", "mochilas", "tendencias", "produtos",
};

// The bytes of the file, or none with the reason in `erro`. With `mapear` they are the file
// mapped into memory when it can be (valid while `arquivo` stays open).
std::optional<QByteArray> lerArquivo(QFile &arquivo, QString *erro, bool mapear = false)
{
    if (!arquivo.exists()) {
        *erro = QStringLiteral("arquivo ausente");
        return std::nullopt;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        *erro = arquivo.errorString();
        return std::nullopt;
    }
    if (mapear && arquivo.size() > 0)
        if (const uchar *mapa = arquivo.map(0, arquivo.size()))
            return QByteArray::fromRawData(reinterpret_cast<const char *>(mapa), qsizetype(arquivo.size()));
    QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError) {
        *erro = arquivo.errorString();
        return std::nullopt;
    }
    return bytes;
}

QString caminhoArmazenamento(const QString &nome)
{
    return Armazenamento::emPrivado(QStringLiteral("arquivos/xml/") + nome);
}

// One data file opened: its bytes, its document and its list element, all released
// together when this goes out of scope.
struct ArquivoAberto {
    QByteArray bytes;
    pugi::xml_document documento;
    pugi::xml_node lista;
    QString erro;

    bool abrir(const QString &caminho, const char *nomeLista)
    {
        QFile arquivo(caminho);
        std::optional<QByteArray> b = lerArquivo(arquivo, &erro);
        if (!b)
            return false;
        bytes = std::move(*b);
        lista = LeitorXML::abrirLista(bytes, documento, nomeLista, &erro);
        return bool(lista);
    }
};

// Appends what a file gave to its vector (expected empty, so usually a plain move).
template <class T>
void acrescentar(std::vector<T> &destino, std::vector<T> &&lidos)
{
    if (destino.empty())
        destino = std::move(lidos);
    else
        destino.insert(destino.end(), std::make_move_iterator(lidos.begin()),
                       std::make_move_iterator(lidos.end()));
}

// Puts the records in the order given (ordem[k]: the index of the record that goes to k),
// in place, each record moved along its cycle: no second vector.
void reordenar(std::vector<Produto> &v, const std::vector<std::size_t> &ordem)
{
    std::vector<bool> feito(v.size());
    for (std::size_t inicio = 0; inicio < v.size(); ++inicio) {
        if (feito[inicio] || ordem[inicio] == inicio)
            continue;
        Produto guardado = std::move(v[inicio]);
        std::size_t k = inicio;
        while (ordem[k] != inicio) {
            v[k] = std::move(v[ordem[k]]);
            feito[k] = true;
            k = ordem[k];
        }
        v[k] = std::move(guardado);
        feito[k] = true;
    }
}

// The order of sortOn by line name (text, ascending) then price (numeric, descending,
// NaN last), stable, as the index of the record for each place: the names are ranked once
// and the places sorted on numeric keys.
std::vector<std::size_t> ordemPorLinhaEPreco(const std::vector<Produto> &produtos)
{
    // Each record's line name, as the index of its text in `nomes`. The records share the
    // texts of the few lines, so a text already met is found by its characters' address
    // before the names are hashed.
    QHash<QString, int> indice;
    QStringList nomes;
    std::vector<std::pair<const QChar *, int>> vistos; // (characters, index), the last texts met
    std::vector<int> linhaDe;
    linhaDe.reserve(produtos.size());
    for (const Produto &p : produtos) {
        const auto visto = std::find_if(vistos.begin(), vistos.end(),
                                        [&p](const auto &v) { return v.first == p.linha.constData(); });
        int k;
        if (visto != vistos.end() && !p.linha.isEmpty()) {
            k = visto->second;
        } else {
            auto i = indice.constFind(p.linha);
            if (i == indice.cend()) {
                i = indice.insert(p.linha, int(nomes.size()));
                nomes.append(p.linha);
            }
            k = i.value();
            if (!p.linha.isEmpty() && vistos.size() < 32)
                vistos.emplace_back(p.linha.constData(), k);
        }
        linhaDe.push_back(k);
    }
    // The rank of each name.
    std::vector<int> ordemNomes(std::size_t(nomes.size()));
    std::iota(ordemNomes.begin(), ordemNomes.end(), 0);
    std::sort(ordemNomes.begin(), ordemNomes.end(), [&nomes](int a, int b) {
        return VectorUtil::detalhe::compararTexto(nomes[a], nomes[b]) < 0;
    });
    std::vector<int> rank(ordemNomes.size());
    for (std::size_t i = 0; i < ordemNomes.size(); ++i)
        rank[std::size_t(ordemNomes[i])] = int(i);

    // The keys beside each index, compared in line (no call per comparison): line rank,
    // then the price from the highest, NaN last (both as integers), then the index, which
    // makes the order the stable one.
    struct Chave {
        std::uint64_t linha, preco;
        std::size_t indice;
    };
    const auto precoDescendente = [](double p) {
        if (std::isnan(p))
            return std::numeric_limits<std::uint64_t>::max();
        // The bits of a double as an integer of the same order, reversed; -0 as 0.
        const auto b = std::bit_cast<std::uint64_t>(p == 0 ? 0.0 : p);
        const std::uint64_t ascendente = b >> 63 ? ~b : b | (std::uint64_t(1) << 63);
        return ~ascendente; // below NaN's (the largest)
    };
    std::vector<Chave> chaves;
    chaves.reserve(produtos.size());
    for (std::size_t i = 0; i < produtos.size(); ++i)
        chaves.push_back({std::uint64_t(rank[std::size_t(linhaDe[i])]), precoDescendente(produtos[i].precoNumber), i});
    std::sort(chaves.begin(), chaves.end(), [](const Chave &a, const Chave &b) {
        if (a.linha != b.linha)
            return a.linha < b.linha;
        if (a.preco != b.preco)
            return a.preco < b.preco;
        return a.indice < b.indice;
    });
    std::vector<std::size_t> ordem;
    ordem.reserve(chaves.size());
    for (const Chave &c : chaves)
        ordem.push_back(c.indice);
    return ordem;
}

// `ordem` (record indices, a place each) with the records of each line in `linhas` moved
// to the head, keeping their order, once per line in the order given: the last line's
// records come first, then those of the line before, and so on, then every other record in its order.
std::vector<std::size_t> comLinhasNaFrente(const std::vector<Produto> &produtos, const std::vector<std::size_t> &ordem,
                                           std::initializer_list<std::int32_t> linhas)
{
    std::vector<std::int32_t> linhaDe;
    linhaDe.reserve(ordem.size());
    for (const std::size_t i : ordem)
        linhaDe.push_back(produtos[i].linha_id);
    std::vector<std::size_t> r;
    r.reserve(ordem.size());
    for (auto linha = std::rbegin(linhas); linha != std::rend(linhas); ++linha)
        for (std::size_t k = 0; k < ordem.size(); ++k)
            if (linhaDe[k] == *linha)
                r.push_back(ordem[k]);
    const auto movida = [&linhas](std::int32_t id) {
        return std::find(linhas.begin(), linhas.end(), id) != linhas.end();
    };
    for (std::size_t k = 0; k < ordem.size(); ++k)
        if (!movida(linhaDe[k]))
            r.push_back(ordem[k]);
    return r;
}

void relatar(const QString &nome, const LeitoresCatalogo::Relato &relato)
{
    if (relato.containersAusentes > 0)
        qCWarning(logDados).noquote() << "Catálogo:" << nome << "tem" << relato.containersAusentes
                                      << "contêineres ausentes, lidos como vazios";
}

// The fields of a file derived from the other files, as the product step gives them.
void completar(Produto &p)
{
    p.linha = LeitorCatalogo::buscarLinhaById(p.linha_id);
    p.cor = LeitorCatalogo::buscarCorById(p.linha_id);
    p.favorito = LeitorCatalogo::isFavorito(p.id);
}

// Whether two readings of a file's status are of the same file, unchanged: a file renamed
// over the path is another file, and a write in place changes its times.
bool mesmoArquivo(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size
        && a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec
        && a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

struct LeitorCatalogo::Antecipacao::Estado {
    std::thread trabalho;
    // The worker's, read once it has ended: what it read, and the status of the file it
    // read, taken once the file was open (none when there is nothing to take).
    QString tipo, caminho;
    std::optional<struct stat> arquivo;
    std::vector<Produto> lidos;
    LeitoresCatalogo::Relato relato;
    // The GUI thread's.
    bool tomada = false, aproveitada = false;

    void ler();
};

namespace {
LeitorCatalogo::Antecipacao::Estado *antecipacaoAtual = nullptr;
} // namespace

void LeitorCatalogo::Antecipacao::Estado::ler()
{
    const std::optional<QString> guardado = Login::tipoGuardado();
    if (!guardado)
        return;
    tipo = *guardado;
    caminho = caminhoArmazenamento(nomeProdutos(tipo));
    QFile f(caminho);
    QString erro;
    QByteArray bytes = lerArquivo(f, &erro, true).value_or(QByteArray());
    struct stat status;
    if (!erro.isEmpty() || ::fstat(f.handle(), &status) != 0)
        return;
    const auto passa = [this](const QString &publico) { return publico.contains(tipo); };
    std::vector<Produto> r = LeitoresCatalogo::produtos(bytes, passa, relato, &erro);
    if (!erro.isEmpty())
        return;
    lidos = std::move(r);
    arquivo = status;
}

LeitorCatalogo::Antecipacao::Antecipacao() : m(std::make_unique<Estado>())
{
    Q_ASSERT(!antecipacaoAtual);
    // The private folder is settled here, so that the worker only reads it.
    Armazenamento::privado();
    antecipacaoAtual = m.get();
    // On one CPU there is nothing to overlap: the step reads the file itself.
    if (QThread::idealThreadCount() > 1)
        m->trabalho = std::thread([e = m.get()] { e->ler(); });
}

LeitorCatalogo::Antecipacao::~Antecipacao()
{
    esperar();
    if (antecipacaoAtual == m.get())
        antecipacaoAtual = nullptr;
}

void LeitorCatalogo::Antecipacao::esperar()
{
    if (m->trabalho.joinable())
        m->trabalho.join();
}

bool LeitorCatalogo::Antecipacao::isAproveitada() const { return m->aproveitada; }

LeitorCatalogo::LeitorCatalogo(QObject *pai) : QObject(pai) {}

std::optional<QString> LeitorCatalogo::tipoUsuario()
{
    if (!Login::login)
        return std::nullopt;
    return Login::login->tipo;
}

bool LeitorCatalogo::passaPublico(const QString &publico)
{
    const std::optional<QString> tipo = tipoUsuario();
    return tipo && publico.contains(*tipo);
}

void LeitorCatalogo::esvaziarCatalogo(ListasFavoritas favoritos)
{
    App::produtos = {};
    App::vestuarios = {};
    App::mochilas = {};
    App::tecnologias = {};
    App::tecnologiasVestuario = {};
    App::historias = {};
    App::patrocinados = {};
    if (favoritos == ListasFavoritas::Esvaziar) {
        App::favoritos = {};
        App::favoritosVestuario = {};
        App::favoritosMochila = {};
    }
    App::linhas = {};
    App::bons = {};
    App::banners = {};
    App::videos = {};
    App::noticias = {};
    App::categorias = {};
    App::tendencias = {};
    App::partes = {};
    App::assuntos = {};
}

void LeitorCatalogo::iniciarSequenciaLeituraXML()
{
    if (m_lendo) {
        qCWarning(logDados) << "Catálogo: leitura já em andamento; pedido ignorado";
        return;
    }
    if (!tipoUsuario()) {
        qCWarning(logDados) << "Catálogo: ninguém conectado; leitura não iniciada";
        return;
    }
    m_recargaPorLogin = m_isCarregado;
    if (m_recargaPorLogin) {
        // A later login: rebuild everything for the user type now logged in, except the
        // favourites, whose lists in memory are the current state (a mark whose file could
        // not be written is only there).
        emit antesDaRecargaPorLogin();
        esvaziarCatalogo(ListasFavoritas::Manter);
    }
    comecar();
}

void LeitorCatalogo::recarregarAposAtualizacao()
{
    if (m_lendo) {
        qCWarning(logDados) << "Catálogo: leitura já em andamento; recarga ignorada";
        return;
    }
    if (!tipoUsuario()) {
        qCWarning(logDados) << "Catálogo: ninguém conectado; recarga não iniciada";
        return;
    }
    esvaziarCatalogo();
    m_isAtualizacaoMenuPrincipal = true;
    m_isCarregado = false;
    iniciarSequenciaLeituraXML();
}

void LeitorCatalogo::comecar()
{
    App::tags = ConjuntoTags();
    qCDebug(logDados) << "Lendo sequencia de XML novamente";
    m_isCarregado = true;
    m_lendo = true;
    m_passo = 0;
    emit leituraIniciada();
    QMetaObject::invokeMethod(this, &LeitorCatalogo::lerProximo, Qt::QueuedConnection);
}

QString LeitorCatalogo::nomeDoPasso(int passo) const
{
    switch (passo) {
    case 0: return XMLS::TECNOLOGIAS;
    case 1: return XMLS::TECNOLOGIAS_VESTUARIO;
    case 2: return XMLS::LINHAS;
    case 3: return XMLS::FAVORITOS;
    case 4: return XMLS::FAVORITOS_VESTUARIO;
    case 5: return XMLS::FAVORITOS_MOCHILA;
    case 6: return XMLS::CATEGORIA;
    case 7: return XMLS::PARTES;
    case 8: return XMLS::HISTORIA;
    case 9: return XMLS::ASSUNTO;
    case 10: return XMLS::BOM;
    case 11: return XMLS::BANNER;
    case 12: return XMLS::VIDEOS;
    case 13: return XMLS::MODULOS;
    case 14: return XMLS::VESTUARIO;
    case 15: return XMLS::MOCHILA;
    case 16: return XMLS::TENDENCIAS;
    default: break;
    }
    // The product file is chosen by the user type at the moment it is read.
    return nomeProdutos(tipoUsuario());
}

QString LeitorCatalogo::nomeProdutos(const std::optional<QString> &tipo)
{
    return tipo == QStringLiteral("FV") ? XMLS::PRODUTOS_RESTRITOS : XMLS::PRODUTOS;
}

void LeitorCatalogo::lerProximo()
{
    if (m_passo >= TOTAL_ARQUIVOS) {
        terminar();
        return;
    }
    m_xmlCorrente = nomeDoPasso(m_passo);
    processar(m_passo, m_xmlCorrente);
    emit arquivoLido(m_xmlCorrente);
    ++m_passo;
    QMetaObject::invokeMethod(this, &LeitorCatalogo::lerProximo, Qt::QueuedConnection);
}

void LeitorCatalogo::terminar()
{
    m_lendo = false;
    m_xmlCorrente.clear();
    Fim fim = Fim::PrimeiraLeitura;
    if (m_recargaPorLogin) {
        fim = Fim::RecargaAposLogin;
        m_recargaPorLogin = false;
    } else if (m_isAtualizacaoMenuPrincipal) {
        fim = Fim::RecargaAposAtualizacao;
        m_isAtualizacaoMenuPrincipal = false;
    }
    emit leituraTerminada(fim);
}

void LeitorCatalogo::lerFavoritos(const QString &nome, QList<std::int32_t> &destino)
{
    // The device's own list in the documents folder wins; without it (or when it cannot be
    // read) the packaged copy in storage, an empty list, is read.
    const QString documentos = Favoritos::caminhoDocumentos(nome);
    if (QFileInfo::exists(documentos)) {
        ArquivoAberto a;
        if (a.abrir(documentos, "favoritos")) {
            destino += LeitoresCatalogo::favoritos(a.lista);
            return;
        }
        qCWarning(logDados).noquote() << "Catálogo: favoritos do dispositivo" << nome
                                      << "ilegíveis (" << a.erro << "); lida a cópia armazenada";
    }
    ArquivoAberto a;
    if (!a.abrir(caminhoArmazenamento(nome), "favoritos"))
        qCWarning(logDados).noquote() << "Catálogo:" << nome << "lido como vazio:" << a.erro;
    destino += LeitoresCatalogo::favoritos(a.lista);
}

void LeitorCatalogo::processar(int passo, const QString &nome)
{
    if (passo >= 3 && passo <= 5) {
        if (m_recargaPorLogin)
            return; // kept from before the login
        lerFavoritos(nome, passo == 3 ? App::favoritos
                           : passo == 4 ? App::favoritosVestuario
                                        : App::favoritosMochila);
        return;
    }
    if (passo == TOTAL_ARQUIVOS - 1) {
        lerProdutos(nome);
        return;
    }

    ArquivoAberto a;
    if (!a.abrir(caminhoArmazenamento(nome), LISTAS[passo]))
        qCWarning(logDados).noquote() << "Catálogo:" << nome << "lido como vazio:" << a.erro;
    const pugi::xml_node &lista = a.lista;
    LeitoresCatalogo::Relato relato;
    // The user type, read once for the whole file (the readers may test it on several threads).
    const std::optional<QString> tipo = tipoUsuario();
    const auto passa = [&tipo](const QString &publico) { return tipo && publico.contains(*tipo); };
    using VectorUtil::DESCENDING;
    using VectorUtil::NUMERIC;

    switch (passo) {
    case 0:
    case 1: {
        const bool vestuario = passo == 1;
        std::vector<Tecnologia> lidas = LeitoresCatalogo::tecnologias(
            lista, vestuario ? QStringLiteral("arquivos/tecnologia_vestuario/")
                             : QStringLiteral("arquivos/tecnologia/"));
        for (const Tecnologia &t : lidas)
            App::tags.adicionar(t.nome);
        std::vector<Tecnologia> &destino = vestuario ? App::tecnologiasVestuario : App::tecnologias;
        destino.insert(destino.end(), std::make_move_iterator(lidas.begin()),
                       std::make_move_iterator(lidas.end()));
        destino = VectorUtil::sortOn(destino, {{&Tecnologia::nome}});
        break;
    }
    case 2:
        for (Linha &l : LeitoresCatalogo::linhas(lista))
            App::linhas.push_back(std::move(l));
        break;
    case 6:
        for (Categoria &c : LeitoresCatalogo::categorias(lista))
            App::categorias.push_back(std::move(c));
        break;
    case 7:
        for (Parte &p : LeitoresCatalogo::partes(lista))
            App::partes.push_back(std::move(p));
        break;
    case 8:
        for (Historias &h : LeitoresCatalogo::historias(lista))
            App::historias.push_back(std::move(h));
        break;
    case 9:
        for (Assunto &s : LeitoresCatalogo::assuntos(lista))
            App::assuntos.push_back(std::move(s));
        break;
    case 10:
        for (Bom &b : LeitoresCatalogo::bons(lista))
            App::bons.push_back(std::move(b));
        App::bons = VectorUtil::sortOn(App::bons, {{&Bom::nome}});
        break;
    case 11:
        for (Banner &b : LeitoresCatalogo::banners(lista, passa))
            App::banners.push_back(std::move(b));
        break;
    case 12:
        for (Video &v : LeitoresCatalogo::videos(lista, buscarCategoriaById, relato))
            App::videos.push_back(std::move(v));
        break;
    case 13:
        ControleVersao::tabelaLocal = LeitoresCatalogo::modulos(lista);
        break;
    case 14: {
        std::vector<Vestuario> lidos = LeitoresCatalogo::vestuarios(lista, passa, relato);
        for (Vestuario &v : lidos) {
            v.linha = buscarLinhaById(v.linha_id);
            v.cor = buscarCorById(v.linha_id);
            v.favorito = isFavoritoVestuario(v.id);
            App::tags.adicionar(v.nome);
            cortarTags(v.tags);
        }
        acrescentar(App::vestuarios, std::move(lidos));
        App::vestuarios = VectorUtil::sortOn(App::vestuarios, {{&Vestuario::linha, DESCENDING},
                                                               {&Vestuario::precoNumber, DESCENDING | NUMERIC},
                                                               {&Vestuario::nome}});
        break;
    }
    case 15: {
        std::vector<Mochila> lidos = LeitoresCatalogo::mochilas(lista, passa, relato);
        for (Mochila &m : lidos) {
            m.favorito = isFavoritoMochila(m.id);
            App::tags.adicionar(m.nome);
            cortarTags(m.tags);
        }
        acrescentar(App::mochilas, std::move(lidos));
        App::mochilas = VectorUtil::sortOn(App::mochilas, {{&Mochila::precoNumber, DESCENDING | NUMERIC}});
        break;
    }
    case 16:
        for (Tendencia &t : LeitoresCatalogo::tendencias(lista, relato))
            App::tendencias.push_back(std::move(t));
        break;
    default:
        break;
    }
    relatar(nome, relato);
}

std::vector<Produto> LeitorCatalogo::lerArquivoDeProdutos(const QString &caminho, const QString &nome,
                                                          LeitoresCatalogo::Relato &relato)
{
    // The product file is read by its own reader (in batches on a few threads when it is
    // large), from the file mapped into memory: the reader only copies from it (and copies
    // it whole when it parses the whole document in place), so no fresh buffer of the
    // file's size is written first. Data files are replaced by renaming a new file over
    // them, never rewritten in place, so the mapped file stays as it is while it is read.
    QString erro;
    QFile arquivo(caminho);
    QByteArray bytes = lerArquivo(arquivo, &erro, true).value_or(QByteArray());
    const bool lido = erro.isEmpty();
    const std::optional<QString> tipo = tipoUsuario();
    const auto passa = [&tipo](const QString &publico) { return tipo && publico.contains(*tipo); };
    // Line, colour and favourite flag are filled as each shoe is read (the lines and
    // favourites are only read meanwhile); the search words follow in file order.
    std::vector<Produto> lidos = LeitoresCatalogo::produtos(bytes, passa, relato, lido ? &erro : nullptr, completar);
    bytes = QByteArray();
    arquivo.close();
    if (!erro.isEmpty())
        qCWarning(logDados).noquote() << "Catálogo:" << nome << "lido como vazio:" << erro;
    return lidos;
}

std::optional<std::vector<Produto>> LeitorCatalogo::tomarAntecipados(const QString &caminho,
                                                                     LeitoresCatalogo::Relato &relato)
{
    Antecipacao::Estado *e = antecipacaoAtual;
    if (!e || e->tomada)
        return std::nullopt;
    e->tomada = true;
    if (e->trabalho.joinable())
        e->trabalho.join();
    std::vector<Produto> lidos = std::move(e->lidos);
    struct stat agora;
    if (!e->arquivo || tipoUsuario() != e->tipo || caminho != e->caminho
        || ::stat(QFile::encodeName(caminho).constData(), &agora) != 0 || !mesmoArquivo(*e->arquivo, agora))
        return std::nullopt;
    e->aproveitada = true;
    relato = e->relato;
    return lidos;
}

void LeitorCatalogo::lerProdutos(const QString &nome)
{
    const QString caminho = caminhoArmazenamento(nome);
    LeitoresCatalogo::Relato relato;
    std::vector<Produto> lidos;
    if (std::optional<std::vector<Produto>> antecipados = tomarAntecipados(caminho, relato)) {
        lidos = std::move(*antecipados);
        for (Produto &p : lidos)
            completar(p);
    } else {
        lidos = lerArquivoDeProdutos(caminho, nome, relato);
    }
    // Shoes that share a tag text (the reader shares equal texts) add its words once.
    App::tags.reservar(App::tags.tamanho() + qsizetype(lidos.size()) + 1024);
    QSet<const QChar *> cortadas;
    for (const Produto &p : lidos) {
        App::tags.adicionar(p.nome);
        if (!cortadas.contains(p.tags.constData())) {
            cortarTags(p.tags);
            if (!p.tags.isEmpty())
                cortadas.insert(p.tags.constData());
        }
    }
    acrescentar(App::produtos, std::move(lidos));
    // The shoe order, then the four lines moved to the head, with each record moved once.
    reordenar(App::produtos, comLinhasNaFrente(App::produtos, ordemPorLinhaEPreco(App::produtos), {6, 7, 4, 3}));
    relatar(nome, relato);
}

QString LeitorCatalogo::buscarLinhaById(std::int32_t id)
{
    for (const Linha &l : App::linhas)
        if (l.id == id)
            return l.nome;
    return QStringLiteral("");
}

std::uint32_t LeitorCatalogo::buscarCorById(std::int32_t id)
{
    for (const Linha &l : App::linhas)
        if (l.id == id)
            return l.cor;
    return 0xFF0000;
}

QString LeitorCatalogo::buscarCategoriaById(std::int32_t id)
{
    for (const Categoria &c : App::categorias)
        if (c.id == id)
            return c.nome;
    return QStringLiteral("");
}

bool LeitorCatalogo::isFavorito(std::int32_t id) { return App::favoritos.contains(id); }
bool LeitorCatalogo::isFavoritoVestuario(std::int32_t id) { return App::favoritosVestuario.contains(id); }
bool LeitorCatalogo::isFavoritoMochila(std::int32_t id) { return App::favoritosMochila.contains(id); }

void LeitorCatalogo::cortarTags(const QString &texto)
{
    // The words of texto.split(','), empty ones included, seen in place.
    for (QStringView palavra : texto.tokenize(u','))
        App::tags.adicionar(palavra);
}

void LeitorCatalogo::ordenarProdutos(std::vector<Produto> &produtos)
{
    reordenar(produtos, ordemPorLinhaEPreco(produtos));
}

void LeitorCatalogo::colocarCategoriasParaCima(std::initializer_list<std::int32_t> linhas)
{
    std::vector<std::size_t> ordem(App::produtos.size());
    std::iota(ordem.begin(), ordem.end(), std::size_t(0));
    reordenar(App::produtos, comLinhasNaFrente(App::produtos, ordem, linhas));
}
