// The engine's callbacks reach the subscribed callables through one
// trampoline, which copies the event and posts it to the instance's
// dispatcher: the callable runs there, where calling the engine back cannot
// wait on the engine's own thread.
#include "CallbackThreads.h"
#include "Dispatcher.h"
#include "EventAttach.h"

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/NewerEntryPointTable.h>

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

namespace corvane {

// A listener as the engine holds it (the data of its callback): the
// listener, the dispatcher that runs it (null: run in place, on the
// engine's thread) and the lock held while its callable runs.
struct Subscription::State : std::enable_shared_from_this<Subscription::State> {
    explicit State(std::unique_ptr<EventListener> owned) : listener(std::move(owned)) {}
    // Attaches `attachment` to the engine.
    static Result<Subscription> Attach(std::shared_ptr<State> attachment);
    const std::unique_ptr<EventListener> listener;
    std::shared_ptr<detail::Dispatcher> dispatcher;
    std::mutex delivering;
};

using Attachment = Subscription::State;

namespace {

// The engine callback this thread runs now, if any: a sink's player, or
// AnyPlayerSender.
thread_local const void* currentSender = nullptr;
// The attachment whose callable this thread runs now (on a dispatcher).
thread_local const Attachment* delivering = nullptr;

void Deliver(Attachment& attachment, const Event& event) noexcept {
    const std::lock_guard<std::mutex> guard(attachment.delivering);
    // Detached after the engine raised it.
    if (attachment.listener->cancelled.load(std::memory_order_acquire)) return;
    const Attachment* outer = std::exchange(delivering, &attachment);
    detail::Guarded(CallbackKind::Event, [&] { attachment.listener->deliver(event); });
    delivering = outer;
}

void Dispatched(const libvlc_event_t* record, void* data) noexcept {
    auto* attachment = static_cast<Attachment*>(data);
    if (attachment->listener->cancelled.load(std::memory_order_acquire)) return;
    detail::Guarded(CallbackKind::Event, [&] {
        attachment->dispatcher->Post([held = attachment->shared_from_this(),
                                      event = Event(*record)] { Deliver(*held, event); });
    });
}

void InPlace(const libvlc_event_t* record, void* data) noexcept {
    auto* attachment = static_cast<Attachment*>(data);
    detail::Guarded(CallbackKind::Event, [&] { attachment->listener->deliver(Event(*record)); });
}

libvlc_callback_t TrampolineOf(const Attachment& attachment) {
    return attachment.dispatcher != nullptr ? Dispatched : InPlace;
}

// Where a record points to something that goes with the engine's callback.
libvlc_media_t** MediaIn(libvlc_event_t& record) {
    switch (record.type) {
        case libvlc_MediaSubItemAdded: return &record.u.media_subitem_added.new_child;
        case libvlc_MediaSubItemTreeAdded: return &record.u.media_subitemtree_added.item;
        case libvlc_MediaPlayerMediaChanged: return &record.u.media_player_media_changed.new_media;
        case libvlc_MediaListItemAdded: return &record.u.media_list_item_added.item;
        case libvlc_MediaListWillAddItem: return &record.u.media_list_will_add_item.item;
        case libvlc_MediaListItemDeleted: return &record.u.media_list_item_deleted.item;
        case libvlc_MediaListWillDeleteItem: return &record.u.media_list_will_delete_item.item;
        case libvlc_MediaListPlayerNextItemSet:
            return &record.u.media_list_player_next_item_set.item;
        default: return nullptr;
    }
}

libvlc_renderer_item_t** RendererIn(libvlc_event_t& record) {
    switch (record.type) {
        case libvlc_RendererDiscovererItemAdded:
            return &record.u.renderer_discoverer_item_added.item;
        case libvlc_RendererDiscovererItemDeleted:
            return &record.u.renderer_discoverer_item_deleted.item;
        default: return nullptr;
    }
}

// The texts a record points to, at most two.
std::pair<const char**, const char**> TextsIn(libvlc_event_t& record) {
    if (record.type == libvlc_MediaPlayerSnapshotTaken)
        return {const_cast<const char**>(&record.u.media_player_snapshot_taken.psz_filename),
                nullptr};
    if (record.type == libvlc_MediaPlayerAudioDevice)
        return {&record.u.media_player_audio_device.device, nullptr};
    if (record.type >= libvlc_VlmMediaAdded && record.type <= libvlc_VlmMediaInstanceStatusError)
        return {&record.u.vlm_media_event.psz_media_name,
                &record.u.vlm_media_event.psz_instance_name};
    return {nullptr, nullptr};
}

}  // namespace

// What a copied record points to, held for as long as a copy lives.
struct Event::Held {
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (media != nullptr) EntryPoints.libvlc_media_release(media);
        if (renderer != nullptr) NewerEntryPoints.libvlc_renderer_item_release(renderer);
    }
    libvlc_media_t* media = nullptr;
    libvlc_renderer_item_t* renderer = nullptr;
    std::string texts[2];
};

