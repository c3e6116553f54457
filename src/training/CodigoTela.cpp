#include "training/CodigoTela.h"

#include "account/Login.h"
#include "Componentes/ScrollVertical.h"
#include "data/LocalFiles.h"
#include "plataforma/Arte.h"
#include "plataforma/Log.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Main.h"
#include "shell/RegistroAnalytics.h"
#include "shell/Utilidades.h"
#include "training/Pedido.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/Loading.h"
#include "ui/Popup.h"
#include "ui/TextfieldPrompt.h"

#include <QTextDocument>

namespace {
// The ticket's logo: a ticket outline with the brand's name and a star.
MolduraExtended *logoTicket(double largura)
{
    auto *m = new MolduraExtended();
    const double altura = largura * 0.42;
    auto *corpo = Forma::arredondado(0, 0, largura, altura, 16, Tema::BRANCO, m);
    corpo->setCaneta(QPen(Tema::AZUL_MARINHO, 4));
    for (double y : {altura * 0.25, altura * 0.5, altura * 0.75})
        Forma::elipse(largura * 0.72 - 4, y - 4, 8, 8, Tema::AZUL_MARINHO, m);
    QFont f(Tema::FAMILIA);
    f.setPixelSize(int(altura * 0.22));
    f.setBold(true);
    auto *t = new Texto(QStringLiteral("TICKET\nTREVANTA"), f, Tema::AZUL_MARINHO, m);
    t->setLarguraTexto(largura * 0.68);
    t->setAlinhamento(Qt::AlignHCenter);
    t->setPos(0, (altura - t->boundingRect().height()) / 2);
    auto *estrela = new Forma(m);
    QPainterPath p = ArteCatalogo::caminhoEstrela(altura * 0.4);
    p.translate(largura * 0.86 - altura * 0.2, altura * 0.3);
    estrela->setCaminho(p);
    estrela->setPincel(Tema::ESTRELA);
    ArteCatalogo::ignorarToque(m);
    return m;
}
} // namespace

CodigoTela::CodigoTela()
{
    setObjectName(QStringLiteral("codigoTela"));
    m_fundoBranco = adicionar(Forma::retangulo(0, Y_LISTA, Main::fullW, Main::fullH - Y_LISTA, Tema::BRANCO),
                              QStringLiteral("fundoBrancoMC"));
}

CodigoTela::~CodigoTela()
{
    QObject::disconnect(m_pedido);
    if (Roteador *r = Roteador::atual())
        r->removerContexto(this);
    if (m_scroll)
        m_scroll->destroy();
    delete m_holder.data();
}

void CodigoTela::iniciar()
{
    App::setarEventoAnalytics(EventoAnalytics(QStringLiteral("Inserir Código"), QStringLiteral("visualizar")));
    const double w = Main::fullW;
    m_holder = new MolduraExtended();
    m_holder->setObjectName(QStringLiteral("_conteudo"));

    m_ticketLogo = logoTicket(w * 0.6);
    const double alturaBanda = m_ticketLogo->height() + 40;
    m_ticketFundo = m_holder->adicionar(Forma::retangulo(0, 0, w, alturaBanda, Tema::AZUL_SUAVE), QStringLiteral("_ticketFundo"));
    m_holder->adicionar(m_ticketLogo, QStringLiteral("_ticketLogo"));
    m_ticketLogo->setPos((w - m_ticketLogo->width()) / 2, (alturaBanda - m_ticketLogo->height()) / 2);
    ArteCatalogo::ignorarToque(m_ticketFundo);

    m_descritivo = m_holder->adicionar(new Texto(DESCRITIVO, Tema::fonte(Tema::TAMANHO_TEXTO, false), Tema::TEXTO),
                                       QStringLiteral("_descritivo"));
    m_descritivo->setLarguraTexto(w * 0.9);
    m_descritivo->setPos(w * 0.05, alturaBanda + 25);
    ArteCatalogo::ignorarToque(m_descritivo);
    const double fimDescritivo = m_descritivo->y() + m_descritivo->document()->size().height() + 20;

    m_campo = m_holder->adicionar(new TextfieldPrompt(QStringLiteral("CÓDIGO DO TICKET"), w * 0.5, true, true),
                                  QStringLiteral("_codigo"));
    m_campo->setPos(w * 0.25, fimDescritivo + 30);

    m_validar = m_holder->adicionar(new MolduraExtended(), QStringLiteral("_validar"));
    auto b = ArteUi::criarBotao(m_validar, QStringLiteral("_validarBTN"), QStringLiteral("_validarTexto"),
                                QStringLiteral("VALIDAR"), w * 0.5, ArteUi::EstiloBotao::Principal);
    ArteUi::posicionarBotao(b, 0, 0);
    m_validar->setPos((w - w * 0.5) / 2, m_campo->y() + TextfieldPrompt::ALTURA + 60);

    m_scroll = new ScrollVertical(0, Y_LISTA);
    m_scroll->setObjectName(QStringLiteral("_scroll"));
    m_scroll->setParentItem(this);
    m_scroll->setPos(0, Y_LISTA);
    m_scroll->criar(w, Main::fullH - Y_LISTA, m_holder, false, false);
    if (Roteador *r = Roteador::atual())
        m_idValidar = r->ouvir(m_validar, Roteador::CLICK, this, [this](EventoToque &) { validar(); });
    reiniciar();
}

