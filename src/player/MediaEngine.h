#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the media engine needs once per process, and whether it can play here.
// Start-up initialises it; a client without a working engine still starts and
// the playing page says so instead of loading.
class MediaEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    static MediaEngine *instance();
    static MediaEngine *create(class QQmlEngine *, class QJSEngine *);

    // C number formatting for the engine, then a probe that a core can be made.
    // Runs once, after the application object exists; later calls return the first result.
    static bool initialize();

    bool available() const { return m_available; }
    void setAvailable(bool available);

signals:
    void availableChanged();

private:
    MediaEngine() = default;

    bool m_available = true;
    bool m_initialized = false;
};
