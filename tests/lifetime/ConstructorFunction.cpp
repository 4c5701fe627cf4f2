// The binding used from a constructor function, which the loader runs
// before main, as a plug-in or a preloaded library would.
#include "LoadAndReport.h"

__attribute__((constructor)) static void LoadEarly() { LoadAndReport("before main"); }

int main() {
    LoadAndReport("in main");
    return 0;
}
