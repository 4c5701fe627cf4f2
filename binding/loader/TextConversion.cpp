#include <corvane/TextConversion.h>

#include <cstdint>
#include <cstring>

namespace corvane {
namespace {

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Texts handed to the engine are mostly ASCII (paths, options), so runs of it
// are tested and copied a 64-bit word at a time. memcpy makes the unaligned
// load well-defined; compilers turn it into a single move.
constexpr std::size_t kWordBytes = sizeof(std::uint64_t);

std::uint64_t LoadWord(const void* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The masks are the same in every lane, so byte order does not matter.
bool AreAsciiBytes(const unsigned char* at) { return (LoadWord(at) & 0x8080808080808080u) == 0; }
bool AreAsciiUnits(const char16_t* at) { return (LoadWord(at) & 0xFF80FF80FF80FF80u) == 0; }

}  // namespace

void WideToUtf8(const std::u16string& text, std::string& result) {
    result.clear();
    if (text.empty()) return;
    // Three bytes per unit is the most any unit needs; a pair needs four
    // bytes for its two units, which is less.
    result.resize(text.size() * 3);
    char* out = result.data();
    const char16_t* in = text.data();
    const char16_t* const end = in + text.size();
    constexpr std::size_t kUnitsPerWord = kWordBytes / sizeof(char16_t);
    while (in < end) {
        const char32_t unit = *in++;
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
            while (static_cast<std::size_t>(end - in) >= kUnitsPerWord && AreAsciiUnits(in)) {
                out[0] = static_cast<char>(in[0]);
                out[1] = static_cast<char>(in[1]);
                out[2] = static_cast<char>(in[2]);
                out[3] = static_cast<char>(in[3]);
                in += kUnitsPerWord;
                out += kUnitsPerWord;
            }
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (IsHighSurrogate(unit) && in < end && IsLowSurrogate(*in)) {
            const char32_t point = 0x10000 + ((unit - 0xD800) << 10) + (*in++ - 0xDC00);
            *out++ = static_cast<char>(0xF0 | (point >> 18));
            *out++ = static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (point & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (unit >> 12));
            *out++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
}

void Utf8ToWide(const std::string& bytes, std::u16string& result) {
    result.clear();
    if (bytes.empty()) return;
    // One unit per byte is the most any sequence yields: a surrogate pair
    // comes from four bytes.
    result.resize(bytes.size());
    char16_t* out = result.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = in + bytes.size();
    while (in < end) {
        const unsigned char lead = *in;
        const auto left = static_cast<std::size_t>(end - in);
        if (lead < 0x80) {
            *out++ = lead;
            ++in;
            while (static_cast<std::size_t>(end - in) >= kWordBytes && AreAsciiBytes(in)) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
                out[3] = in[3];
                out[4] = in[4];
                out[5] = in[5];
                out[6] = in[6];
                out[7] = in[7];
                in += kWordBytes;
                out += kWordBytes;
            }
        } else if (lead < 0xC0) {
            break;
        } else if (lead < 0xE0) {
            if (left < 2 || !IsContinuation(in[1])) break;
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
        } else if (lead < 0xF0) {
            if (left < 3 || !IsContinuation(in[1]) || !IsContinuation(in[2])) break;
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) |
                                           (in[2] & 0x3F));
            in += 3;
        } else if (lead < 0xFE) {
            const std::size_t length = lead < 0xF8 ? 4 : lead < 0xFC ? 5 : 6;
            if (left < length) break;
            std::size_t next = 1;
            while (next < length && IsContinuation(in[next])) ++next;
            if (next < length) break;
            const char32_t point = (static_cast<char32_t>(lead & 0x07) << 18) |
                                   ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
            if (length == 4 && point >= 0x10000 && point <= 0x10FFFF) {
                *out++ = static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
            } else {
                *out++ = u'?';
            }
            in += length;
        } else {
            break;
        }
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
}

}  // namespace corvane
