#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// The search-word set: each word once, kept in the order in which it was first added.
// The search bar's suggestions walk it in that order.
class ConjuntoTags {
public:
    // Adds the word unless it is present already. The empty word is a word like any other.
    void adicionar(const QString &palavra)
    {
        if (!m_presentes.contains(palavra)) {
            m_presentes.insert(palavra);
            m_ordem.append(palavra);
        }
    }
    bool contem(const QString &palavra) const { return m_presentes.contains(palavra); }
    const QStringList &palavras() const { return m_ordem; }
    qsizetype tamanho() const { return m_ordem.size(); }
    bool isVazio() const { return m_ordem.isEmpty(); }

private:
    QSet<QString> m_presentes;
    QStringList m_ordem;
};
