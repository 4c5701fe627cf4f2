// Uses the installed binding the way an application would, without an engine.
#include <corvane/CorvaneUnit.h>

#include <cstddef>
#include <cstdio>
#include <cstring>

// The rows of the installed list: the installed library must have them all.
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) +1
constexpr std::size_t ListedRows = 0
#include <corvane/EntryPoints.def>
    ;
#undef CORVANE_ENTRY

int main() {
    std::string utf8;
    corvane::WideToUtf8(u"caf\u00E9", utf8);
    const bool ok = utf8 == "caf\xC3\xA9" && corvane::EntryPointCount() == ListedRows &&
                    std::strcmp(corvane::EntryPointName(0), "libvlc_get_version") == 0 &&
                    corvane::EntryPoints.libvlc_new == nullptr &&
                    corvane::EntryPointState(1) == corvane::SlotState::Null;
    std::puts(ok ? "consumer: binding usable" : "consumer: binding NOT usable");
    return ok ? 0 : 1;
}
