// One engine load through the real Win32 platform, in a process of its own:
// the engine, once loaded, stays for the process's life.
//
//   EngineProbe DIRECTORY [media_new_path | presenter]
//
// Loads the engine from DIRECTORY with LoadEngineLibrary and writes the
// binding state as "key=value" lines; "slots" holds one letter per entry
// point in resolution order: N null, E the engine's, F a fallback routine;
// "newer" one letter per row of the second table: N null, E the engine's.
// With "media_new_path", it then calls libvlc_media_new_path through the
// table and writes what the call gave; with "presenter", the same with a
// presenter installed that writes the box as "presented=caption|text", and
// what SetMessagePresenter gave back on installing it and on removing it.
#include <corvane/CorvaneUnit.h>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string CurrentDirectory() {
    char buffer[MAX_PATH * 4];
    const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
    return std::string(buffer, length < sizeof buffer ? length : 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: EngineProbe DIRECTORY [media_new_path | presenter]\n");
        return 2;
    }
    std::printf("directory.before=%s\n", CurrentDirectory().c_str());
    corvane::LoadEngineLibrary(argv[1]);
    std::printf("directory.after=%s\n", CurrentDirectory().c_str());

    std::printf("EngineLastError=%s\n", corvane::EngineLastError.c_str());
    std::printf("EngineDirectory=%s\n", corvane::EngineDirectory.c_str());
    std::printf("EngineFileName=%s\n", corvane::EngineFileName.c_str());
    std::printf("EngineVersionText=%s\n", corvane::EngineVersionText.c_str());
    std::printf("EngineVersion=%ld\n", static_cast<long>(corvane::EngineVersion));
    std::printf("loaded=%d\n", corvane::EngineHandle != nullptr);
    std::string slots;
    for (std::size_t i = 0; i < corvane::EntryPointCount(); ++i) {
        switch (corvane::EntryPointState(i)) {
            case corvane::SlotState::Null: slots += 'N'; break;
            case corvane::SlotState::Engine: slots += 'E'; break;
            case corvane::SlotState::Fallback: slots += 'F'; break;
        }
    }
    std::printf("slots=%s\n", slots.c_str());
    std::string newer;
    for (std::size_t i = 0; i < corvane::NewerEntryPointCount(); ++i)
        newer += corvane::NewerEntryPointFound(i) ? 'E' : 'N';
    std::printf("newer=%s\n", newer.c_str());

    const std::string call = argc > 2 ? argv[2] : "";
    if (call == "presenter") {
        const corvane::MessagePresenter previous =
            corvane::SetMessagePresenter([](const std::string& caption, const std::string& text) {
                std::printf("presented=%s|%s\n", caption.c_str(), text.c_str());
            });
        std::printf("previous=%s\n", previous ? "presenter" : "none");
    }
    if (call == "media_new_path" || call == "presenter") {
        corvane::libvlc_media_t* media =
            corvane::EntryPoints.libvlc_media_new_path(nullptr, "Z:\\clip.mp4");
        std::printf("media=%s\n", media == nullptr ? "null" : "non-null");
    }
    if (call == "presenter") {
        std::printf("replaced=%s\n", corvane::SetMessagePresenter({}) ? "presenter" : "none");
    }
    return 0;
}
