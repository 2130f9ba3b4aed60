/*
 * Runs one video view. start opens the first rendition on a given player or a newly made mpv one,
 * registers it with the desktop's media controls and ties the keep-awake lock to its playing
 * state. switchQuality reopens another rendition and seeks back to the position reached. close
 * releases everything once, and the destructor calls it. The started and closed flags gate
 * starting, switching and closing, and the controller's coroutines check closed again after their
 * awaits.
 */
#include "presentation/screens/videos/VideoPlayerTwoController.h"

#include "platform/KeepAwake.h"
#include "presentation/screens/videos/PlayerMediaSession.h"
#include "player/MpvPlayer.h"

#include <QLoggingCategory>
#include <QVariantMap>
#include <QWindow>
#include <cmath>

Q_LOGGING_CATEGORY(lcPlayerView, "quorvel.videos.player")

namespace {

// Seeks the player to `target` and, once that seek completed, ends the subscription.
QCoro::Task<> seekThenUnsubscribe(QPointer<Player> player, double target, std::shared_ptr<QMetaObject::Connection> stram)
{
    // The connection is dropped only after the seek completes, so later position reports do not
    // restore the position again.
    co_await player->seek(target);
    QObject::disconnect(*stram);
}

} // namespace

VideoPlayerTwoController::VideoPlayerTwoController(QObject *parent)
    : QObject(parent)
    , m_keepAwake(KeepAwake::create())
{
}

VideoPlayerTwoController::~VideoPlayerTwoController()
{
    close();
}

void VideoPlayerTwoController::setPlayer(Player *player)
{
    // Once playback has started the player is fixed, and any later one is ignored.
    if (player == m_player || m_started)
        return;
    m_player = player;
    emit playerChanged();
}

QVariantList VideoPlayerTwoController::qualities() const
{
    QVariantList rows;
    for (const VideoQalityUrl &q : m_qualities)
        rows.append(QVariantMap{{QStringLiteral("quality"), q.quality}, {QStringLiteral("link"), q.link}});
    return rows;
}

void VideoPlayerTwoController::setQualities(const QVariantList &rows)
{
    m_qualities.clear();
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        // A row that lacks a key gets quality 0 or an empty link.
        m_qualities.append({map.value(QStringLiteral("quality")).toInt(), map.value(QStringLiteral("link")).toString()});
    }
    emit qualitiesChanged();
}

void VideoPlayerTwoController::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    if (m_mediaSession)
        m_mediaSession->setTitle(title);
    emit titleChanged();
}

void VideoPlayerTwoController::setCurrentLink(const QString &link)
{
    if (link == m_currentLink)
        return;
    m_currentLink = link;
    emit currentLinkChanged();
}

void VideoPlayerTwoController::start()
{
    // Without any rendition, start does nothing and can still be called later.
    if (m_started || m_closed || m_qualities.isEmpty())
        return;
    m_started = true;
    if (!m_player) {
        // The player made here is a child of the controller and is destroyed with it.
        m_player = new MpvPlayer(this);
        emit playerChanged();
    }
    connect(m_player, &Player::playingChanged, this, &VideoPlayerTwoController::updateKeepAwake);
    m_mediaSession = std::make_unique<PlayerMediaSession>(m_player, m_title);
    doStart(m_qualities.first().link);
}

QCoro::Task<> VideoPlayerTwoController::doStart(QString link)
{
    QPointer<VideoPlayerTwoController> self(this);
    co_await m_player->open(link);
    if (!self || m_closed)
        co_return;
    // currentLink changes only after the open has completed, and not at all if the view closed in
    // the meantime.
    setCurrentLink(link);
}

void VideoPlayerTwoController::switchQuality(int index)
{
    if (!m_started || m_closed || index < 0 || index >= m_qualities.size())
        return;
    doSwitchQuality(m_qualities[index].link);
}

QCoro::Task<> VideoPlayerTwoController::doSwitchQuality(QString link)
{
    QPointer<VideoPlayerTwoController> self(this);
    QPointer<Player> player = m_player;
    // Unlike in start, the link shows before the open, and the position is saved before the stop.
    setCurrentLink(link);
    const double saved = player->position();
    qCDebug(lcPlayerView) << saved << m_currentLink;
    co_await player->stop();
    if (!self || m_closed || !player)
        co_return;
    co_await player->open(link);
    if (!self || m_closed || !player)
        co_return;
    // For example, saved 83.6 gives wholeSeconds 83; the first report below 83 after reopening,
    // say 0.0, seeks to 83.6 and not to 83.
    const double wholeSeconds = std::floor(saved);
    qCDebug(lcPlayerView) << "seek.inSeconds" << wholeSeconds;
    // Restores the saved position once the new rendition reports an earlier one. Under
    // one second no report is ever earlier, and nothing is sought.
    auto stram = std::make_shared<QMetaObject::Connection>();
    *stram = connect(player, &Player::positionChanged, this, [player, saved, wholeSeconds, stram] {
        // The player is checked again because the lambda can outlive it; capturing stram keeps the
        // connection object alive for the later disconnect.
        if (player && std::floor(player->position()) < wholeSeconds)
            seekThenUnsubscribe(player, saved, stram);
    });
    qCDebug(lcPlayerView) << "seek";
}

void VideoPlayerTwoController::windowVisibilityChanged(int visibility)
{
    if (m_closed || !m_player)
        return;
    // Minimised or hidden: pause if playing; coming back does not resume.
    if ((visibility == QWindow::Minimized || visibility == QWindow::Hidden) && m_player->playing())
        m_player->pause();
}

void VideoPlayerTwoController::updateKeepAwake()
{
    // A closed view or a missing player always means not awake.
    const bool awake = !m_closed && m_player && m_player->playing();
    m_keepAwake->setActive(awake);
    // The lock is set on every call, but keepingAwakeChanged fires only on a change.
    if (awake != m_keepingAwake) {
        m_keepingAwake = awake;
        emit keepingAwakeChanged();
    }
}

void VideoPlayerTwoController::close()
{
    if (m_closed)
        return;
    m_closed = true;
    m_mediaSession.reset();
    // A player that was set from outside but never started is left unreleased.
    if (m_player && m_started)
        m_player->release();
    setCurrentLink(QString());
    // With m_closed set, this call turns the keep-awake lock off.
    updateKeepAwake();
}
