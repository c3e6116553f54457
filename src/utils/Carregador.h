#pragma once

#include "plataforma/MolduraExtended.h"
#include "utils/AnimeCompletedEvent.h"

// The preloader: the app's logo on its first frame while the app loads. Once on the
// stage it reports "FINISHED" as soon as the app's classes and art can be created.
class Carregador : public MolduraExtended {
    Q_OBJECT
public:
    Carregador();

signals:
    void finished(const AnimeCompletedEvent &evento);

protected:
    QVariant itemChange(GraphicsItemChange mudanca, const QVariant &valor) override;

private:
    bool m_avisou = false;
};
