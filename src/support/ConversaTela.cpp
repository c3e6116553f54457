#include "support/ConversaTela.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/SemBackup.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/Resposta.h"
#include "shell/Utilidades.h"
#include "support/ArquivoSuporte.h"
#include "support/ConversaFotoGrandeTela.h"
#include "support/RegrasSuporte.h"
#include "support/TicketTela.h"
#include "support/Uploader.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/Botao.h"
#include "ui/MensagemEvent.h"
#include "ui/TextosDialogos.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <iterator>

namespace {
const char *const RAIZ = "Mensagem";
const char *const LISTA = "mensagens";
const QString SEM_CONEXAO_INLINE = QStringLiteral("Problemas de conexão, não foi possível verificar novas mensagens.");

MolduraExtended *botaoIcone(const QColor &cor, bool fechar)
{
    auto *m = new MolduraExtended();
    const double l = ConversaTela::LADO_BOTAO;
    m->adicionar(Forma::arredondado(0, 0, l, l, 8, cor), QStringLiteral("_fundo"));
    QPainterPath p;
    if (fechar) {
        p.moveTo(18, 18);
        p.lineTo(l - 18, l - 18);
        p.moveTo(l - 18, 18);
        p.lineTo(18, l - 18);
    } else {
        p.arcMoveTo(14, 14, l - 28, l - 28, 60);
        p.arcTo(14, 14, l - 28, l - 28, 60, 300);
    }
    ArteUi::semToque(m->adicionar(ArteCatalogo::icone(p, Tema::BRANCO, 4)));
    return m;
}

// The text of an element, all its character and CDATA sections joined.
QString textoCompleto(const pugi::xml_node &no, const char *nome)
{
    QByteArray bytes;
    for (const pugi::xml_node &f : no.child(nome).children())
        if (f.type() == pugi::node_pcdata || f.type() == pugi::node_cdata)
            bytes += f.value();
    return QString::fromUtf8(bytes);
}

// One child line holding a text inside CDATA; a "]]>" in it ends one section and begins
// another, so the file stays readable and the text comes back whole.
void elementoCdata(QByteArray &x, const char *nome, const QString &texto)
{
    QByteArray b = texto.toUtf8();
    if (b.contains("]]>"))
        b.replace("]]>", "]]]]><![CDATA[>");
    ArquivoSuporte::elemento(x, nome, "<![CDATA[" + b + "]]>");
}

// The writer of the cache files: one thread, so the writes land one at a time in the order
// they were asked and the newest file stays. Its end waits for the writes still queued.
struct Gravador : QThreadPool {
    Gravador() { setMaxThreadCount(1); }
};

QThreadPool &gravacoes()
{
    static Gravador gravador;
    return gravador;
}

// The keys of a message in the fetch reply, and their places in CAMPOS.
const QLatin1String CAMPOS[] = {QLatin1String("Id"),          QLatin1String("TicketConversaId"), QLatin1String("Texto"),
                                QLatin1String("Proprietario"), QLatin1String("DataCriacao"),      QLatin1String("DataLeitura"),
                                QLatin1String("Foto1"),       QLatin1String("Foto2"),            QLatin1String("Foto3")};
enum Campo { ID, CONVERSA, TEXTO, DONO, CRIACAO, LEITURA, FOTO1, FOTO2, FOTO3 };
static_assert(std::size(CAMPOS) == FOTO3 + 1);

QString fotoDaResposta(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return QStringLiteral("null");
    return Resposta::texto(v);
}
} // namespace

// ---- The cache file and the reply ----------------------------------------------------------

QByteArray ConversaTela::xmlMensagens(const std::vector<Mensagem> &lista)
{
    using namespace ArquivoSuporte;
    // The tags of a message take about 300 bytes, its texts about their length.
    qsizetype reserva = 0;
    for (const Mensagem &m : lista)
        reserva += 300 + m.texto.size() + m.dataCriacao.size() + m.dataLeitura.size() + m.Foto1.size() + m.Foto2.size() + m.Foto3.size();
    return escreverLista(RAIZ, LISTA, "mensagem", lista, [](QByteArray &x, const Mensagem &m) {
        elementoNumero(x, "Id", m.id);
        elementoNumero(x, "TicketConversaId", m.ticketConversaId);
        elementoCdata(x, "Texto", m.texto);
        elementoNumero(x, "Proprietario", m.proprietario);
        elementoTexto(x, "DataCriacao", m.dataCriacao);
        elementoTexto(x, "DataLeitura", m.dataLeitura);
        elementoTexto(x, "Foto1", m.Foto1);
        elementoTexto(x, "Foto2", m.Foto2);
        elementoTexto(x, "Foto3", m.Foto3);
    }, reserva);
}

