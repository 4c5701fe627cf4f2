// Private to the binding: the POSIX layer's registry, a read-only .reg file
// (RegistryFile.h).
#pragma once

#include "PosixFileSearch.h"
#include "RegistryFile.h"

#include <optional>

namespace corvane::posix {

// The file named by CORVANE_REGISTRY, else /etc/corvane/registry.reg, read
// on every call. With no such file the registry holds what an installer
// would have written: InstallDir under Software\VideoLAN\VLC, the first
// standard library directory that holds an engine library (none if none
// does); the pattern search of that probe is kept in `kept`.
RegistryKeys ReadRegistry(std::optional<KeptSearch>& kept);

// RegQueryValueEx on `values`: fills at most `size` bytes of `data`, sets
// `type` and `size` to what the value needs, also when it does not fit.
std::int32_t QueryValue(const RegistryValues& values, const std::string& name, std::uint32_t& type,
                        unsigned char* data, std::uint32_t& size);

}  // namespace corvane::posix
