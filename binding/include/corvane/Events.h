/// @file
/// Events: what the engine reports (corvane::PlayerEvent, corvane::MediaEvent,
/// a copy of each in corvane::Event), RAII subscriptions and a bounded
/// corvane::EventQueue drained on the caller's own thread.
///
/// Threads: a subscribed callable runs on the engine thread that raised the
/// event, while the engine waits for it. It may read the event, set flags,
/// push to its own queues and read the player's state; it must not throw and
/// must not wait for the engine. The calls that would wait for the very
/// callback they are made from (MediaPlayer::stop(), MediaPlayer::setMedia())
/// answer ErrorCode::InsideCallback there instead of hanging. Programs with a
/// thread of their own (a GUI) subscribe an EventQueue and drain it there.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Export.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <atomic>
#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace corvane {

/// The events of a MediaPlayer, with the engine's numbers (libvlc_event_e).
/// An engine does not send an event newer than itself: Vout needs 2.0.0,
/// ScrambledChanged 2.2.0, ESAdded to ChapterChanged 3.0.0.
enum class PlayerEvent {
    MediaChanged = 0x100,  ///< another media was set
    NothingSpecial,        ///< idle
    Opening,               ///< opening the media
    Buffering,             ///< buffering: Event::buffering()
    Playing,               ///< playing
    Paused,                ///< paused
    Stopped,               ///< stopped
    Forward,               ///< fast forward
    Backward,              ///< rewind
    EndReached,            ///< played to its end
    EncounteredError,      ///< the engine could not open or read the media
    TimeChanged,           ///< Event::time()
    PositionChanged,       ///< Event::position()
    SeekableChanged,       ///< Event::flag()
    PausableChanged,       ///< Event::flag()
    TitleChanged,          ///< Event::number(): the new title
    SnapshotTaken,         ///< a snapshot was written
    LengthChanged,         ///< Event::length()
    Vout,                  ///< Event::number(): video outputs now
    ScrambledChanged,      ///< Event::flag()
    ESAdded,               ///< a stream was found: Event::trackType(), Event::trackId()
    ESDeleted,             ///< a stream went: Event::trackType(), Event::trackId()
    ESSelected,            ///< a stream was selected: Event::trackType(), Event::trackId()
    Corked,                ///< another application took the audio output
    Uncorked,              ///< the audio output is back
    Muted,                 ///< muted
    Unmuted,               ///< unmuted
    AudioVolume,           ///< Event::volume()
    AudioDevice,           ///< the audio device changed
    ChapterChanged         ///< Event::number(): the new chapter
};

/// The events of a Media, with the engine's numbers (libvlc_event_e).
enum class MediaEvent {
    MetaChanged = 0,  ///< a meta changed
    SubItemAdded,     ///< a subitem was added
    DurationChanged,  ///< Event::length(): the new duration
    ParsedChanged,    ///< Event::number(): the parsed status
    Freed,            ///< the media is being freed
    StateChanged,     ///< Event::number(): the new libvlc_state_t
    SubItemTreeAdded  ///< the subitem tree was added
};

/// @cond
static_assert(static_cast<int>(PlayerEvent::MediaChanged) == libvlc_MediaPlayerMediaChanged);
static_assert(static_cast<int>(PlayerEvent::EndReached) == libvlc_MediaPlayerEndReached);
static_assert(static_cast<int>(PlayerEvent::LengthChanged) == libvlc_MediaPlayerLengthChanged);
static_assert(static_cast<int>(PlayerEvent::ESAdded) == libvlc_MediaPlayerESAdded);
static_assert(static_cast<int>(PlayerEvent::ChapterChanged) == libvlc_MediaPlayerChapterChanged);
static_assert(static_cast<int>(MediaEvent::ParsedChanged) == libvlc_MediaParsedChanged);
static_assert(static_cast<int>(MediaEvent::SubItemTreeAdded) == libvlc_MediaSubItemTreeAdded);
/// @endcond

/// One event, copied out of the engine's record. The numbers stay valid
/// after the callback; what the record points to (a new media, a file name)
/// only while the callback runs: native() gives the record's copy.
class Event {
public:
    /// A copy of the engine's record.
    explicit Event(const libvlc_event_t& record) noexcept : record_(record) {}

