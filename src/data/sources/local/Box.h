#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariant>

// A small named key-value box kept as one JSON file. Every write replaces the
// file atomically (a crash leaves the old file or the new one); a file that
// cannot be read or parsed counts as empty and is replaced on the next write.
class Box
{
public:
    explicit Box(QString filePath);

    QVariant get(const QString &key, const QVariant &defaultValue = {}) const;
    bool contains(const QString &key) const;
    bool put(const QString &key, const QVariant &value);

    QString filePath() const { return m_filePath; }

private:
    void load();

    QString m_filePath;
    QJsonObject m_values;
};
