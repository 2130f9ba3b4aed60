#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// Per-locale JSON translations from the assets ("en-US.json", "ar-EG.json").
// Locales match on language and country; there is no fallback locale, so a
// missing key shows the key itself.
class Translations : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)

public:
    static Translations *instance();
    static Translations *create(class QQmlEngine *, class QJSEngine *);

    static QStringList supportedLocales() { return {QStringLiteral("ar-EG"), QStringLiteral("en-US")}; }

    bool load(const QString &folder, const QString &locale);
    QString locale() const { return m_locale; }
    void setLogging(bool on) { m_logging = on; }

    Q_INVOKABLE QString translate(const QString &key) const;

signals:
    void localeChanged();

private:
    Translations() = default;

    QString m_locale;
    QHash<QString, QString> m_texts;
    bool m_logging = true;
};
