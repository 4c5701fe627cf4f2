/*
 * Turns a player's decoded pictures into a scene graph texture. Each videoFrameChanged stores the
 * picture in frame_, marks it new and calls update(); the scene graph later calls updatePaintNode,
 * which uploads it once and places it by fill mode. A change of size or fill mode keeps the
 * texture and renews the player's size hint.
 */
#include <corvane/qt/VideoItem.h>

#include "Fit.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace corvane::qt {

// Without this flag the scene graph would not call updatePaintNode.
VideoItem::VideoItem(QQuickItem* parent) : QQuickItem(parent) { setFlag(ItemHasContents); }

VideoItem::~VideoItem() = default;

MediaPlayer* VideoItem::player() const { return player_; }

void VideoItem::setPlayer(MediaPlayer* player) {
    if (player == player_) return;
    // Cut the old link first: the lambda reads player_, so a later signal from the old player
    // would fetch the new one's picture.
    disconnect(frames_);
    player_ = player;
    frame_ = player != nullptr ? player->videoFrame() : QImage();
    newFrame_ = true;
    if (player != nullptr) {
        frames_ = connect(player, &MediaPlayer::videoFrameChanged, this, [this] {
            frame_ = player_->videoFrame();
            newFrame_ = true;
            update();
        });
        Hint();
    }
    update();
    emit playerChanged();
}

VideoItem::FillMode VideoItem::fillMode() const { return fillMode_; }

void VideoItem::setFillMode(FillMode mode) {
    if (mode == fillMode_) return;
    fillMode_ = mode;
    Hint();
    update();
    emit fillModeChanged();
}

void VideoItem::Hint() {
    if (player_ == nullptr) return;
    // Cropping shows part of the picture larger than the item: no limit then.
    const qreal scale = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // In device pixels: a 640x360 item at ratio 1.5 hints 960x540.
    player_->setVideoSizeHint(fillMode_ == PreserveAspectCrop ? QSize()
                                                              : (size() * scale).toSize());
}

void VideoItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Hint();
        update();
    }
}

// With the GUI thread waiting: frame_ and fillMode_ may be read here.
QSGNode* VideoItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<QSGImageNode*>(old);
    if (frame_.isNull() || boundingRect().isEmpty()) {
        delete node;
        return nullptr;
    }
    if (node == nullptr) {
        node = window()->createImageNode();
        // The node frees its texture when it is deleted or given another.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A fresh node has no texture, even if frame_ was already uploaded to an earlier one.
        newFrame_ = true;
    }
    if (newFrame_) {
        // The one copy of a picture: from the engine's buffer into the texture.
        node->setTexture(window()->createTextureFromImage(frame_));
        newFrame_ = false;
    }
    const QRectF box = boundingRect();
    const QSizeF picture = frame_.size();
    // When cropping, a 1920x1080 picture in a 500x500 item gives a 1080x1080 source starting at x
    // 420.
    QRectF source(QPointF(0, 0), picture);
    QRectF target = box;
    if (fillMode_ == PreserveAspectFit) {
        target = detail::FittedRect(picture, box);
    } else if (fillMode_ == PreserveAspectCrop) {
        // The part of the picture with the item's aspect, centred.
        source = detail::FittedRect(box.size(), source);
    }
    node->setRect(target);
    node->setSourceRect(source);
    return node;
}

}  // namespace corvane::qt
