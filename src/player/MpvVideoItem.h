#pragma once

#include "player/Player.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

// The video output: draws an mpv player's pictures into the scene through the
// render API. Any other player shows as nothing (the surface behind stays black).
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Player *player READ player WRITE setPlayer NOTIFY playerChanged)
    // Video frames drawn so far; tests and benchmarks wait on it for the first picture.
    Q_PROPERTY(int framesDrawn READ framesDrawn NOTIFY framesDrawnChanged)
    // Space under the subtitles, in pixels of the picture.
    Q_PROPERTY(double subtitleBottomInset READ subtitleBottomInset WRITE setSubtitleBottomInset NOTIFY subtitleBottomInsetChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);

    Renderer *createRenderer() const override;

    Player *player() const { return m_player; }
    void setPlayer(Player *player);
    int framesDrawn() const { return m_framesDrawn; }
    double subtitleBottomInset() const { return m_subtitleBottomInset; }
    void setSubtitleBottomInset(double inset);

    // For the renderer, during synchronisation: the core to draw, if any.
    std::shared_ptr<class MpvHandle> handleToDraw() const;

signals:
    void playerChanged();
    void framesDrawnChanged();
    void subtitleBottomInsetChanged();

private:
    friend class MpvRenderer;
    void onContextChanged(bool exists);
    void onFrameDrawn();

    QPointer<Player> m_player;
    int m_framesDrawn = 0;
    double m_subtitleBottomInset = 24;
};
