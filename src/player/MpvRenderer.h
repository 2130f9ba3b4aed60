#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickFramebufferObject>
#include <memory>

class MpvHandle;
class MpvVideoItem;
struct mpv_render_context;

// Carries the render thread's news to the video item (queued, so it is safe
// when the item has gone): a picture wants drawing, one was drawn, the context came or went.
class MpvRenderSignals : public QObject
{
    Q_OBJECT
signals:
    void updateRequested();
    void frameDrawn();
    void contextChanged(bool exists);
};

// Lives on the render thread. Owns the render context, created with the first
// framebuffer and freed here, on this thread, before the core may go.
class MpvRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvRenderer(MpvVideoItem *item);
    ~MpvRenderer() override;

    void synchronize(QQuickFramebufferObject *item) override;
    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void render() override;

private:
    void ensureContext();
    void freeContext();

    MpvRenderSignals m_signals;
    std::shared_ptr<MpvHandle> m_handle;
    mpv_render_context *m_context = nullptr;
};