void CodigoTela::reiniciar()
{
    if (!m_scroll || !m_validar)
        return;
    const double fundo = Y_LISTA + m_validar->y() + m_validar->height();
    if (fundo < Main::fullH)
        m_scroll->pausar();
    else
        m_scroll->iniciar();
}

void CodigoTela::pausar()
{
    if (m_scroll)
        m_scroll->pausar();
}

void CodigoTela::mostrarFormulario(bool visivel)
{
    if (m_descritivo)
        m_descritivo->setVisible(visivel);
    if (m_campo)
        m_campo->setVisible(visivel);
    if (m_validar)
        m_validar->setVisible(visivel);
}

void CodigoTela::validar()
{
    if (!m_campo)
        return;
    const QString codigo = Utilidades::trim(m_campo->getText());
    if (codigo.size() != Main::codigoTamanho) {
        abrirPopup(TITULO_INVALIDO, TEXTO_INVALIDO, false);
        return;
    }
    QObject::disconnect(m_pedido);
    removerLoading();
    m_loading = adicionar(new Loading(PROCESSANDO), QStringLiteral("loading"));
    m_loading->setPos((Main::fullW - m_loading->width()) / 2, (Main::fullH - m_loading->height()) / 2);
    mostrarFormulario(false);
    Variaveis v;
    v.adicionar(QStringLiteral("AppUsuarioId"), qint64(Login::login ? Login::login->id : 0));
    v.adicionar(QStringLiteral("codigo"), codigo);
    v.adicionar(QStringLiteral("versao_app"), qint64(App::versao));
    m_pedido = seguirPedido(this, Enderecos::operacao(QStringLiteral("cartao/utilizar")), OPERACAO_ENVIO, v,
                            [this](const ServicoEvent &e) { aoResponder(e.type, e.dados); });
}

CodigoTela::Resultado CodigoTela::lerResposta(const QString &dados)
{
    const LocalFiles::Json j = LocalFiles::decodificar(dados);
    if (j.isOk() && j.valor.isObject()) {
        const QJsonObject o = j.valor.toObject();
        const QString done = o.value(QStringLiteral("done")).toString();
        const QString resposta = o.value(QStringLiteral("resposta")).toString();
        if (done == QLatin1String("success"))
            return {resposta, true};
        if (done == QLatin1String("inativo") || done == QLatin1String("cancelado") || done == QLatin1String("error"))
            return {resposta, false};
    }
    return {TEXTO_PROBLEMA, false};
}

void CodigoTela::aoResponder(const QString &tipo, const std::optional<QString> &dados)
{
    m_pedido = {};
    removerLoading();
    mostrarFormulario(true);
    if (tipo == ServicoEvent::OK && dados) {
        const Resultado r = lerResposta(*dados);
        abrirPopup(TITULO_VALIDACAO, r.texto, r.sairAoFechar);
        return;
    }
    qCDebug(logTreino) << "código: falha" << tipo;
    abrirPopup(TITULO_VALIDACAO, TEXTO_PROBLEMA, false);
}

void CodigoTela::abrirPopup(const QString &titulo, const QString &texto, bool sairAoFechar)
{
    removerPopup();
    m_popup = adicionar(new Popup(Popup::OK, titulo, texto, {QStringLiteral("OK")}), QStringLiteral("popup"));
    m_popup->setPos(0, 0);
    m_popup->setZValue(20);
    connect(m_popup.data(), &Popup::evento, this, [this, sairAoFechar](const TermoUsoEvent &) {
        removerPopup();
        if (sairAoFechar && App::_instance)
            App::_instance->onBarraVoltar();
    });
}

void CodigoTela::removerPopup()
{
    if (!m_popup)
        return;
    Popup *p = m_popup.data();
    disconnect(p, nullptr, this, nullptr);
    p->limpar();
    remover(p);
    m_popup = nullptr;
    p->deleteLater(); // it may be the sender of the event being handled
}

void CodigoTela::removerLoading()
{
    if (!m_loading)
        return;
    remover(m_loading);
    delete m_loading.data();
}

void CodigoTela::limpar()
{
    QObject::disconnect(m_pedido);
    m_pedido = {};
    if (m_idValidar) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_idValidar);
        m_idValidar = 0;
    }
    if (m_campo)
        m_campo->limpar();
    removerPopup();
    removerLoading();
    if (m_scroll)
        m_scroll->destroy();
    delete m_scroll.data();
    delete m_holder.data();
    Utilidades::limparMemoria();
}
