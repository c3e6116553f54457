/*
 * Wraps a text input with a grey prompt that shows while the input is empty, and with focus and
 * keyboard handling. The constructor only makes the pieces; montar does the rest when the item
 * first enters a scene, ending with the CHANGE and NA_TELA events, so a listener must connect
 * before that to hear them. From then on edits, taps, Enter and the closing keyboard all meet in
 * atualizarPrompt. limpar ends the subscriptions for good.
 */
#include "ui/TextfieldPrompt.h"

#include "plataforma/Arte.h"
#include "plataforma/CampoTexto.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/AcoesApp.h"
#include "shell/Utilidades.h"

#include <QGraphicsScene>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLineEdit>

namespace {
const char *const MARCA_CAMPO = "campoTexto";
constexpr double TAMANHO_FONTE = 26;
} // namespace

TextfieldPrompt::TextfieldPrompt(const QString &textPrompt, double larguraLabel_, bool isDeslocar_, bool isCenter_,
                                 bool isPegarFocus_)
    : prompt(textPrompt)
    , larguraLabel(larguraLabel_)
    , isDeslocar(isDeslocar_)
    , isCenter(isCenter_)
    , isPegarFocus(isPegarFocus_)
{
    // itemChange here looks only at scene changes, so notices of every scene movement are not
    // needed.
    setFlag(ItemSendsScenePositionChanges, false);
    m_label = adicionar(new CampoTexto(larguraLabel_, ALTURA), QStringLiteral("_label"));
    m_label->setFonte(Tema::fonte(TAMANHO_FONTE));
    m_labelPrompt = adicionar(new Texto(QString(), Tema::fonte(TAMANHO_FONTE), Tema::CINZA_TEXTO), QStringLiteral("_labelPrompt"));
    m_linha = adicionar(Forma::retangulo(0, 0, larguraLabel_, 2, Tema::CINZA_LINHA), QStringLiteral("_linha"));
    m_linha->setY(ALTURA + 2);
}

TextfieldPrompt::~TextfieldPrompt() { limpar(); }

QVariant TextfieldPrompt::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // The scene notice also comes on removal, hence the test of scene(). m_montado stops a second
    // set-up when the item is added again, and m_limpo keeps a cleaned field from subscribing
    // anew.
    if (change == ItemSceneHasChanged && !m_montado && !m_limpo && scene())
        montar();
    return MolduraExtended::itemChange(change, value);
}

void TextfieldPrompt::montar()
{
    m_montado = true;
    // 1-2. Widths and alignment.
    m_label->campo()->setFixedWidth(qMax(1, qRound(larguraLabel)));
    m_labelPrompt->setLarguraTexto(larguraLabel);
    const Qt::Alignment alinhamento = isCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    m_label->setAlinhamento(alinhamento | Qt::AlignVCenter);
    m_labelPrompt->setAlinhamento(alinhamento);
    m_labelPrompt->setX(m_label->x());
    m_linha->setX(m_label->x());
    // 3. The prompt lets taps through to the input; caret at the start.
    Roteador::setMouseEnabled(m_labelPrompt, false);
    m_label->campo()->setAttribute(Qt::WA_InputMethodEnabled, true);
    m_label->setSelection(0, 0);
    // 4.
    if (isPegarFocus) {
        setarFoco();
        requererTeclado();
    }
    // 5.
    atualizarPrompt();
    // 6. Subscriptions, all tied to this object.
    m_conexaoEdicao = connect(m_label, &CampoTexto::alterado, this, [this] {
        atualizarPrompt();
        emit evento(EventoGenerico(EventoGenerico::CHANGE));
    });
    Roteador *r = Roteador::atual();
    if (r) {
        m_idToqueCampo = r->ouvir(m_label, Roteador::CLICK, this, [this](EventoToque &) {
            // The tap hides the prompt even over an empty input; it returns when the keyboard
            // closes or a release lands outside the text fields.
            m_labelPrompt->setVisible(false);
            if (isDeslocar)
                AcoesApp::chamarDeslocar(m_label);
        });
        m_idSoltura = r->ouvirPalco(Roteador::MOUSE_UP, this, [this](EventoToque &e) { aoSoltarNoPalco(e); });
    }
    m_conexaoEnter = connect(m_label, &CampoTexto::enter, this, [this] {
        tirarFoco();
        AcoesApp::chamarDeslocar();
        emit evento(EventoGenerico(EventoGenerico::COMPLETE));
    });
    m_conexaoTeclado = connect(QGuiApplication::inputMethod(), &QInputMethod::visibleChanged, this, [this] {
        // Only the closing matters: it brings the prompt back if nothing was typed.
        if (QGuiApplication::inputMethod()->isVisible())
            return;
        atualizarPrompt();
        if (isDeslocar)
            AcoesApp::chamarDeslocar();
    });
    // 7-8.
    m_labelPrompt->setText(prompt);
    // Centred only now, because the label was made with an empty text and its height is known once
    // the prompt is in it.
    m_labelPrompt->setY((ALTURA - m_labelPrompt->boundingRect().height()) / 2);
    emit evento(EventoGenerico(EventoGenerico::CHANGE));
    emit evento(EventoGenerico(NA_TELA));
}

