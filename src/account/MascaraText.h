#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <optional>

// A fixed-format mask on a text input: "9" is a slot for a digit, "a" for a letter, "*"
// for either; any other mask character is a literal written by the mask itself. Each
// typed character lands in its slot, overwriting; the text never grows past the mask.
// Deleting is left to the field.
class MascaraText : public QObject {
    Q_OBJECT
public:
    explicit MascaraText(QLineEdit *_obj, const QString &_mascara = QString());
    ~MascaraText() override;

    // Stops listening and drops the field.
    void limpar();

    struct Resultado {
        QString texto;
        int cursor;
    };
    // What one typed text does to the field's text with the caret at `cursor`: the new
    // text and caret, or none when the input is refused and the field stays as it was.
    static std::optional<Resultado> aplicar(const QString &mascara, const QString &texto, int cursor,
                                            const QString &entrada);
    // A paste: each character in turn, as if typed.
    static Resultado colar(const QString &mascara, const QString &texto, int cursor, const QString &colado);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    void digitar(const QString &entrada, bool isColagem);

    QPointer<QLineEdit> obj;
    QString mascara;
};
