// Plays a file into memory instead of a window: counts its frames and
// writes the first one as a PPM image.
//
//   render_to_memory FILE [IMAGE.ppm]    (first-frame.ppm by default)
#include <corvane/Engine.h>
#include <corvane/System.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) try {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: render_to_memory FILE [IMAGE.ppm]\n");
        return 2;
    }
    const std::string image = argc == 3 ? argv[2] : "first-frame.ppm";
    using namespace corvane;
    LoadEngineFromInstallation();
    const auto instance = Instance::create({"--aout=adummy"}).value();
    const auto player = MediaPlayer::create(Media::fromPath(instance, argv[1]).value()).value();

    // The frames arrive on the engine's video thread; the first is copied
    // there, as RGB, and written once the clip is over.
    std::atomic<int> frames{0};
    unsigned width = 0, height = 0;
    std::vector<unsigned char> rgb;
    auto sink = VideoSink::frames(player, "RV32", [&](const VideoFrame& frame) {
                    if (frames++ > 0) return;
                    width = frame.format.width;
                    height = frame.format.height;
                    // RV32 is B, G, R and a padding byte per pixel.
                    for (unsigned y = 0; y < height; ++y) {
                        const std::byte* line =
                            frame.planes[0].data() + y * frame.format.pitches[0];
                        for (unsigned x = 0; x < width; ++x)
                            for (int channel : {2, 1, 0})
                                rgb.push_back(static_cast<unsigned char>(line[x * 4 + channel]));
                    }
                }).value();
    std::atomic<bool> over{false};
    const auto ended = player.on(PlayerEvent::EndReached, [&] { over = true; }).value();
    const auto failed = player.on(PlayerEvent::EncounteredError, [&] { over = true; }).value();
    player.play().value();
    while (!over) SleepMilliseconds(10);
    sink = VideoSink();  // stops the player: no frame arrives any more
    if (frames == 0) {
        std::fprintf(stderr, "render_to_memory: %s: no video\n", argv[1]);
        return 1;
    }
    std::ofstream out(image, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    if (!out.flush()) {
        std::fprintf(stderr, "render_to_memory: cannot write %s\n", image.c_str());
        return 1;
    }
    std::printf("frames: %d\nfirst frame: %ux%u, written to %s\n", frames.load(), width, height,
                image.c_str());
    return 0;
} catch (const corvane::EngineError& error) {
    std::fprintf(stderr, "render_to_memory: %s\n", error.what());
    return 1;
}
