/*
 * Checks two pieces of static state that outlive a single view. Uploader::ignorarOnResume is a
 * one-shot flag that executar() uses up, and FotoGrandeTela::_instance follows the newest view and
 * goes null once that view is deleted. The flag and the call trace are shared by the whole
 * process, so init() resets both before each test.
 */
#include "plataforma/Rastro.h"
#include "support/FotoGrandeTela.h"
#include "support/Suporte.h"
#include "ui/LeitorImagem.h"

#include <QtTest>

namespace {
class VistaComFoto : public FotoGrandeTela {
    Q_OBJECT
public:
    LeitorImagem *mostrar()
    {
        auto *leitor = adicionar(new LeitorImagem, QStringLiteral("imagem"));
        imagem = leitor;
        return leitor;
    }
    bool temImagem() const { return imagem != nullptr; }
};
}

class TstUploader : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        Rastro::limpar();
        Uploader::ignorarOnResume = false;
    }

    // The activation that follows the camera only clears the flag; the next one runs.
    void ignorarOnResumePulaUmaVez()
    {
        Uploader::ignorarOnResume = true;
        Uploader::executar();
        QVERIFY(!Uploader::ignorarOnResume);
        Uploader::executar();
        QVERIFY(!Uploader::ignorarOnResume);
        // The skipped call is traced as well, so the count is 2 although the flag held the first
        // one back.
        QCOMPARE(Rastro::chamadas().count(QStringLiteral("Uploader::executar")), 2);
    }

    void fotoGrandeTelaInstanciaEImagem()
    {
        QVERIFY(FotoGrandeTela::_instance.isNull());
        auto *primeira = new VistaComFoto;
        auto *segunda = new VistaComFoto;
        QCOMPARE(FotoGrandeTela::_instance.data(), segunda);

        segunda->limparImagem(); // nothing shown: nothing happens
        QPointer<LeitorImagem> leitor = segunda->mostrar();
        FotoGrandeTela::_instance->limparImagem();
        QVERIFY(!segunda->temImagem());
        // No event loop is running here, so pending deleteLater calls must be delivered by hand
        // before the QPointer can go null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(leitor.isNull());

        delete segunda;
        QVERIFY(FotoGrandeTela::_instance.isNull()); // never points at a deleted view
        delete primeira;
    }
};

QTEST_MAIN(TstUploader)
#include "tst_uploader.moc"
