// The player's way out when its X server dies: Qt and Xlib then call exit(1)
// themselves, from whichever thread noticed, while the engine's threads still
// decode and draw. exit() would run the exit handlers (every library's static
// destructors, Mesa's and the C++ runtime's among them) under those threads,
// which then crash in freed memory. While an ExitGuard lives, exit() ends the
// process at once with the status it was given, without the exit handlers.
#pragma once

// Lives as long as the engine may run: around the window, which holds the
// engine from FormCreate to FormDestroy. Outside it exit() is the C library's.
class ExitGuard {
public:
    ExitGuard();
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
};