std::optional<std::vector<Mensagem>> ConversaTela::lerXmlMensagens(const QString &caminho)
{
    return ArquivoSuporte::lerLista<Mensagem>(caminho, LISTA, "mensagem", [](const pugi::xml_node &no) {
        Mensagem m;
        m.id = ArquivoSuporte::inteiro(no, "Id");
        m.ticketConversaId = ArquivoSuporte::inteiro(no, "TicketConversaId");
        m.texto = textoCompleto(no, "Texto");
        m.proprietario = ArquivoSuporte::inteiro(no, "Proprietario");
        m.dataCriacao = textoCompleto(no, "DataCriacao");
        m.dataLeitura = textoCompleto(no, "DataLeitura");
        m.Foto1 = textoCompleto(no, "Foto1");
        m.Foto2 = textoCompleto(no, "Foto2");
        m.Foto3 = textoCompleto(no, "Foto3");
        return m;
    });
}

std::optional<std::vector<Mensagem>> ConversaTela::lerResposta(const QByteArray &corpo)
{
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    const QJsonArray a = doc.array();
    std::vector<Mensagem> lista;
    lista.reserve(std::size_t(a.size()));
    for (const QJsonValue &v : a) {
        if (!v.isObject())
            return std::nullopt;
        // Each key of the object is read once (a look-up per field costs more in a long
        // reply); a field whose key is missing reads as a missing key's value.
        std::array<QJsonValue, std::size(CAMPOS)> campos;
        campos.fill(QJsonValue(QJsonValue::Undefined));
        const QJsonObject o = v.toObject();
        for (auto it = o.constBegin(); it != o.constEnd(); ++it) {
            const QString chave = it.key();
            const auto c = std::find(std::begin(CAMPOS), std::end(CAMPOS), chave);
            if (c != std::end(CAMPOS))
                campos[std::size_t(c - std::begin(CAMPOS))] = it.value();
        }
        Mensagem m;
        m.id = Resposta::inteiro(campos[ID]);
        m.ticketConversaId = Resposta::inteiro(campos[CONVERSA]);
        m.texto = Resposta::texto(campos[TEXTO]);
        m.proprietario = Resposta::inteiro(campos[DONO]);
        m.dataCriacao = RegrasSuporte::tratarData(campos[CRIACAO]);
        m.dataLeitura = RegrasSuporte::tratarData(campos[LEITURA]);
        m.Foto1 = fotoDaResposta(campos[FOTO1]);
        m.Foto2 = fotoDaResposta(campos[FOTO2]);
        m.Foto3 = fotoDaResposta(campos[FOTO3]);
        lista.push_back(std::move(m));
    }
    return lista;
}

void ConversaTela::juntar(std::vector<Mensagem> &mensagens, const std::vector<Mensagem> &novas)
{
    QSet<int> ids;
    ids.reserve(qsizetype(mensagens.size() + novas.size()));
    mensagens.reserve(mensagens.size() + novas.size());
    for (const Mensagem &m : mensagens)
        ids.insert(m.id);
    for (const Mensagem &n : novas) {
        if (!ids.contains(n.id)) {
            ids.insert(n.id);
            mensagens.push_back(n);
        }
    }
}

// ---- Creation --------------------------------------------------------------------------------

