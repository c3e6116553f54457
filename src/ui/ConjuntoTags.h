#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

// The search-word set: each word once, kept in the order in which it was first added.
// The search bar's suggestions walk it in that order.
class ConjuntoTags {
public:
    // Adds the word unless it is present already. The empty word is a word like any other.
    void adicionar(const QString &palavra)
    {
        const qsizetype antes = m_presentes.size();
        m_presentes.insert(palavra);
        if (m_presentes.size() != antes)
            m_ordem.append(palavra);
    }
    // The same, for a word seen through a view: a text is made only for a new word.
    void adicionar(QStringView palavra)
    {
        // A text over the view's characters, without a copy, to look the word up.
        const QString procura = QString::fromRawData(palavra.constData(), palavra.size());
        if (!m_presentes.contains(procura)) {
            const QString nova = palavra.toString();
            m_presentes.insert(nova);
            m_ordem.append(nova);
        }
    }
    // Room for this many words in all, so that a large catalogue does not grow the set
    // step by step.
    void reservar(qsizetype total)
    {
        m_presentes.reserve(total);
        m_ordem.reserve(total);
    }
    bool contem(const QString &palavra) const { return m_presentes.contains(palavra); }
    const QStringList &palavras() const { return m_ordem; }
    qsizetype tamanho() const { return m_ordem.size(); }
    bool isVazio() const { return m_ordem.isEmpty(); }

private:
    QSet<QString> m_presentes;
    QStringList m_ordem;
};
