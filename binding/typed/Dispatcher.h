// Private to the binding: the thread of its own, one per engine instance,
// on which the program's event callables run and the releases that would
// wait for the engine thread they were asked on are done.
#pragma once

#include <corvane/libvlc_types.h>

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace corvane::detail {

// Runs posted tasks on its thread, one at a time, in the order posted. It
// lives while someone holds it (every posted task does, until it has run);
// its thread ends with it.
class Dispatcher : public std::enable_shared_from_this<Dispatcher> {
public:
    // The dispatcher of `instance`, started now if it has none.
    static std::shared_ptr<Dispatcher> Of(libvlc_instance_t* instance);

    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;
    // Ends the thread once the tasks posted are done: waits for it, unless
    // this thread is the dispatcher's own or an engine callback, which that
    // wait could wait on in turn; then the next dispatcher started or ended
    // elsewhere collects it.
    ~Dispatcher();

    // Runs `task` after the tasks posted before it; never waits for them.
    // `task` must not throw.
    void Post(std::function<void()> task);

    struct Queue;

private:
    explicit Dispatcher(libvlc_instance_t* instance);

    libvlc_instance_t* const instance_;
    const std::shared_ptr<Queue> queue_;
    std::thread thread_;
};

// Runs `task` here, or, when this thread runs one of the engine callbacks
// that `task` would wait for (`inside`), on the dispatcher of `instance`.
template <class Task>
void RunOutsideCallbacks(bool inside, libvlc_instance_t* instance, Task task) {
    if (!inside) task();
    else Dispatcher::Of(instance)->Post(std::move(task));
}

}  // namespace corvane::detail