ConversaTela::ConversaTela(int indice)
{
    setObjectName(QStringLiteral("conversa"));
    if (indice >= 0 && std::size_t(indice) < TicketTela::conversas.size())
        conversa = TicketTela::conversas[std::size_t(indice)];
    else
        qCWarning(logSuporte) << "conversa: índice fora da lista";
    if (const auto prefixo = ArquivoSuporte::prefixoUsuario())
        m_cache = Armazenamento::emPrivado(*prefixo + QLatin1Char('_') + QString::number(conversa.id)
                                           + QStringLiteral("_conversas.xml"));

    const double w = Main::fullW;
    const double h = Main::fullH;
    adicionar(Forma::retangulo(0, 72, w, h - 72, Tema::CINZA_LINHA), QStringLiteral("_fundoTela"));
    m_personagem = adicionar(new MolduraExtended(), QStringLiteral("_personagem"));
    m_personagem->adicionar(Forma::elipse(0, 0, LADO_BOTAO, LADO_BOTAO, Tema::AZUL_MARINHO));
    m_personagem->adicionar(Forma::elipse(18, 10, 20, 20, Tema::BRANCO));
    m_personagem->adicionar(Forma::arredondado(12, 32, 32, 18, 9, Tema::BRANCO));
    m_personagem->setPos(10, Y_CONTROLES);
    ArteUi::semToque(m_personagem);
    m_fecharBTN = adicionar(botaoIcone(Tema::ALERTA, true), QStringLiteral("_fecharBTN"));
    m_reloadBTN = adicionar(botaoIcone(Tema::AZUL_ACAO, false), QStringLiteral("_reloadBTN"));
    m_fecharBTN->setPos(w - 8 - LADO_BOTAO, Y_CONTROLES);
    m_reloadBTN->setPos(conversa.ativo ? m_fecharBTN->x() - 8 - LADO_BOTAO : w - 8 - LADO_BOTAO, Y_CONTROLES);
    m_fecharBTN->setVisible(conversa.ativo);
    m_titulo = adicionar(ArteCatalogo::texto(QStringLiteral("CONVERSAS"), 28, true, Tema::AZUL_MARINHO), QStringLiteral("_titulo"));
    m_titulo->setLarguraTexto(m_reloadBTN->x() - (10 + LADO_BOTAO + 10) - 8);
    m_titulo->setPos(10 + LADO_BOTAO + 10, Y_CONTROLES + (LADO_BOTAO - m_titulo->boundingRect().height()) / 2);
    ArteUi::semToque(m_titulo);

    m_novaBTN = adicionar(new Botao(), QStringLiteral("_novaMensagemBTN"));
    m_novaBTN->configurar(QStringLiteral("Nova Mensagem"), Botao::SETA);
    m_novaBTN->setY(h - m_novaBTN->height());
    m_novaBTN->setVisible(conversa.ativo);

    m_yLista = Y_CONTROLES + LADO_BOTAO + 8;
    m_tamanhoLista = h - m_yLista - (conversa.ativo ? m_novaBTN->height() : 0);

    m_texto = adicionar(ArteCatalogo::texto(QString(), 21, false, Tema::CINZA_TEXTO), QStringLiteral("_texto"));
    m_texto->setLarguraTexto(w - 20);
    m_texto->setAlinhamento(Qt::AlignHCenter);
    m_texto->setPos(10, m_yLista + 15);
    m_texto->setVisible(false);
    ArteUi::semToque(m_texto);

    m_mascara = adicionar(Forma::retangulo(0, 72, w, h - 72, Tema::MASCARA), QStringLiteral("_mascara"));
    m_mascara->setVisible(false);

    if (Roteador *r = Roteador::atual()) {
        m_ouvintesBotoes << r->ouvir(m_reloadBTN, Roteador::CLICK, this, [this](EventoToque &) { recarregar(); });
        m_ouvintesBotoes << r->ouvir(m_fecharBTN, Roteador::CLICK, this, [this](EventoToque &) { fecharConversa(); });
        m_ouvintesBotoes << r->ouvir(m_novaBTN, Roteador::CLICK, this, [this](EventoToque &) { abrirNovaMensagem(); });
    }

    m_temCache = !m_cache.isEmpty() && QFileInfo(m_cache).isFile();
    if (m_temCache) {
        if (const auto lidas = lerXmlMensagens(m_cache))
            mensagens = *lidas;
        else
            qCWarning(logSuporte) << "conversa: cache de mensagens ilegível, lido como nenhum";
    } else {
        m_texto->setVisible(true);
    }
    recarregar();
}

