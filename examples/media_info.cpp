// Parses a media file and prints what the engine finds in it: its kind, its
// duration, its tracks with their codecs and its metadata.
//
//   media_info FILE
#include <corvane/Engine.h>

#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

// Runs one file through a fixed sequence: load the engine, create an instance, open the file as
// media, parse it, then print what the parse yielded. The later queries come after the check for a
// finished parse. Exit codes are 2 for wrong usage, 1 for an unfinished parse or a caught
// EngineError, and 0 otherwise. Because the try block is the whole function body, the instance and
// media are already destroyed when the handler prints.
int main(int argc, char* argv[]) try {
    if (argc != 2) {
        std::fprintf(stderr, "usage: media_info FILE\n");
        return 2;
    }
    using namespace corvane;
    LoadEngineFromInstallation();
    const auto instance = Instance::create({"--vout=vdummy", "--aout=adummy"}).value();
    const auto media = Media::fromPath(instance, argv[1]).value();
    // Local parsing only: no network, no art fetched.
    const ParsedStatus parsed =
        media.parseAndWait(ParseFlags::Local, std::chrono::seconds(10)).value();
    if (parsed != ParsedStatus::Done) {
        std::fprintf(stderr, "media_info: %s: the engine could not parse it\n", argv[1]);
        return 1;
    }
    // Indexed by the enum's numeric value, so the order of the names must follow the enumerators.
    constexpr const char* kinds[] = {"unknown", "file", "directory", "disc", "stream", "playlist"};
    std::printf("type: %s\n", kinds[static_cast<int>(media.type().value())]);
    if (const auto duration = media.duration())
        std::printf("duration: %lld ms\n", static_cast<long long>(duration->count()));
    constexpr const char* trackKinds[] = {"audio", "video", "subtitles"};
    const std::vector<Track> tracks = media.tracks().value();
    for (const Track& track : tracks) {
        const int kind = static_cast<int>(track.kind);
        // The sign is tested before indexing: kind 1 prints "video", while -1 prints "unknown"
        // without touching the array.
        std::printf("track %d: %s, %s", track.id, kind >= 0 ? trackKinds[kind] : "unknown",
                    track.codec.c_str());
        if (!track.codecDescription.empty()) std::printf(" (%s)", track.codecDescription.c_str());
        if (track.audio)
            std::printf(", %u channels, %u Hz", track.audio->channels, track.audio->rate);
        if (track.video) std::printf(", %ux%u", track.video->width, track.video->height);
        if (!track.language.empty()) std::printf(", %s", track.language.c_str());
        std::printf("\n");
    }
    // Only the first element spells out std::pair; the list's type is deduced from it, which lets
    // the others be bare braces.
    for (auto [kind, name] : {std::pair{Meta::Title, "title"},
                              {Meta::Artist, "artist"},
                              {Meta::Album, "album"},
                              {Meta::Genre, "genre"},
                              {Meta::Date, "date"},
                              {Meta::EncodedBy, "encoded by"}}) {
        if (const auto value = media.meta(kind)) std::printf("%s: %s\n", name, value->c_str());
    }
    return 0;
} catch (const corvane::EngineError& error) {
    std::fprintf(stderr, "media_info: %s\n", error.what());
    return 1;
}
