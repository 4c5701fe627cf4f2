/// @file
/// Events: what the engine reports (corvane::PlayerEvent, corvane::MediaEvent,
/// a copy of each in corvane::Event), RAII subscriptions and a bounded
/// corvane::EventQueue drained on the caller's own thread.
///
/// Threads: a subscribed callable runs on a thread of the binding's own, one
/// per Instance (the dispatcher), never on the engine's thread that raised the
/// event. So every call of the typed layer is allowed inside it, stop(),
/// setMedia() and dropping the last handle of the player included. The
/// engine raised the event before the callable runs: by then the state may
/// have moved on (a TimeChanged's time is the one it had, player.time() the
/// one it has now). The callables of one Instance run one at a time, in the
/// order the engine raised their events; a slow one delays the others. An
/// exception that leaves a callable goes to the hook of
/// CallbackExceptions.h. The engine's synchronous callbacks (sinks, log,
/// dialogs, media input) still run on the engine's threads: see their
/// headers for what they may call.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/CallbackExceptions.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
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

/// One event, copied out of the engine's record together with what the
/// record points to (a media or renderer it names, held; a file or device
/// name, copied), so that it stays valid after the engine's callback: as long
/// as this Event or a copy of it lives. Copies share what they hold.
class Event {
public:
    /// A copy of the engine's record and of what it points to.
    CORVANE_EXPORT explicit Event(const libvlc_event_t& record);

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
    /// The copied record; what it points to lives as long as this Event. A
    /// media's Freed event names no media (null): it is gone.
    const libvlc_event_t& native() const noexcept { return record_; }

private:
    struct Held;
    libvlc_event_t record_;
    std::shared_ptr<const Held> held_;  // null when the record points to nothing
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
    /// Runs the callable for `event`, on the instance's dispatcher.
    virtual void deliver(const Event& event) = 0;

    std::shared_ptr<void> keepAlive;           ///< the sender's life: it outlives the attachment
    libvlc_event_manager_t* events = nullptr;  ///< the sender's event manager
    libvlc_instance_t* instance = nullptr;     ///< whose dispatcher runs the callable
    int type = 0;                              ///< the event attached to
    std::atomic<bool> cancelled{false};        ///< set once detached: deliver nothing more
};

/// Attaches `listener` (its fields set) to the engine: a Subscription, or the
/// engine's refusal. Engines older than 1.1.0 number their events otherwise:
/// NeedsNewerEngine for them.
CORVANE_EXPORT Result<Subscription> AttachListener(std::unique_ptr<EventListener> listener);

/// A listener that queues a copy of each event into `queue`; null for a
/// queue moved from.
CORVANE_EXPORT std::unique_ptr<EventListener> QueueListener(const EventQueue& queue);

/// The player whose synchronous engine callback (a video or audio sink's)
/// this thread runs now; &AnyPlayerSender inside the log, a dialog or a
/// media input, which any player's thread may run; null elsewhere, event
/// callables included.
CORVANE_EXPORT const void* CurrentCallbackSender() noexcept;

/// The sender of the engine callbacks that any player's thread may run.
CORVANE_EXPORT extern const char AnyPlayerSender;

/// Whether this thread runs an engine callback that `player`'s threads may
/// run: there the calls that wait for those threads (stop(), setMedia())
/// answer InsideCallback.
inline bool InsideCallbackOf(const void* player) noexcept {
    const void* sender = CurrentCallbackSender();
    return sender != nullptr && (sender == player || sender == &AnyPlayerSender);
}

/// The error of a call of `entryPoint` refused inside an engine callback.
CORVANE_EXPORT Error InsideCallbackError(const char* entryPoint);

