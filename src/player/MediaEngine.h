#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the media engine needs once per process, and whether it can play here.
// Start-up only prepares it: the probe, which loads the engine and its many
// libraries, waits until a video is first wanted, so a member who does not play
// one never pays for it in start-up time or memory. A client without a working
// engine still starts and the playing page says so instead of loading.
class MediaEngine : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)

public:
    static MediaEngine *instance();
    static MediaEngine *create(class QQmlEngine *, class QJSEngine *);

    // C number formatting for the engine; after the application object set the locale.
    static void prepare();
    // The probe that a core can be made (loading the engine). Runs once; later
    // calls return the first result.
    static bool initialize();

    // Runs the probe when none ran yet.
    bool available();
    void setAvailable(bool available);

signals:
    void availableChanged();

private:
    MediaEngine() = default;

    bool m_available = true;
    bool m_initialized = false;
};