ConversaTela::~ConversaTela()
{
    // No write of the cache outlives its screen: the next screen of this conversation
    // reads it whole.
    esperarGravacoes();
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

MolduraExtended *ConversaTela::botaoNovaMensagem() const { return m_novaBTN; }

// ---- Life cycle --------------------------------------------------------------------------------

void ConversaTela::armar()
{
    Roteador *r = Roteador::atual();
    if (!r || !m_holder || !m_ouvintesLista.isEmpty())
        return;
    m_ouvintesLista << r->ouvir(m_holder, Roteador::MOUSE_DOWN, this, [this](EventoToque &e) { onPressionar(e); });
    m_ouvintesLista << r->ouvir(m_holder, Roteador::MOUSE_MOVE, this, [this](EventoToque &) {
        if (m_over)
            m_over->setVisible(false);
    });
}

void ConversaTela::desarmar()
{
    if (Roteador *r = Roteador::atual())
        for (int id : std::as_const(m_ouvintesLista))
            r->remover(id);
    m_ouvintesLista.clear();
}

void ConversaTela::onPressionar(EventoToque &e)
{
    for (QGraphicsItem *i = e.alvo; i; i = i->parentItem()) {
        if (i->parentItem() == m_holder.data()) {
            auto *b = dynamic_cast<ConversaSlot *>(i->toGraphicsObject());
            if (b && m_over) {
                ArteUi::redimensionar(m_over, Main::fullW, b->altura());
                m_over->setPos(b->pos());
                m_over->setVisible(true);
            }
            return;
        }
    }
}

void ConversaTela::reiniciar()
{
    if (!m_holder)
        return;
    armar();
    if (m_scroll)
        m_scroll->iniciar();
    updateStateLista();
}

void ConversaTela::pausar()
{
    if (!m_holder)
        return;
    desarmar();
    if (m_scroll)
        m_scroll->pausar();
}

void ConversaTela::updateStateLista()
{
    if (!m_holder || m_atualizando)
        return;
    m_atualizando = true;
    // Build the bubbles above as the window nears them: each keeps its bottom where the
    // bubble below wants it, and the difference from its estimate goes to the content's
    // top, with the list moved so that nothing on show moves. Meanwhile the holder's origin
    // stays where it lies in the window.
    const double origem = (m_scroll ? m_scroll->getY() : 0) + m_holder->y();
    const int antes = m_construidoDe;
    while (m_construidoDe > 0 && m_construidoDe <= conversasLista.size()) {
        const double topo = m_construidoDe < conversasLista.size() ? conversasLista[m_construidoDe]->y() : 0.0;
        if (origem + topo < -ALCANCE)
            break;
        ConversaSlot *b = conversasLista[--m_construidoDe];
        const double estimada = ConversaSlot::estimarAltura(b->msg, b->isEnviada);
        construir(m_construidoDe);
        b->setY(topo - b->altura() + (m_construidoDe + 1 < conversasLista.size() ? 4 : 0));
        m_acimaEstimado -= estimada - 4;
        // The bubbles still waiting keep their places by the estimates, in order above it.
        for (qsizetype k = m_construidoDe - 1; k >= 0 && conversasLista[k]->y() > conversasLista[k + 1]->y(); --k)
            conversasLista[k]->setY(conversasLista[k + 1]->y());
    }
    if (m_construidoDe != antes) {
        const double y = m_holder->y();
        posicionarHolder();
        if (m_scroll)
            m_scroll->deslocarConteudo(m_holder->y() - y);
    }
    m_holder->atualizar((m_scroll ? m_scroll->getY() : 0) + m_holder->y(), m_tamanhoLista);
    m_atualizando = false;
}

void ConversaTela::limpar()
{
    if (Roteador *r = Roteador::atual())
        for (int id : std::as_const(m_ouvintesBotoes))
            r->remover(id);
    m_ouvintesBotoes.clear();
    onFecharAviso();
    desarmar();
    // The bubbles go with their holder, all at once (one by one, each would leave the
    // holder's index on its own).
    for (ConversaSlot *b : std::as_const(conversasLista))
        b->limpar();
    conversasLista.clear();
    if (m_scroll) {
        m_scroll->destroy();
        delete m_scroll.data();
    }
    delete m_holder.data();
    mensagens.clear();
    limparLoader();
    // A send that runs goes on without the screen (see enviarFila).
    if (m_enviador) {
        disconnect(m_enviador, nullptr, this, nullptr);
        m_enviador = nullptr;
    }
    removerNovaMensagem();
    removerLoading();
    onFecharFotoGrande();
    Utilidades::limparMemoria();
}

// ---- Reload, send, fetch -------------------------------------------------------------------------

void ConversaTela::recarregar()
{
    if (!TicketTela::mensagensNaoEnviadas.isEmpty())
        enviarFila();
    else
        buscarMensagens();
}

void ConversaTela::enviarFila()
{
    // One send at a time: one asked for meanwhile goes when the running one has ended.
    if (m_enviador) {
        m_enviarDeNovo = true;
        return;
    }
    if (!m_novaMensagem)
        colocarLoading(TextosDialogos::ATUALIZANDO_DADOS);
    // A send outlives the screen that started it, so that its messages leave the queue once
    // the server has taken them; a screen opened meanwhile waits for it instead of sending
    // them again, and then sends what is left.
    UploaderMensagensNaoEnviadas *envio = s_envioEmCurso;
    const bool novo = !envio;
    if (!novo) {
        m_enviarDeNovo = true;
    } else {
        envio = new UploaderMensagensNaoEnviadas(QCoreApplication::instance());
        s_envioEmCurso = envio;
        const std::optional<int> usuario = Login::login ? std::optional<int>(Login::login->id) : std::nullopt;
        // Connected first: the queue is up to date before any screen hears the outcome.
        connect(envio, &UploaderMensagensNaoEnviadas::evento, envio, [envio, usuario](const UploaderEvents &e) {
            if (s_envioEmCurso == envio)
                s_envioEmCurso = nullptr;
            envio->deleteLater();
            const bool mesmoUsuario = Login::login && usuario == Login::login->id;
            if (e.type != UploaderEvents::UPLOAD_SUCCESS || !usuario)
                return;
            if (mesmoUsuario)
                TicketTela::removerEnviadas(envio->enviadas());
            else
                TicketTela::removerEnviadasDe(*usuario, envio->enviadas());
        });
    }
    m_enviador = envio;
    connect(envio, &UploaderMensagensNaoEnviadas::evento, this, [this, envio](const UploaderEvents &e) {
        if (m_enviador != envio)
            return;
        m_enviador = nullptr;
        aoEnviar(e.type == UploaderEvents::UPLOAD_SUCCESS);
    });
    if (novo)
        envio->enviar();
    Uploader::executar();
}

bool ConversaTela::isEnvioEmCurso() { return !s_envioEmCurso.isNull(); }

void ConversaTela::aoEnviar(bool sucesso)
{
    removerLoading();
    // Only the composer whose message went closes: one opened after a Cancel while the
    // send ran holds a draft not yet queued.
    if (m_novaMensagem && m_novaMensagem->estagioCorrente != 0)
        removerNovaMensagem();
    if (m_enviarDeNovo && sucesso && !TicketTela::mensagensNaoEnviadas.isEmpty()) {
        m_enviarDeNovo = false;
        enviarFila();
        return;
    }
    m_enviarDeNovo = false;
    buscarMensagens();
}

void ConversaTela::buscarMensagens()
{
    if (m_loader)
        return;
    // Under an open composer (a draft begun while a send ran) the fetch goes unseen.
    if (!m_novaMensagem)
        colocarLoading(TextosDialogos::BUSCANDO_MENSAGENS);
    auto *pedido = new PedidoSuporte(this);
    pedido->rotulo = QStringLiteral("ticket_obter_mensagem");
    m_loader = pedido;
    connect(pedido, &PedidoSuporte::terminado, this, [this, pedido](const std::optional<QByteArray> &corpo) {
        pedido->deleteLater();
        if (m_loader != pedido)
            return;
        m_loader = nullptr;
        aoBuscar(corpo);
    });
    pedido->get(Enderecos::operacao(QStringLiteral("ticket_obter_mensagem/") + Resposta::segmento(QString::number(conversa.id))
                                    + QLatin1Char('/') + QString::number(maiorID)));
}

void ConversaTela::aoBuscar(const std::optional<QByteArray> &corpo)
{
    removerLoading();
    const auto novas = corpo ? lerResposta(*corpo) : std::nullopt;
    if (!novas) {
        if (m_temCache) {
            criarListagem();
            colocarAviso(TextosDialogos::PROBLEMAS_CONEXAO, TextosDialogos::SEM_VERIFICAR_MENSAGENS);
        } else {
            m_texto->setText(SEM_CONEXAO_INLINE);
            m_texto->setVisible(true);
        }
        return;
    }
    if (novas->empty()) {
        m_texto->setVisible(true);
        criarListagem();
        return;
    }
    juntar(mensagens, *novas);
    m_texto->setVisible(false);
    criarListagem();
    gravarCache();
}

void ConversaTela::gravarCache()
{
    if (m_cache.isEmpty())
        return;
    // The bytes are made and written on the writer's thread, from a copy of the messages:
    // the list shows without waiting for them (a long conversation's file is large).
    gravacoes().start([caminho = m_cache, lista = mensagens] {
        ArquivoSuporte::gravar(caminho, xmlMensagens(lista), "conversa: cache:");
    });
    SemBackup::marcar(m_cache);
    m_temCache = true;
}

void ConversaTela::esperarGravacoes() { gravacoes().waitForDone(); }

void ConversaTela::construir(qsizetype i)
{
    ConversaSlot *b = conversasLista[i];
    b->setObjectName(QStringLiteral("bolha%1").arg(i));
    // Neighbours overlap by 4 units: the one built later lies above, as when each joined
    // the holder only once built.
    m_holder->elevar(b);
    b->iniciar();
    // Its photo buttons exist from here on.
    connect(b, &ConversaSlot::evento, this, [this](const ConversaEvent &e) {
        if (e.type == ConversaEvent::ABRIR_IMAGEM)
            abrirFoto(e.imagem);
    });
    m_holder->invalidar(); // its box is the built one now
}

double ConversaTela::alturaTotal() const
{
    const double topo = m_construidoDe < conversasLista.size() ? conversasLista[m_construidoDe]->y() : 0.0;
    return m_acimaEstimado - topo;
}

// The holder sits at the content's height, so the content spans the list from 0; the
// spacer spans the content from its top to the last bubble's bottom, so the scroller
// measures all of it whichever bubbles are on the stage.
void ConversaTela::posicionarHolder()
{
    const double altura = alturaTotal();
    m_holder->setY(altura);
    m_holder->estender(-altura, -altura + std::max(1.0, altura));
}

// The built bubbles stacked upwards from the holder's origin, the last one's bottom on it,
// each 4 units over the one above, and the others above them by their estimates.
void ConversaTela::posicionarConstruidas()
{
    double fundo = 0;
    for (qsizetype i = conversasLista.size() - 1; i >= m_construidoDe; --i) {
        ConversaSlot *b = conversasLista[i];
        b->setY(fundo - b->altura());
        fundo = b->y() + 4;
    }
    m_acimaEstimado = 0;
    for (qsizetype i = m_construidoDe - 1; i >= 0; --i) {
        ConversaSlot *b = conversasLista[i];
        const double estimada = ConversaSlot::estimarAltura(b->msg, b->isEnviada);
        b->setY(fundo - estimada);
        fundo = b->y() + 4;
        m_acimaEstimado += estimada - 4;
    }
    posicionarHolder();
}

void ConversaTela::criarListagem()
{
    while (!conversasLista.isEmpty() && !conversasLista.last()->isEnviada) {
        ConversaSlot *b = conversasLista.takeLast();
        b->limpar();
        delete b;
    }
    m_construidoDe = std::min(m_construidoDe, int(conversasLista.size()));
    if (!m_holder) {
        m_holder = new ListaLinhas();
        m_holder->setObjectName(QStringLiteral("_holder"));
        m_over = m_holder->adicionar(new Forma(), QStringLiteral("_over"));
        m_over->setPincel(Tema::DESTAQUE_TOQUE);
        m_over->setVisible(false);
        // The highlight lies beneath the bubbles.
        m_over->setZValue(-1);
        Roteador::setMouseEnabled(m_over, false);
        m_holder->estender(0, 1);
    }
    const qsizetype antes = conversasLista.size();
    auto nova = [this](const Mensagem &m, bool enviada) {
        auto *b = new ConversaSlot(m);
        b->isEnviada = enviada;
        // Off the stage until the culling finds it near the window.
        m_holder->tomar(b, QString());
        conversasLista << b;
    };
    QSet<int> mostradas;
    for (const ConversaSlot *b : std::as_const(conversasLista))
        if (b->isEnviada)
            mostradas.insert(b->msg.id);
    for (const Mensagem &m : mensagens) {
        if (!mostradas.contains(m.id)) {
            mostradas.insert(m.id);
            nova(m, true);
        }
    }
    if (mensagens.empty())
        abrirNovaMensagem();
    for (const Mensagem &m : std::as_const(TicketTela::mensagensNaoEnviadas))
        if (m.ticketConversaId == conversa.id)
            nova(m, false);
    if (!m_scroll) {
        // The first time, once the holder has its bubbles (off the stage until they
        // show); none of them is built, so the scroller's bar is sized from the content's
        // empty top, as before any bubble.
        m_scroll = new ScrollVertical(0, m_yLista);
        m_scroll->setObjectName(QStringLiteral("_scroll"));
        m_scroll->setParentItem(this);
        m_scroll->setPos(0, m_yLista);
        m_scroll->stackBefore(m_texto);
        m_scroll->criar(Main::fullW, m_tamanhoLista, m_holder, true, true, this);
        m_fecharBTN->setVisible(conversa.ativo);
        m_novaBTN->setVisible(conversa.ativo);
        armar();
        m_scroll->iniciar();
    }
    // The list opens at its bottom. A first build makes the bubbles from the last one up
    // until they fill the window and its reach; the others wait. Later, the new bubbles
    // (at the bottom) are built at once.
    if (antes == 0) {
        double altura = 0;
        m_construidoDe = int(conversasLista.size());
        while (m_construidoDe > 0 && altura < m_tamanhoLista + ALCANCE) {
            construir(--m_construidoDe);
            altura += conversasLista[m_construidoDe]->altura() - 4;
        }
    } else {
        for (qsizetype j = antes; j < conversasLista.size(); ++j)
            construir(j);
    }
    posicionarConstruidas();
    m_scroll->posicionarFim();
    updateStateLista();
}

// ---- Close ---------------------------------------------------------------------------------------

void ConversaTela::fecharConversa()
{
    if (m_loader)
        return;
    colocarLoading(TextosDialogos::FECHANDO_CONVERSA);
    auto *pedido = new PedidoSuporte(this);
    pedido->rotulo = QStringLiteral("ticket_fechar_conversa");
    m_loader = pedido;
    connect(pedido, &PedidoSuporte::terminado, this, [this, pedido](const std::optional<QByteArray> &corpo) {
        pedido->deleteLater();
        if (m_loader != pedido)
            return;
        m_loader = nullptr;
        aoFechar(corpo);
    });
    pedido->get(Enderecos::operacao(QStringLiteral("ticket_fechar_conversa/") + Resposta::segmento(QString::number(conversa.id))));
}

void ConversaTela::aoFechar(const std::optional<QByteArray> &corpo)
{
    removerLoading();
    if (!corpo) {
        colocarAviso(TextosDialogos::PROBLEMAS_CONEXAO, TextosDialogos::SEM_FECHAR_CONVERSA);
        return;
    }
    const auto v = Variaveis::decodificar(*corpo);
    if (v && v->valor(QStringLiteral("done")) == QLatin1String("success")) {
        emit evento(TicketEvent(TicketEvent::FECHAR_CONVERSA));
        return;
    }
    colocarAviso(TextosDialogos::ERRO_AO_FECHAR, TextosDialogos::TENTE_MAIS_TARDE);
}

// ---- Overlays ------------------------------------------------------------------------------------

void ConversaTela::mostrarMascara(bool visivel)
{
    m_mascara->setVisible(visivel);
    if (visivel)
        trazerParaFrente(m_mascara);
}

void ConversaTela::colocarLoading(const QString &texto)
{
    delete m_loading.data();
    m_loading = adicionar(new Loading(texto), QStringLiteral("_loading"));
    mostrarMascara(true);
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, (Main::fullH - m_loading->height()) / 2);
    trazerParaFrente(m_loading);
}

