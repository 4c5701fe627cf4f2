/// @file
/// Conversion between UTF-16 and UTF-8 text.
#pragma once

#include <corvane/Export.h>

#include <string>

namespace corvane {

/// Converts UTF-16 text to UTF-8.
///
/// A high surrogate followed by a low one becomes the 4-byte form of its code
/// point; any other unit, unpaired surrogates included, is encoded on its own
/// (at most 3 bytes), so every UTF-16 text round-trips.
///
/// @param text    the UTF-16 text
/// @param result  receives the UTF-8 bytes; its earlier contents are replaced
///
/// May be called at any time, an engine loaded or not. Thread-safe: it
/// touches nothing but its arguments.
CORVANE_EXPORT void WideToUtf8(const std::u16string& text, std::string& result);

/// Converts UTF-8 text to UTF-16.
///
/// Stops at the first malformed byte, keeping what came before; overlong and
/// surrogate forms are accepted, a 4-byte form of U+10000..U+10FFFF becomes
/// its surrogate pair, other 4- to 6-byte forms become "?".
///
/// @param bytes   the UTF-8 bytes
/// @param result  receives the UTF-16 text; its earlier contents are replaced
///
/// May be called at any time, an engine loaded or not. Thread-safe: it
/// touches nothing but its arguments.
CORVANE_EXPORT void Utf8ToWide(const std::string& bytes, std::u16string& result);

}  // namespace corvane