Event::Event(const libvlc_event_t& record) : record_(record) {
    // Gone once the callback returns: no media to hold.
    if (record_.type == libvlc_MediaFreed) record_.u.media_freed.md = nullptr;
    libvlc_media_t** media = MediaIn(record_);
    libvlc_renderer_item_t** renderer = RendererIn(record_);
    const auto [first, second] = TextsIn(record_);
    if ((media == nullptr || *media == nullptr) && (renderer == nullptr || *renderer == nullptr) &&
        first == nullptr)
        return;
    auto held = std::make_shared<Held>();
    if (media != nullptr && *media != nullptr) {
        EntryPoints.libvlc_media_retain(*media);
        held->media = *media;
    }
    if (renderer != nullptr && *renderer != nullptr)
        held->renderer = NewerEntryPoints.libvlc_renderer_item_hold(*renderer);
    std::size_t index = 0;
    for (const char** text : {first, second}) {
        if (text == nullptr || *text == nullptr) continue;
        held->texts[index] = *text;
        *text = held->texts[index++].c_str();
    }
    held_ = std::move(held);
}

const char AnyPlayerSender = 0;

EventListener::~EventListener() = default;

const void* CurrentCallbackSender() noexcept { return currentSender; }

const void* detail::MarkCallbackSender(const void* sender) noexcept {
    return std::exchange(currentSender, sender);
}

Error InsideCallbackError(const char* entryPoint) {
    return {ErrorCode::InsideCallback, entryPoint, "", ""};
}

Result<Subscription> Subscription::State::Attach(std::shared_ptr<Attachment> attachment) {
    // Events carry the numbers of libvlc_event_e from 1.1.0 on.
    constexpr EntryPointGate attach{"libvlc_event_attach", EventNumbersSince,
                                    &detail::VersionReached<EventNumbersSince>};
    if (!detail::Serves(attach)) return Unexpected{UnservedError(attach)};
    const EventListener& listener = *attachment->listener;
    ClearEngineMessage();
    if (EntryPoints.libvlc_event_attach(listener.events, listener.type, TrampolineOf(*attachment),
                                        attachment.get()) != 0)
        return Unexpected{EngineFailure("libvlc_event_attach")};
    return Subscription(std::move(attachment));
}

Result<Subscription> AttachListener(std::unique_ptr<EventListener> listener) {
    if (listener == nullptr) return Unexpected{EmptyHandleError("libvlc_event_attach")};
    auto attachment = std::make_shared<Attachment>(std::move(listener));
    attachment->dispatcher = detail::Dispatcher::Of(attachment->listener->instance);
    return Attachment::Attach(std::move(attachment));
}

Result<Subscription> AttachInPlace(std::unique_ptr<EventListener> listener) {
    return Attachment::Attach(std::make_shared<Attachment>(std::move(listener)));
}

void Subscription::Ending::End(std::shared_ptr<Attachment>& attachment) noexcept {
    EventListener& listener = *attachment->listener;
    listener.cancelled.store(true, std::memory_order_release);
    // The engine's detach waits for its trampoline, which never waits.
    EntryPoints.libvlc_event_detach(listener.events, listener.type, TrampolineOf(*attachment),
                                    attachment.get());
    // A callable running now: wait until it returns, unless it is this very
    // callable, or this thread runs an engine callback that the callable
    // might be waiting for.
    if (delivering != attachment.get() && currentSender == nullptr) {
        const std::lock_guard<std::mutex> running(attachment->delivering);
    }
}

// --- the queue -------------------------------------------------------------------

struct EventQueue::State {
    explicit State(std::size_t limit) : capacity(limit < 1 ? 1 : limit) {}
    const std::size_t capacity;
    mutable std::mutex lock;
    std::deque<Event> events;
    std::size_t dropped = 0;
    std::unique_ptr<WakerBase> wakeUp;  // set before the first subscription, then only read
};

EventQueue::EventQueue(std::size_t capacity) : state_(std::make_shared<State>(capacity)) {}

void EventQueue::SetWakeUp(std::unique_ptr<WakerBase> wakeUp) {
    state_->wakeUp = std::move(wakeUp);
}

std::optional<Event> EventQueue::poll() {
    if (state_ == nullptr) return std::nullopt;
    const std::lock_guard<std::mutex> guard(state_->lock);
    if (state_->events.empty()) return std::nullopt;
    Event event = state_->events.front();
    state_->events.pop_front();
    return event;
}

std::size_t EventQueue::size() const {
    if (state_ == nullptr) return 0;
    const std::lock_guard<std::mutex> guard(state_->lock);
    return state_->events.size();
}

std::size_t EventQueue::dropped() const {
    if (state_ == nullptr) return 0;
    const std::lock_guard<std::mutex> guard(state_->lock);
    return state_->dropped;
}

void EventQueue::Push(State& state, const Event& event) {
    {
        const std::lock_guard<std::mutex> guard(state.lock);
        if (state.events.size() >= state.capacity) {
            ++state.dropped;
            return;
        }
        state.events.push_back(event);
    }
    if (state.wakeUp) detail::Guarded(CallbackKind::QueueWakeUp, [&] { state.wakeUp->Wake(); });
}

std::unique_ptr<EventListener> QueueListener(const EventQueue& queue) {
    if (queue.state_ == nullptr) return nullptr;
    return std::make_unique<detail::CallableListener<std::function<void(const Event&)>>>(
        [state = queue.state_](const Event& event) { EventQueue::Push(*state, event); });
}

}  // namespace corvane
