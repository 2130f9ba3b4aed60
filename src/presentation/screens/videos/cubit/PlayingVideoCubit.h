#pragma once

#include "core/utils/Cubit.h"
#include "data/sources/vimeo/VimeoService.h"
#include "data/sources/vimeo/VideoQalityUrl.h"

#include <QCoro/QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The playing page's state: the video's renditions, resolved once from its page
// link through the video host, lowest resolution first. A failed or empty
// resolution stays on the indicator with a line saying so; there is no retry.
class PlayingVideoCubit : public Cubit
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    // Rows of {quality, link}, sorted lowest first; empty until Ready.
    Q_PROPERTY(QVariantList qualities READ qualities NOTIFY stateChanged)
    // A video host that sends nothing for this long ends the request as a failure.
    Q_PROPERTY(int requestTimeoutMs READ requestTimeoutMs WRITE setRequestTimeoutMs NOTIFY requestTimeoutMsChanged)

public:
    enum State {
        Loading,     // resolving the renditions
        Ready,       // renditions known: the player view shows them
        LoadFailed,  // the host's reply was unusable or had no rendition: still the indicator, and one line
        CannotPlay,  // this system has no working media engine
    };
    Q_ENUM(State)

    explicit PlayingVideoCubit(QObject *parent = nullptr);

    State state() const { return State(stateValue()); }

    QVariantList qualities() const;
    QList<VideoQalityUrl> qualityList() const { return m_qualities; }
    int requestTimeoutMs() const { return m_requestTimeoutMs; }
    void setRequestTimeoutMs(int ms);

    // The page's loading step, for the video page link `url`; runs once, nobody waits for it.
    Q_INVOKABLE void task(const QString &url);

signals:
    void requestTimeoutMsChanged();

private:
    QCoro::Task<> doTask(QString url);

    QList<VideoQalityUrl> m_qualities;
    int m_requestTimeoutMs = 30000;
    bool m_started = false;
};
