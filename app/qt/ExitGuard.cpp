#include "ExitGuard.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<int> guards{0};

}  // namespace

ExitGuard::ExitGuard() { guards.fetch_add(1); }

ExitGuard::~ExitGuard() { guards.fetch_sub(1); }

// The executable's exit() comes first in every library's symbol lookup
// (exported with --export-dynamic-symbol), so Qt's and Xlib's calls arrive
// here. Nothing is flushed on the guarded way: a lock that a stopped thread
// holds must not keep a dying process alive; the player writes only to
// standard error, which is not buffered.
extern "C" [[noreturn]] void exit(int status) noexcept {
    if (guards.load() > 0) _exit(status);
    using ExitFunction = void (*)(int);
    if (const auto next = reinterpret_cast<ExitFunction>(dlsym(RTLD_NEXT, "exit"))) next(status);
    _exit(status);  // not reached: the C library's exit() does not return
}
