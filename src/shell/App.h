#pragma once

#include "data/Assunto.h"
#include "data/Banner.h"
#include "data/Bom.h"
#include "data/Categoria.h"
#include "data/ConjuntoTags.h"
#include "data/Historias.h"
#include "data/Linha.h"
#include "data/Mochila.h"
#include "data/Noticia.h"
#include "data/Parte.h"
#include "data/Patrocinado.h"
#include "data/Produto.h"
#include "data/Tecnologia.h"
#include "data/Tendencia.h"
#include "data/Vestuario.h"
#include "data/Video.h"
#include "plataforma/MolduraExtended.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

// The controller: it owns every screen. Its fixed settings live here; the catalogue
// vectors, the screen stack and the operations that screens call are added by their owners.
class App : public MolduraExtended {
    Q_OBJECT
public:
    static constexpr int versao = 63;
    static inline const QString pastaRaiz = QStringLiteral("vurivo");
    static inline bool isDesenvolvimento = false;
    static inline bool isLimparMemoria = true;

    static inline QPointer<App> _instance;

    App();
    ~App() override;

    // Starts the app once Main has placed it.
    virtual void iniciar();

    // ---- Catalogue -------------------------------------------------------------------
    // Filled by LeitorCatalogo (data/LeitorCatalogo.h) in the display orders that screens
    // show; screens address records by their index here. A reload replaces each vector
    // by a new empty one before filling it again.
    static inline std::vector<Produto> produtos;            // produto.xml, or produto_restritos.xml for "FV"
    static inline std::vector<Vestuario> vestuarios;        // vestuario.xml
    static inline std::vector<Mochila> mochilas;            // mochila.xml, price highest first
    static inline std::vector<Tecnologia> tecnologias;      // tecnologia.xml, by name
    static inline std::vector<Tecnologia> tecnologiasVestuario; // tecnologia_vestuario.xml, by name
    static inline std::vector<Linha> linhas;                // linha.xml, file order
    static inline std::vector<Bom> bons;                    // bom.xml, by name
    static inline std::vector<Categoria> categorias;        // categoria.xml, file order
    static inline std::vector<Banner> banners;              // banner.xml, file order, the user's audience
    static inline std::vector<Video> videos;                // video.xml, file order
    static inline std::vector<Tendencia> tendencias;        // tendencias.xml, file order
    static inline std::vector<Parte> partes;                // partes.xml, file order
    static inline std::vector<Historias> historias;         // historia.xml, file order
    static inline std::vector<Assunto> assuntos;            // assunto.xml, file order
    static inline std::vector<Noticia> noticias;            // no file fills it
    static inline std::vector<Patrocinado> patrocinados;    // no file fills it

    // Favourite item ids of this device, in marking order (data/Favoritos.h).
    static inline QList<std::int32_t> favoritos;
    static inline QList<std::int32_t> favoritosVestuario;
    static inline QList<std::int32_t> favoritosMochila;

    // The search words of the catalogue, in the order first met.
    static inline ConjuntoTags tags;

    // Logo file name (in "arquivos/bom/") and name of the first use category with this id;
    // "vazio.png" and "" when there is none.
    static QString getBomLogo(std::int32_t id);
    static QString getBomNome(std::int32_t id);

    // Toggle an id in its favourite list (the first occurrence is removed, else the id is
    // appended) and rewrite that list's file. The records' flags are the caller's.
    static void updateFavoritos(std::int32_t id);
    static void updateFavoritosVestuario(std::int32_t id);
    static void updateFavoritosMochila(std::int32_t id);
    // ---- end of catalogue ---------------------------------------------------------------
};
