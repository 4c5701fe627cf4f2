// Uses the installed binding the way an application would, without an engine.
#include <corvane/CorvaneUnit.h>

#include <cstdio>
#include <cstring>

int main() {
    std::string utf8;
    corvane::WideToUtf8(u"caf\u00E9", utf8);
    const bool ok = utf8 == "caf\xC3\xA9" && corvane::EntryPointCount() == 246 &&
                    std::strcmp(corvane::EntryPointName(0), "libvlc_get_version") == 0 &&
                    corvane::EntryPoints.libvlc_new == nullptr &&
                    corvane::EntryPointState(1) == corvane::SlotState::Null;
    std::puts(ok ? "consumer: binding usable" : "consumer: binding NOT usable");
    return ok ? 0 : 1;
}
