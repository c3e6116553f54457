#pragma once

#include <QString>

// The area codes by which banners, push notifications, objectives and search results name a
// place in the app. An area travels as a pair of texts, the code and a value; the value is
// empty when the area itself is meant. Each code's text equals its name.
class Areas {
public:
    static inline const QString PRODUTO = QStringLiteral("PRODUTO");
    static inline const QString PRODUTO_TRV = QStringLiteral("PRODUTO_TRV");
    static inline const QString VESTUARIO = QStringLiteral("VESTUARIO");
    static inline const QString MOCHILA = QStringLiteral("MOCHILA");
    static inline const QString TECNOLOGIA = QStringLiteral("TECNOLOGIA");
    static inline const QString TECNOLOGIA_VESTUARIO = QStringLiteral("TECNOLOGIA_VESTUARIO");
    static inline const QString PARTE_TENIS = QStringLiteral("PARTE_TENIS");
    static inline const QString TENDENCIA = QStringLiteral("TENDENCIA");
    static inline const QString VIDEO = QStringLiteral("VIDEO");
    static inline const QString LIGA = QStringLiteral("LIGA");
    static inline const QString VOCE_TREVANTA = QStringLiteral("VOCE_TREVANTA");
    static inline const QString ENCICLOPEDIA = QStringLiteral("ENCICLOPEDIA");
    static inline const QString CADASTRO = QStringLiteral("CADASTRO");
    static inline const QString LINK = QStringLiteral("LINK");
    static inline const QString PLANOGRAMA = QStringLiteral("PLANOGRAMA");
    // Not a constant: the one code kept as a variable.
    static inline QString MEU_PERFIL = QStringLiteral("MEU_PERFIL");
};
