#include "passeio/GaleriaCatalogo.h"

#include "data/Produto.h"
#include "passeio/Passeio.h"

#include "catalogue/ProdutoLista.h"
#include "catalogue/ProdutoTela.h"
#include "data/LeitorCatalogo.h"
#include "plataforma/Arte.h"
#include "plataforma/Tema.h"
#include "shell/App.h"
#include "shell/Main.h"
#include "ui/ArteCatalogo.h"


namespace {

// The navigation bar the controller draws above its screens.
void barra(MolduraExtended *pagina, const QString &titulo)
{
    auto *b = pagina->adicionar(Forma::retangulo(0, 0, Main::fullW, 72, Tema::AZUL_MARINHO), QStringLiteral("_barraGaleria"));
    b->setZValue(20);
    auto *t = pagina->adicionar(ArteCatalogo::texto(titulo, 28, true, Tema::BRANCO));
    t->setZValue(21);
    t->setPos((Main::fullW - t->boundingRect().width()) / 2, (72 - t->boundingRect().height()) / 2);
}

// Reads the catalogue for the page when the app has none yet, and empties it again when the
// page goes.
void catalogoDaPagina(MolduraExtended *pagina)
{
    const bool vazio = App::produtos.empty();
    GaleriaCatalogo::garantirCatalogo();
    if (vazio && !App::produtos.empty())
        QObject::connect(pagina, &QObject::destroyed, [] {
            LeitorCatalogo::esvaziarCatalogo();
            App::tags = ConjuntoTags();
        });
}

} // namespace

bool GaleriaCatalogo::garantirCatalogo()
{
    return !App::produtos.empty() || (Passeio::lerCatalogoDeExemplo() && !App::produtos.empty());
}

MolduraExtended *GaleriaCatalogo::paginaLista()
{
    auto *pagina = new MolduraExtended();
    pagina->adicionar(Forma::retangulo(0, 0, Main::fullW, Main::fullH, Tema::CINZA_FUNDO));
    // The app's own list keeps its place as the class-wide instance.
    QObject::connect(pagina, &QObject::destroyed,
                     [anterior = QPointer<ProdutoLista>(ProdutoLista::_instance), entradas = ProdutoLista::filtragemLista] {
                         ProdutoLista::_instance = anterior;
                         ProdutoLista::filtragemLista = entradas;
                     });
    catalogoDaPagina(pagina);
    barra(pagina, QStringLiteral("PRODUTOS"));
    auto *lista = pagina->adicionar(new ProdutoLista());
    lista->iniciar(QStringLiteral("N"));
    lista->updateTitulo(QStringLiteral("TODOS"));
    lista->fecharCombo();
    // Into the second group: its header stuck to the top, the next one coming up.
    const auto &grupos = lista->scroll()->grupos();
    if (grupos.size() > 2)
        lista->scroll()->setarPosicao(grupos[2]->getYOrigial() - lista->tamanhoLista() / 2);
    return pagina;
}

MolduraExtended *GaleriaCatalogo::paginaTenis()
{
    auto *pagina = new MolduraExtended();
    catalogoDaPagina(pagina);
    barra(pagina, QStringLiteral("PRODUTOS"));
    int indice = 0;
    for (std::size_t i = 0; i < App::produtos.size(); ++i) {
        const Produto &p = App::produtos[i];
        if (p.fotos.size() >= 2 && p.tecnologias.size() >= 2 && !p.detalhes.isEmpty()) {
            indice = int(i);
            break;
        }
    }
    auto *tela = pagina->adicionar(new ProdutoTela());
    tela->iniciar(indice);
    return pagina;
}
