// Parses a media file and prints what the engine finds in it: its kind, its
// duration and its metadata.
//
//   media_info FILE
#include <corvane/Engine.h>

#include <chrono>
#include <cstdio>
#include <utility>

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
    constexpr const char* kinds[] = {"unknown", "file", "directory", "disc", "stream", "playlist"};
    std::printf("type: %s\n", kinds[static_cast<int>(media.type().value())]);
    if (const auto duration = media.duration())
        std::printf("duration: %lld ms\n", static_cast<long long>(duration->count()));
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
