// WideToUtf8 and Utf8ToWide against a plain reference written from their
// rules, the round trip of every UTF-16 text, and the sizes that the results
// are allocated with. The input is read both as UTF-8 and as UTF-16LE.
#include "FuzzSupport.h"

#include <corvane/TextConversion.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr bool IsHigh(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLow(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Unit by unit: a high surrogate directly followed by a low one is one code
// point in four bytes; every other unit, a lone surrogate too, is encoded
// on its own in one to three bytes.
std::string ReferenceEncode(const std::u16string& text) {
    std::string bytes;
    const auto put = [&bytes](std::uint32_t byte) { bytes.push_back(static_cast<char>(byte)); };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t unit = text[i];
        if (unit <= 0x7F) {
            put(unit);
        } else if (unit <= 0x7FF) {
            put(0xC0 | unit >> 6);
            put(0x80 | (unit & 0x3F));
        } else if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
            const std::uint32_t point = 0x10000 + ((unit & 0x3FF) << 10 | (text[++i] & 0x3FFu));
            put(0xF0 | point >> 18);
            put(0x80 | (point >> 12 & 0x3F));
            put(0x80 | (point >> 6 & 0x3F));
            put(0x80 | (point & 0x3F));
        } else {
            put(0xE0 | unit >> 12);
            put(0x80 | (unit >> 6 & 0x3F));
            put(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

// The length of the sequence that `lead` starts; 0 for a byte that starts none.
std::size_t SequenceLength(std::uint32_t lead) {
    if (lead <= 0x7F) return 1;
    if (lead <= 0xBF) return 0;
    if (lead <= 0xDF) return 2;
    if (lead <= 0xEF) return 3;
    if (lead <= 0xF7) return 4;
    if (lead <= 0xFB) return 5;
    if (lead <= 0xFD) return 6;
    return 0;
}

// Sequence by sequence, stopping at the first one that is cut off or broken:
// one to three bytes give their value as one unit, whatever it is; four bytes
// of U+10000..U+10FFFF give its surrogate pair; any other four to six give "?".
std::u16string ReferenceDecode(const std::string& bytes) {
    std::u16string text;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint32_t lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = SequenceLength(lead);
        if (length == 0 || bytes.size() - i < length) break;
        std::uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
        std::size_t next = 1;
        for (; next < length; ++next) {
            const std::uint32_t byte = static_cast<unsigned char>(bytes[i + next]);
            if ((byte & 0xC0) != 0x80) break;
            point = point << 6 | (byte & 0x3F);
        }
        if (next < length) break;
        if (length <= 3) {
            text.push_back(static_cast<char16_t>(point));
        } else if (length == 4 && point >= 0x10000 && point <= 0x10FFFF) {
            text.push_back(static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF)));
        } else {
            text.push_back(u'?');
        }
        i += length;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::Require;

    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::u16string decoded = u"not emptied";
    corvane::Utf8ToWide(bytes, decoded);
    Require(decoded == ReferenceDecode(bytes), "Utf8ToWide differs from the reference");
    Require(decoded.size() <= bytes.size(), "Utf8ToWide gave more units than bytes");

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    std::string encoded = "not emptied";
    corvane::WideToUtf8(units, encoded);
    Require(encoded == ReferenceEncode(units), "WideToUtf8 differs from the reference");
    Require(encoded.size() <= 3 * units.size(), "WideToUtf8 gave more than three bytes a unit");

    std::u16string back;
    corvane::Utf8ToWide(encoded, back);
    Require(back == units, "Utf8ToWide does not reverse WideToUtf8");
    return 0;
}
