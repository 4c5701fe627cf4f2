// One thread per engine instance for what must not run on the engine's own
// threads. The engine raises events on threads that hold its locks and waits
// for the callbacks it calls there, so a program's callable run in place
// could not call the engine back (stop, time(), setTime() would wait on
// themselves); run here, after the fact, it can call anything.
#include "Dispatcher.h"

#include "Lasting.h"

#include <corvane/Events.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace corvane::detail {

struct Dispatcher::Queue {
    struct Task {
        std::function<void()> run;
        std::shared_ptr<Dispatcher> keep;  // the dispatcher lives until its tasks have run
    };
    std::mutex lock;
    std::condition_variable ready;
    std::deque<Task> tasks;
    bool ending = false;    // no task will come any more: end once they are done
    bool finished = false;  // the thread has left its loop
};

namespace {

// Which dispatcher each instance has, and the threads of the dispatchers
// that ended where they could not be waited for. Made on first use and never
// destroyed: a handle dropped by a late exit handler still finds it.
struct Dispatchers {
    struct Ended {
        std::thread thread;
        std::shared_ptr<Dispatcher::Queue> queue;
    };
    std::mutex lock;
    std::map<libvlc_instance_t*, std::weak_ptr<Dispatcher>> running;
    std::vector<Ended> ended;
};

// Joins the threads of ended dispatchers that have left their loop, so that
// the join never waits. Under the lock of `all`.
void CollectEnded(Dispatchers& all) {
    std::erase_if(all.ended, [](Dispatchers::Ended& ended) {
        {
            const std::lock_guard<std::mutex> guard(ended.queue->lock);
            if (!ended.queue->finished) return false;
        }
        ended.thread.join();
        return true;
    });
}

void Run(const std::shared_ptr<Dispatcher::Queue>& queue) {
    std::unique_lock<std::mutex> guard(queue->lock);
    for (;;) {
        queue->ready.wait(guard, [&] { return queue->ending || !queue->tasks.empty(); });
        if (queue->tasks.empty()) break;
        Dispatcher::Queue::Task task = std::move(queue->tasks.front());
        queue->tasks.pop_front();
        guard.unlock();
        task.run();
        // What the task holds goes now, outside the lock: it may be the
        // dispatcher itself.
        task = {};
        guard.lock();
    }
    queue->finished = true;
}

}  // namespace

Dispatcher::Dispatcher(libvlc_instance_t* instance)
    : instance_(instance), queue_(std::make_shared<Queue>()), thread_(Run, queue_) {}

std::shared_ptr<Dispatcher> Dispatcher::Of(libvlc_instance_t* instance) {
    Dispatchers& all = LastingInstance<Dispatchers>();
    const std::lock_guard<std::mutex> guard(all.lock);
    CollectEnded(all);
    std::weak_ptr<Dispatcher>& entry = all.running[instance];
    if (std::shared_ptr<Dispatcher> running = entry.lock()) return running;
    std::shared_ptr<Dispatcher> started(new Dispatcher(instance));
    entry = started;
    return started;
}

Dispatcher::~Dispatcher() {
    {
        const std::lock_guard<std::mutex> guard(queue_->lock);
        queue_->ending = true;
    }
    queue_->ready.notify_one();
    const bool wait =
        thread_.get_id() != std::this_thread::get_id() && CurrentCallbackSender() == nullptr;
    {
        Dispatchers& all = LastingInstance<Dispatchers>();
        const std::lock_guard<std::mutex> guard(all.lock);
        // A dispatcher started since for the same instance stays.
        if (const auto entry = all.running.find(instance_);
            entry != all.running.end() && entry->second.expired())
            all.running.erase(entry);
        if (!wait) {
            all.ended.push_back({std::move(thread_), queue_});
            return;
        }
        CollectEnded(all);
    }
    thread_.join();
}

void Dispatcher::Post(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> guard(queue_->lock);
        queue_->tasks.push_back({std::move(task), shared_from_this()});
    }
    queue_->ready.notify_one();
}

}  // namespace corvane::detail
