// Reads regedit's .reg export format (REGEDIT4, or "Windows Registry Editor
// Version 5.00", in UTF-8 or UTF-16LE with its byte-order mark) into keys and
// values, the way an import into a fresh registry would leave them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Key and value names compare as Windows compares them: without regard to
// case (ASCII letters; other bytes as they are).
struct CaseInsensitiveLess {
    bool operator()(std::string_view left, std::string_view right) const;
    using is_transparent = void;
};

struct RegistryValue {
    std::uint32_t type = 0;  // REG_SZ, REG_BINARY, ... by their Windows numbers
    std::string data;        // the value's bytes; a REG_SZ ends in its zero byte
};

// Value name ("" for the default value "@") to value.
using RegistryValues = std::map<std::string, RegistryValue, CaseInsensitiveLess>;
// Full key path as written in the section header, root included
// ("HKEY_LOCAL_MACHINE\Software\VideoLAN\VLC"), to its values.
using RegistryKeys = std::map<std::string, RegistryValues, CaseInsensitiveLess>;

// A file without a known header reads as empty; a line that cannot be read
// is skipped, and the value it would have set stays absent.
RegistryKeys ParseRegistryFile(std::string_view bytes);

// The values of the key at `path` (root included). An import creates every
// key on the way to the ones it writes, so a key that has only keys below it
// exists, without values; nullopt when there is no such key.
std::optional<RegistryValues> FindKey(const RegistryKeys& keys, std::string_view path);

}  // namespace corvane
