// Loads the installed libVLC engine and tells what the binding made of it:
// the engine's version and how many of the table's entry points are the
// engine's own (the rest answer through stand-in routines).
//
//   engine_info            the engine registered as installed
//   engine_info DIRECTORY  the engine in DIRECTORY
#include <corvane/CorvaneUnit.h>

#include <cstddef>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: engine_info [DIRECTORY]\n");
        return 2;
    }
    if (argc == 2) corvane::LoadEngineLibrary(argv[1]);
    else corvane::LoadEngineFromInstallation();
    if (!corvane::EngineLastError.empty()) {  // the engine cannot be used: say why
        std::fprintf(stderr, "engine_info: %s\n", corvane::EngineLastError.c_str());
        return 1;
    }

    std::size_t real = 0;
    for (std::size_t i = 0; i < corvane::EntryPointCount(); ++i)
        if (corvane::EntryPointState(i) == corvane::SlotState::Engine) ++real;
    std::printf("libVLC %s from %s\n", corvane::EngineVersionText.c_str(),
                corvane::EngineDirectory.c_str());
    std::printf("%zu of %zu entry points are the engine's own\n", real, corvane::EntryPointCount());
}
