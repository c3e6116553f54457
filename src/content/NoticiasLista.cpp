/*
 * Builds the news rows and their category headers inside one scrolling holder, and turns the
 * opening of a row into an event. montar places light rows that know only their index; a row's
 * pieces wait until updateState finds it within the margin, or until an accessor asks for them.
 * Rows read App::noticias by index at the time of use, so its order must stay as it was when
 * montar ran.
 */
#include "content/NoticiasLista.h"

#include "data/Noticia.h"
#include "plataforma/Arte.h"
#include "plataforma/Roteador.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "ui/ArteCatalogo.h"
#include "ui/ArteUi.h"
#include "ui/CategoriaSlot.h"

NoticiaSlot::NoticiaSlot() = default;

void NoticiaSlot::montarPecas()
{
    // m_titulo doubles as the built flag, so repeated calls from updateState and the accessors do
    // nothing after the first.
    if (m_titulo)
        return;
    const double w = Main::fullW;
    adicionar(Forma::retangulo(0, 0, w, ALTURA, Tema::BRANCO), QStringLiteral("_fundo"));
    auto *linha = adicionar(Forma::retangulo(0, ALTURA - 2, w, 2, Tema::CINZA_LINHA), QStringLiteral("_separador"));
    Roteador::setMouseEnabled(linha, false);
    m_seta = adicionar(new MolduraExtended(), QStringLiteral("_seta"));
    QPainterPath s;
    s.moveTo(0, 0);
    s.lineTo(10, 12);
    s.lineTo(0, 24);
    m_seta->adicionar(ArteCatalogo::icone(s, Tema::AZUL_ACAO, 4));
    m_seta->setPos(w - m_seta->width() - 15, (ALTURA - 24) / 2);
    ArteCatalogo::ignorarToque(m_seta);
    m_titulo = adicionar(ArteCatalogo::texto(QString(), 22, true, Tema::TEXTO), QStringLiteral("_titulo"));
    // Leaves 50 between the text area and the arrow.
    m_titulo->setLarguraTexto(m_seta->x() - X_TITULO - 50);
    ArteUi::semToque(m_titulo);
    if (id >= 0 && std::size_t(id) < App::noticias.size())
        m_titulo->setText(App::noticias[std::size_t(id)].nome);
    // Centres the title, but never above 6: a height of 40 gives 36, while one of 108 would give 2
    // and is held at 6.
    m_titulo->setPos(X_TITULO, std::max(6.0, (ALTURA - m_titulo->boundingRect().height()) / 2));
    ArteUi::cacheComoBitmap(this);
}

// Must run before the pieces are built, since the title text is read only then; the group is
// ignored.
void NoticiaSlot::iniciar(int id_, SlotGrupo *) { id = id_; }

bool NoticiaSlot::isAtivo() const
{
    return id >= 0 && std::size_t(id) < App::noticias.size() && App::noticias[std::size_t(id)].ativo;
}

QRectF NoticiaSlot::limitesLinha() const { return QRectF(0, 0, Main::fullW, ALTURA); }

Texto *NoticiaSlot::titulo()
{
    montarPecas();
    return m_titulo;
}

MolduraExtended *NoticiaSlot::seta()
{
    montarPecas();
    return m_seta;
}

void NoticiaSlot::updateState(double yScroll, double tamanhoLista)
{
    if (mostrarNaMargem(yScroll, tamanhoLista, MARGEM))
        montarPecas();
}

NoticiasLista::NoticiasLista()
{
    setObjectName(QStringLiteral("noticiasLista"));
    _instance = this;
}

void NoticiasLista::montar()
{
    const double passo = NoticiaSlot::ALTURA - 2;
    QString atual;
    int grupos = 0;
    // For categories A, A, B the headers land at 0 and 280 and the rows at 60, 170 and 340.
    for (int i = 0; i < int(App::noticias.size()); ++i) {
        const QString &nome = App::noticias[std::size_t(i)].categoria;
        if (nome != atual) {
            atual = nome;
            // A child row of the holder, culled like the others: it stacks under the rows
            // (which join later), so that the separator of the row above shows over its top.
            auto *c = new CategoriaSlot(nome.toUpper());
            c->setVisible(false);
            holder()->adicionar(c, QStringLiteral("categoria%1").arg(grupos));
            c->setY(grupos * CategoriaSlot::ALTURA + i * passo);
            cabecalhos << c;
            ++grupos;
        }
        auto *linha = tomarLinha(new NoticiaSlot(), QStringLiteral("link%1").arg(i));
        linha->iniciar(i);
        linha->setY(grupos * CategoriaSlot::ALTURA + i * passo);
    }
}

void NoticiasLista::aoLimpar()
{
    // The headers go with the holder, as the rows do.
    cabecalhos.clear();
}

// Headers are shorter than rows, so the press highlight needs their own height.
double NoticiasLista::alturaDestaque(QGraphicsObject *peca) const
{
    if (qobject_cast<CategoriaSlot *>(peca))
        return CategoriaSlot::ALTURA;
    return ListaConteudo::alturaDestaque(peca);
}

void NoticiasLista::abrir(int indice)
{
    emit evento(TecnologiaListaEvent(TecnologiaListaEvent::ABRIR_TECNOLOGIA, indice));
}
