// Writes a raw YUV4MPEG2 clip of vertical colour bars, which the engine plays
// without any codec: MakeClip <path> <seconds> <RRGGBB>...
// 160x120 pixels, 2 frames a second, 4:2:0; every frame the same, so a
// screenshot taken at any moment shows the bars.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int Width = 160;
constexpr int Height = 120;
constexpr int FramesPerSecond = 2;

struct Yuv {
    unsigned char y, u, v;
};

// BT.601, limited range: what the engine assumes for a Y4M clip.
Yuv FromRgb(unsigned long rgb) {
    const auto r = static_cast<double>((rgb >> 16) & 0xFF),
               g = static_cast<double>((rgb >> 8) & 0xFF), b = static_cast<double>(rgb & 0xFF);
    const auto clamp = [](double value) {
        return static_cast<unsigned char>(value < 0 ? 0 : value > 255 ? 255 : value + 0.5);
    };
    return {clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b),
            clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b),
            clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b)};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: MakeClip <path> <seconds> <RRGGBB>...\n");
        return 2;
    }
    std::vector<Yuv> bars;
    for (int i = 3; i < argc; ++i) bars.push_back(FromRgb(std::strtoul(argv[i], nullptr, 16)));

    // One frame: the luma plane, then the two chroma planes at half size.
    std::string frame = "FRAME\n";
    const auto plane = [&](int width, int height, unsigned char Yuv::*component) {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                frame.push_back(bars[column * bars.size() / width].*component);
    };
    plane(Width, Height, &Yuv::y);
    plane(Width / 2, Height / 2, &Yuv::u);
    plane(Width / 2, Height / 2, &Yuv::v);

    std::FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(file, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C420jpeg\n", Width, Height,
                 FramesPerSecond);
    const long frames = std::atol(argv[2]) * FramesPerSecond;
    for (long i = 0; i < frames; ++i) std::fwrite(frame.data(), 1, frame.size(), file);
    return std::fclose(file) == 0 ? 0 : 1;
}
