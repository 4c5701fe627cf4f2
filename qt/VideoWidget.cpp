/*
 * Paints a player's pictures with QPainter, with no texture in between. Each videoFrameChanged
 * replaces frame_ and schedules a repaint; paintEvent draws whatever frame_ then holds, so
 * pictures that arrive faster than repaints are skipped. Resizing renews the player's size hint.
 */
#include <corvane/qt/VideoWidget.h>

#include "Fit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace corvane::qt {

VideoWidget::VideoWidget(QWidget* parent) : QWidget(parent) {
    // Every pixel is painted each time: Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoWidget::~VideoWidget() = default;

MediaPlayer* VideoWidget::player() const { return player_; }

void VideoWidget::setPlayer(MediaPlayer* player) {
    if (player == player_) return;
    disconnect(frames_);
    player_ = player;
    frame_ = player != nullptr ? player->videoFrame() : QImage();
    if (player != nullptr) {
        frames_ = connect(player, &MediaPlayer::videoFrameChanged, this, [this] {
            frame_ = player_->videoFrame();
            update();
        });
        Hint();
    }
    update();
    emit playerChanged();
}

void VideoWidget::Hint() {
    if (player_ != nullptr)
        player_->setVideoSizeHint((QSizeF(size()) * devicePixelRatioF()).toSize());
}

void VideoWidget::resizeEvent(QResizeEvent*) { Hint(); }

void VideoWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (frame_.isNull()) {
        // The widget is declared opaque, so the exposed area must be filled even without a
        // picture.
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // A 640x360 picture in an 800x600 widget lands at 800x450, with bars of 75 above and below.
    const QRect picture = detail::FittedRect(frame_.size(), rect()).toRect();
    // The bars around the picture, then the picture, scaled from the
    // engine's buffer straight onto the widget.
    painter.setClipRegion(event->region().subtracted(QRegion(picture)));
    // The clip leaves out the picture's area, which would otherwise be painted twice.
    painter.fillRect(rect(), Qt::black);
    painter.setClipRegion(event->region());
    painter.setRenderHint(QPainter::SmoothPixmapTransform, picture.size() != frame_.size());
    painter.drawImage(picture, frame_);
}

}  // namespace corvane::qt
