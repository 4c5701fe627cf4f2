// Errors thrown in this translation unit, returned in Main.cpp: the program
// must not link.
#define CORVANE_THROW_ERRORS
#include <corvane/Engine.h>

bool Starts() {
    try {
        (void)corvane::Instance::create();
        return true;
    } catch (const corvane::EngineError&) {
        return false;
    }
}
