#include "FrameStore.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace corvane::qt::detail {

namespace {

// Pictures the engine may hold at once (the pool it decodes into).
constexpr unsigned Buffers = 3;

unsigned RoundUp(unsigned value, unsigned step) { return (value + step - 1) / step * step; }

// `source` scaled down, aspect kept, to fit into `box`; `source` itself when
// it fits already or no box is known: the painter scales up better than the
// engine, and at no cost of memory. Even sizes: the engine's converters from
// 4:2:0 refuse odd ones.
QSize Fit(QSize source, QSize box) {
    if (box.isEmpty() || (source.width() <= box.width() && source.height() <= box.height()))
        return source;
    const double scale =
        std::min(double(box.width()) / source.width(), double(box.height()) / source.height());
    const auto even = [](double length) { return std::max(2, int(length) / 2 * 2); };
    return {even(source.width() * scale), even(source.height() * scale)};
}

}  // namespace

struct FrameStore::Frame {
    std::unique_ptr<std::byte[]> pixels;
    QSize size;
    unsigned pitch = 0;
    unsigned generation = 0;
};

FrameStore::FrameStore() = default;
FrameStore::~FrameStore() = default;

VideoCallbacks FrameStore::Callbacks() {
    const std::shared_ptr<FrameStore> self = shared_from_this();
    return {
        .format = [self](VideoFormat& format) { return self->Format(format); },
        .cleanup = [self] { self->Cleanup(); },
        .lock = [self](std::span<void*, 3> planes) { return self->Lock(planes); },
        .unlock = {},
        .display = [self](void* picture) { self->Display(picture); },
    };
}

void FrameStore::SetArrived(std::function<void()> arrived) {
    const std::lock_guard<std::mutex> guard(lock_);
    arrived_ = std::move(arrived);
}

QImage FrameStore::Latest() const {
    std::shared_ptr<const Frame> frame;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        frame = latest_;
    }
    if (frame == nullptr) return {};
    // RV32 is QImage's RGB32: B, G, R and a padding byte per pixel. The
    // image keeps the frame, and with it the buffer, until its last copy goes.
    auto* held = new std::shared_ptr<const Frame>(frame);
    return QImage(
        reinterpret_cast<const uchar*>(frame->pixels.get()), frame->size.width(),
        frame->size.height(), qsizetype(frame->pitch), QImage::Format_RGB32,
        [](void* info) { delete static_cast<std::shared_ptr<const Frame>*>(info); }, held);
}

bool FrameStore::SetBox(QSize box) {
    const std::lock_guard<std::mutex> guard(lock_);
    box_ = box;
    if (negotiated_.isEmpty()) return false;
    const QSize wanted = Fitted();
    return std::abs(wanted.width() - negotiated_.width()) * 4 > negotiated_.width() ||
           std::abs(wanted.height() - negotiated_.height()) * 4 > negotiated_.height();
}

void FrameStore::SetTrackSource(std::function<std::optional<VideoTrack>()> source) {
    const std::lock_guard<std::mutex> guard(lock_);
    trackSource_ = std::move(source);
}

QSize FrameStore::Fitted() const { return Fit(source_, box_); }

unsigned FrameStore::Format(VideoFormat& format) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (format.width == 0 || format.height == 0) return 0;
    source_ = QSize(int(format.width), int(format.height));
    if (const std::optional<VideoTrack> track = trackSource_ ? trackSource_() : std::nullopt;
        track && track->width > 0 && track->height > 0) {
        double width = track->width;
        if (track->sampleAspectNumerator > 0 && track->sampleAspectDenominator > 0)
            width = width * track->sampleAspectNumerator / track->sampleAspectDenominator;
        source_ = QSize(std::max(2, int(width) / 2 * 2), int(track->height));
    }
    negotiated_ = Fitted();
    format.chroma = "RV32";
    format.width = unsigned(negotiated_.width());
    format.height = unsigned(negotiated_.height());
    // Lines aligned for the engine's converters, which work in blocks.
    pitch_ = RoundUp(format.width * 4, 64);
    lines_ = RoundUp(format.height, 16);
    format.pitches = {pitch_, 0, 0};
    format.lines = {lines_, 0, 0};
    ++generation_;
    free_.clear();
    return Buffers;
}

void FrameStore::Cleanup() {
    const std::lock_guard<std::mutex> guard(lock_);
    locked_.clear();
    free_.clear();
    negotiated_ = QSize();
    ++generation_;
}

void* FrameStore::Lock(std::span<void*, 3> planes) {
    const std::lock_guard<std::mutex> guard(lock_);
    std::unique_ptr<Frame> frame;
    if (!free_.empty()) {
        frame = std::move(free_.back());
        free_.pop_back();
    } else {
        frame = std::make_unique<Frame>();
        frame->pixels = std::make_unique<std::byte[]>(std::size_t(pitch_) * lines_);
        frame->size = negotiated_;
        frame->pitch = pitch_;
        frame->generation = generation_;
    }
    // The engine holds at most Buffers pictures: one it asks for beyond that
    // means it let the oldest go without showing it (a late picture).
    if (locked_.size() >= Buffers) {
        free_.push_back(std::move(locked_.front()));
        locked_.erase(locked_.begin());
    }
    planes[0] = frame->pixels.get();
    locked_.push_back(std::move(frame));
    return locked_.back().get();
}

void FrameStore::Display(void* picture) {
    std::shared_ptr<const Frame> previous;  // returned outside the lock
    const std::lock_guard<std::mutex> guard(lock_);
    const auto shown = std::find_if(locked_.begin(), locked_.end(),
                                    [&](const auto& frame) { return frame.get() == picture; });
    if (shown == locked_.end()) return;
    Frame* frame = shown->release();
    locked_.erase(shown);
    const std::weak_ptr<FrameStore> store = weak_from_this();
    previous =
        std::exchange(latest_, std::shared_ptr<const Frame>(frame, [store](const Frame* done) {
                          std::unique_ptr<Frame> owned(const_cast<Frame*>(done));
                          if (const std::shared_ptr<FrameStore> alive = store.lock())
                              alive->Return(std::move(owned));
                      }));
    // Under the lock, so that once SetArrived() has returned the old callable runs no more.
    if (arrived_) arrived_();
}

void FrameStore::Return(std::unique_ptr<Frame> frame) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (frame->generation == generation_ && free_.size() < Buffers)
        free_.push_back(std::move(frame));
}

}  // namespace corvane::qt::detail
