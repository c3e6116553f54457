#include "training/ControleQuiz.h"

#include "data/XMLS.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Log.h"
#include "plataforma/Rastro.h"
#include "plataforma/Rede.h"
#include "plataforma/SemBackup.h"
#include "shell/App.h"
#include "shell/Enderecos.h"
#include "shell/Resposta.h"

#include <QFile>
#include <QFutureWatcher>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtConcurrent>

namespace {
const QStringList CAMPOS = {QStringLiteral("AppUsuarioId"), QStringLiteral("CampeonatoId"), QStringLiteral("PartidaId"),
                            QStringLiteral("QuestaoId"),    QStringLiteral("Resposta"),     QStringLiteral("Tempo")};

QString *campo(QuizResultado &r, int i)
{
    switch (i) {
    case 0: return &r.AppUsuarioId;
    case 1: return &r.CampeonatoId;
    case 2: return &r.PartidaId;
    case 3: return &r.QuestaoId;
    case 4: return &r.Resposta;
    default: return &r.Tempo;
    }
}

const QString &valorDe(const QuizResultado &r, int i) { return *campo(const_cast<QuizResultado &>(r), i); }

bool isInteiroDecimal(const QString &s)
{
    static const QRegularExpression forma(QStringLiteral("^-?[0-9]{1,18}$"));
    return forma.match(s).hasMatch();
}

QString textoJson(const QJsonValue &v)
{
    if (v.isUndefined() || v.isNull())
        return QString();
    return Resposta::texto(v);
}
} // namespace

bool QuizResultado::isValido() const
{
    for (int i = 0; i < CAMPOS.size(); ++i)
        if (!isInteiroDecimal(valorDe(*this, i)))
            return false;
    return true;
}

Campeonato::Campeonato(const QJsonObject &o)
    : Id(textoJson(o.value(QStringLiteral("Id"))))
    , Nome(textoJson(o.value(QStringLiteral("Nome"))))
    , Descricao(textoJson(o.value(QStringLiteral("Descricao"))))
    , DataInicio(textoJson(o.value(QStringLiteral("DataInicio"))))
    , DataEncerramento(textoJson(o.value(QStringLiteral("DataEncerramento"))))
    , Publico(textoJson(o.value(QStringLiteral("Publico"))))
    , MedalhaBronze(textoJson(o.value(QStringLiteral("MedalhaBronze"))))
    , MedalhaPrata(textoJson(o.value(QStringLiteral("MedalhaPrata"))))
    , MedalhaOuro(textoJson(o.value(QStringLiteral("MedalhaOuro"))))
    , MedalhaDiamante(textoJson(o.value(QStringLiteral("MedalhaDiamante"))))
    , CampeonatoStatusId(textoJson(o.value(QStringLiteral("CampeonatoStatusId"))))
    , StatusCampeonatoCodigo(textoJson(o.value(QStringLiteral("StatusCampeonatoCodigo"))))
    , StatusCampeonato(textoJson(o.value(QStringLiteral("StatusCampeonato"))))
{
}

Questao::Questao(const QJsonObject &o)
    : id(Resposta::inteiro(o.value(QStringLiteral("Id"))))
    , resposta0(textoJson(o.value(QStringLiteral("Resposta0"))))
    , resposta1(textoJson(o.value(QStringLiteral("Resposta1"))))
    , resposta2(textoJson(o.value(QStringLiteral("Resposta2"))))
    , resposta3(textoJson(o.value(QStringLiteral("Resposta3"))))
    , resposta4(textoJson(o.value(QStringLiteral("Resposta4"))))
    , correto(Resposta::inteiro(o.value(QStringLiteral("Correto"))))
    , comentario(textoJson(o.value(QStringLiteral("Comentario"))))
{
    const QJsonValue p = o.value(QStringLiteral("Pergunta"));
    if (!p.isUndefined() && !p.isNull())
        pergunta = Resposta::texto(p);
}

// ---- The results file -------------------------------------------------------------------

QString ControleQuiz::caminhoArquivo()
{
    return Armazenamento::emDocumentos(App::pastaRaiz + QStringLiteral("/xml/") + XMLS::QUIZ_RESULTADO);
}

