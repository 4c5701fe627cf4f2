// Conversion between UTF-16 and UTF-8 text.
#pragma once

#include <string>

namespace corvane {

// UTF-16 to UTF-8. A high surrogate followed by a low one becomes the 4-byte
// form of its code point; any other unit, unpaired surrogates included, is
// encoded on its own (at most 3 bytes), so every UTF-16 text round-trips.
void WideToUtf8(const std::u16string& text, std::string& result);
// UTF-8 to UTF-16. Stops at the first malformed byte, keeping what came
// before; overlong and surrogate forms are accepted, a 4-byte form of
// U+10000..U+10FFFF becomes its surrogate pair, other 4- to 6-byte forms "?".
void Utf8ToWide(const std::string& bytes, std::u16string& result);

}  // namespace corvane
