#include "RegistryFile.h"

#include <corvane/TextConversion.h>
#include "Platform.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

namespace corvane {
namespace {

constexpr std::string_view Blanks = " \t\r\n";

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The lines of a text, one at a time: a last line without its '\n' is a
// line too, an empty text has none.
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}
    bool Next(std::string_view& line) {
        if (rest_.empty()) return false;
        const auto end = rest_.find('\n');
        line = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return true;
    }

private:
    std::string_view rest_;
};

// A double-quoted text at the start of `rest`, with \\ and \" as the only
// escapes; `rest` is left just past the closing quote.
std::optional<std::string> TakeQuoted(std::string_view& rest) {
    if (!StartsWith(rest, "\"")) return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '"') {
            rest.remove_prefix(i + 1);
            return text;
        }
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '\\' || rest[i + 1] == '"')) {
            text += rest[++i];
        } else {
            text += c;
        }
    }
    return std::nullopt;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = FoldCase(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One to `maxDigits` hex digits and nothing else.
std::optional<std::uint32_t> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// "aa,bb,cc": comma-separated bytes; an empty list is an empty value.
std::optional<std::string> ParseHexBytes(std::string_view list) {
    std::string bytes;
    if (Trim(list).empty()) return bytes;
    while (true) {
        const auto comma = list.find(',');
        const auto byte = ParseHexNumber(Trim(list.substr(0, comma)), 2);
        if (!byte) return std::nullopt;
        bytes += static_cast<char>(*byte);
        if (comma == std::string_view::npos) return bytes;
        list.remove_prefix(comma + 1);
    }
}

// The data of a value line: "text", dword:, hex: or hex(type):. A hex list
// may go on over further lines, each but the last ending in a backslash;
// those lines are consumed here even when the value turns out unreadable.
std::optional<RegistryValue> TakeValueData(std::string_view data, Lines& lines) {
    if (StartsWith(data, "\"")) {
        auto text = TakeQuoted(data);
        if (!text || !Trim(data).empty()) return std::nullopt;
        *text += '\0';
        return RegistryValue{Platform::StringValue, std::move(*text)};
    }
    if (StartsWith(data, "dword:")) {
        const auto number = ParseHexNumber(data.substr(6), 8);
        if (!number) return std::nullopt;
        std::string bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes += static_cast<char>(*number >> shift & 0xFF);
        return RegistryValue{Platform::NumberValue, std::move(bytes)};
    }
    if (!StartsWith(data, "hex")) return std::nullopt;

    std::string list(data);
    std::string_view next;
    while (!list.empty() && list.back() == '\\') {
        list.pop_back();
        if (!lines.Next(next)) break;
        list += Trim(next);
    }
    std::string_view rest(list);
    rest.remove_prefix(3);
    std::optional<std::uint32_t> type = Platform::BinaryValue;
    if (StartsWith(rest, "(")) {
        const auto close = rest.find(')');
        if (close == std::string_view::npos) return std::nullopt;
        type = ParseHexNumber(rest.substr(1, close - 1), 8);
        rest.remove_prefix(close + 1);
    }
    if (!type || !StartsWith(rest, ":")) return std::nullopt;
    auto bytes = ParseHexBytes(rest.substr(1));
    if (!bytes) return std::nullopt;
    return RegistryValue{*type, std::move(*bytes)};
}

bool IsKeyOrBelow(std::string_view candidate, std::string_view key) {
    return candidate.size() >= key.size() &&
           !CaseInsensitiveLess{}(candidate.substr(0, key.size()), key) &&
           !CaseInsensitiveLess{}(key, candidate.substr(0, key.size())) &&
           (candidate.size() == key.size() || candidate[key.size()] == '\\');
}

// The names below a key ("key\\..." in any case) are one run of a sorted
// set's order, from "key\\" up to "key]": the comparison folds letters only,
// and ']' is the byte after '\\'. So the keys below one are removed with a
// few searches, never by going through every key.
std::string KeyThen(std::string_view key, char next) {
    std::string name(key);
    name += next;
    return name;
}

bool SameName(std::string_view left, std::string_view right) {
    return !CaseInsensitiveLess{}(left, right) && !CaseInsensitiveLess{}(right, left);
}

}  // namespace

