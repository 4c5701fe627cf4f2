/*
 * Converts between UTF-16 and UTF-8 in both directions, replacing whatever the result string held.
 * Each converter sizes its output for the worst case, writes through a raw pointer, then trims the
 * string to what was written, so the size bounds must hold for every branch. The directions treat
 * bad input differently: encoding goes on past an unpaired surrogate, while decoding stops at the
 * first malformed sequence and keeps the text before it.
 */
#include <corvane/CorvaneUnit.h>

namespace corvane {
namespace {

constexpr bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// An unpaired surrogate falls to the last branch and is written as three bytes, which Utf8ToWide
// turns back into the same unit.
void WideToUtf8(const std::u16string& text, std::string& result) {
    result.clear();
    if (text.empty()) return;
    // Three bytes per unit is the most any unit needs; a pair needs four
    // bytes for its two units, which is less.
    result.resize(text.size() * 3);
    char* out = result.data();
    const std::size_t count = text.size();
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t unit = text[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else if (unit < 0x800) {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (IsHighSurrogate(text[i]) && i + 1 < count && IsLowSurrogate(text[i + 1])) {
            // The increment consumes the low surrogate, so the loop does not encode it again. D83D
            // DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, written as F0 9F 98 80.
            const char32_t point = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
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
        std::size_t length;
        if (lead < 0x80) length = 1;
        else if (lead < 0xC0) break;
        else if (lead < 0xE0) length = 2;
        else if (lead < 0xF0) length = 3;
        else if (lead < 0xF8) length = 4;
        else if (lead < 0xFC) length = 5;
        else if (lead < 0xFE) length = 6;
        else break;

        // Must precede the continuation scan, which reads up to length bytes from here.
        if (static_cast<std::size_t>(end - in) < length) break;
        std::size_t next = 1;
        while (next < length && IsContinuation(in[next])) ++next;
        // Leaves the while loop, so nothing after the bad sequence is decoded.
        if (next < length) break;

        switch (length) {
        case 1:
            *out++ = lead;
            break;
        case 2:
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (in[1] & 0x3F));
            break;
        case 3:
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((in[1] & 0x3F) << 6) |
                                           (in[2] & 0x3F));
            break;
        case 4: {
            const char32_t point = (static_cast<char32_t>(lead & 0x07) << 18) |
                                   ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
            // A surrogate pair can express only this range; F4 90 80 80 decodes to 0x110000 and
            // becomes one question mark.
            if (point >= 0x10000 && point <= 0x10FFFF) {
                *out++ = static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
            } else {
                *out++ = u'?';
            }
            break;
        }
        // Five and six byte forms are consumed whole, giving one question mark each.
        default:
            *out++ = u'?';
            break;
        }
        in += length;
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
}

}  // namespace corvane
