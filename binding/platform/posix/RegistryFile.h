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

// The file's text as UTF-8, its byte-order mark gone: regedit writes
// version 5 files in UTF-16LE. UTF-8 bytes are handed back as they are.
std::string RegistryText(std::string bytes);

// The key at `path` (root included) as an import of `text` (RegistryText())
// into a fresh registry would leave it: nullopt when there is no such key,
// else its values, or with `onlyName` only the value of that name if it has
// one. An import creates every key on the way to the ones it writes, so a key
// that has only keys below it exists, without values. A file without a known
// header holds no key; a line that cannot be read is skipped, and the value
// it would have set stays absent. Only the key's values are kept while the
// text is read, so the memory it takes beyond the text is theirs.
std::optional<RegistryValues> ReadRegistryKey(std::string_view text, std::string_view path,
                                              std::optional<std::string_view> onlyName = {});

}  // namespace corvane