bool CaseInsensitiveLess::operator()(std::string_view left, std::string_view right) const {
    const std::size_t shared = std::min(left.size(), right.size());
    std::size_t i = 0;
    // Bytes that are equal are equal folded too: the run two names share,
    // most of two key paths, is skipped eight bytes at a time.
    for (std::uint64_t a = 0, b = 0; i + sizeof a <= shared; i += sizeof a) {
        std::memcpy(&a, left.data() + i, sizeof a);
        std::memcpy(&b, right.data() + i, sizeof b);
        if (a != b) break;
    }
    for (; i < shared; ++i) {
        const auto a = static_cast<unsigned char>(FoldCase(left[i]));
        const auto b = static_cast<unsigned char>(FoldCase(right[i]));
        if (a != b) return a < b;
    }
    return left.size() < right.size();
}

std::string RegistryText(std::string bytes) {
    if (StartsWith(bytes, "\xFF\xFE")) {
        // In slices, so that no copy of the whole file is made on the way; a
        // slice never ends between the two units of a pair.
        constexpr std::size_t SliceUnits = 4096;
        std::string text;
        text.reserve(bytes.size() / 2);
        std::u16string units;
        std::string slice;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
            const bool last = i + 3 >= bytes.size();
            if (!last && units.size() < SliceUnits) continue;
            // A first unit of a pair waits for its second, in the next slice.
            const bool carry = !last && units.back() >= 0xD800 && units.back() <= 0xDBFF;
            const char16_t carried = units.back();
            if (carry) units.pop_back();
            WideToUtf8(units, slice);
            text += slice;
            units.clear();
            if (carry) units.push_back(carried);
        }
        return text;
    }
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.erase(0, 3);
    return bytes;
}

std::optional<RegistryValues> ReadRegistryKey(std::string_view text, std::string_view path,
                                              std::optional<std::string_view> onlyName) {
    Lines lines(text);
    std::string_view line;
    do {
        if (!lines.Next(line)) return std::nullopt;
    } while (Trim(line).empty());
    const auto header = Trim(line);
    if (header != "REGEDIT4" && header != "Windows Registry Editor Version 5.00")
        return std::nullopt;

    // The key as the import leaves it: written and not removed since, with
    // its values; and the keys below it that are, which make it exist too.
    // Nothing else of the file is kept.
    bool written = false;
    RegistryValues values;
    std::set<std::string_view, CaseInsensitiveLess> below;
    bool inKey = false;  // the section's key is it; else values go elsewhere, or nowhere
    while (lines.Next(line)) {
        line = Trim(line);
        if (line.empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            // A broken header must not hand its values to the key before it.
            inKey = false;
            if (line.back() != ']' || line.size() < 3) continue;
            const auto section = line.substr(1, line.size() - 2);
            if (section.front() == '-') {
                // A removal takes the key named and every key below it.
                const auto removed = section.substr(1);
                if (IsKeyOrBelow(path, removed)) {
                    written = false;
                    values.clear();
                    below.clear();
                } else {
                    below.erase(removed);
                    below.erase(below.lower_bound(KeyThen(removed, '\\')),
                                below.lower_bound(KeyThen(removed, ']')));
                }
            } else if (SameName(section, path)) {
                written = inKey = true;
            } else if (IsKeyOrBelow(section, path)) {
                below.insert(section);
            }
            continue;
        }

        std::string_view rest = line;
        std::optional<std::string> name;
        if (rest.front() == '@') {
            name.emplace();
            rest.remove_prefix(1);
        } else {
            name = TakeQuoted(rest);
        }
        rest = Trim(rest);
        if (!name || !StartsWith(rest, "=")) continue;
        const auto data = Trim(rest.substr(1));

        if (data == "-") {
            if (inKey) values.erase(*name);
            continue;
        }
        auto value = TakeValueData(data, lines);
        if (inKey && value && (!onlyName || SameName(*name, *onlyName)))
            values[*name] = std::move(*value);
    }
    if (written) return values;
    if (!below.empty()) return RegistryValues{};
    return std::nullopt;
}

}  // namespace corvane
