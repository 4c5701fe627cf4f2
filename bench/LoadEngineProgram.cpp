// The binding's way: LoadEngineLibrary on the directory given as the only
// argument (dlopen, version query and check, the 245 further lookups).
#include <corvane/CorvaneUnit.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    corvane::LoadEngineLibrary(argv[1]);
    return corvane::EngineLastError.empty() ? 0 : 1;
}
