#include "ui/SlotBase.h"

SlotBase::SlotBase(double x, double y)
    : MolduraExtended(x, y)
{
}

SlotBase::~SlotBase() = default;

void SlotBase::updateState(double, double) {}

void SlotBase::iniciar(int, SlotGrupo *) {}

bool SlotBase::mostrarNaMargem(double yScroll, double tamanhoLista, double margem)
{
    const double posicao = y() + yScroll;
    const bool dentro = -margem < posicao && posicao < tamanhoLista + margem;
    if (isVisible() != dentro)
        setVisible(dentro);
    return dentro;
}
