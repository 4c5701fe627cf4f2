/// @file
/// corvane::Media: one media (libvlc_media_t), a file or a location, with
/// its metadata and events.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// The bytes of a media that the program supplies itself (Media::fromCallbacks()).
/// The engine calls it on its own threads, one call at a time, for as long
/// as the media lives, and waits for it: there the calls that wait for a
/// player's threads (stop(), setMedia()) answer ErrorCode::InsideCallback.
/// Do not read a player there (its time(), its tracks …) that another thread
/// may be stopping: the engine stops with the player locked while it waits
/// for the thread that reads, and it needs the bytes, so unlike the log and
/// the sinks the input cannot be held back meanwhile. An exception that
/// leaves it goes to the hook of CallbackExceptions.h: an open or seek that
/// threw fails, a read that threw reports an error.
class MediaInput {
public:
    virtual ~MediaInput() = default;
    /// Starts reading from the beginning, as each playback or parse does;
    /// stores the size in bytes in `size` (0: unknown). False: it cannot.
    virtual bool open(std::uint64_t& size) = 0;
    /// Reads up to `length` bytes into `buffer`: how many it read, 0 at the
    /// end, -1 on an error.
    virtual std::ptrdiff_t read(unsigned char* buffer, std::size_t length) = 0;
    /// Goes to byte `offset`. False: it cannot.
    virtual bool seek(std::uint64_t offset) = 0;
    /// The reading that open() started is over.
    virtual void close() {}
};

class Media;

namespace detail {
/// Media's calls compiled into the library. Media wraps each inline, so that
/// the caller's CORVANE_THROW_ERRORS applies.
struct MediaCompiled {
    CORVANE_EXPORT static Result<Media> FromPath(const Instance& instance, const std::string& path);
    CORVANE_EXPORT static Result<Media> FromCallbacks(const Instance& instance,
                                                      std::shared_ptr<MediaInput> input);
    CORVANE_EXPORT static Result<Media> FromLocation(const Instance& instance,
                                                     std::string_view location);
    CORVANE_EXPORT static Result<ParsedStatus> ParseAndWait(const Media& media, ParseFlags flags,
                                                            Milliseconds timeout);
    CORVANE_EXPORT static Result<std::vector<MediaSlave>> Slaves(const Media& media);
    CORVANE_EXPORT static Result<std::vector<Track>> Tracks(const Media& media);
    CORVANE_EXPORT static Result<MediaStats> Stats(const Media& media);
};
}  // namespace detail

