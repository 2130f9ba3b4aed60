#pragma once

#include "player/Player.h"

#include <QObject>
#include <QPointer>
#include <memory>

class MediaSession;

// Puts a player on the desktop's media controls under a title for as long as
// this object lives: state, length and position go out, play/pause/seek come in.
class PlayerMediaSession : public QObject
{
    Q_OBJECT

public:
    PlayerMediaSession(Player *player, const QString &title);
    ~PlayerMediaSession() override;

    void setTitle(const QString &title);

private:
    QPointer<Player> m_player;
    std::unique_ptr<MediaSession> m_session;
};
