#include "SinkGate.h"

#include "Lasting.h"

#include <corvane/Events.h>

#include <atomic>
#include <map>

namespace corvane::detail {

namespace {

// Each player's gate, while something holds it. Never destroyed: sinks may
// end after main.
struct Gates {
    std::mutex lock;
    std::map<const void*, std::weak_ptr<SinkGate>> of;
};

}  // namespace

std::shared_ptr<SinkGate> SinkGate::Of(libvlc_media_player_t* player) {
    Gates& gates = LastingInstance<Gates>();
    const std::lock_guard<std::mutex> guard(gates.lock);
    std::weak_ptr<SinkGate>& entry = gates.of[player];
    std::shared_ptr<SinkGate> gate = entry.lock();
    if (gate == nullptr) {
        // Gone players' entries go here rather than in a deleter, which would
        // need this lock while a caller of Find() may hold the last reference.
        std::erase_if(gates.of, [](const auto& other) { return other.second.expired(); });
        gate = std::make_shared<SinkGate>();
        gates.of[player] = gate;
    }
    return gate;
}

std::shared_ptr<SinkGate> SinkGate::Find(const void* player) {
    Gates& gates = LastingInstance<Gates>();
    const std::lock_guard<std::mutex> guard(gates.lock);
    const auto entry = gates.of.find(player);
    return entry != gates.of.end() ? entry->second.lock() : nullptr;
}

SinkGate::Pass::Pass(SinkGate& gate) : gate_(gate) {
    const std::lock_guard<std::mutex> guard(gate_.lock_);
    open_ = gate_.closed_ == 0;
    if (open_) ++gate_.running_;
}

SinkGate::Pass::~Pass() {
    if (!open_) return;
    const std::lock_guard<std::mutex> guard(gate_.lock_);
    if (--gate_.running_ == 0) gate_.idle_.notify_all();
}

void SinkGate::RunOrDefer(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        if (closed_ > 0) {
            deferred_.push_back(std::move(task));
            return;
        }
        ++running_;
    }
    task();
    const std::lock_guard<std::mutex> guard(lock_);
    if (--running_ == 0) idle_.notify_all();
}

void SinkGate::RunDeferred() {
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        tasks.swap(deferred_);
    }
    for (const auto& task : tasks) task();
}

void SinkGate::Close() {
    std::unique_lock<std::mutex> guard(lock_);
    ++closed_;
    idle_.wait(guard, [this] { return running_ == 0; });
}

void SinkGate::Open() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        --closed_;
    }
    // This call is done with the engine: what waited may wait for another
    // one still in there, which does not wait for this thread. A sink that
    // ends runs its own here, before it is gone.
    RunDeferred();
}

namespace {
constinit std::atomic<int> waits{0};
}  // namespace

int PlayerWaits() noexcept { return waits.load(std::memory_order_acquire); }

QuietCallbacks::QuietCallbacks(const void* player) : gate_(SinkGate::Find(player)) {
    waits.fetch_add(1, std::memory_order_acq_rel);
    WaitForLogCallables();
    if (gate_ != nullptr) static_cast<SinkGate*>(gate_.get())->Close();
}

QuietCallbacks::~QuietCallbacks() {
    if (gate_ != nullptr) static_cast<SinkGate*>(gate_.get())->Open();
    if (waits.fetch_sub(1, std::memory_order_acq_rel) == 1) DeliverLogBacklog();
}

}  // namespace corvane::detail