QByteArray ControleQuiz::textoArquivo(const QList<QuizResultado> &lista)
{
    QStringList linhas;
    linhas << QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>")
           << QStringLiteral("<quizResultado xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">")
           << QStringLiteral("\t<quizFeito>");
    for (const QuizResultado &r : lista) {
        linhas << QStringLiteral("\t\t<quiz>");
        for (int i = 0; i < CAMPOS.size(); ++i)
            linhas << QStringLiteral("\t\t\t\t<%1>%2</%1>").arg(CAMPOS[i], valorDe(r, i).toHtmlEscaped());
        linhas << QStringLiteral("\t\t</quiz>");
    }
    linhas << QStringLiteral("\t</quizFeito>") << QStringLiteral("</quizResultado>");
    return linhas.join(QStringLiteral("\r\n")).toUtf8();
}

QList<QuizResultado> ControleQuiz::lerTexto(const QByteArray &texto, bool *ok)
{
    QList<QuizResultado> lista;
    QXmlStreamReader xml(texto);
    bool temQuizFeito = false;
    int profundidade = 0;     // of the current element; the root is 1
    int nivelFeito = 0;       // depth of the quizFeito being read, 0 when none
    bool feitoLido = false;   // only the first quizFeito counts
    std::optional<QuizResultado> atual;
    int nivelQuiz = 0;
    int descartados = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++profundidade;
            if (profundidade == 2 && !feitoLido && xml.name() == QLatin1String("quizFeito")) {
                nivelFeito = profundidade;
                temQuizFeito = true;
            } else if (nivelFeito && profundidade == nivelFeito + 1 && xml.name() == QLatin1String("quiz")) {
                atual = QuizResultado();
                nivelQuiz = profundidade;
            } else if (atual && profundidade == nivelQuiz + 1) {
                const int i = int(CAMPOS.indexOf(xml.name().toString()));
                const QString valor = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                --profundidade; // readElementText consumed the end element
                if (i >= 0 && campo(*atual, i)->isEmpty())
                    *campo(*atual, i) = valor.trimmed();
            }
        } else if (xml.isEndElement()) {
            if (atual && profundidade == nivelQuiz) {
                if (atual->isValido())
                    lista.append(*atual);
                else
                    ++descartados;
                atual.reset();
            } else if (nivelFeito && profundidade == nivelFeito) {
                nivelFeito = 0;
                feitoLido = true;
            }
            --profundidade;
        }
    }
    const bool legivel = !xml.hasError() && temQuizFeito;
    if (descartados)
        qCWarning(logTreino) << "resultados do quiz:" << descartados << "registro(s) danificado(s) descartado(s)";
    if (ok)
        *ok = legivel;
    if (!legivel) {
        qCWarning(logTreino) << "resultados do quiz ilegíveis; lidos como vazios";
        return {};
    }
    return lista;
}

void ControleQuiz::lerXML()
{
    Rastro::registrar(QStringLiteral("ControleQuiz::lerXML"));
    if (s_lido)
        return;
    s_lido = true;
    listaResultados.clear();
    const QString caminho = caminhoArquivo();
    if (!QFile::exists(caminho))
        return;
    s_lendo = true;
    const int geracao = s_geracao;
    auto *observador = new QFutureWatcher<QList<QuizResultado>>(QCoreApplication::instance());
    QObject::connect(observador, &QFutureWatcherBase::finished, observador, [observador, geracao] {
        observador->deleteLater();
        if (geracao != s_geracao)
            return;
        s_lendo = false;
        const QList<QuizResultado> lidos = observador->result();
        // Records a match stored meanwhile stay after those of the file.
        listaResultados = lidos + listaResultados;
    });
    observador->setFuture(QtConcurrent::run([caminho] {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            return QList<QuizResultado>();
        return lerTexto(f.readAll());
    }));
}

bool ControleQuiz::gravarXML()
{
    const QString caminho = caminhoArquivo();
    QString erro;
    if (!Armazenamento::gravarAtomico(caminho, textoArquivo(listaResultados), &erro)) {
        qCWarning(logTreino) << "resultados do quiz não gravados:" << erro;
        return false;
    }
    SemBackup::marcar(caminho);
    return true;
}