void ConversaTela::removerLoading()
{
    if (!m_loading)
        return;
    delete m_loading.data();
    mostrarMascara(false);
}

bool ConversaTela::isLoader() const { return !m_loader.isNull(); }

void ConversaTela::limparLoader()
{
    if (!m_loader)
        return;
    PedidoSuporte *p = m_loader;
    m_loader = nullptr;
    disconnect(p, nullptr, this, nullptr);
    connect(p, &PedidoSuporte::terminado, p, &QObject::deleteLater);
}

void ConversaTela::colocarAviso(const QString &titulo, const QString &texto)
{
    onFecharAviso();
    m_aviso = adicionar(new LoginErro(), QStringLiteral("_aviso"));
    m_aviso->configurar(titulo, texto);
    m_aviso->setPos(int(Main::fullW - m_aviso->width()) >> 1, int(Main::fullH - m_aviso->height()) >> 1);
    mostrarMascara(true);
    trazerParaFrente(m_aviso);
    connect(m_aviso, &LoginErro::evento, this, [this](const LoginEvent &e) {
        if (e.type == LoginEvent::LOGIN_OK)
            onFecharAviso();
    });
}

bool ConversaTela::isAviso() const { return m_aviso && m_aviso->isVisible(); }

void ConversaTela::onFecharAviso()
{
    if (!m_aviso)
        return;
    LoginErro *a = m_aviso;
    m_aviso = nullptr;
    disconnect(a, nullptr, this, nullptr);
    a->limpar();
    a->setVisible(false);
    a->deleteLater();
    mostrarMascara(false);
}

