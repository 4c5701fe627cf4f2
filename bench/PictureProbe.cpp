// PictureProbe <start ns> <x> <y> <width> <height>: waits until the benchmark
// clip's picture fills the middle of that screen rectangle (seven points, all
// strongly red-orange, which neither a black client area nor a grey dialog
// is) and prints the milliseconds since <start>, a CLOCK_REALTIME time in
// nanoseconds (date +%s%N). Gives up after 30 s.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long NowNanoseconds() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

bool Coloured(unsigned long pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return r - b >= 64 && r >= g;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: PictureProbe <start ns> <x> <y> <width> <height>\n");
        return 2;
    }
    const long long start = std::atoll(argv[1]);
    const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
    const int width = std::atoi(argv[4]), height = std::atoi(argv[5]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "PictureProbe: no display\n");
        return 1;
    }
    const int points[][2] = {{10, 50}, {30, 50}, {50, 50}, {70, 50}, {90, 50}, {50, 40}, {50, 60}};
    while (NowNanoseconds() - start < 30000000000LL) {
        XImage* image =
            XGetImage(display, DefaultRootWindow(display), x, y, width, height, AllPlanes, ZPixmap);
        bool shown = image != nullptr;
        for (const auto& point : points) {
            if (!shown) break;
            shown = Coloured(XGetPixel(image, width * point[0] / 100, height * point[1] / 100));
        }
        if (image != nullptr) XDestroyImage(image);
        if (shown) {
            std::printf("%.1f\n", static_cast<double>(NowNanoseconds() - start) / 1e6);
            XCloseDisplay(display);
            return 0;
        }
        usleep(1000);
    }
    XCloseDisplay(display);
    return 1;
}
