/*
 * Shows the photo, name, level and points, and fills them from a request that can be repeated.
 * onReload blanks the texts, shows a spinner and calls buscarObjetivos; the callback leads to
 * retornoFunction, which reads the result from the shared MeuPerfilRelatorioControle::perfil,
 * since its argument only tells success from failure. The reload icon stays hidden from the start
 * of a request until its answer.
 */
#include "account/MeuPerfilRelatorio.h"

#include "account/Login.h"
#include "account/MeuPerfilRelatorioControle.h"
#include "account/ThumbRedondo.h"
#include "plataforma/Arte.h"
#include "plataforma/Exibicao.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/Main.h"
#include "ui/ArteUi.h"
#include "ui/BarraVida.h"
#include "ui/Loading.h"

namespace {
constexpr double LADO_RELOAD = 44;
} // namespace

MeuPerfilRelatorio::MeuPerfilRelatorio()
{
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::AZUL_MARINHO), QStringLiteral("_fundo"));

    thumb = adicionar(new ThumbRedondo, QStringLiteral("_thumb"));
    // Scaled from its own diameter to LADO_FOTO, then placed by its centre, hence the half side
    // added to the margin of 30.
    Exibicao::definirEscala(thumb, LADO_FOTO / ThumbRedondo::DIAMETRO, LADO_FOTO / ThumbRedondo::DIAMETRO);
    thumb->setPos(30 + LADO_FOTO / 2, 30 + LADO_FOTO / 2);
    connect(thumb, &ThumbRedondo::evento, this, [this](const MensagemEvent &e) { emit evento(e); });

    const double xt = 30 + LADO_FOTO + 30;
    // The text column ends at w - 74 and the reload icon starts at w - 64, so a long name stays 10
    // units clear of it.
    const double lt = w - xt - 30 - LADO_RELOAD;
    auto texto = [this, lt, xt](const QString &nomeParte, double tamanho, bool negrito, double y, const QColor &cor) {
        auto *t = adicionar(new Texto(QString(), Tema::fonte(tamanho, negrito), cor), nomeParte);
        t->setLarguraTexto(lt);
        t->setPos(xt, y);
        ArteUi::semToque(t);
        return t;
    };
    m_nome = texto(QStringLiteral("_nome"), 34, true, 40, Tema::BRANCO);
    m_nivel = texto(QStringLiteral("_nivel"), 26, false, 92, Tema::AZUL_CLARO);
    m_pontos = texto(QStringLiteral("_pontos"), 26, true, 132, Tema::BRANCO);

    m_barra = adicionar(new BarraVida, QStringLiteral("_barra"));
    m_barra->setTamanho(w * 0.8);
    // A width of 0.8 w starting at 0.1 w leaves equal margins on both sides.
    m_barra->setPos(w * 0.1, 30 + LADO_FOTO + 30);
    ArteUi::semToque(m_barra);
    m_textoBarra = adicionar(new Texto(QString(), Tema::fonte(22, true), Tema::BRANCO), QStringLiteral("_textoBarra"));
    m_textoBarra->setLarguraTexto(w * 0.8);
    m_textoBarra->setAlinhamento(Qt::AlignHCenter);
    m_textoBarra->setPos(w * 0.1, m_barra->y() + BarraVida::ALTURA + 6);
    ArteUi::semToque(m_textoBarra);
    m_barra->setVisible(false);
    m_textoBarra->setVisible(false);

    m_reload = adicionar(Icones::atualizacao(LADO_RELOAD), QStringLiteral("_reload"));
    m_reload->setPos(w - 20 - LADO_RELOAD, 20);
    Roteador::setMouseChildren(m_reload, false);
    if (Roteador *r = Roteador::atual())
        m_ouvinte = r->ouvir(m_reload, Roteador::CLICK, this, [this](EventoToque &) { onReload(); });
}

// Deleted here, while the members the callback uses still exist, instead of later with the other
// children. After limpar the pointer is null and this does nothing.
MeuPerfilRelatorio::~MeuPerfilRelatorio() { delete m_contexto; }

