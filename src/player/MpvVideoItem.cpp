#include "player/MpvVideoItem.h"

#include "player/MpvHandle.h"
#include "player/MpvPlayer.h"
#include "player/MpvRenderer.h"

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
    // No mirroring: the render API's frame already comes out upright in the
    // framebuffer item (mirrored, every picture showed upside down).
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvRenderer(const_cast<MpvVideoItem *>(this));
}

void MpvVideoItem::setPlayer(Player *player)
{
    if (player == m_player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player) {
        // A released player lets go of its core: the next synchronisation frees the context.
        connect(player, &Player::releasedChanged, this, &QQuickItem::update);
        setSubtitleBottomInset(m_subtitleBottomInset);
    }
    emit playerChanged();
    update();
}

std::shared_ptr<MpvHandle> MpvVideoItem::handleToDraw() const
{
    auto *mpv = qobject_cast<MpvPlayer *>(m_player.data());
    return mpv ? mpv->handle() : nullptr;
}

void MpvVideoItem::setSubtitleBottomInset(double inset)
{
    if (auto *mpv = qobject_cast<MpvPlayer *>(m_player.data()))
        mpv->setPropertyAsync("sub-margin-y", QString::number(qRound(inset)));
    if (inset == m_subtitleBottomInset)
        return;
    m_subtitleBottomInset = inset;
    emit subtitleBottomInsetChanged();
}

void MpvVideoItem::onContextChanged(bool exists)
{
    if (auto *mpv = qobject_cast<MpvPlayer *>(m_player.data()))
        mpv->setRenderAttached(exists);
}

void MpvVideoItem::onFrameDrawn()
{
    ++m_framesDrawn;
    emit framesDrawnChanged();
}
