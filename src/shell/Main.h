#pragma once

#include "plataforma/Exibicao.h"
#include "plataforma/MolduraExtended.h"
#include "plataforma/Rede.h"
#include "shell/Notificador.h"
#include "shell/ObjetivoPlacaBase.h"
#include "utils/Carregador.h"

#include <QPointer>
#include <QRectF>
#include <QStringList>

#include <functional>

class App;
class Palco;
class Objetivo;

// The document object: the root of the app's display. It shows the preloader, computes
// the screen metrics every layout reads, creates the controller App below the status bar
// and an overlay layer above it for the top notice and the objectives placard.
class Main : public MolduraExtended {
    Q_OBJECT
public:
    static inline QPointer<Main> _instance;

    static inline QRectF guiSize = QRectF(0, 0, 1000, 563);
    static inline QRectF &appSize = Exibicao::metricas.appSize;
    static inline double appScale = 1;
    static inline double escala = 1;
    static inline double multiplicador = 1;
    static inline double &fullW = Exibicao::metricas.fullW;
    static inline double &fullH = Exibicao::metricas.fullH;
    static inline double notchHeight = 0;
    static inline bool isIOS = true;
    static inline bool isPhone = false;
    // Idle time-out of every server request, in milliseconds; the overall deadline of a
    // service call and of a download, however the bytes trickle in; and the most bytes
    // either reply may hold. The request layer reads them; tests shorten them.
    static inline double &idleTime = Rede::limites.idleTime;
    static inline double &prazoServico = Rede::limites.prazoServico;
    static inline double &prazoDownload = Rede::limites.prazoDownload;
    static inline qint64 &limiteServico = Rede::limites.limiteServico;
    static inline qint64 &limiteDownload = Rede::limites.limiteDownload;
    static constexpr int PULO = 20;
    static inline int GAP = 20;
    static inline int codigoTamanho = 10;

    static constexpr int IOS_STATUS_BAR_HEIGHT = 20;
    static constexpr int IOS_NOTCH_STATUS_BAR_HEIGHT = 44;
    static inline const QString IOS_NAME_PREFIX = QStringLiteral("iOS ");
    static inline const QString OLD_IOS_NAME_PREFIX = QStringLiteral("iPhone OS ");
    static constexpr int STATUS_BAR_MIN_IOS_VERSION = 7;
    static inline const QStringList NOTCH_DEVICES = {
        QStringLiteral("iPhone10,3"), QStringLiteral("iPhone10,6"), QStringLiteral("iPhone11,2"),
        QStringLiteral("iPhone11,4"), QStringLiteral("iPhone11,6"), QStringLiteral("iPhone11,8")};

    // The placard of the objectives is made by its own subsystem; until one registers a
    // maker, showObjetivoPlaca has nothing to show.
    static inline std::function<ObjetivoPlacaBase *()> fabricaPlaca;
    // The controller is made through this maker, so tests can start Main with a test App.
    static inline std::function<App *()> fabricaApp;

    explicit Main(Palco *palco);
    ~Main() override;

    void showNotificador(const QString &texto);
    void showObjetivoPlaca(const Objetivo &obj);
    void setHolderTouch(bool estado);
    void resizeHandler();
    double calculateExtraOSStatusBarPadding() const;
    bool hasNotch() const;

    bool isRodando() const { return quadroAtual() == 3; }
    Carregador *meuCarregador() const { return m_carregador; }
    App *app() const;
    MolduraExtended *holder() const { return m_holder; }
    Notificador *notificador() const { return m_notificador; }
    ObjetivoPlacaBase *objetivoPlaca() const { return m_objetivoPlaca; }

signals:
    // The running state began and App exists (the screenshot walk waits for it).
    void rodando();

private:
    void onCarregou();

    Palco *m_palco;
    QPointer<Carregador> m_carregador;
    QPointer<App> m_app;
    QPointer<MolduraExtended> m_holder;
    QPointer<Notificador> m_notificador;
    QPointer<ObjetivoPlacaBase> m_objetivoPlaca;
};
