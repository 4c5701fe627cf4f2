// The .reg reader of the POSIX platform, as a table: file text in, one value
// (or its absence) out.
#include "platform/posix/RegistryFile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

namespace corvane {
namespace {

using namespace std::string_literals;

// Sends file text through RegistryText() and then ReadRegistryKey(), and looks at the map of
// values that comes back. The table checks one value per case; the separate tests after it check
// what one value cannot show, such as whether a key exists, which neighbours a removal spares and
// how a split character is joined. Two kinds of absence are kept apart: no map means no such key,
// a map without the name means no such value. Vlc spells "Software" where Head has "SOFTWARE", so
// looking up Head's key also relies on case being ignored.
constexpr const char* Vlc = "HKEY_LOCAL_MACHINE\\Software\\VideoLAN\\VLC";

struct ValueCase {
    // Also the source of the test's name, so it must stay unique even after everything but letters
    // and digits has become an underscore.
    const char* what;
    std::string file;
    std::string key;
    std::string name;
    std::optional<RegistryValue> expected;  // nullopt: the value is absent
};

// GoogleTest finds this by its parameter type and prints the description instead of the raw bytes
// of the case.
void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.what; }

// Type 1 is a plain string, and its data includes the terminating zero, so an empty string is one
// byte long and not zero.
std::optional<RegistryValue> Sz(const std::string& text) { return RegistryValue{1, text + '\0'}; }

// Ends inside the VLC key, so lines appended to it become that key's values. Its lines end in CR
// LF while many cases add plain LF, so both have to work within one file.
const std::string Head = "REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\VideoLAN\\VLC]\r\n";

// UTF-16LE with its byte-order mark, as regedit writes version 5 files.
std::string Utf16(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    // Each character becomes its own byte followed by a zero, "a" giving 61 00. That is right for
    // ASCII only.
    for (const char c : ascii) bytes += {c, '\0'};
    return bytes;
}

class RegistryFileValue : public testing::TestWithParam<ValueCase> {};

TEST_P(RegistryFileValue, ReadsAsExpected) {
    const auto& c = GetParam();
    const auto values = ReadRegistryKey(RegistryText(c.file), c.key);
    std::optional<RegistryValue> actual;
    // A missing key and a missing value both leave actual empty. The table does not tell them
    // apart; the RegistryFileKey tests do.
    if (values) {
        // One case looks for "installdir" where the file has "INSTALLDIR", so this lookup has to
        // ignore case as well.
        if (const auto value = values->find(c.name); value != values->end()) actual = value->second;
    }
    // Stops the test on a mismatch, because the lines below read the expected value and may only
    // do so when there is one.
    ASSERT_EQ(actual.has_value(), c.expected.has_value());
    if (actual) {
        EXPECT_EQ(actual->type, c.expected->type);
        EXPECT_EQ(actual->data, c.expected->data);
    }
}

// Expected data is the value's raw bytes: dword:0000fa01 becomes 01 fa 00 00, lowest byte first,
// and hex(2):25,41,25,00 becomes type 2 with "%A%" and its zero, not expanded. Plain hex: gives
// type 3, and a number in brackets gives that type. Literals that contain zeros carry the s
// suffix, without which they would be cut at the first zero. A minus sign removes: "a"=- one
// value, [-key] a key with all below it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryFileValue,
    testing::Values(
        ValueCase{"string with escapes",
                  Head + "\"InstallDir\"=\"C:\\\\Program Files\\\\VideoLAN\\\\VLC\"\r\n", Vlc,
                  "InstallDir", Sz("C:\\Program Files\\VideoLAN\\VLC")},
        ValueCase{"escaped quote", Head + "\"a\"=\"say \\\"hi\\\"\"\n", Vlc, "a", Sz("say \"hi\"")},
        ValueCase{"key and value names ignore case", Head + "\"INSTALLDIR\"=\"/opt/vlc\"\n",
                  "hkey_local_machine\\software\\videolan\\vlc", "installdir", Sz("/opt/vlc")},
        ValueCase{"empty string keeps its zero byte", Head + "\"InstallDir\"=\"\"\n", Vlc,
                  "InstallDir", Sz("")},
        ValueCase{"default value", Head + "@=\"/opt/vlc\"\n", Vlc, "", Sz("/opt/vlc")},
        ValueCase{"expandable string as written", Head + "\"InstallDir\"=hex(2):25,41,25,00\n", Vlc,
                  "InstallDir", RegistryValue{2, "%A%\0"s}},
        ValueCase{"binary over continued lines",
                  Head + "\"b\"=hex:01,02,\\\r\n  03,\\\n  ff\n\"c\"=\"x\"\n", Vlc, "b",
                  RegistryValue{3, "\x01\x02\x03\xff"s}},
        ValueCase{"line after a continued list", Head + "\"b\"=hex:01,\\\n  02\n\"c\"=\"x\"\n", Vlc,
                  "c", Sz("x")},
        ValueCase{"empty binary", Head + "\"b\"=hex:\n", Vlc, "b", RegistryValue{3, ""}},
        ValueCase{"dword little-endian", Head + "\"d\"=dword:0000fa01\n", Vlc, "d",
                  RegistryValue{4, "\x01\xfa\0\0"s}},
        ValueCase{"other hex type", Head + "\"m\"=hex(7):61,00,00\n", Vlc, "m",
                  RegistryValue{7, "a\0\0"s}},
        ValueCase{"later line wins", Head + "\"a\"=\"1\"\n\"a\"=\"2\"\n", Vlc, "a", Sz("2")},
        ValueCase{"value removed", Head + "\"a\"=\"1\"\n\"a\"=-\n", Vlc, "a", std::nullopt},
        ValueCase{"key removed with its subkeys",
                  Head + "\"a\"=\"1\"\n[-HKEY_LOCAL_MACHINE\\Software\\VideoLAN]\n", Vlc, "a",
                  std::nullopt},
        ValueCase{"key removed in another case",
                  Head + "\"a\"=\"1\"\n[-hkey_local_machine\\software\\videolan\\vlc]\n", Vlc, "a",
                  std::nullopt},
        ValueCase{"a key that only starts like the removed one stays",
                  Head + "[" + Vlc + " Beta]\n\"a\"=\"1\"\n[" + Vlc + "z]\n\"a\"=\"2\"\n[" + Vlc +
                      "\\Sub]\n\"a\"=\"3\"\n[-" + Vlc + "]\n",
                  std::string(Vlc) + " Beta", "a", Sz("1")},
        ValueCase{"a key after the removed one in order stays",
                  Head + "[" + Vlc + "z]\n\"a\"=\"2\"\n[" + Vlc + "\\Sub]\n[-" + Vlc + "]\n",
                  std::string(Vlc) + "z", "a", Sz("2")},
        ValueCase{"a key written again after its removal",
                  Head + "\"a\"=\"1\"\n[-" + Vlc + "]\n[" + Vlc + "]\n\"b\"=\"2\"\n", Vlc, "b",
                  Sz("2")},
        ValueCase{"version 5 header",
                  "Windows Registry Editor Version 5.00\n\n[" + std::string(Vlc) +
                      "]\n\"a\"=\"1\"\n",
                  Vlc, "a", Sz("1")},
        ValueCase{"UTF-16LE file",
                  Utf16("Windows Registry Editor Version 5.00\r\n\r\n[" + std::string(Vlc) +
                        "]\r\n\"InstallDir\"=\"/opt/vlc\"\r\n"),
                  Vlc, "InstallDir", Sz("/opt/vlc")},
        ValueCase{"UTF-8 byte-order mark", "\xEF\xBB\xBF" + Head + "\"a\"=\"1\"\n", Vlc, "a",
                  Sz("1")},
        ValueCase{"comment and blank lines", Head + "; a comment\n\n\"a\"=\"1\"\n", Vlc, "a",
                  Sz("1")},
        // Whatever cannot be read is absent, and reading goes on after it.
        ValueCase{"no header", "[" + std::string(Vlc) + "]\n\"a\"=\"1\"\n", Vlc, "a", std::nullopt},
        ValueCase{"unknown header", "REGEDIT5\n[" + std::string(Vlc) + "]\n\"a\"=\"1\"\n", Vlc, "a",
                  std::nullopt},
        ValueCase{"empty file", "", Vlc, "a", std::nullopt},
        ValueCase{"unterminated string", Head + "\"a\"=\"1\n\"b\"=\"2\"\n", Vlc, "a", std::nullopt},
        ValueCase{"reading goes on after a bad line", Head + "\"a\"=\"1\n\"b\"=\"2\"\n", Vlc, "b",
                  Sz("2")},
        ValueCase{"text after the string", Head + "\"a\"=\"1\" 2\n", Vlc, "a", std::nullopt},
        ValueCase{"unterminated name", Head + "\"a=\"1\"\n", Vlc, "a", std::nullopt},
        ValueCase{"no equals sign", Head + "\"a\" \"1\"\n", Vlc, "a", std::nullopt},
        ValueCase{"bad hex byte", Head + "\"b\"=hex:01,0g\n", Vlc, "b", std::nullopt},
        ValueCase{"hex byte too long", Head + "\"b\"=hex:123\n", Vlc, "b", std::nullopt},
        ValueCase{"dword too long", Head + "\"d\"=dword:000000001\n", Vlc, "d", std::nullopt},
        ValueCase{"unknown data kind", Head + "\"q\"=qword:1\n", Vlc, "q", std::nullopt},
        ValueCase{"unclosed hex type", Head + "\"m\"=hex(7:61\n", Vlc, "m", std::nullopt},
        ValueCase{"continuation at the end of the file", Head + "\"b\"=hex:01,\\", Vlc, "b",
                  std::nullopt},
        ValueCase{"value before any key", "REGEDIT4\n\"a\"=\"1\"\n[" + std::string(Vlc) + "]\n",
                  Vlc, "a", std::nullopt},
        ValueCase{"broken key header does not pass its values on",
                  Head + "[HKEY_LOCAL_MACHINE\\Other\n\"a\"=\"1\"\n", Vlc, "a", std::nullopt},
        ValueCase{"other root",
                  "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\VideoLAN\\VLC]\n\"a\"=\"1\"\n", Vlc, "a",
                  std::nullopt}),
    [](const testing::TestParamInfo<ValueCase>& test) {
        std::string name = test.param.what;
        // GoogleTest accepts only letters, digits and underscores here: "UTF-16LE file" becomes
        // UTF_16LE_file. The cast is needed because isalnum is undefined for negative char values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RegistryFileKey, KeysOnTheWayExistWithoutValues) {
    // Only the VLC key is written; SOFTWARE and VideoLAN exist because its path goes through them.
    const std::string keys = RegistryText(Head + "\"a\"=\"1\"\n");
    const auto parent = ReadRegistryKey(keys, "HKEY_LOCAL_MACHINE\\Software\\VideoLAN");
    ASSERT_TRUE(parent.has_value());
    // The value "a" belongs to VLC and must not turn up in its parent.
    EXPECT_TRUE(parent->empty());
    // "Video" is merely the beginning of the name "VideoLAN", not a key on the way, so a
    // comparison of leading text is not enough.
    EXPECT_FALSE(ReadRegistryKey(keys, "HKEY_LOCAL_MACHINE\\Software\\Video").has_value());
    EXPECT_FALSE(
        ReadRegistryKey(keys, "HKEY_LOCAL_MACHINE\\Software\\VideoLAN\\VLC\\Sub").has_value());
}

TEST(RegistryFileKey, RemovingAKeyRemovesItsSubkeysOnly) {
    // In byte order "Sub!" and "Sub2" come between "Sub" and "Sub\Deeper", because '!' and '2' are
    // less than the backslash. A removal that stopped at the first name that is no subkey would
    // therefore leave "Sub\Deeper" behind. The removal is written as "SUB" to show that it ignores
    // case too.
    const std::string keys =
        RegistryText(Head + "[" + Vlc + "\\Sub\\Deeper]\n[" + Vlc + "\\Sub]\n[" + Vlc +
                     "\\Sub2]\n[" + Vlc + "\\Sub!]\n[-" + Vlc + "\\SUB]\n");
    EXPECT_FALSE(ReadRegistryKey(keys, std::string(Vlc) + "\\Sub").has_value());
    EXPECT_FALSE(ReadRegistryKey(keys, std::string(Vlc) + "\\Sub\\Deeper").has_value());
    EXPECT_TRUE(ReadRegistryKey(keys, std::string(Vlc) + "\\Sub2").has_value());
    EXPECT_TRUE(ReadRegistryKey(keys, std::string(Vlc) + "\\Sub!").has_value());
    // Removal works downwards only: the parent stays.
    EXPECT_TRUE(ReadRegistryKey(keys, Vlc).has_value());
}

// A first unit of a pair at the end of a slice that RegistryText converts
// at a time, its second in the next: one character all the same.
TEST(RegistryFileKey, PairAcrossSlicesOfAUtf16File) {
    const std::string start = "REGEDIT4\n[" + std::string(Vlc) + "]\n\"a\"=\"";
    // Pads the text to 4095 units, so the first half of the pair is unit 4096 after the byte-order
    // mark and the second half is unit 4097. The number is tied to the slice length in
    // RegistryText: if that changes, the pair no longer falls on a boundary and the test loses its
    // point.
    std::string bytes = Utf16(start + std::string(4095 - start.size(), 'x'));
    // The units D83D and DE00, low byte first. The length 4 is needed because the third byte is
    // zero and would otherwise end the string.
    bytes += std::string("\x3D\xD8\x00\xDE", 4);  // U+1F600
    // Utf16 puts a byte-order mark in front of whatever it converts; in the middle of the file
    // those two bytes would be a character of their own, so they are cut off.
    bytes += Utf16("\"\n").substr(2);
    const auto values = ReadRegistryKey(RegistryText(bytes), Vlc);
    ASSERT_TRUE(values.has_value());
    // The data comes out as UTF-8, where the pair is the four bytes F0 9F 98 80. Halves converted
    // separately would give other bytes.
    EXPECT_EQ(values->at("a").data,
              std::string(4095 - start.size(), 'x') + "\xF0\x9F\x98\x80" + '\0');
}

// With a name, only that value is read; the key exists all the same.
TEST(RegistryFileKey, OneNameReadsThatValueOnly) {
    const auto values =
        ReadRegistryKey(RegistryText(Head + "\"a\"=\"1\"\n\"B\"=\"2\"\n"), Vlc, "b");
    ASSERT_TRUE(values.has_value());
    // "a" stands in the same key but is left out, since the third argument asked for "b" only.
    ASSERT_EQ(values->size(), 1u);
    EXPECT_EQ(values->at("B").data, "2"s + '\0');
    // Asking for a value that is not there still gives a map, because the key itself exists.
    EXPECT_TRUE(ReadRegistryKey(RegistryText(Head), Vlc, "a").has_value());
}

TEST(RegistryFileKey, KeyWithoutValuesExists) {
    const auto values = ReadRegistryKey(RegistryText(Head), Vlc);
    ASSERT_TRUE(values.has_value());
    // An empty map and not nullopt, which would say that the key is missing.
    EXPECT_TRUE(values->empty());
}

}  // namespace
}  // namespace corvane