QString MeuPerfilRelatorio::nome() const { return m_nome ? m_nome->text() : QString(); }
QString MeuPerfilRelatorio::nivel() const { return m_nivel ? m_nivel->text() : QString(); }
QString MeuPerfilRelatorio::pontos() const { return m_pontos ? m_pontos->text() : QString(); }
QString MeuPerfilRelatorio::textoBarra() const { return m_textoBarra ? m_textoBarra->text() : QString(); }
bool MeuPerfilRelatorio::isBarraVisivel() const { return m_barra && m_barra->isVisible(); }
// The last value filled in: onReload hides the bar without resetting this.
double MeuPerfilRelatorio::porcentagemBarra() const { return m_porcentagem; }
bool MeuPerfilRelatorio::isReloadVisivel() const { return m_reload && m_reload->isVisible(); }

void MeuPerfilRelatorio::onReload()
{
    m_nome->setText(QString());
    m_nivel->setText(QString());
    m_pontos->setText(QString());
    m_barra->setVisible(false);
    m_textoBarra->setVisible(false);
    // MeuPerfil::reiniciar can call this while a request is pending, so an earlier spinner has to
    // go first.
    removerLoading();
    m_loading = adicionar(new Loading(QString(), false), QStringLiteral("_loading"));
    m_loading->setPos(Main::fullW / 2, ALTURA / 2);
    m_reload->setVisible(false);

    delete m_contexto;
    m_contexto = new QObject(this);
    // Each request gets a fresh context object. The callback is set before the search starts, so
    // even an immediate answer finds it in place.
    MeuPerfilRelatorioControle::definirCallback(m_contexto, [this](bool ok) { retornoFunction(ok); });
    MeuPerfilRelatorioControle::buscarObjetivos();
}

void MeuPerfilRelatorio::removerLoading()
{
    if (!m_loading)
        return;
    Loading *l = m_loading;
    // Cleared first, so another call finds nothing to remove. Detaching acts at once, while
    // deleteLater keeps the object alive until control returns to the event loop.
    m_loading = nullptr;
    Exibicao::desanexar(l);
    l->deleteLater();
}

void MeuPerfilRelatorio::retornoFunction(bool retorno)
{
    removerLoading();
    m_reload->setVisible(true);
    // After a failure lerPerfil runs, and whatever perfil then holds is shown. If it is null, the
    // texts stay blank and the bar hidden, with the reload icon back for another try.
    if (!retorno)
        MeuPerfilRelatorioControle::lerPerfil();
    const auto &perfil = MeuPerfilRelatorioControle::perfil;
    if (!perfil)
        return;
    m_nome->setText(perfil->nome.toUpper());
    m_nivel->setText(perfil->nivelNome);
    m_pontos->setText(QString::number(perfil->pontos) + QStringLiteral(" pontos"));
    m_porcentagem = perfil->porcentagem();
    m_barra->setPorcentagem(m_porcentagem);
    m_barra->setVisible(true);
    // With pontos 120 and nivelPontosAte 500 this reads "120/500".
    m_textoBarra->setText(QString::number(perfil->pontos) + QLatin1Char('/') + QString::number(perfil->nivelPontosAte));
    m_textoBarra->setVisible(true);
    updateImage();
}

void MeuPerfilRelatorio::updateImage()
{
    // The first case is a changed photo. The second asks again for the same photo when there is no
    // image and no download running, so repeated calls leave a download in progress alone.
    if (Login::login && thumb && Login::login->foto != thumb->foto())
        thumb->configurar(Login::login->foto);
    else if (Login::login && thumb && !thumb->imagem && !thumb->isBaixando())
        thumb->configurar(Login::login->foto);
}

void MeuPerfilRelatorio::limpar()
{
    delete m_contexto;
    m_contexto = nullptr;
    if (m_ouvinte) {
        if (Roteador *r = Roteador::atual())
            r->remover(m_ouvinte);
        // Zero stands for no listener. It is set even when the router is gone, so a second limpar
        // skips the removal.
        m_ouvinte = 0;
    }
    removerLoading();
    if (thumb)
        thumb->limpar();
}
