// The binding used from a global object's constructor, before main and
// before the binding's own module has run any initialisation of its own.
#include "LoadAndReport.h"

namespace {

struct LoadsEarly {
    LoadsEarly() { LoadAndReport("before main"); }
};
LoadsEarly loadsEarly;

}  // namespace

int main() {
    LoadAndReport("in main");  // already loaded: the state kept what the constructor did
    return 0;
}
