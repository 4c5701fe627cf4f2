#include "PosixFileSearch.h"

#include <dirent.h>
#include <fnmatch.h>

#include <cstring>

namespace corvane::posix {
namespace {

constexpr std::uint32_t NormalAttribute = 0x80;  // FILE_ATTRIBUTE_NORMAL

std::uint32_t AttributesOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)
               ? Platform::DirectoryAttribute
               : NormalAttribute;
}

bool FindPlain(const std::string& path, Platform::FoundEntry& entry) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return false;
    entry.attributes = S_ISDIR(status.st_mode) ? Platform::DirectoryAttribute : NormalAttribute;
    const auto end = path.find_last_not_of('/');
    if (end == std::string::npos) {
        entry.name = "/";
    } else {
        const auto slash = path.rfind('/', end);
        entry.name = path.substr(slash == std::string::npos ? 0 : slash + 1,
                                 end - (slash == std::string::npos ? 0 : slash + 1) + 1);
    }
    return true;
}

// Windows knows only * and ? as wildcards: [ and \ are plain characters of
// a name, so they are escaped for fnmatch.
std::string FnmatchPattern(const std::string& wildcard) {
    std::string pattern;
    for (const char c : wildcard) {
        if (c == '[' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern;
}

bool FindMatch(const std::string& directory, const std::string& wildcard,
               Platform::FoundEntry& entry) {
    DIR* stream = opendir(directory.empty() ? "." : directory.c_str());
    if (stream == nullptr) return false;
    const std::string pattern = FnmatchPattern(wildcard);
    // A name without the pattern's text before its first wildcard cannot
    // match: checked first, since nearly every entry of a library directory
    // fails there.
    const std::string start = wildcard.substr(0, wildcard.find_first_of("*?"));
    bool found = false;
    while (const dirent* item = readdir(stream)) {
        const char* name = item->d_name;
        if (std::strncmp(name, start.c_str(), start.size()) != 0) continue;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        if (fnmatch(pattern.c_str(), name, 0) != 0) continue;
        if (!found || std::strcmp(name, entry.name.c_str()) < 0) entry.name = name;
        found = true;
    }
    closedir(stream);
    if (found)
        entry.attributes = AttributesOf((directory.empty() ? "" : directory + "/") + entry.name);
    return found;
}

// The directory that a pattern's search reads; "" is the current one.
// "/libvlc.so.*" searches the root directory.
std::string SearchedDirectory(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : slash == 0 ? "/" : path.substr(0, slash);
}

bool DirectoryState(const std::string& pattern, struct stat& status) {
    const std::string directory = SearchedDirectory(pattern);
    return stat(directory.empty() ? "." : directory.c_str(), &status) == 0;
}

bool SameState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

}  // namespace

bool FindFirst(const std::string& path, Platform::FoundEntry& entry) {
    const auto slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.find_first_of("*?") == std::string::npos) return FindPlain(path, entry);
    return FindMatch(SearchedDirectory(path), last, entry);
}

bool FindFirstKept(const std::string& pattern, Platform::FoundEntry& entry,
                   std::optional<KeptSearch>& kept) {
    kept.reset();
    // The state from before the directory is read: a change during the read
    // makes the kept answer stale, never a stale answer look fresh.
    struct stat directory {};
    const bool stated = DirectoryState(pattern, directory);
    const bool found = FindFirst(pattern, entry);
    if (stated) kept = KeptSearch{pattern, directory, found, entry};
    return found;
}

bool AnswerFromKept(std::optional<KeptSearch>& kept, const std::string& pattern,
                    Platform::FoundEntry& entry, bool& found) {
    if (!kept || kept->pattern != pattern) return false;
    const KeptSearch search = std::move(*kept);
    kept.reset();
    struct stat directory {};
    if (!DirectoryState(pattern, directory) || !SameState(directory, search.directory))
        return false;
    entry = search.entry;
    found = search.found;
    return true;
}

}  // namespace corvane::posix
