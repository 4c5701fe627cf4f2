/*
 * Pins down the conversions between UTF-16 and UTF-8 in both directions. Two tables give exact
 * results for single characters and malformed input, a third test moves a non-ASCII character
 * through a long ASCII text, and the last converts random texts there and back. The encoding is
 * looser than strict UTF-8: an unpaired surrogate becomes three bytes of its own, so that any
 * UTF-16 text survives the round trip. Both functions write into a string the caller passes in,
 * and the tests reuse such strings to show that old content is replaced.
 */
#include <corvane/CorvaneUnit.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using corvane::Utf8ToWide;
using corvane::WideToUtf8;

// Takes unsigned values because braces would reject 0xC2 as a narrowing to a signed char.
// Appending one by one also keeps zero bytes, where a string literal would end.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

struct Case {
    const char* what;
    // Input in one table and expected result in the other, so a row reads the same way in both.
    std::u16string wide;
    std::string utf8;
};

TEST(WideToUtf8, EncodesEachUnitClass) {
    // Two rows worked out: 0x20AC splits into the bits 0010, 000010 and 101100, giving E2 82 AC.
    // In "two highs, then a low" the first 0xD83D has no low unit after it and is encoded alone,
    // while the second pairs with 0xDE00 to 0x1F600.
    const std::vector<Case> cases = {
        {"empty", u"", ""},
        {"ASCII", u"1.1.0", "1.1.0"},
        {"U+0000 counts as a byte", std::u16string(1, u'\0'), Bytes({0x00})},
        {"U+007F", u"\u007F", Bytes({0x7F})},
        {"U+0080", u"\u0080", Bytes({0xC2, 0x80})},
        {"U+00E9", u"\u00E9", Bytes({0xC3, 0xA9})},
        {"U+07FF", u"\u07FF", Bytes({0xDF, 0xBF})},
        {"U+0800", u"\u0800", Bytes({0xE0, 0xA0, 0x80})},
        {"U+20AC", u"\u20AC", Bytes({0xE2, 0x82, 0xAC})},
        {"U+FFFF", u"\uFFFF", Bytes({0xEF, 0xBF, 0xBF})},
        {"pair", u"\U0001F600", Bytes({0xF0, 0x9F, 0x98, 0x80})},
        {"last pair", u"\U0010FFFF", Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
        {"lone high", {0xD800}, Bytes({0xED, 0xA0, 0x80})},
        {"lone low", {0xDC00}, Bytes({0xED, 0xB0, 0x80})},
        {"low before high", {0xDE00, 0xD83D}, Bytes({0xED, 0xB8, 0x80, 0xED, 0xA0, 0xBD})},
        {"high at the end", {u'a', 0xD83D}, Bytes({0x61, 0xED, 0xA0, 0xBD})},
        {"two highs, then a low",
         {0xD83D, 0xD83D, 0xDE00},
         Bytes({0xED, 0xA0, 0xBD, 0xF0, 0x9F, 0x98, 0x80})},
        {"mixed", u"a\u00E9\u20AC\U0001F600z",
         Bytes({0x61, 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80, 0x7A})},
    };
    for (const Case& c : cases) {
        // Starts non-empty so that appending, or returning early on empty input, fails the
        // comparison.
        std::string result = "left over";
        WideToUtf8(c.wide, result);
        EXPECT_EQ(result, c.utf8) << c.what;
    }
}

TEST(Utf8ToWide, DecodesAndStopsAtTheFirstMalformedByte) {
    // Malformed or cut sequences end the text and keep what came before. A complete sequence whose
    // value UTF-8 does not allow in that length can still decode: C1 81 gives "A", but F0 8F BF BF
    // (0xFFFF) and F4 90 80 80 (0x110000) each give one question mark.
    const std::vector<Case> cases = {
        {"empty", u"", ""},
        {"ASCII", u"1.1.0", "1.1.0"},
        {"U+00E9", u"\u00E9", Bytes({0xC3, 0xA9})},
        {"U+20AC", u"\u20AC", Bytes({0xE2, 0x82, 0xAC})},
        {"U+07FF", u"\u07FF", Bytes({0xDF, 0xBF})},
        {"U+0800", u"\u0800", Bytes({0xE0, 0xA0, 0x80})},
        {"U+FFFF", u"\uFFFF", Bytes({0xEF, 0xBF, 0xBF})},
        {"zero byte", std::u16string(1, u'\0'), Bytes({0x00})},
        {"overlong zero, 2 bytes", std::u16string(1, u'\0'), Bytes({0xC0, 0x80})},
        {"overlong zero, 3 bytes", std::u16string(1, u'\0'), Bytes({0xE0, 0x80, 0x80})},
        {"overlong A", u"A", Bytes({0xC1, 0x81})},
        {"3-byte surrogate forms", {0xD83D, 0xDE00}, Bytes({0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80})},
        {"4-byte form of a pair", {0xD83D, 0xDE00}, Bytes({0xF0, 0x9F, 0x98, 0x80})},
        {"4-byte form amid text",
         {0x61, 0x62, 0xD83D, 0xDE00, 0x63, 0x64},
         Bytes({0x61, 0x62, 0xF0, 0x9F, 0x98, 0x80, 0x63, 0x64})},
        {"U+10FFFF", {0xDBFF, 0xDFFF}, Bytes({0xF4, 0x8F, 0xBF, 0xBF})},
        {"4 bytes above U+10FFFF", u"?", Bytes({0xF4, 0x90, 0x80, 0x80})},
        {"4 bytes, overlong", u"?", Bytes({0xF0, 0x8F, 0xBF, 0xBF})},
        {"5 bytes", u"?", Bytes({0xF8, 0x88, 0x80, 0x80, 0x80})},
        {"6 bytes", u"?", Bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80})},
        {"cut by the end", u"abc", Bytes({0x61, 0x62, 0x63, 0xC3})},
        {"stray continuation", u"ab", Bytes({0x61, 0x62, 0x80, 0x63, 0x64})},
        {"FF", u"a", Bytes({0x61, 0xFF, 0x62})},
        {"FE", u"a", Bytes({0x61, 0xFE, 0x62})},
        {"lead without continuation", u"x", Bytes({0x78, 0xC3, 0x28})},
        {"third byte no continuation", u"x", Bytes({0x78, 0xE2, 0x82, 0x28})},
        {"4-byte lead, two bytes left", u"", Bytes({0xF0, 0x9F, 0x98})},
        {"6-byte lead, one byte short", u"a", Bytes({0x61, 0xFC, 0x84, 0x80, 0x80, 0x80})},
    };
    for (const Case& c : cases) {
        std::u16string result = u"left over";
        Utf8ToWide(c.utf8, result);
        EXPECT_EQ(result, c.wide) << c.what;
    }
}

