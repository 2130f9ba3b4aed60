/*
 * Links one player to the platform's media session. Desktop commands reach the player through
 * handler lambdas, and the player's playing state, duration and position are copied to the session
 * once here and again on each change signal.
 */
#include "presentation/screens/videos/PlayerMediaSession.h"

#include "platform/MediaSession.h"

PlayerMediaSession::PlayerMediaSession(Player *player, const QString &title)
    : m_player(player)
{
    // Each handler holds a guarded pointer, so a command that arrives after the player is gone
    // does nothing.
    QPointer<Player> p = player;
    MediaSession::Handlers handlers;
    handlers.play = [p] { if (p) p->play(); };
    handlers.pause = [p] { if (p) p->pause(); };
    handlers.playOrPause = [p] { if (p) p->playOrPause(); };
    // Stopping from the desktop pauses: the lesson stays open where it was.
    handlers.stop = [p] { if (p) p->pause(); };
    handlers.next = [p] { if (p) p->next(); };
    handlers.previous = [p] { if (p) p->previous(); };
    handlers.seekTo = [p](double seconds) { if (p) p->seekTo(seconds); };
    m_session = MediaSession::create(std::move(handlers));
    m_session->setTitle(title);
    m_session->setPlaying(player->playing());
    m_session->setDuration(player->duration());
    m_session->setPosition(player->position());
    // These connections use this object as their context, so they end when it is destroyed.
    connect(player, &Player::playingChanged, this, [this] { m_session->setPlaying(m_player->playing()); });
    connect(player, &Player::durationChanged, this, [this] { m_session->setDuration(m_player->duration()); });
    connect(player, &Player::positionChanged, this, [this] { m_session->setPosition(m_player->position()); });
}

// Defined here, where MediaSession is a complete type, because the unique_ptr has to delete it.
PlayerMediaSession::~PlayerMediaSession() = default;

void PlayerMediaSession::setTitle(const QString &title)
{
    m_session->setTitle(title);
}
