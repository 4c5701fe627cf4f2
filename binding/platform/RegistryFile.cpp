#include "RegistryFile.h"

#include <corvane/Platform.h>
#include <corvane/TextConversion.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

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

// The file's text as UTF-8: regedit writes version 5 files in UTF-16LE.
std::string DecodeText(std::string_view bytes) {
    if (StartsWith(bytes, "\xFF\xFE")) {
        std::u16string units;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  static_cast<unsigned char>(bytes[i + 1]) << 8));
        }
        std::string text;
        WideToUtf8(units, text);
        return text;
    }
    if (StartsWith(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
    return std::string(bytes);
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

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
std::optional<RegistryValue> TakeValueData(std::string_view data,
                                           const std::vector<std::string_view>& lines,
                                           std::size_t& index) {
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
    while (!list.empty() && list.back() == '\\') {
        list.pop_back();
        if (index + 1 >= lines.size()) break;
        list += Trim(lines[++index]);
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

// The names below a key ("key\..." in any case) are one run of the map's
// order, from "key\" up to "key]": the comparison folds letters only, and
// ']' is the byte after '\'. So a key and its subkeys are found with a few
// searches, never by going through every key.
std::string KeyThen(std::string_view key, char next) {
    std::string name(key);
    name += next;
    return name;
}

void DeleteKey(RegistryKeys& keys, std::string_view key) {
    if (const auto found = keys.find(key); found != keys.end()) keys.erase(found);
    keys.erase(keys.lower_bound(KeyThen(key, '\\')), keys.lower_bound(KeyThen(key, ']')));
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

RegistryKeys ParseRegistryFile(std::string_view bytes) {
    const std::string text = DecodeText(bytes);
    const auto lines = SplitLines(text);
    RegistryKeys keys;

    std::size_t index = 0;
    while (index < lines.size() && Trim(lines[index]).empty()) ++index;
    if (index == lines.size()) return keys;
    const auto header = Trim(lines[index]);
    if (header != "REGEDIT4" && header != "Windows Registry Editor Version 5.00") return keys;

    RegistryValues* current = nullptr;  // the section's key; null: values go nowhere
    for (++index; index < lines.size(); ++index) {
        const auto line = Trim(lines[index]);
        if (line.empty() || line.front() == ';') continue;

        if (line.front() == '[') {
            // A broken header must not hand its values to the key before it.
            current = nullptr;
            if (line.back() != ']' || line.size() < 3) continue;
            const auto path = line.substr(1, line.size() - 2);
            if (path.front() == '-') {
                DeleteKey(keys, path.substr(1));
            } else {
                current = &keys[std::string(path)];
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
            if (current) current->erase(*name);
            continue;
        }
        auto value = TakeValueData(data, lines, index);
        if (current && value) (*current)[*name] = std::move(*value);
    }
    return keys;
}

std::optional<RegistryValues> FindKey(const RegistryKeys& keys, std::string_view path) {
    if (const auto found = keys.find(path); found != keys.end()) return found->second;
    const auto below = keys.lower_bound(KeyThen(path, '\\'));
    if (below != keys.end() && IsKeyOrBelow(below->first, path)) return RegistryValues{};
    return std::nullopt;
}

}  // namespace corvane
