/*
 * Each frame is copied on the engine's video thread into a single image under a mutex, and a
 * queued repaint draws that image on the GUI thread. A frame that arrives before the last one was
 * painted replaces it.
 */
#include "VideoWidget.h"

#include <QMetaObject>
#include <QPainter>

VideoWidget::VideoWidget(const corvane::MediaPlayer& player, QWidget* parent)
    : QWidget(parent),
      // RV32 is QImage's RGB32: B, G, R and a padding byte per pixel.
      sink_(corvane::VideoSink::frames(player, "RV32", [this](const corvane::VideoFrame& frame) {
                Arrived(frame);
            }).value()) {
    // Both branches of paintEvent cover the whole rectangle, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

VideoWidget::~VideoWidget() { sink_ = corvane::VideoSink(); }

void VideoWidget::Arrived(const corvane::VideoFrame& frame) {
    // Borrows the engine's pixels; the pitch is passed because a row may be longer than width * 4
    // bytes.
    const QImage view(reinterpret_cast<const uchar*>(frame.planes[0].data()),
                      static_cast<int>(frame.format.width), static_cast<int>(frame.format.height),
                      static_cast<qsizetype>(frame.format.pitches[0]), QImage::Format_RGB32);
    {
        const std::lock_guard<std::mutex> guard(lock_);
        latest_ = view.copy();  // the engine reuses its buffer
    }
    QMetaObject::invokeMethod(
        this, [this] { update(); }, Qt::QueuedConnection);
}

void VideoWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const std::lock_guard<std::mutex> guard(lock_);
    if (latest_.isNull()) painter.fillRect(rect(), Qt::black);
    else painter.drawImage(rect(), latest_);
}
