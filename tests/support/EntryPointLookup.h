// Lookups over the binding's introspection rows that the tests of every
// layer share: a row by its name, a group's version as a packed number, and
// which newer rows an engine's version reaches.
#pragma once

#include <corvane/CorvaneUnit.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace corvane::test {

// Index of an entry point in resolution order; EntryPointCount() (a row
// whose state reads Null) and a failure for a name the table lacks.
inline std::size_t RowOf(const std::string& name) {
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        if (name == EntryPointName(i)) return i;
    ADD_FAILURE() << "no entry point " << name;
    return EntryPointCount();
}

// A group's version text ("1.1.0") packed as EngineVersion is, to compare
// with an engine's; "" (the ungated rows) gives 0.
inline std::uint32_t PackedVersion(const std::string& version) {
    unsigned major = 0, minor = 0, patch = 0;
    std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &patch);
    return major << 16 | minor << 8 | patch;
}

// Per newer row: E where the row's version is at most `version` (packed),
// else N; then N at the row named `missing`, the one the engine lacks.
inline std::string NewerReaching(std::uint32_t version, const char* missing = nullptr) {
    std::string found;
    for (std::size_t i = 0; i < NewerEntryPointCount(); ++i)
        found += PackedVersion(NewerEntryPointVersion(i)) <= version ? 'E' : 'N';
    if (missing != nullptr) found.at(NewerEntryPointIndex(missing)) = 'N';
    return found;
}

}  // namespace corvane::test
