// StartProbe <program> [argument...]: starts the program as a fresh process
// on $DISPLAY and waits until its top-level window is on the screen and
// painted (the menu bar drawn, so no longer one colour). Prints the
// milliseconds from fork to then, the process's CPU milliseconds by then and
// its peak resident set in KiB, then kills it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Milliseconds on the monotonic clock, so setting the system time during a run does not disturb
// the result. The origin is arbitrary, and only differences of two readings mean anything.
double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Returns -1 when the window has no such property or it is not one 32-bit value, and that matches
// no child in Painted.
long WindowPid(Display* display, Window window) {
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &left, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        // Xlib hands back format 32 data as an array of long, even where a long has 64 bits, so
        // reading it as a 32-bit type would be wrong.
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// A viewable top-level window of the process whose top strip is not one colour.
bool Painted(Display* display, pid_t child) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return false;
    bool painted = false;
    for (unsigned int i = 0; i < count && !painted; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || WindowPid(display, children[i]) != child) {
            continue;
        }
        // A window lower than 24 rows is read only to its own height, because XGetImage fails on a
        // rectangle that leaves the window.
        const int height = attributes.height < 24 ? attributes.height : 24;
        XImage* image =
            XGetImage(display, children[i], 0, 0, attributes.width, height, AllPlanes, ZPixmap);
        if (image == nullptr) continue;
        const unsigned long first = XGetPixel(image, 0, 0);
        // Both loops stop at the first pixel that differs from the top left one, so only a strip
        // still in one colour is read in full.
        for (int y = 0; y < height && !painted; ++y)
            for (int x = 0; x < attributes.width && !painted; ++x)
                painted = XGetPixel(image, x, y) != first;
        XDestroyImage(image);
    }
    if (children != nullptr) XFree(children);
    return painted;
}

long CpuMilliseconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), {});
    // The second field is the command name in parentheses and may itself hold spaces or a ')'.
    // Reading starts two characters after the last ')', at field 3.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    // `i` is the field's number in /proc/<pid>/stat, where 14 is user time and 15 system time,
    // both in clock ticks.
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    // At 100 ticks a second, 7 ticks come to 70 ms, so the result moves in steps of 10.
    return (utime + stime) * 1000 / sysconf(_SC_CLK_TCK);
}

long PeakResidentKiB(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(file, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: StartProbe <program> [argument...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "StartProbe: no display\n");
        return 1;
    }
    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    bool painted = false;
    // Painted comes first in the condition: once it holds, waitpid is not called again, so the
    // child stays unreaped and its /proc entry can still be read below. The loop also ends after
    // 60 s or when the child exits.
    while (!(painted = Painted(display, child)) && Now() - start < 60e3 &&
           waitpid(child, &status, WNOHANG) == 0) {
        usleep(1000);
    }
    // Taken before the /proc files are read, so that their reading is not counted.
    const double elapsed = Now() - start;
    if (painted)
        std::printf("%.1f %ld %ld\n", elapsed, CpuMilliseconds(child), PeakResidentKiB(child));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    return painted ? 0 : 1;
}