bool ControleQuiz::isUpdate() { return QFile::exists(caminhoArquivo()); }

void ControleQuiz::deleteXML()
{
    const QString caminho = caminhoArquivo();
    if (QFile::exists(caminho) && !QFile::remove(caminho))
        qCWarning(logTreino) << "resultados do quiz não apagados";
    listaResultados.clear();
}

QString ControleQuiz::montarResultadoQuiz() { return montarResultadoQuiz(listaResultados); }

QString ControleQuiz::montarResultadoQuiz(const QList<QuizResultado> &lista)
{
    QStringList objetos;
    for (const QuizResultado &r : lista) {
        QStringList pares;
        for (int i = 0; i < CAMPOS.size(); ++i)
            // As a JSON number: a stored "007" (equal to 7 by value) would break the text.
            pares << QStringLiteral("\"%1\":%2").arg(CAMPOS[i], QString::number(valorDe(r, i).toLongLong()));
        objetos << QLatin1Char('{') + pares.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return QLatin1Char('[') + objetos.join(QLatin1Char(',')) + QLatin1Char(']');
}

// ---- The upload -------------------------------------------------------------------------

void ControleQuiz::enviar()
{
    if (s_enviando) {
        // One upload at a time: this call becomes one more upload when the current ends.
        s_pedidoPendente = true;
        qCDebug(logTreino) << "envio do quiz já em andamento; outro depois dele";
        return;
    }
    // Only records that read as decimal integers go: anything else would break the text.
    QList<QuizResultado> levados;
    for (const QuizResultado &r : std::as_const(listaResultados))
        if (r.isValido())
            levados.append(r);
    Variaveis v;
    v.adicionar(QStringLiteral("resultado"), montarResultadoQuiz(levados));
    const QUrl url(Enderecos::operacao(QStringLiteral("liga/salvar_resposta_partida")));
    if (!Rede::isEnderecoValido(url)) {
        qCDebug(logTreino) << "envio do quiz: endereço inválido";
        return;
    }
    QNetworkRequest pedido = Rede::requisicao(url);
    pedido.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *resposta = Rede::gerenciador()->post(pedido, v.codificar());
    if (!resposta)
        return;
    s_enviando = true;
    const int geracao = s_geracao;
    s_conexao = QObject::connect(resposta, &QNetworkReply::finished, resposta, [resposta, levados, geracao] {
        resposta->deleteLater();
        if (geracao != s_geracao)
            return;
        // A redirect's body is not the service's answer, whatever it says.
        if (!Rede::isSucesso(resposta, Rede::Aceitos::Qualquer2xx)) {
            qCDebug(logTreino) << "envio do quiz: erro" << resposta->error() << "status"
                               << resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            aplicarEnvio(levados, QStringLiteral("erro"), std::nullopt);
            return;
        }
        aplicarEnvio(levados, QStringLiteral("ok"), QString::fromUtf8(resposta->readAll()));
    });
}

void ControleQuiz::aplicarEnvio(const QList<QuizResultado> &levados, const QString &tipo,
                                const std::optional<QString> &dados)
{
    s_enviando = false;
    s_conexao = {};
    bool aceito = false;
    if (tipo == QLatin1String("ok") && dados) {
        const std::optional<Variaveis> v = Variaveis::decodificar(dados->toUtf8());
        aceito = v && v->valor(QStringLiteral("done")) == QLatin1String("success");
        qCDebug(logTreino) << "envio do quiz:" << (aceito ? "aceito" : "recusado") << dados->size() << "bytes";
    }
    if (aceito) {
        for (const QuizResultado &r : levados)
            listaResultados.removeOne(r);
        if (listaResultados.isEmpty())
            deleteXML();
        else
            gravarXML();
    }
    if (s_pedidoPendente) {
        s_pedidoPendente = false;
        if (!listaResultados.isEmpty())
            enviar();
    }
}

void ControleQuiz::reiniciar()
{
    ++s_geracao;
    QObject::disconnect(s_conexao);
    s_conexao = {};
    s_lido = false;
    s_lendo = false;
    s_enviando = false;
    s_pedidoPendente = false;
    listaResultados.clear();
}
