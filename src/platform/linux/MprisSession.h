#pragma once

#include "platform/MediaSession.h"

#include <QObject>
#include <QString>

// The lesson on the session bus as an MPRIS player (org.mpris.MediaPlayer2.*),
// which desktop media keys, media widgets and lock screens talk to.
class MprisSession : public QObject, public MediaSession
{
    Q_OBJECT

public:
    explicit MprisSession(Handlers handlers);
    ~MprisSession() override;

    void setTitle(const QString &title) override;
    void setPlaying(bool playing) override;
    void setDuration(double seconds) override;
    void setPosition(double seconds) override { m_position = seconds; }

    // The bus name taken, or "" when the bus refused.
    QString serviceName() const { return m_service; }

    const Handlers &handlers() const { return m_handlers; }
    QString title() const { return m_title; }
    bool playing() const { return m_playing; }
    double duration() const { return m_duration; }
    double position() const { return m_position; }

private:
    // Tells listeners that properties of the player interface changed.
    void announce(const QVariantMap &changed);

    Handlers m_handlers;
    QString m_service;
    QString m_title;
    bool m_playing = false;
    double m_duration = 0;
    double m_position = 0;
    class MprisPlayerAdaptor *m_player = nullptr;
};
