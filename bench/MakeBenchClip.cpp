// Writes the players' benchmark clip, H.264 video in MP4, by having the
// engine transcode a raw clip written next to it:
// MakeBenchClip <path.mp4> <seconds>
// No sound: a tone muxed in by the same transcoder starts the picture some
// 9 s late in every player (the engine waits on the two tracks' timing), which
// would hide the players' own first frame.
// The picture moves all the time (so the decoder works on every frame) and
// is strongly coloured everywhere, so a probe of the screen tells it apart
// from the player's black client area and from grey dialogs.
#include <vlc/vlc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

constexpr int Width = 640;
constexpr int Height = 360;
constexpr int FramesPerSecond = 25;

bool WriteVideo(const std::string& path, int seconds) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    std::fprintf(file, "YUV4MPEG2 W%d H%d F%d:1 Ip A1:1 C420jpeg\n", Width, Height,
                 FramesPerSecond);
    std::string frame(Width * Height * 3 / 2, '\0');
    // Chroma fixed at a strong orange-red; the luma pattern scrolls.
    std::fill(frame.begin() + Width * Height, frame.begin() + Width * Height * 5 / 4, char(90));
    std::fill(frame.begin() + Width * Height * 5 / 4, frame.end(), char(200));
    for (int n = 0; n < seconds * FramesPerSecond; ++n) {
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x)
                frame[y * Width + x] = static_cast<char>(60 + (((x + 4 * n) ^ (y + 2 * n)) & 0x7F));
        std::fputs("FRAME\n", file);
        std::fwrite(frame.data(), 1, frame.size(), file);
    }
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakeBenchClip <path.mp4> <seconds>\n");
        return 2;
    }
    const std::string clip = argv[1];
    const int seconds = std::atoi(argv[2]);
    const std::string video = clip + ".y4m";
    if (!WriteVideo(video, seconds)) {
        std::perror(clip.c_str());
        return 1;
    }

    const char* const options[] = {"--quiet"};
    libvlc_instance_t* engine = libvlc_new(1, options);
    if (engine == nullptr) return 1;
    libvlc_media_t* media = libvlc_media_new_path(engine, video.c_str());
    const std::string output =
        ":sout=#transcode{vcodec=h264}:std{access=file,mux=mp4,dst=" + clip + "}";
    libvlc_media_add_option(media, output.c_str());
    libvlc_media_player_t* player = libvlc_media_player_new_from_media(media);
    libvlc_media_player_play(player);
    libvlc_state_t state;
    while ((state = libvlc_media_player_get_state(player)) != libvlc_Ended && state != libvlc_Error)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    libvlc_media_player_release(player);
    libvlc_media_release(media);
    libvlc_release(engine);
    std::remove(video.c_str());
    return state == libvlc_Ended ? 0 : 1;
}