/// A media. Copies share it: a copy retains (libvlc_media_retain) and each
/// destructor releases one reference. It keeps its Instance alive. Calls are
/// as thread-safe as the engine's.
class Media {
public:
    /// The media of the local file `path`, a std::filesystem::path or UTF-8
    /// text (libVLC 1.1.0). The engine reads the file only when the media is
    /// parsed or played. InvalidArgument for an empty path.
    template <class Path>
    requires detail::PathLike<Path>
    static Result<Media> fromPath(const Instance& instance, const Path& path) {
        return detail::Checked(detail::MediaCompiled::FromPath(instance, detail::Utf8Path(path)));
    }
    /// The media at `location`, a URL such as "file:///tmp/a.mp4" or
    /// "http://…" (libVLC 1.1.0). InvalidArgument for an empty location.
    static Result<Media> fromLocation(const Instance& instance, std::string_view location) {
        return detail::Checked(detail::MediaCompiled::FromLocation(instance, location));
    }
    /// The media whose bytes `input` supplies (libVLC 3.0.0). The engine
    /// keeps `input` until the media is freed, after the last handle and
    /// player that uses it.
    static Result<Media> fromCallbacks(const Instance& instance,
                                       std::shared_ptr<MediaInput> input) {
        return detail::Checked(detail::MediaCompiled::FromCallbacks(instance, std::move(input)));
    }
    /// Takes over one reference to `media` (not null), made by `instance`.
    [[nodiscard]] static Media adopt(libvlc_media_t* media, Instance instance) noexcept {
        return Media(media, std::move(instance));
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    Media() noexcept = default;

    /// The engine's media, for calls through EntryPoints; null when empty.
    libvlc_media_t* native() const noexcept { return media_.get(); }
    /// The instance it was made by.
    const Instance& instance() const noexcept { return instance_; }

    /// Its location (MRL), UTF-8.
    CORVANE_EXPORT std::string location() const;
    /// One of its metadata, UTF-8; nothing when the media has none of that kind.
    CORVANE_EXPORT std::optional<std::string> meta(Meta kind) const;
    /// Adds an input option, such as ":no-audio".
    void addOption(std::string_view option) const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_media_add_option(native(), std::string(option).c_str());
    }
    /// Its duration; nothing while it is unknown (before parsing, for a stream).
    std::optional<Milliseconds> duration() const {
        if (native() == nullptr) return std::nullopt;
        const libvlc_time_t duration = EntryPoints.libvlc_media_get_duration(native());
        if (duration < 0) return std::nullopt;
        return Milliseconds(duration);
    }
    /// Its state, as its player last set it.
    PlayerState state() const {
        if (native() == nullptr) return PlayerState::NothingSpecial;
        return static_cast<PlayerState>(EntryPoints.libvlc_media_get_state(native()));
    }
    /// Starts parsing it in the background (libVLC 3.0.0); `timeout` of -1 ms
    /// is the engine's default, 0 none. MediaEvent::ParsedChanged or
    /// parsedStatus() tell when it is over.
    Result<void> parse(ParseFlags flags = ParseFlags::Local,
                       Milliseconds timeout = Milliseconds(-1)) const {
        return detail::Gated(native(), gates::libvlc_media_parse_with_options,
                             [&]() -> Result<void> {
                                 ClearEngineMessage();
                                 if (NewerEntryPoints.libvlc_media_parse_with_options(
                                         native(), static_cast<libvlc_media_parse_flag_t>(flags),
                                         static_cast<int>(timeout.count())) != 0)
                                     return detail::Failed("libvlc_media_parse_with_options");
                                 return {};
                             });
    }
    /// Parses it and waits until the parsing is over or `timeout` has passed,
    /// on the calling thread (libVLC 3.0.0): how the parsing ended. Not from
    /// inside an engine callback.
    Result<ParsedStatus> parseAndWait(ParseFlags flags, Milliseconds timeout) const {
        return detail::Checked(detail::MediaCompiled::ParseAndWait(*this, flags, timeout));
    }
    /// How its parsing ended; NotParsed while it has not (libVLC 3.0.0).
    Result<ParsedStatus> parsedStatus() const {
        return detail::Gated(native(), gates::libvlc_media_get_parsed_status,
                             [&]() -> Result<ParsedStatus> {
                                 return static_cast<ParsedStatus>(
                                     NewerEntryPoints.libvlc_media_get_parsed_status(native()));
                             });
    }
    /// Stops a parsing started by parse() (libVLC 3.0.0).
    Result<void> stopParsing() const {
        return detail::Gated(native(), gates::libvlc_media_parse_stop, [&]() -> Result<void> {
            NewerEntryPoints.libvlc_media_parse_stop(native());
            return {};
        });
    }
    /// What kind of media it is (libVLC 3.0.0).
    Result<MediaType> type() const {
        return detail::Gated(native(), gates::libvlc_media_get_type, [&]() -> Result<MediaType> {
            return static_cast<MediaType>(NewerEntryPoints.libvlc_media_get_type(native()));
        });
    }
    /// The files that play beside it (libVLC 3.0.0).
    Result<std::vector<MediaSlave>> slaves() const {
        return detail::Checked(detail::MediaCompiled::Slaves(*this));
    }
    /// Adds a file that plays beside it, at `location` (a URI), before it
    /// plays (libVLC 3.0.0).
    Result<void> addSlave(SlaveType type, unsigned priority, std::string_view location) const {
        return detail::Gated(native(), gates::libvlc_media_slaves_add, [&]() -> Result<void> {
            ClearEngineMessage();
            if (NewerEntryPoints.libvlc_media_slaves_add(
                    native(), static_cast<libvlc_media_slave_type_t>(type), priority,
                    std::string(location).c_str()) != 0)
                return detail::Failed("libvlc_media_slaves_add");
            return {};
        });
    }
    /// Removes the files added with addSlave() (libVLC 3.0.0).
    Result<void> clearSlaves() const {
        return detail::Gated(native(), gates::libvlc_media_slaves_clear, [&]() -> Result<void> {
            NewerEntryPoints.libvlc_media_slaves_clear(native());
            return {};
        });
    }
    /// Its elementary streams with their codecs, once it has been parsed or
    /// played (libVLC 2.1.0); empty before. The codecs' descriptions come
    /// from engines from 3.0.0 on.
    Result<std::vector<Track>> tracks() const {
        return detail::Checked(detail::MediaCompiled::Tracks(*this));
    }
    /// What the engine counted while it played it (libVLC 1.1.0); EngineFailed
    /// when the engine has no figures for it (it has not been played).
    Result<MediaStats> stats() const {
        return detail::Checked(detail::MediaCompiled::Stats(*this));
    }
    /// The media it holds (a playlist's entries, a directory's files, once
    /// parsed); empty when it holds none.
    CORVANE_EXPORT std::vector<Media> subitems() const;

    /// Subscribes `callable` to the media's events of kind `kind`. `callable`
    /// takes a `const Event&` or nothing, and runs on the instance's
    /// dispatcher (Events.h). Also takes an EventQueue. Engines older
    /// than 1.1.0: NeedsNewerEngine.
    template <class F>
    Result<Subscription> on(MediaEvent kind, F&& callable) const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_event_manager");
        return detail::Subscribe(Life(), EntryPoints.libvlc_media_event_manager(native()),
                                 instance_.native(), static_cast<int>(kind),
                                 std::forward<F>(callable));
    }

private:
    struct Traits {
        using Native = libvlc_media_t;
        static void Retain(Native* media) noexcept { EntryPoints.libvlc_media_retain(media); }
        static void Release(Native* media) noexcept { EntryPoints.libvlc_media_release(media); }
    };
    Media(libvlc_media_t* media, Instance instance) noexcept
        : media_(media), instance_(std::move(instance)) {}
    friend struct detail::MediaCompiled;
    /// A reference of its own, released with the last subscription.
    CORVANE_EXPORT std::shared_ptr<void> Life() const;

    detail::Counted<Traits> media_;
    Instance instance_;
};

}  // namespace corvane