ConversaFotoGrandeTela *ConversaTela::fotoGrande() const { return qobject_cast<ConversaFotoGrandeTela *>(m_fotoGrande.data()); }

bool ConversaTela::isFotoGrande() const { return !m_fotoGrande.isNull(); }

void ConversaTela::abrirFoto(const QString &nome)
{
    if (m_fotoGrande || !Armazenamento::isNomeSimples(nome) || !Login::login)
        return;
    const QString caminho = App::pastaRaiz + QLatin1Char('/') + QString::number(Login::login->id)
                            + QStringLiteral("_dudazover/") + nome;
    auto *v = adicionar(new ConversaFotoGrandeTela(caminho, nome), QStringLiteral("_fotoGrande"));
    m_fotoGrande = v;
    trazerParaFrente(v);
    connect(v, &ConversaFotoGrandeTela::evento, this, [this](const MensagemEvent &e) {
        if (e.type == MensagemEvent::FECHAR_FOTO_GRANDE)
            onFecharFotoGrande();
    });
}

void ConversaTela::onFecharFotoGrande()
{
    ConversaFotoGrandeTela *v = fotoGrande();
    if (!v)
        return;
    m_fotoGrande = nullptr;
    disconnect(v, nullptr, this, nullptr);
    v->limpar();
    v->setVisible(false);
    v->deleteLater();
}

