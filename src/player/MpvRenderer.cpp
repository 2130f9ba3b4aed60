/*
 * Draws the mpv core into the video item's framebuffer on the scene graph's render thread.
 * synchronize picks the core from the item, and the render context is created lazily once a GL
 * context is current. Context changes, update requests and drawn frames go to the item through
 * queued signals. The item turns the context change into the player's render attachment, which
 * lets a waiting open proceed.
 */
#include "player/MpvRenderer.h"

#include "player/MpvApi.h"
#include "player/MpvHandle.h"
#include "player/MpvVideoItem.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QQuickOpenGLUtils>

namespace {

void *procAddress(void *, const char *name)
{
    // The engine resolves its GL functions from whatever context is current on the render thread
    // when the render context is created.
    QOpenGLContext *gl = QOpenGLContext::currentContext();
    return gl ? reinterpret_cast<void *>(gl->getProcAddress(QByteArray(name))) : nullptr;
}

void onUpdate(void *context)
{
    // From an engine thread; the queued connection brings it to the item's thread.
    emit static_cast<MpvRenderSignals *>(context)->updateRequested();
}

} // namespace

MpvRenderer::MpvRenderer(MpvVideoItem *item)
{
    QObject::connect(&m_signals, &MpvRenderSignals::updateRequested, item, &QQuickItem::update, Qt::QueuedConnection);
    QObject::connect(&m_signals, &MpvRenderSignals::frameDrawn, item, &MpvVideoItem::onFrameDrawn, Qt::QueuedConnection);
    QObject::connect(&m_signals, &MpvRenderSignals::contextChanged, item, &MpvVideoItem::onContextChanged, Qt::QueuedConnection);
}

MpvRenderer::~MpvRenderer()
{
    freeContext();
}

void MpvRenderer::synchronize(QQuickFramebufferObject *item)
{
    // The item's thread is blocked during synchronisation, so reading its player here is
    // consistent. A new or vanished core frees the context made for the old one first.
    std::shared_ptr<MpvHandle> handle = static_cast<MpvVideoItem *>(item)->handleToDraw();
    if (handle != m_handle) {
        freeContext();
        m_handle = std::move(handle);
    }
}

QOpenGLFramebufferObject *MpvRenderer::createFramebufferObject(const QSize &size)
{
    // Here the GL context is current, so the render context can be made before the first frame.
    ensureContext();
    return new QOpenGLFramebufferObject(size);
}

void MpvRenderer::ensureContext()
{
    if (m_context || !m_handle)
        return;
    mpv_opengl_init_params gl{procAddress, nullptr};
    const char *api = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(api)},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    const MpvApi &mpv = m_handle->api();
    // On failure the pointer is cleared and render paints black; each later frame tries again.
    if (mpv.render_context_create(&m_context, m_handle->get(), params) < 0) {
        m_context = nullptr;
        return;
    }
    mpv.render_context_set_update_callback(m_context, onUpdate, &m_signals);
    emit m_signals.contextChanged(true);
}

void MpvRenderer::freeContext()
{
    if (m_context) {
        // After this no engine thread calls onUpdate, and the core may be destroyed.
        m_handle->api().render_context_free(m_context);
        m_context = nullptr;
        emit m_signals.contextChanged(false);
    }
    m_handle.reset();
}

void MpvRenderer::render()
{
    ensureContext();
    QOpenGLFramebufferObject *target = framebufferObject();
    if (!m_context) {
        QOpenGLFunctions *f = QOpenGLContext::currentContext()->functions();
        f->glClearColor(0, 0, 0, 1);
        f->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const MpvApi &mpv = m_handle->api();
    // Must be called before rendering; the returned flags say whether a new video frame is
    // pending.
    const uint64_t flags = mpv.render_context_update(m_context);
    mpv_opengl_fbo fbo{static_cast<int>(target->handle()), target->width(), target->height(), 0};
    int flipY = 0;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv.render_context_render(m_context, params);
    // The engine changes GL state that the Qt Quick renderer would otherwise assume unchanged.
    QQuickOpenGLUtils::resetOpenGLState();
    // Only new video frames count, not redraws of the same picture, so framesDrawn rises once per
    // frame.
    if (flags & MPV_RENDER_UPDATE_FRAME)
        emit m_signals.frameDrawn();
}
