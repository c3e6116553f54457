/*
 * Creates the sound effect on the first play that needs it and reuses it afterwards.
 */
#include "plataforma/Som.h"

#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"

#include <QFile>
#include <QSoundEffect>
#include <QUrl>

Som::Som(const QString &arquivo, QObject *pai)
    : QObject(pai)
    , m_arquivo(arquivo)
{
}

Som::~Som() = default;

void Som::tocar()
{
    // Recorded before the checks below, so a silenced or missing sound is listed too.
    tocados << m_arquivo;
    if (silencioso)
        return;
    if (!m_efeito) {
        const QString caminho = Armazenamento::emInstalacao(QStringLiteral("arquivos/sons/") + m_arquivo);
        // The effect stays null when the file is missing, so the next play looks for it again.
        if (!QFile::exists(caminho)) {
            qCDebug(logPlataforma).noquote() << "som ausente:" << m_arquivo;
            return;
        }
        m_efeito = new QSoundEffect(this);
        m_efeito->setSource(QUrl::fromLocalFile(caminho));
    }
    m_efeito->stop(); // from its start at every use
    m_efeito->play();
}
