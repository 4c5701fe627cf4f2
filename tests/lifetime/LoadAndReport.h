// What each lifetime program does at its moment: loads the engine that the
// registry file names and prints what the binding then holds. A load that
// leaves the binding unusable ends the process with status 1 at once, since
// a destructor after main has no other way to fail.
#pragma once

#include <corvane/CorvaneUnit.h>

#include <cstdio>
#include <cstdlib>

inline void LoadAndReport(const char* moment) {
    corvane::LoadEngineFromInstallation();
    const bool usable = corvane::EngineHandle != nullptr && corvane::EngineLastError.empty() &&
                        corvane::EntryPoints.libvlc_new != nullptr;
    std::printf("%s: engine %s from %s, error \"%s\"\n", moment, corvane::EngineVersionText.c_str(),
                corvane::EngineDirectory.c_str(), corvane::EngineLastError.c_str());
    std::fflush(stdout);
    if (!usable) std::_Exit(1);
}
