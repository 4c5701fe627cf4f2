/*
 * Classifies paths and turns them into URIs. The subtitle test and the URI work on the text alone;
 * only the special-file test asks the file system.
 */
#include "MediaFiles.h"

#include <corvane/TextConversion.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string Utf8Path(const std::u16string& path) {
    std::string bytes;
    corvane::WideToUtf8(path, bytes);
    return bytes;
}

}  // namespace

bool IsSubtitleFile(const std::u16string& path) {
    // The last dot may stand in a directory's name: "/a.srt/film" gives "srt/film", which equals
    // no entry below.
    const std::size_t dot = path.find_last_of(u'.');
    if (dot == std::u16string::npos) return false;
    std::u16string extension = path.substr(dot + 1);
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    for (const char16_t* known : {u"srt", u"ass", u"ssa", u"vtt", u"sub", u"idx", u"smi"})
        if (extension == known) return true;
    return false;
}

std::string FileUri(const std::u16string& path) {
    std::string uri = "file://";
    if (path.empty() || (path[0] != u'/' && path[0] != u'\\')) uri += '/';
    constexpr const char* Hex = "0123456789ABCDEF";
    // Unsigned, since where char is signed a byte such as 0xC3 would be negative, out of range for
    // isalnum() and as an index into Hex.
    for (const unsigned char c : Utf8Path(path)) {
        if (c == '\\') uri += '/';
        else if (std::isalnum(c) || std::strchr("/-._~:", c) != nullptr)
            uri += static_cast<char>(c);
        else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 0xF];
        }
    }
    return uri;
}

bool IsSpecialFile(const std::u16string& path) {
    std::error_code error;
    // status() follows symbolic links, so a link to a FIFO counts too; a failed query gives false
    // instead of throwing.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error &&
           (std::filesystem::is_fifo(status) || std::filesystem::is_character_file(status) ||
            std::filesystem::is_block_file(status) || std::filesystem::is_socket(status));
}