namespace detail {

/// Held by the calls that wait for a player's threads (its stop, a new
/// media, the list player's moves): the engine keeps the player locked
/// while it waits, so a synchronous callable reading the player there
/// (time(), its tracks …) would wait for it in turn. While it lives, the
/// sinks of `player` begin no frame in the program's callables (a video lock
/// gets a picture that is never shown; a display or an audio play is
/// skipped) and none that began one still runs; what ends something (an
/// unlock, a cleanup) and the log's messages wait until the call is done
/// with the engine.
class CORVANE_EXPORT QuietCallbacks {
public:
    explicit QuietCallbacks(const void* player);
    QuietCallbacks(const QuietCallbacks&) = delete;
    QuietCallbacks& operator=(const QuietCallbacks&) = delete;
    ~QuietCallbacks();

private:
    std::shared_ptr<void> gate_;  // null: the player has no sink
};

/// The error of a call of `entryPoint` refused inside a callback, returned or thrown.
[[gnu::noinline, gnu::cold]] inline Failure Refused(const char* entryPoint) {
    return Fail(InsideCallbackError(entryPoint));
}

/// A listener that calls `F`, with the Event or with nothing.
template <class F>
class CallableListener final : public EventListener {
public:
    explicit CallableListener(F callable) : callable_(std::move(callable)) {}
    void deliver(const Event& event) override {
        if constexpr (std::is_invocable_v<F&, const Event&>) callable_(event);
        else callable_();
    }

private:
    F callable_;
};

}  // namespace detail

/// An attachment of a callable to an engine event, ended by its destructor
/// (or detach()). Move-only; [[nodiscard]]: a subscription dropped at once
/// (`player.on(kind, f).value();`) would end at the `;`.
///
/// Destroying it from another thread while its callable runs waits until the
/// callable returns; destroying it from inside its own callable does not
/// wait. After the destructor the callable is never called again (events
/// already raised included). It keeps its sender alive.
class [[nodiscard]] Subscription {
public:
    /// Attached to nothing.
    Subscription() noexcept = default;
    /// Takes over `other`'s attachment.
    Subscription(Subscription&& other) noexcept = default;
    /// Detaches its own attachment, then takes over `other`'s.
    Subscription& operator=(Subscription&& other) noexcept = default;
    /// Detaches.
    ~Subscription() = default;

    /// Detaches now; afterwards it is attached to nothing.
    void detach() noexcept { attachment_.end(); }
    /// Whether it is attached.
    bool attached() const noexcept { return attachment_.get() != nullptr; }

    /// @cond
    struct State;  // a listener as the engine holds it: see Events.cpp
    /// @endcond

private:
    struct Ending {
        using State = Subscription::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& attachment) noexcept;
    };
    explicit Subscription(std::shared_ptr<State> attachment) noexcept
        : attachment_(std::move(attachment)) {}

    detail::Owned<Ending> attachment_;
};

/// A bounded queue of events, filled on the instance's dispatcher, drained
/// with poll() on the caller's own thread (a GUI's, typically). Subscribe it
/// with a handle's on(kind, queue). When it is full, further events are
/// dropped and counted (dropped()). The wake-up callable runs on the
/// dispatcher after each event queued: it should only wake the draining
/// thread (post a message, write to a pipe).
///
/// Copies share one queue; a queue moved from is empty (poll() gives
/// nothing, size() and dropped() 0, subscribing it EmptyHandle). The queue
/// itself may be destroyed before its subscriptions: they keep what they fill
/// alive. poll(), size() and dropped() are thread-safe.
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
/// it) to event `type` of the sender that `keepAlive` keeps, whose event
/// manager is `events`, made from `instance`.
template <class F>
Result<Subscription> Subscribe(std::shared_ptr<void> keepAlive, libvlc_event_manager_t* events,
                               libvlc_instance_t* instance, int type, F&& callable) {
    std::unique_ptr<EventListener> listener;
    if constexpr (std::is_same_v<std::remove_cvref_t<F>, EventQueue>) {
        listener = QueueListener(callable);
        if (listener == nullptr) return detail::Emptied("libvlc_event_attach");
    } else {
        listener = std::make_unique<CallableListener<std::decay_t<F>>>(std::forward<F>(callable));
    }
    listener->keepAlive = std::move(keepAlive);
    listener->events = events;
    listener->instance = instance;
    listener->type = type;
    return Checked(AttachListener(std::move(listener)));
}

}  // namespace detail

}  // namespace corvane
