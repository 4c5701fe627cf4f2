/// @file
/// corvane::Media: one media (libvlc_media_t), a file or a location, with
/// its metadata and events.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/Export.h>
#include <corvane/Instance.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// A media. Copies share it: a copy retains (libvlc_media_retain) and each
/// destructor releases one reference. It keeps its Instance alive. Calls are
/// as thread-safe as the engine's.
class Media {
public:
    /// The media of the local file `path` (libVLC 1.1.0). The engine reads
    /// the file only when the media is parsed or played.
    static Result<Media> fromPath(const Instance& instance, const std::filesystem::path& path) {
        return detail::Checked(FromPath(instance, path));
    }
    /// The media at `location`, a URL such as "file:///tmp/a.mp4" or
    /// "http://…" (libVLC 1.1.0).
    static Result<Media> fromLocation(const Instance& instance, std::string_view location) {
        return detail::Checked(FromLocation(instance, location));
    }
    /// Takes over one reference to `media` (not null), made by `instance`.
    static Media adopt(libvlc_media_t* media, Instance instance) noexcept {
        return Media(media, std::move(instance));
    }

    /// Another reference to the same media.
    Media(const Media& other) : media_(other.media_), instance_(other.instance_) {
        if (media_ != nullptr) EntryPoints.libvlc_media_retain(media_);
    }
    /// Takes `other`'s reference; `other` is left empty.
    Media(Media&& other) noexcept
        : media_(std::exchange(other.media_, nullptr)), instance_(std::move(other.instance_)) {}
    /// Holds `other`'s media instead.
    Media& operator=(Media other) noexcept {
        std::swap(media_, other.media_);
        std::swap(instance_, other.instance_);
        return *this;
    }
    /// Releases its reference.
    ~Media() {
        if (media_ != nullptr) EntryPoints.libvlc_media_release(media_);
    }

    /// The engine's media, for calls through EntryPoints; null once moved from.
    libvlc_media_t* native() const noexcept { return media_; }
    /// The instance it was made by.
    const Instance& instance() const noexcept { return instance_; }

    /// Its location (MRL), UTF-8.
    CORVANE_EXPORT std::string location() const;
    /// One of its metadata, UTF-8; nothing when the media has none of that kind.
    CORVANE_EXPORT std::optional<std::string> meta(Meta kind) const;
    /// Adds an input option, such as ":no-audio".
    void addOption(std::string_view option) const {
        EntryPoints.libvlc_media_add_option(media_, std::string(option).c_str());
    }
    /// Its duration; nothing while it is unknown (before parsing, for a stream).
    std::optional<Milliseconds> duration() const {
        const libvlc_time_t duration = EntryPoints.libvlc_media_get_duration(media_);
        if (duration < 0) return std::nullopt;
        return Milliseconds(duration);
    }
    /// Its state, as its player last set it.
    PlayerState state() const {
        return static_cast<PlayerState>(EntryPoints.libvlc_media_get_state(media_));
    }
    /// The media it holds (a playlist's entries, a directory's files, once
    /// parsed); empty when it holds none.
    CORVANE_EXPORT std::vector<Media> subitems() const;

    /// Subscribes `callable` to the media's events of kind `kind`. `callable`
    /// takes a `const Event&` or nothing, and runs on an engine thread: see
    /// Events.h for what it may do. Also takes an EventQueue. Engines older
    /// than 1.1.0: NeedsNewerEngine.
    template <class F>
    Result<Subscription> on(MediaEvent kind, F&& callable) const {
        return detail::Subscribe(Life(), EntryPoints.libvlc_media_event_manager(media_),
                                 &AnyPlayerSender, static_cast<int>(kind),
                                 std::forward<F>(callable));
    }

private:
    Media(libvlc_media_t* media, Instance instance) noexcept
        : media_(media), instance_(std::move(instance)) {}
    CORVANE_EXPORT static Result<Media> FromPath(const Instance& instance,
                                                 const std::filesystem::path& path);
    CORVANE_EXPORT static Result<Media> FromLocation(const Instance& instance,
                                                     std::string_view location);
    /// A reference of its own, released with the last subscription.
    CORVANE_EXPORT std::shared_ptr<void> Life() const;

    libvlc_media_t* media_;
    Instance instance_;
};

}  // namespace corvane
