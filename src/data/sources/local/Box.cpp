/*
 * Keeps one JSON object in memory, read from the file once at construction. get and contains
 * answer from memory only, while put updates memory and then rewrites the whole file through
 * QSaveFile. A missing file leaves the box empty without a warning. A file that cannot be opened
 * or parsed leaves it empty with a warning, and an unparsable one is first copied to a ".corrupt"
 * file beside it.
 */
#include "data/sources/local/Box.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSaveFile>

Q_DECLARE_LOGGING_CATEGORY(lcKeychain)

Box::Box(QString filePath)
    : m_filePath(std::move(filePath))
{
    load();
}

void Box::load()
{
    QFile file(m_filePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcKeychain) << "settings box unreadable, using defaults:" << m_filePath;
        return;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Kept aside before the next write replaces it, so the choices in it can be
        // recovered by hand.
        const QString aside = m_filePath + QStringLiteral(".corrupt");
        file.close();
        // QFile::copy does not overwrite an existing file, so an older ".corrupt" copy is removed
        // first to make room for this one.
        QFile::remove(aside);
        const bool kept = QFile::copy(m_filePath, aside);
        qCWarning(lcKeychain).noquote() << "settings box corrupt, using defaults;"
                                        << (kept ? QStringLiteral("the old file is kept as") : QStringLiteral("could not keep a copy as"))
                                        << aside;
        return;
    }
    m_values = doc.object();
}

QVariant Box::get(const QString &key, const QVariant &defaultValue) const
{
    const QJsonValue value = m_values.value(key);
    // Only an absent key gives defaultValue; a key stored as JSON null is present and yields the
    // null's variant instead.
    return value.isUndefined() ? defaultValue : value.toVariant();
}

bool Box::contains(const QString &key) const
{
    return m_values.contains(key);
}

bool Box::put(const QString &key, const QVariant &value)
{
    // Memory is changed before the write, so after a failed write get still returns the new value
    // for this run while put returns false.
    m_values.insert(key, QJsonValue::fromVariant(value));
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcKeychain) << "settings box cannot be written:" << m_filePath;
        return false;
    }
    file.write(QJsonDocument(m_values).toJson(QJsonDocument::Indented));
    // The file on disk is replaced only here; if commit fails, the old file stays as it was.
    return file.commit();
}