// ---- The composer --------------------------------------------------------------------------------

NovaMensagemBase *ConversaTela::novaMensagem() const { return m_novaMensagem.data(); }

void ConversaTela::abrirNovaMensagem()
{
    if (m_novaMensagem || !conversa.ativo)
        return;
    mostrarMascara(true);
    m_novaMensagem = adicionar(new NovaMensagemWindow(), QStringLiteral("_novaMensagem"));
    m_novaMensagem->setPos(int(Main::fullW - m_novaMensagem->width()) >> 1, 100);
    trazerParaFrente(m_novaMensagem);
    connect(m_novaMensagem, &NovaMensagemWindow::evento, this, [this](const TicketEvent &e) {
        if (e.type == TicketEvent::ENVIAR_MENSAGEM) {
            enviarFila();
        } else if (e.type == TicketEvent::CANCELAR) {
            removerNovaMensagem();
        } else if (e.type == TicketEvent::ATUALIZAR_LISTA || e.type == TicketEvent::ATUALIZAR_LISTA_ERRO) {
            removerNovaMensagem();
            buscarMensagens();
        }
    });
}

void ConversaTela::removerNovaMensagem()
{
    if (!m_novaMensagem)
        return;
    NovaMensagemWindow *j = m_novaMensagem;
    m_novaMensagem = nullptr;
    disconnect(j, nullptr, this, nullptr);
    j->limpar();
    j->setVisible(false);
    j->deleteLater();
    mostrarMascara(false);
}
