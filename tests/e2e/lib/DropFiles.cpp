// Drags files onto a window and drops them there, as a file manager does:
// the X drag-and-drop protocol (XDND) from a window of its own, the files
// offered as text/uri-list.
//   DropFiles <window id> <x> <y> <file>...
// x and y are relative to the window, which must accept drops (XdndAware).
// Ends with 0 once the window has taken the drop, 1 when it refused it or
// said nothing within 10 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

namespace {

constexpr long OurVersion = 5;
constexpr int TimeoutSeconds = 10;
constexpr std::chrono::milliseconds LeaveGrace{300};

Display* display;
Atom Intern(const char* name) { return XInternAtom(display, name, False); }

// file:///path, every byte but the unreserved ones and '/' percent-encoded.
std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) ||
            std::string("-._~/").find(static_cast<char>(c)) != std::string::npos) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

void Send(Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    const long data[5] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i) event.xclient.data.l[i] = data[i];
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

// The next event, or false once the deadline has passed.
bool NextEvent(XEvent& event, std::time_t deadline) {
    while (XPending(display) == 0) {
        const std::time_t now = std::time(nullptr);
        if (now >= deadline) return false;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval wait{deadline - now, 0};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &wait);
    }
    XNextEvent(display, &event);
    return true;
}

int Fail(const char* text) {
    std::fprintf(stderr, "DropFiles: %s\n", text);
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) return Fail("usage: DropFiles <window id> <x> <y> <file>...");
    display = XOpenDisplay(nullptr);
    if (display == nullptr) return Fail("no display");
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    std::string uris;
    for (int i = 4; i < argc; ++i) uris += FileUri(argv[i]) + "\r\n";

    const Atom aware = Intern("XdndAware"), enter = Intern("XdndEnter"),
               position = Intern("XdndPosition"), status = Intern("XdndStatus"),
               drop = Intern("XdndDrop"), finished = Intern("XdndFinished"),
               leave = Intern("XdndLeave"), selection = Intern("XdndSelection"),
               copy = Intern("XdndActionCopy"), uriList = Intern("text/uri-list");

    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(display, target, aware, 0, 1, False, XA_ATOM, &type, &format, &count,
                           &after, &value) != Success ||
        count == 0)
        return Fail("the window does not take drops (no XdndAware)");
    const long version = std::min(OurVersion, *reinterpret_cast<long*>(value));
    XFree(value);

    const Window root = DefaultRootWindow(display);
    const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, selection, source, CurrentTime);
    int rootX, rootY;
    Window child;
    XTranslateCoordinates(display, target, root, x, y, &rootX, &rootY, &child);

    Send(target, enter, static_cast<long>(source), version << 24, static_cast<long>(uriList), 0, 0);
    Send(target, position, static_cast<long>(source), 0, (rootX << 16) | rootY, CurrentTime,
         static_cast<long>(copy));

    const std::time_t deadline = std::time(nullptr) + TimeoutSeconds;
    bool dropped = false;
    XEvent event;
    while (NextEvent(event, deadline)) {
        if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
            if ((event.xclient.data.l[1] & 1) == 0) {
                Send(target, leave, static_cast<long>(source), 0, 0, 0, 0);
                // The leave has no answer: the source stays a moment, so that
                // the window ends this drag before the next one starts.
                XSync(display, False);
                std::this_thread::sleep_for(LeaveGrace);
                return Fail("the window refused the drop");
            }
            Send(target, drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
            dropped = true;
        } else if (event.type == SelectionRequest) {
            // The window asks for the files.
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            reply.xselection.property = None;
            if (request.target == uriList) {
                const Atom property = request.property != None ? request.property : request.target;
                XChangeProperty(display, request.requestor, property, uriList, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(uris.data()),
                                static_cast<int>(uris.size()));
                reply.xselection.property = property;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
            XSync(display, False);  // every message sent has reached the server
            return 0;
        }
    }
    return Fail(dropped ? "the window did not finish the drop" : "the window did not answer");
}
