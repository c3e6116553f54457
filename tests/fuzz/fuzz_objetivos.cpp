// The objectives engine's outside bytes, for the user logged in: a server objective or medal
// (written back as the cache writes it, read the same), the cache "objetivos_<id>.json" (read,
// rewritten from memory, read the same on the same clock), the pending ids
// "objetivos_envio_<id>.json" (an id added keeps the ones before it) and the fetch reply.
#include "Fuzz.h"

#include "account/Login.h"
#include "plataforma/Armazenamento.h"
#include "plataforma/Rastro.h"
#include "shell/Servico.h"
#include "training/ObjetivosControle.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <algorithm>

namespace {
struct Listas {
    QList<Objetivo> abertos, concluidos, medalhas;
    bool operator==(const Listas &) const = default;

    // Texts a file can hold (well-formed UTF-16).
    bool isGuardavel() const
    {
        const auto bom = [](const Objetivo &o) {
            for (const auto &t : {o.titulo, o.texto, o.tipoArea, o.valorArea, o.dataLimite, o.badgeNome, o.badgeLogo})
                if (t && !t->isValidUtf16())
                    return false;
            return true;
        };
        return std::all_of(abertos.begin(), abertos.end(), bom) && std::all_of(concluidos.begin(), concluidos.end(), bom) &&
               std::all_of(medalhas.begin(), medalhas.end(), bom);
    }
};

Listas lerCache()
{
    ObjetivosControle::listaEnvio.reset();
    ObjetivosControle::lerObjetivos();
    return {ObjetivosControle::objetivos, ObjetivosControle::objetivosConcluidos, ObjetivosControle::medalhas};
}

void servidor(const QJsonValue &v, int profundidade)
{
    if (v.isObject()) {
        const Objetivo o(v.toObject());
        FUZZ_VERIFICAR(Objetivo(o.paraJson()) == o);
        Objetivo m;
        m.iniciarMedalha(v.toObject());
        Objetivo m2;
        m2.iniciarMedalha(m.paraJsonMedalha());
        FUZZ_VERIFICAR(m2 == m);
    }
    if (profundidade > 2)
        return;
    if (v.isObject())
        for (const QJsonValue &f : v.toObject())
            servidor(f, profundidade + 1);
    if (v.isArray())
        for (const QJsonValue &f : v.toArray())
            servidor(f, profundidade + 1);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::iniciar(argc, argv);
    LoginObject l;
    l.id = 1;
    Login::login = l;
    const Instante agora(QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc()));
    ObjetivosControle::relogio = [agora] { return agora; };
    ObjetivosControle::mostrarPlaca = [](const Objetivo &) {};
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QByteArray bytes = Fuzz::bytes(dados, tamanho);
    Rastro::limpar();
    servidor(QJsonDocument::fromJson(bytes).object(), 0);
    servidor(QJsonDocument::fromJson(bytes).array(), 0);

    const QString cache = Armazenamento::emPrivado(ObjetivosControle::arquivoCache(1));
    const QString envio = Armazenamento::emPrivado(ObjetivosControle::arquivoEnvio(1));
    QFile::remove(envio);
    Fuzz::gravar(cache, bytes);
    const Listas lidas = lerCache();
    if (lidas.isGuardavel()) {
        ObjetivosControle::verificar(QStringLiteral("\x01nenhuma área")); // no match: the cache is rewritten from memory
        FUZZ_VERIFICAR(lerCache() == lidas);
    }

    Fuzz::gravar(envio, bytes);
    ObjetivosControle::listaEnvio.reset();
    ObjetivosControle::updateListaEnvio();
    const QList<std::int32_t> pendentes = ObjetivosControle::listaEnvio.value_or(QList<std::int32_t>{});
    ObjetivosControle::updateListaEnvio(7);
    ObjetivosControle::listaEnvio.reset();
    ObjetivosControle::updateListaEnvio();
    FUZZ_VERIFICAR(ObjetivosControle::listaEnvio && *ObjetivosControle::listaEnvio == pendentes + QList<std::int32_t>{7});

    // The fetch reply (a send it starts is never answered here, so at most one is made).
    QFile::remove(envio);
    ObjetivosControle::listaEnvio.reset();
    ObjetivosControle::aplicarBusca(1, ServicoEvent::OK, QString::fromUtf8(bytes));
    Rastro::limpar();
    return 0;
}