    /// The event's number (a libvlc_event_e).
    int type() const noexcept { return record_.type; }
    /// The event as a PlayerEvent (meaningful for a player's events).
    PlayerEvent playerEvent() const noexcept { return static_cast<PlayerEvent>(record_.type); }
    /// The event as a MediaEvent (meaningful for a media's events).
    MediaEvent mediaEvent() const noexcept { return static_cast<MediaEvent>(record_.type); }
    /// TimeChanged: the play time.
    Milliseconds time() const noexcept {
        return Milliseconds(record_.u.media_player_time_changed.new_time);
    }
    /// PositionChanged: the position, 0.0 to 1.0.
    float position() const noexcept { return record_.u.media_player_position_changed.new_position; }
    /// LengthChanged (player) or DurationChanged (media): the length.
    Milliseconds length() const noexcept {
        return Milliseconds(record_.type == libvlc_MediaDurationChanged
                                ? record_.u.media_duration_changed.new_duration
                                : record_.u.media_player_length_changed.new_length);
    }
    /// Buffering: how full the buffer is, in per cent.
    float buffering() const noexcept { return record_.u.media_player_buffering.new_cache; }
    /// AudioVolume: the volume, 1.0 for 100 %.
    float volume() const noexcept { return record_.u.media_player_audio_volume.volume; }
    /// SeekableChanged, PausableChanged, ScrambledChanged: the new value.
    bool flag() const noexcept {
        return record_.u.media_player_seekable_changed.new_seekable !=
               0;  // same place for all three
    }
    /// The number the event carries: TitleChanged, ChapterChanged, Vout,
    /// ParsedChanged, StateChanged.
    int number() const noexcept { return record_.u.media_player_title_changed.new_title; }
    /// ESAdded, ESDeleted, ESSelected: the kind of stream.
    TrackType trackType() const noexcept {
        return static_cast<TrackType>(record_.u.media_player_es_changed.i_type);
    }
    /// ESAdded, ESDeleted, ESSelected: the stream's id.
    int trackId() const noexcept { return record_.u.media_player_es_changed.i_id; }
    /// The copied record.
    const libvlc_event_t& native() const noexcept { return record_; }

private:
    libvlc_event_t record_;
};

class Subscription;
class EventQueue;

/// One callable attached to one event of one engine object: made by the
/// handles' on(), owned by its Subscription. Derive from it only to attach a
/// callable of another form.
class CORVANE_EXPORT EventListener {
public:
    EventListener() = default;
    EventListener(const EventListener&) = delete;
    EventListener& operator=(const EventListener&) = delete;
    virtual ~EventListener();
    /// Runs the callable for `record`, on the engine's thread.
    virtual void deliver(const libvlc_event_t& record) = 0;

    std::shared_ptr<void> keepAlive;           ///< the sender's life: it outlives the attachment
    libvlc_event_manager_t* events = nullptr;  ///< the sender's event manager
    const void* sender = nullptr;              ///< the sender, as InsideCallbackOf() knows it
    int type = 0;                              ///< the event attached to
    std::atomic<bool> cancelled{false};        ///< set once detached: deliver nothing more
};

/// Attaches `listener` (its fields set) to the engine: a Subscription, or the
/// engine's refusal. Engines older than 1.1.0 number their events otherwise:
/// NeedsNewerEngine for them.
CORVANE_EXPORT Result<Subscription> AttachListener(std::unique_ptr<EventListener> listener);

/// A listener that queues a copy of each event into `queue`.
CORVANE_EXPORT std::unique_ptr<EventListener> QueueListener(const EventQueue& queue);

/// The sender (EventListener::sender) of the engine callback that this
/// thread runs now; null outside callbacks.
CORVANE_EXPORT const void* CurrentCallbackSender() noexcept;

/// The sender of a media's events: the engine raises them on the thread of
/// whichever player plays the media, so InsideCallbackOf() counts them as
/// every player's.
CORVANE_EXPORT extern const char AnyPlayerSender;

/// Whether this thread runs a callback that `player` (or a media) raised.
inline bool InsideCallbackOf(const void* player) noexcept {
    const void* sender = CurrentCallbackSender();
    return sender != nullptr && (sender == player || sender == &AnyPlayerSender);
}

/// The error of a call of `entryPoint` refused inside an engine callback.
CORVANE_EXPORT Error InsideCallbackError(const char* entryPoint);

namespace detail {

/// The error of a call of `entryPoint` refused inside a callback, returned or thrown.
[[gnu::noinline, gnu::cold]] inline Failure Refused(const char* entryPoint) {
    return Fail(InsideCallbackError(entryPoint));
}

}  // namespace detail

