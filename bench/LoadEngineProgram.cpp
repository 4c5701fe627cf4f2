// The binding's way: LoadEngineLibrary on the directory given as the only
// argument (dlopen, version query and check, the other entry points'
// lookups), or, with no argument, LoadEngineFromInstallation (the registry,
// else the standard library directories, then the same).
#include <corvane/CorvaneUnit.h>

int main(int argc, char** argv) {
    if (argc > 2) return 2;
    if (argc == 2) {
        corvane::LoadEngineLibrary(argv[1]);
    } else {
        corvane::LoadEngineFromInstallation();
    }
    return corvane::EngineLastError.empty() ? 0 : 1;
}
