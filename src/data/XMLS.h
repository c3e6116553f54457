/*
 * Central table of data file names, so that readers and the completeness check spell them alike.
 * The constants are inline, so the header can be included in many units and they all share one
 * object per name. The list at the end is built by copying the names, which is why it must stay
 * declared after them: inline statics of a class are initialised in the order of their definition.
 */
#pragma once

#include <QString>
#include <QStringList>

// The names of the data files under "arquivos/xml/".
class XMLS {
public:
    static inline const QString PRODUTOS = QStringLiteral("produto.xml");
    static inline const QString PRODUTOS_RESTRITOS = QStringLiteral("produto_restritos.xml");
    static inline const QString VESTUARIO = QStringLiteral("vestuario.xml");
    static inline const QString TECNOLOGIAS = QStringLiteral("tecnologia.xml");
    static inline const QString TECNOLOGIAS_VESTUARIO = QStringLiteral("tecnologia_vestuario.xml");
    static inline const QString LINHAS = QStringLiteral("linha.xml");
    static inline const QString FAVORITOS = QStringLiteral("favorito.xml");
    static inline const QString FAVORITOS_VESTUARIO = QStringLiteral("favorito_vestuario.xml");
    static inline const QString FAVORITOS_MOCHILA = QStringLiteral("favorito_mochila.xml");
    static inline const QString BOM = QStringLiteral("bom.xml");
    static inline const QString BANNER = QStringLiteral("banner.xml");
    static inline const QString VIDEOS = QStringLiteral("video.xml");
    static inline const QString MODULOS = QStringLiteral("modulos.xml");
    static inline const QString HISTORIA = QStringLiteral("historia.xml");
    static inline const QString CATEGORIA = QStringLiteral("categoria.xml");
    static inline const QString MOCHILA = QStringLiteral("mochila.xml");
    static inline const QString TENDENCIAS = QStringLiteral("tendencias.xml");
    static inline const QString QUIZ = QStringLiteral("quiz.xml");
    static inline const QString QUIZ_RESULTADO = QStringLiteral("quiz_resultado.xml");
    static inline const QString PARTES = QStringLiteral("partes.xml");
    static inline const QString ASSUNTO = QStringLiteral("assunto.xml");
    static inline const QString CONSTRUTOR = QStringLiteral("construtor.json");

    // The files that must all be present in storage for the stored copy to be whole.
    // Every name above but the stored quiz answers.
    static inline const QStringList todos = {
        PRODUTOS_RESTRITOS, PRODUTOS, VESTUARIO, TECNOLOGIAS, TECNOLOGIAS_VESTUARIO, LINHAS,
        FAVORITOS, FAVORITOS_VESTUARIO, FAVORITOS_MOCHILA, BOM, BANNER, VIDEOS, MODULOS,
        HISTORIA, CATEGORIA, MOCHILA, QUIZ, TENDENCIAS, PARTES, ASSUNTO, CONSTRUTOR,
    };
};
