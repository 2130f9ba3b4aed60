/*
 * Keeps one locale's table of keys to texts in a process-wide singleton that C++ reaches through
 * instance() and QML through create(); load() replaces the table and translate() reads it.
 */
#include "core/utils/Translations.h"

#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcTranslations, "quorvel.translations")

Translations *Translations::instance()
{
    static Translations *translations = new Translations;
    return translations;
}

Translations *Translations::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

bool Translations::load(const QString &folder, const QString &locale)
{
    // An unsupported locale changes nothing and returns false; a supported locale with no readable
    // file still switches, leaving an empty table.
    if (!supportedLocales().contains(locale))
        return false;
    QFile file(folder + QLatin1Char('/') + locale + QStringLiteral(".json"));
    QHash<QString, QString> texts;
    if (file.open(QIODevice::ReadOnly)) {
        // Text that is not a JSON object gives an empty object, and so an empty table.
        const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = json.begin(); it != json.end(); ++it)
            texts.insert(it.key(), it.value().toString());
    } else if (m_logging) {
        qCWarning(lcTranslations) << "no translations for" << locale;
    }
    m_texts = std::move(texts);
    m_locale = locale;
    emit localeChanged();
    return true;
}

QString Translations::translate(const QString &key) const
{
    return m_texts.value(key, key);
}
