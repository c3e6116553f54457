#pragma once

#include "account/LoginObject.h"

// The stored fields of two login records are the same.
inline bool mesmoLogin(const LoginObject &a, const LoginObject &b)
{
    return a.nome == b.nome && a.id == b.id && a.contador == b.contador && a.foto == b.foto && a.tipo == b.tipo;
}
