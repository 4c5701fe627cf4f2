// Reads the windows of an X display for the end-to-end tests, which drive
// them with xdotool as a user would, and writes "key=value" lines.
//
//   X11Probe describe            the window description (DescribeWindow.h)
//   X11Probe window CAPTION      the viewable window titled CAPTION, at most
//                                two levels below the root (inside a window
//                                manager's frame): its id, whether it is
//                                mapped, its place and size on the screen,
//                                the same with its frame and border, and the
//                                screen rectangle of its largest child (the
//                                player's client area); exits with 1 when
//                                there is no such window
//   X11Probe id WINDOW           the same for the window with that id (as
//                                xdotool prints it)
//   X11Probe pixels X,Y...       the colour at each screen point, RRGGBB
//
// Rectangles are "left,top,width,height".
#include "DescribeWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Rectangle {
    int left = 0, top = 0, width = 0, height = 0;
};

void PrintRectangle(const char* key, const Rectangle& r) {
    std::printf("%s=%d,%d,%d,%d\n", key, r.left, r.top, r.width, r.height);
}

// The title as a window manager shows it: _NET_WM_NAME (UTF-8), else WM_NAME.
std::string Title(Display* display, Window window) {
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &remaining, &data) == Success &&
        data != nullptr && type == utf8) {
        title.assign(reinterpret_cast<const char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(display, window, &name) && name != nullptr) title = name;
        if (name != nullptr) XFree(name);
    }
    if (data != nullptr) XFree(data);
    return title;
}

bool Viewable(Display* display, Window window, XWindowAttributes& attributes) {
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

Window FindWindow(Display* display, Window parent, const std::string& caption, int depth) {
    Window root = None, up = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count)) return None;
    Window found = None;
    // Top of the stacking order first, as a person would see it.
    for (unsigned int i = count; found == None && i-- > 0;) {
        XWindowAttributes attributes;
        if (!Viewable(display, children[i], attributes)) continue;
        if (Title(display, children[i]) == caption) found = children[i];
        else if (depth > 1) found = FindWindow(display, children[i], caption, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// The window's inside on the screen.
Rectangle ScreenRectangle(Display* display, Window window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    Rectangle r{0, 0, attributes.width, attributes.height};
    Window child = None;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &r.left, &r.top, &child);
    return r;
}

// The window with its frame: its ancestor right below the root (the window
// itself when no window manager framed it), the X border included.
Rectangle OuterRectangle(Display* display, Window window) {
    for (;;) {
        Window root = None, parent = None, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count)) break;
        if (children != nullptr) XFree(children);
        if (parent == root || parent == None) break;
        window = parent;
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    const int border = attributes.border_width;
    return {attributes.x, attributes.y, attributes.width + 2 * border,
            attributes.height + 2 * border};
}

Rectangle LargestChild(Display* display, Window window) {
    Window root = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    Rectangle largest;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return largest;
    for (unsigned int i = 0; i < count; ++i) {
        const Rectangle r = ScreenRectangle(display, children[i]);
        if (r.width * r.height > largest.width * largest.height) largest = r;
    }
    if (children != nullptr) XFree(children);
    return largest;
}

int ProbeWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (window == None || !XGetWindowAttributes(display, window, &attributes)) return 1;
    std::printf("id=%lu\n", window);
    std::printf("mapped=%d\n", Viewable(display, window, attributes));
    PrintRectangle("geometry", ScreenRectangle(display, window));
    PrintRectangle("frame", OuterRectangle(display, window));
    PrintRectangle("client", LargestChild(display, window));
    return 0;
}

// The channel that a TrueColor mask selects, scaled to 0..255.
unsigned long Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long maximum = mask >> shift;
    return ((pixel & mask) >> shift) * 255 / maximum;
}

int ProbePixels(Display* display, int count, char** points) {
    const Window root = DefaultRootWindow(display);
    const Visual* visual = DefaultVisual(display, DefaultScreen(display));
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(points[i], "%d,%d", &x, &y) != 2) return 2;
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (image == nullptr) return 1;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        std::printf("%d,%d=%02lX%02lX%02lX\n", x, y, Channel(pixel, visual->red_mask),
                    Channel(pixel, visual->green_mask), Channel(pixel, visual->blue_mask));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "describe") {
        PrintWindowDescription();
        return 0;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr, "X11Probe: cannot open the display '%s'\n",
                     name != nullptr ? name : "");
        return 2;
    }
    int status = 2;
    if (command == "window" && argc == 3)
        status = ProbeWindow(display, FindWindow(display, DefaultRootWindow(display), argv[2], 2));
    else if (command == "id" && argc == 3)
        status = ProbeWindow(display, std::strtoul(argv[2], nullptr, 0));
    else if (command == "pixels" && argc > 2) status = ProbePixels(display, argc - 2, argv + 2);
    else
        std::fprintf(stderr,
                     "usage: X11Probe describe | window CAPTION | id WINDOW | pixels X,Y...\n");
    XCloseDisplay(display);
    return status;
}
