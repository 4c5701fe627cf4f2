// The pictures of one player's video, between the engine's video threads,
// which decode into them, and the GUI thread, which shows them. The engine
// writes (converts and scales) each picture straight into a buffer of the
// store; the GUI gets that same buffer as a QImage, without a copy, and the
// buffer goes back to the store when the last QImage of it goes.
#pragma once

#include <corvane/VideoCallbacks.h>

#include <QImage>
#include <QSize>

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace corvane::qt::detail {

class FrameStore : public std::enable_shared_from_this<FrameStore> {
public:
    struct Frame;

    FrameStore();
    ~FrameStore();

    // The video callbacks that fill this store (it must be held by a
    // shared_ptr, which the callables keep).
    VideoCallbacks Callbacks();

    // Called on the engine's video thread after each picture shown; empty
    // for none. The GUI thread sets it.
    void SetArrived(std::function<void()> arrived);
    // The latest picture shown, as an RGB32 image that shares its buffer;
    // a null image before the first.
    QImage Latest() const;
    // Where the pictures are shown, in device pixels: the engine scales them
    // down to fit it. Whether the size negotiated with the engine is now far
    // (more than a quarter) from the one that would fit.
    bool SetBox(QSize box);
    // Where the format looks up the video track playing: the engine proposes
    // the size of its buffers, which may hold more lines than the picture
    // (a multiple of 16 for H.264) and pixels that are not square; the
    // track has the picture's own size and the pixels' shape. Empty for
    // none; set by the GUI thread, called on the engine's decoder thread.
    void SetTrackSource(std::function<std::optional<VideoTrack>()> source);

private:
    unsigned Format(VideoFormat& format);
    void Cleanup();
    void* Lock(std::span<void*, 3> planes);
    void Display(void* picture);
    void Return(std::unique_ptr<Frame> frame);
    QSize Fitted() const;  // under lock_

    mutable std::mutex lock_;
    std::function<void()> arrived_;
    std::function<std::optional<VideoTrack>()> trackSource_;
    QSize source_;      // the video's own size, in square pixels
    QSize negotiated_;  // the size of the pictures now
    QSize box_;
    unsigned pitch_ = 0;
    unsigned lines_ = 0;
    unsigned generation_ = 0;                     // counts the formats
    std::vector<std::unique_ptr<Frame>> free_;    // ready for the engine
    std::vector<std::unique_ptr<Frame>> locked_;  // the engine decodes into them, oldest first
    std::shared_ptr<const Frame> latest_;
};

}  // namespace corvane::qt::detail
