#pragma once

#include <QString>

#include <utility>

// A titled detail text of a shoe (the text may carry simple HTML).
class Detalhe {
public:
    Detalhe(QString nome, QString texto) : m_nome(std::move(nome)), m_texto(std::move(texto)) {}

    const QString &nome() const { return m_nome; }
    void setNome(const QString &nome) { m_nome = nome; }
    const QString &texto() const { return m_texto; }
    void setTexto(const QString &texto) { m_texto = texto; }

private:
    QString m_nome;
    QString m_texto;
};
