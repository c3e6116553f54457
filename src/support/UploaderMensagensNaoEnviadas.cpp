/*
 * Turns the unsent messages into one JSON array, sends it as a form variable and reduces the reply
 * to a success or error event. enviar copies the queue, starts the request under its own tag and
 * listens for that tag; limpar drops the listener, and both enviar and the destructor call it so
 * that an earlier send can no longer report.
 */
#include "support/UploaderMensagensNaoEnviadas.h"

#include "shell/Enderecos.h"
#include "shell/Servico.h"
#include "support/TicketTela.h"

namespace {
// Shared by all instances, so two sends never use the same tag and neither hears the other's
// reply.
int s_contador = 0;

QString json(const QString &texto)
{
    QString s;
    s.reserve(texto.size() + 2);
    s += QLatin1Char('"');
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u == u'"')
            s += QLatin1String("\\\"");
        else if (u == u'\\')
            s += QLatin1String("\\\\");
        else if (u == u'\n')
            s += QLatin1String("\\n");
        else if (u == u'\r')
            s += QLatin1String("\\r");
        else if (u == u'\t')
            s += QLatin1String("\\t");
        else if (u < 0x20)
            s += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else
            s += c;
    }
    s += QLatin1Char('"');
    return s;
}

QString comQuebras(const QString &texto)
{
    QString s = texto;
    // The pair goes first: replacing CR and LF singly would turn one Windows line break into two
    // <br>.
    s.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    s.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    s.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return s;
}
} // namespace

UploaderMensagensNaoEnviadas::UploaderMensagensNaoEnviadas(QObject *pai)
    : QObject(pai)
{
}

UploaderMensagensNaoEnviadas::~UploaderMensagensNaoEnviadas() { limpar(); }

QString UploaderMensagensNaoEnviadas::obterArrayMensagens(const QList<Mensagem> &mensagens)
{
    QString s = QStringLiteral("[");
    for (qsizetype i = 0; i < mensagens.size(); ++i) {
        const Mensagem &m = mensagens[i];
        if (i > 0)
            s += QLatin1Char(',');
        s += QStringLiteral("{\"TicketConversaId\":") + QString::number(m.ticketConversaId);
        // Breaks are replaced before escaping, because json would already have turned them into \n
        // and \r sequences.
        s += QStringLiteral(",\"Texto\":") + json(comQuebras(m.texto));
        s += QStringLiteral(",\"Proprietario\":") + QString::number(m.proprietario);
        s += QStringLiteral(",\"Foto1\":") + json(m.Foto1);
        s += QStringLiteral(",\"Foto2\":") + json(m.Foto2);
        s += QStringLiteral(",\"Foto3\":") + json(m.Foto3);
        s += QLatin1Char('}');
    }
    return s + QLatin1Char(']');
}

void UploaderMensagensNaoEnviadas::enviar()
{
    limpar();
    m_enviadas = TicketTela::mensagensNaoEnviadas;
    const QString tag = QStringLiteral("operacaoMensagensNaoEnviadas%1").arg(++s_contador);
    Variaveis v;
    v.adicionar(QStringLiteral("mensagens"), obterArrayMensagens(m_enviadas));
    Servico *s = Servico::getInstance();
    s->executar(Enderecos::operacao(QStringLiteral("ticket_cadastrar_mensagem")), tag, v, true, true);
    m_conexao = s->escutar(this, tag, [this](const ServicoEvent &e) {
        // Reset before the emit, so that a receiver calling enviar again does not lose its new
        // connection.
        m_conexao = {};
        bool sucesso = false;
        if (e.type == ServicoEvent::OK && e.dados) {
            const auto variaveis = Variaveis::decodificar(e.dados->toLatin1());
            sucesso = variaveis && variaveis->valor(QStringLiteral("done")) == QLatin1String("success");
        }
        emit evento(UploaderEvents(sucesso ? UploaderEvents::UPLOAD_SUCCESS : UploaderEvents::UPLOAD_ERROR));
    });
}

void UploaderMensagensNaoEnviadas::limpar()
{
    if (m_conexao)
        QObject::disconnect(m_conexao);
    // An empty handle makes a repeated call, or one before any enviar, do nothing.
    m_conexao = {};
}
