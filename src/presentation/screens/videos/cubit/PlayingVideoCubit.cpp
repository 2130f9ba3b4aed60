/*
 * Resolves a video page link into its renditions once per cubit. task refuses repeat calls and a
 * missing media engine, then starts doTask without waiting for it. doTask asks the video host for
 * the private renditions, using the configured inactivity timeout. It ends in LoadFailed on an
 * error reply or an empty one; otherwise it stores the renditions sorted by quality and moves to
 * Ready.
 */
#include "presentation/screens/videos/cubit/PlayingVideoCubit.h"

#include "player/MediaEngine.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QVariantMap>
#include <algorithm>

Q_LOGGING_CATEGORY(lcPlayingVideo, "quorvel.videos.playing")

PlayingVideoCubit::PlayingVideoCubit(QObject *parent)
    : Cubit(Loading, parent)
{
}

QVariantList PlayingVideoCubit::qualities() const
{
    QVariantList rows;
    for (const VideoQalityUrl &q : m_qualities)
        rows.append(QVariantMap{{QStringLiteral("quality"), q.quality}, {QStringLiteral("link"), q.link}});
    return rows;
}

void PlayingVideoCubit::setRequestTimeoutMs(int ms)
{
    if (ms == m_requestTimeoutMs)
        return;
    m_requestTimeoutMs = ms;
    emit requestTimeoutMsChanged();
}

void PlayingVideoCubit::task(const QString &url)
{
    // m_started is set before the engine check, so even a CannotPlay outcome turns every later
    // call into a no-op.
    if (m_started)
        return;
    m_started = true;
    if (!MediaEngine::instance()->available()) {
        emitState(CannotPlay);
        return;
    }
    doTask(url);
}

QCoro::Task<> PlayingVideoCubit::doTask(QString url)
{
    QPointer<PlayingVideoCubit> self(this);
    VimeoService service;
    service.setInactivityTimeoutMs(m_requestTimeoutMs);
    const QString id = VimeoService::vimeoIdFromUrl(url);
    const VimeoQualities result = co_await service.getPrivateVimeoVideoQualityUrls(id, VimeoService::authorizationHeaders());
    // A page left meanwhile drops the result.
    if (!self || isClosed())
        co_return;
    if (!result.ok()) {
        emitState(LoadFailed);
        co_return;
    }
    qCDebug(lcPlayingVideo) << "renditions received:" << result.qualities.size();
    if (result.qualities.isEmpty()) {
        emitState(LoadFailed);
        co_return;
    }
    m_qualities = result.qualities;
    // A stable sort keeps the host's order among renditions of equal quality.
    std::stable_sort(m_qualities.begin(), m_qualities.end(),
                     [](const VideoQalityUrl &a, const VideoQalityUrl &b) { return a.quality < b.quality; });
    emitState(Ready);
}
