#include "training/ObjetivosControle.h"

#include "plataforma/Rastro.h"

void ObjetivosControle::verificar(const QString &tipoArea, const QString &valorArea)
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::verificar %1 %2").arg(tipoArea, valorArea).trimmed());
}

void ObjetivosControle::lerObjetivos() { Rastro::registrar(QStringLiteral("ObjetivosControle::lerObjetivos")); }

void ObjetivosControle::updateListaEnvio(int id)
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::updateListaEnvio %1").arg(id));
}

void ObjetivosControle::buscarObjetivos(std::function<void(bool)>)
{
    Rastro::registrar(QStringLiteral("ObjetivosControle::buscarObjetivos"));
}