// Runs of ASCII are converted a word at a time, so a unit or byte that breaks
// the run is tried at every offset of a text longer than a few words.
TEST(TextConversion, BreaksAnAsciiRunAtAnyOffset) {
    const std::string ascii = "C:\\Videos\\Holidays 2024\\beach_day.mkv";
    // Copying char by char into wider units is a correct conversion only because the text is pure
    // ASCII.
    const std::u16string wide(ascii.begin(), ascii.end());
    // 0x0141 has the low byte 0x41, an "A", so a test of low bytes alone would take it for ASCII.
    const std::vector<Case> breaks = {
        {"U+007F stays in the run", u"\u007F", Bytes({0x7F})},
        {"U+0080", u"\u0080", Bytes({0xC2, 0x80})},
        {"U+0141, low byte ASCII", u"\u0141", Bytes({0xC5, 0x81})},
        {"U+20AC", u"\u20AC", Bytes({0xE2, 0x82, 0xAC})},
        {"pair", u"\U0001F600", Bytes({0xF0, 0x9F, 0x98, 0x80})},
    };
    std::string utf8;
    std::u16string back;
    // The bound is inclusive, so the break is also tried after the last character.
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        for (const Case& c : breaks) {
            const std::u16string text = wide.substr(0, at) + c.wide + wide.substr(at);
            WideToUtf8(text, utf8);
            EXPECT_EQ(utf8, ascii.substr(0, at) + c.utf8 + ascii.substr(at))
                << c.what << " at " << at;
            Utf8ToWide(utf8, back);
            EXPECT_EQ(back, text) << c.what << " at " << at;
        }
        // The ASCII before the stray byte must come out in full, even where the byte falls in the
        // middle of a word; at offset 0 the result is empty.
        Utf8ToWide(ascii.substr(0, at) + Bytes({0x80}) + ascii.substr(at), back);
        EXPECT_EQ(back, wide.substr(0, at)) << "stray continuation at " << at;
    }
}

// Every unit value may occur, so texts are drawn from classes that cover each
// encoding length, 0x0000, paired and unpaired surrogates.
TEST(TextConversion, RoundTripsEveryUtf16Text) {
    // The fixed seed makes a failing round repeatable, since the standard fixes the sequence of
    // mt19937.
    std::mt19937 random(20261221);
    // Inclusive ranges. Drawing the class first gives 0x0000 one chance in seven instead of one in
    // 65536, and puts high and low surrogates side by side often.
    const std::vector<std::pair<char16_t, char16_t>> classes = {
        {0x0000, 0x0000}, {0x0001, 0x007F}, {0x0080, 0x07FF}, {0x0800, 0xD7FF},
        {0xD800, 0xDBFF}, {0xDC00, 0xDFFF}, {0xE000, 0xFFFF},
    };
    std::string utf8;
    std::u16string back;
    for (int round = 0; round < 20000; ++round) {
        std::u16string text(random() % 24, u'\0');
        for (char16_t& unit : text) {
            const auto& range = classes[random() % classes.size()];
            // The added one includes the upper end, and keeps the modulus at 1 rather than 0 for
            // the class that holds only 0x0000.
            unit = static_cast<char16_t>(range.first + random() % (range.second - range.first + 1));
        }
        WideToUtf8(text, utf8);
        Utf8ToWide(utf8, back);
        ASSERT_EQ(back, text) << "round " << round;
    }
}

}  // namespace
