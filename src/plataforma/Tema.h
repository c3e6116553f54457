#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The app's look in one place: colours, fonts and the common sizes, so every screen agrees.
namespace Tema {

inline const QColor AZUL_MARINHO = QColor(0x0B205A);   // bars and headers
inline const QColor AZUL_ESCURO = QColor(0x072365);
inline const QColor AZUL_ACAO = QColor(0x0066CC);      // actions
inline const QColor AZUL_CLARO = QColor(0xB1CFFF);
inline const QColor CINZA_FUNDO = QColor(0xF0F0F0);    // backgrounds
inline const QColor CINZA_LINHA = QColor(0xD6D9E0);
inline const QColor CINZA_TEXTO = QColor(0x5A6272);
inline const QColor TEXTO = QColor(0x1B2233);
inline const QColor BRANCO = QColor(0xFFFFFF);
inline const QColor ALERTA = QColor(0xD93A3A);
inline const QColor PONTO_SLIDER = QColor(0xB9C0CC);  // the photo slider's page dots
inline const QColor SUCESSO = QColor(0x2E9E5B);       // a right answer
inline const QColor CINZA_ICONE = QColor(0xA3AAB8);   // an answer not yet judged
inline const QColor MASCARA = QColor(7, 20, 56, 150); // the dim layer beneath modal boxes
inline const QColor AZUL_SUAVE = QColor(0xE8F0FC);    // a light tint for rows and tracks

// Common sizes of dialogs and buttons, in design units.
inline constexpr double RAIO_CAIXA = 18;
inline constexpr double RAIO_BOTAO = 10;
inline constexpr double ALTURA_BOTAO = 56;
inline constexpr double TAMANHO_TITULO = 30;
inline constexpr double TAMANHO_TEXTO = 24;
inline constexpr double TAMANHO_BOTAO = 24;
inline const QColor BARRA_ROLAGEM = QColor(0, 0, 0);   // the lists' thin scroll bar (drawn at 0.8)

// The catalogue screens.
inline const QColor ESTRELA = QColor(0xF2B01E);        // a favourite's star
inline const QColor NOVIDADE = QColor(0xD93A3A);       // the "new" badge
inline const QColor PAGINA_ESCURA = QColor(0x10151F);  // the detail page's dark background
inline const QColor FAIXA_PAGINA = QColor(0x1D2636);   // the bars of a detail page
inline const QColor DESTAQUE_TOQUE = QColor(0, 102, 204, 60); // a pressed row's highlight

inline const QString FAMILIA = QStringLiteral("Roboto Condensed");

// Loads the packaged fonts once (arquivos/fontes). Returns false when none loaded; the
// app then falls back to the system's sans-serif.
bool carregarFontes();

// A font of the app's family at a size in design units.
QFont fonte(double tamanho, bool negrito = false);
QFont fonteLeve(double tamanho);

} // namespace Tema
