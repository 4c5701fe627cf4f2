#include "PosixRegistry.h"

#include "EngineInstallation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace corvane::posix {
namespace {

// The directories where Debian and most distributions put shared libraries;
// the multiarch one comes from the compiler this was built with.
std::vector<std::string> StandardLibraryDirectories() {
    std::vector<std::string> directories;
#ifdef CORVANE_MULTIARCH_TRIPLET
    directories.push_back("/usr/lib/" CORVANE_MULTIARCH_TRIPLET);
#endif
    directories.insert(directories.end(), {"/usr/local/lib", "/usr/lib", "/usr/lib64"});
    return directories;
}

// A double-quoted .reg text of `text`.
std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::string DefaultRegistry(std::optional<KeptSearch>& kept) {
    Platform::FoundEntry entry;
    for (const auto& directory : StandardLibraryDirectories()) {
        // What the loader would choose there: the library, or a versioned one.
        const std::string library = directory + "/" + installation::PosixLibrary;
        const bool holdsEngine =
            (FindFirst(library, entry) && !entry.IsDirectory()) ||
            FindFirstKept(installation::VersionedLibraryPattern(library), entry, kept);
        if (holdsEngine) {
            return std::string("REGEDIT4\n[HKEY_LOCAL_MACHINE\\") + installation::Key + "]\n" +
                   Quoted(installation::DirectoryValue) + "=" + Quoted(directory) + "\n";
        }
    }
    return {};
}

std::string RegistryFilePath() {
    const char* path = std::getenv("CORVANE_REGISTRY");
    return path != nullptr && *path != '\0' ? path : "/etc/corvane/registry.reg";
}

// Plain read(2): libstdc++'s streams throw on a read error (a directory),
// and nothing may throw out of the loader.
// `size` is what stat said: room made at once, so that the text is not
// copied as it grows.
bool ReadWholeFile(const std::string& path, std::size_t size, std::string& bytes) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    bytes.reserve(size);
    char chunk[4096];
    ssize_t count = 0;
    while ((count = read(file, chunk, sizeof chunk)) > 0 || (count < 0 && errno == EINTR)) {
        if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
    }
    close(file);
    return count == 0;
}

}  // namespace

// Only a file that is not there gives the default registry; one that is there
// but cannot be read reads as empty, like a malformed one. Only a regular
// file is read: a FIFO or a device could block or never end.
std::string ReadRegistry(std::optional<KeptSearch>& kept) {
    const std::string path = RegistryFilePath();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? DefaultRegistry(kept) : std::string();
    }
    if (!S_ISREG(status.st_mode)) return {};
    std::string bytes;
    if (!ReadWholeFile(path, static_cast<std::size_t>(status.st_size), bytes)) return {};
    return RegistryText(std::move(bytes));
}

std::int32_t QueryValue(const RegistryValues& values, const std::string& name, std::uint32_t& type,
                        unsigned char* data, std::uint32_t& size) {
    const auto value = values.find(name);
    if (value == values.end()) return Platform::ErrorFileNotFound;
    type = value->second.type;
    const auto& bytes = value->second.data;
    const bool fits = bytes.size() <= size;
    size = static_cast<std::uint32_t>(bytes.size());
    if (!fits) return Platform::ErrorMoreData;
    std::memcpy(data, bytes.data(), bytes.size());
    return 0;
}

}  // namespace corvane::posix