QString TextfieldPrompt::getText() const { return m_label->text(); }

void TextfieldPrompt::setText(const QString &texto)
{
    m_label->setText(texto);
    // Called directly because before montar no subscription to edits exists yet.
    atualizarPrompt();
    // An empty selection at the end puts the caret after the text: "abc" gives 3 and 3.
    m_label->setSelection(int(texto.size()), int(texto.size()));
}

void TextfieldPrompt::setarFoco() { m_label->focar(); }

void TextfieldPrompt::requererTeclado()
{
    if (QInputMethod *im = QGuiApplication::inputMethod())
        im->show();
}

void TextfieldPrompt::limpar()
{
    // Set even if the item never reached a scene, so that it cannot be set up later. A repeated
    // call, such as the destructor's after the owner's, finds the ids at 0 and the connections
    // already cut.
    m_limpo = true;
    disconnect(m_conexaoEdicao);
    disconnect(m_conexaoEnter);
    disconnect(m_conexaoTeclado);
    if (Roteador *r = Roteador::atual()) {
        if (m_idToqueCampo)
            r->remover(m_idToqueCampo);
        if (m_idSoltura)
            r->remover(m_idSoltura);
    }
    m_idToqueCampo = m_idSoltura = 0;
}

bool TextfieldPrompt::isPromptVisivel() const { return m_labelPrompt->isVisible(); }

// The text is trimmed first, so a field holding only spaces counts as empty.
void TextfieldPrompt::atualizarPrompt() { m_labelPrompt->setVisible(Utilidades::trim(m_label->text()).isEmpty()); }

void TextfieldPrompt::tirarFoco()
{
    m_label->desfocar();
    // The scene keeps a focus item of its own, which would otherwise still receive the keys.
    if (QGraphicsScene *s = scene())
        s->setFocusItem(nullptr);
}

void TextfieldPrompt::aoSoltarNoPalco(EventoToque &e)
{
    // The item hit may be a part inside a field, so its parents are tried too. Plain items convert
    // to null and are passed over, and a release with no target skips the loop and drops the
    // focus.
    for (const QGraphicsItem *i = e.alvo.data(); i; i = i->parentItem()) {
        if (isCampoTexto(i->toGraphicsObject()))
            return; // a release on a text field keeps focus and place
    }
    if (isDeslocar)
        AcoesApp::chamarDeslocar();
    tirarFoco();
    atualizarPrompt();
}

void TextfieldPrompt::marcarCampoTexto(QGraphicsObject *o)
{
    // The mark lets an object that is not a CampoTexto keep the focus when a release lands on it.
    if (o)
        o->setProperty(MARCA_CAMPO, true);
}

bool TextfieldPrompt::isCampoTexto(const QGraphicsObject *o)
{
    if (!o)
        return false;
    // A property never set reads as an invalid QVariant, whose toBool is false, so unmarked
    // objects do not count as fields.
    return qobject_cast<const CampoTexto *>(o) || o->property(MARCA_CAMPO).toBool();
}
