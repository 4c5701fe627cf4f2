// A widget that shows a MediaPlayer's video by painting the frames it gets
// from the engine's video callbacks: the engine draws into no window of its
// own, so this works wherever Qt does (Wayland included).
#pragma once

#include <corvane/Engine.h>

#include <QImage>
#include <QWidget>

#include <mutex>

class VideoWidget : public QWidget {
public:
    // Shows the video of `player` from its next play() on.
    explicit VideoWidget(const corvane::MediaPlayer& player, QWidget* parent = nullptr);
    // Stops the player: no frame arrives for a widget that is gone.
    ~VideoWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // On the engine's video thread: keeps a copy and asks for a repaint.
    void Arrived(const corvane::VideoFrame& frame);

    std::mutex lock_;
    QImage latest_;  // under lock_
    corvane::VideoSink sink_;
};