namespace detail {

/// A listener that calls `F`, with the Event or with nothing.
template <class F>
class CallableListener final : public EventListener {
public:
    explicit CallableListener(F callable) : callable_(std::move(callable)) {}
    void deliver(const libvlc_event_t& record) override {
        if constexpr (std::is_invocable_v<F&, const Event&>) callable_(Event(record));
        else callable_();
    }

private:
    F callable_;
};

}  // namespace detail

/// An attachment of a callable to an engine event, ended by its destructor
/// (or detach()). Move-only.
///
/// Destroying it from another thread while its callable runs waits until the
/// callable returns; destroying it from inside its own callable (or another
/// of the same sender) stops further calls at once and leaves the engine's
/// detach to a helper thread. After the destructor the callable is never
/// called again. It keeps its sender alive.
class CORVANE_EXPORT Subscription {
public:
    /// Attached to nothing.
    Subscription() noexcept = default;
    /// Takes over `other`'s attachment.
    Subscription(Subscription&& other) noexcept = default;
    /// Detaches its own attachment, then takes over `other`'s.
    Subscription& operator=(Subscription&& other) noexcept;
    /// Detaches.
    ~Subscription();

    /// Detaches now; afterwards it is attached to nothing.
    void detach() noexcept;
    /// Whether it is attached.
    bool attached() const noexcept { return listener_ != nullptr; }

private:
    friend Result<Subscription> AttachListener(std::unique_ptr<EventListener> listener);
    explicit Subscription(std::unique_ptr<EventListener> listener) noexcept
        : listener_(std::move(listener)) {}

    std::unique_ptr<EventListener> listener_;
};

/// A bounded queue of events, filled on the engine's threads, drained with
/// poll() on the caller's own thread (a GUI's, typically). Subscribe it with
/// a handle's on(kind, queue). When it is full, further events are dropped
/// and counted (dropped()). The wake-up callable runs on the engine's thread
/// after each event queued: it should only wake the draining thread (post a
/// message, write to a pipe) and must not call the engine.
///
/// The queue itself may be destroyed before its subscriptions: they keep
/// what they fill alive. poll(), size() and dropped() are thread-safe.
class CORVANE_EXPORT EventQueue {
public:
    /// A queue of at most `capacity` events (at least 1), with no wake-up.
    explicit EventQueue(std::size_t capacity);
    /// A queue of at most `capacity` events that calls `wakeUp()` after each
    /// event queued.
    template <class WakeUp>
    requires std::invocable<WakeUp&> EventQueue(std::size_t capacity, WakeUp wakeUp)
        : EventQueue(capacity) {
        SetWakeUp(std::make_unique<Waker<WakeUp>>(std::move(wakeUp)));
    }

    /// The oldest event queued, taken out of the queue; nothing when empty.
    std::optional<Event> poll();
    /// How many events are queued.
    std::size_t size() const;
    /// How many events were dropped because the queue was full.
    std::size_t dropped() const;

private:
    friend std::unique_ptr<EventListener> QueueListener(const EventQueue& queue);
    struct State;
    static void Push(State& state, const Event& event);
    struct WakerBase {
        virtual ~WakerBase() = default;
        virtual void Wake() = 0;
    };
    template <class WakeUp>
    struct Waker final : WakerBase {
        explicit Waker(WakeUp wakeUp) : wakeUp_(std::move(wakeUp)) {}
        void Wake() override { wakeUp_(); }
        WakeUp wakeUp_;
    };
    void SetWakeUp(std::unique_ptr<WakerBase> wakeUp);

    std::shared_ptr<State> state_;
};

namespace detail {

/// Subscribes `callable` (or, for an EventQueue, a copy of each event into
/// it) to event `type` of `sender`, whose event manager is `events`.
template <class F>
Result<Subscription> Subscribe(std::shared_ptr<void> keepAlive, libvlc_event_manager_t* events,
                               const void* sender, int type, F&& callable) {
    std::unique_ptr<EventListener> listener;
    if constexpr (std::is_same_v<std::remove_cvref_t<F>, EventQueue>) {
        listener = QueueListener(callable);
    } else {
        listener = std::make_unique<CallableListener<std::decay_t<F>>>(std::forward<F>(callable));
    }
    listener->keepAlive = std::move(keepAlive);
    listener->events = events;
    listener->sender = sender;
    listener->type = type;
    return Checked(AttachListener(std::move(listener)));
}

}  // namespace detail

}  // namespace corvane
