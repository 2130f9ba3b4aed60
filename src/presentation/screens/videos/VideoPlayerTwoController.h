#pragma once

#include "data/sources/vimeo/VideoQalityUrl.h"
#include "player/Player.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantList>
#include <memory>
#include <QtQml/qqmlregistration.h>

class KeepAwake;
class PlayerMediaSession;

// The player view's state: one player for the view's life, the renditions it was
// given, the link opened last, and the quality switch. Keeps the screen awake
// while playing and pauses when the window is minimised or hidden.
class VideoPlayerTwoController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The player; an mpv one is made at start() unless one was set before.
    Q_PROPERTY(Player *player READ player WRITE setPlayer NOTIFY playerChanged)
    // Rows of {quality, link}, lowest first, never empty once started.
    Q_PROPERTY(QVariantList qualities READ qualities WRITE setQualities NOTIFY qualitiesChanged)
    Q_PROPERTY(QString currentLink READ currentLink NOTIFY currentLinkChanged)
    Q_PROPERTY(bool keepingAwake READ keepingAwake NOTIFY keepingAwakeChanged)
    // The lesson's title, for the desktop's media controls.
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)

public:
    explicit VideoPlayerTwoController(QObject *parent = nullptr);
    ~VideoPlayerTwoController() override;

    Player *player() const { return m_player; }
    void setPlayer(Player *player);
    QVariantList qualities() const;
    void setQualities(const QVariantList &rows);
    QString currentLink() const { return m_currentLink; }
    bool keepingAwake() const { return m_keepingAwake; }
    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // Opens the first rendition; runs once.
    Q_INVOKABLE void start();
    // Plays rendition `index` from the position reached.
    Q_INVOKABLE void switchQuality(int index);
    // The window's visibility (QWindow::Visibility) changed.
    Q_INVOKABLE void windowVisibilityChanged(int visibility);
    // The view goes: the player is released, nothing later shows.
    Q_INVOKABLE void close();

signals:
    void playerChanged();
    void qualitiesChanged();
    void currentLinkChanged();
    void keepingAwakeChanged();
    void titleChanged();

private:
    QCoro::Task<> doStart(QString link);
    QCoro::Task<> doSwitchQuality(QString link);
    void setCurrentLink(const QString &link);
    void updateKeepAwake();

    QPointer<Player> m_player;
    QList<VideoQalityUrl> m_qualities;
    QString m_currentLink;
    std::unique_ptr<KeepAwake> m_keepAwake;
    std::unique_ptr<PlayerMediaSession> m_mediaSession;
    QString m_title;
    bool m_keepingAwake = false;
    bool m_started = false;
    bool m_closed = false;
};
