// The engine's callbacks reach the subscribed callables through one
// trampoline, which marks the thread as inside a callback of the sender:
// the calls that would wait for that very callback look at the mark.
#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>

#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace corvane {
namespace {

// The callback this thread runs now: its sender and its event manager.
struct CallbackMark {
    const void* sender = nullptr;
    libvlc_event_manager_t* events = nullptr;
};
thread_local CallbackMark current;

void Trampoline(const libvlc_event_t* record, void* data) noexcept {
    auto* listener = static_cast<EventListener*>(data);
    if (listener->cancelled.load(std::memory_order_acquire)) return;
    const CallbackMark outer = std::exchange(current, {listener->sender, listener->events});
    listener->deliver(*record);
    current = outer;
}

void Detach(EventListener& listener) {
    EntryPoints.libvlc_event_detach(listener.events, listener.type, Trampoline, &listener);
}

}  // namespace

const char AnyPlayerSender = 0;

EventListener::~EventListener() = default;

const void* CurrentCallbackSender() noexcept { return current.sender; }

Error InsideCallbackError(const char* entryPoint) {
    return {ErrorCode::InsideCallback, entryPoint, "", ""};
}

Result<Subscription> AttachListener(std::unique_ptr<EventListener> listener) {
    if (EngineVersion < EventNumbersSince)
        return Unexpected{UnservedError({"libvlc_event_attach", EventNumbersSince})};
    ClearEngineMessage();
    if (EntryPoints.libvlc_event_attach(listener->events, listener->type, Trampoline,
                                        listener.get()) != 0)
        return Unexpected{EngineFailure("libvlc_event_attach")};
    return Subscription(std::move(listener));
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        detach();
        listener_ = std::move(other.listener_);
    }
    return *this;
}

Subscription::~Subscription() { detach(); }

void Subscription::detach() noexcept {
    if (listener_ == nullptr) return;
    listener_->cancelled.store(true, std::memory_order_release);
    if (current.events != listener_->events) {
        // The engine's detach waits for a callback running on another thread.
        Detach(*listener_);
        listener_.reset();
        return;
    }
    // Inside a callback of the same event manager the engine's detach would
    // wait for this very callback: a helper thread detaches once it is over.
    // Nothing more is delivered meanwhile (cancelled).
    std::thread([listener = std::move(listener_)] { Detach(*listener); }).detach();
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
    const std::lock_guard<std::mutex> guard(state_->lock);
    if (state_->events.empty()) return std::nullopt;
    Event event = state_->events.front();
    state_->events.pop_front();
    return event;
}

std::size_t EventQueue::size() const {
    const std::lock_guard<std::mutex> guard(state_->lock);
    return state_->events.size();
}

std::size_t EventQueue::dropped() const {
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
    if (state.wakeUp) state.wakeUp->Wake();
}

std::unique_ptr<EventListener> QueueListener(const EventQueue& queue) {
    return std::make_unique<detail::CallableListener<std::function<void(const Event&)>>>(
        [state = queue.state_](const Event& event) { EventQueue::Push(*state, event); });
}

}  // namespace corvane
