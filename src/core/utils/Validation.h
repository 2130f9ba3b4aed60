#pragma once

#include <QObject>
#include <QRegularExpression>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The rules that every form field applies. Each maps a field's text to its
// message, or to an empty text when the field passes.
class Validation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Validation *create(class QQmlEngine *, class QJSEngine *);

    Q_INVOKABLE static QString defaultValidation(const QString &value);
    Q_INVOKABLE static QString emailValidation(const QString &value);
    Q_INVOKABLE static QString passwordValidation(const QString &value);
    // `password` is the other field's text; a null text stands for "never typed".
    Q_INVOKABLE static QString confirmPasswordValidation(const QString &password, const QString &value);

    // The order form's own rules, applied to the text as typed.
    Q_INVOKABLE static QString orderNameValidation(const QString &value);
    Q_INVOKABLE static QString orderEmailValidation(const QString &value);
    Q_INVOKABLE static QString orderPhoneValidation(const QString &value);

    // The e-mail address pattern, anchored at both ends, compiled on first use.
    static const QRegularExpression &emailReg();
    // Whether the whole text is an address by emailReg (no trimming here).
    static bool matchesEmail(const QString &text);

    // Leading and trailing white space removed, white space being the Unicode
    // White_Space set plus U+FEFF (what a browser's trim() removes, plus NEL).
    static QString trimWhiteSpace(const QString &text);

private:
    Validation() = default;
};
