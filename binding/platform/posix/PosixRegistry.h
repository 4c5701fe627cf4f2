// Private to the binding: the POSIX layer's registry, a read-only .reg file
// (RegistryFile.h).
#pragma once

#include "PosixFileSearch.h"
#include "RegistryFile.h"

#include <optional>
#include <string>

namespace corvane::posix {

// The text of the file named by CORVANE_REGISTRY, else
// /etc/corvane/registry.reg, read on every call (RegistryText()); "" for one
// that cannot be read. With no such file the registry holds what an
// installer would have written: InstallDir under Software\VideoLAN\VLC, the
// first standard library directory that holds an engine library (no key if
// none does); the pattern search of that probe is kept in `kept`.
std::string ReadRegistry(std::optional<KeptSearch>& kept);

// A key that OpenMachineKey opened: the registry's text, read again for each
// value asked, so that no more than the value is kept beside it.
struct OpenedKey {
    std::string text;
    std::string path;
};

// RegQueryValueEx on `values`: fills at most `size` bytes of `data`, sets
// `type` and `size` to what the value needs, also when it does not fit.
std::int32_t QueryValue(const RegistryValues& values, const std::string& name, std::uint32_t& type,
                        unsigned char* data, std::uint32_t& size);

}  // namespace corvane::posix
