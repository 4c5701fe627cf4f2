#include "PosixSystemPlatform.h"

#include "EngineInstallation.h"
#include "Lasting.h"
#include "RegistryFile.h"

#include <corvane/TextConversion.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace corvane {
namespace {

constexpr std::uint32_t NormalAttribute = 0x80;  // FILE_ATTRIBUTE_NORMAL

// A plain array, not std::string: usable before dynamic initialisation.
constexpr char MachineRoot[] = "HKEY_LOCAL_MACHINE";

// --- directory search --------------------------------------------------------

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

bool FindFirst(const std::string& path, Platform::FoundEntry& entry) {
    const auto slash = path.rfind('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    if (last.find_first_of("*?") == std::string::npos) return FindPlain(path, entry);
    return FindMatch(SearchedDirectory(path), last, entry);
}

// The state of a searched directory: adding, removing or renaming an entry
// changes its modification and change times.
bool DirectoryState(const std::string& pattern, struct stat& status) {
    const std::string directory = SearchedDirectory(pattern);
    return stat(directory.empty() ? "." : directory.c_str(), &status) == 0;
}

bool SameState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_mtim.tv_sec == b.st_mtim.tv_sec &&
           a.st_mtim.tv_nsec == b.st_mtim.tv_nsec && a.st_ctim.tv_sec == b.st_ctim.tv_sec &&
           a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

// A pattern search whose answer is kept, with its directory's state from
// before the directory was read.
bool FindFirstKept(const std::string& pattern, Platform::FoundEntry& entry,
                   std::optional<PosixSystemPlatform::KeptSearch>& kept) {
    kept.reset();
    struct stat directory {};
    const bool stated = DirectoryState(pattern, directory);
    const bool found = FindFirst(pattern, entry);
    if (stated) kept = PosixSystemPlatform::KeptSearch{pattern, directory, found, entry};
    return found;
}

// --- registry ----------------------------------------------------------------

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

RegistryKeys DefaultRegistry(std::optional<PosixSystemPlatform::KeptSearch>& kept) {
    Platform::FoundEntry entry;
    for (const auto& directory : StandardLibraryDirectories()) {
        // What the loader would choose there: the library, or a versioned one.
        const std::string library = directory + "/" + installation::PosixLibrary;
        const bool holdsEngine =
            (FindFirst(library, entry) && !entry.IsDirectory()) ||
            FindFirstKept(installation::VersionedLibraryPattern(library), entry, kept);
        if (holdsEngine) {
            return {{std::string(MachineRoot) + "\\" + installation::Key,
                     {{installation::DirectoryValue, {Platform::StringValue, directory + '\0'}}}}};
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
bool ReadWholeFile(const std::string& path, std::string& bytes) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    char chunk[4096];
    ssize_t count = 0;
    while ((count = read(file, chunk, sizeof chunk)) > 0 || (count < 0 && errno == EINTR)) {
        if (count > 0) bytes.append(chunk, static_cast<std::size_t>(count));
    }
    close(file);
    return count == 0;
}

// Only a file that is not there gives the default registry; one that is there
// but cannot be read reads as empty, like a malformed one. Only a regular
// file is read: a FIFO or a device could block or never end.
RegistryKeys ReadRegistry(std::optional<PosixSystemPlatform::KeptSearch>& kept) {
    const std::string path = RegistryFilePath();
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? DefaultRegistry(kept) : RegistryKeys{};
    }
    if (!S_ISREG(status.st_mode)) return {};
    std::string bytes;
    return ReadWholeFile(path, bytes) ? ParseRegistryFile(bytes) : RegistryKeys{};
}

// --- loading -----------------------------------------------------------------

int LoadErrorNumber(const std::string& path) {
    if (path.find('/') == std::string::npos) return ENOENT;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? EISDIR : ENOEXEC;
}

}  // namespace

std::string PosixSystemPlatform::EngineLibraryName() const { return installation::PosixLibrary; }
char PosixSystemPlatform::PathSeparator() const { return '/'; }

std::int32_t PosixSystemPlatform::OpenMachineKey(const std::string& subKey, std::uint32_t,
                                                 RegistryKey& key) {
    key = nullptr;
    const std::string path = subKey.empty() ? MachineRoot : MachineRoot + ("\\" + subKey);
    kept_.reset();
    auto values = FindKey(ReadRegistry(kept_), path);
    if (!values) return ErrorFileNotFound;
    key = new RegistryValues(std::move(*values));
    return 0;
}

std::int32_t PosixSystemPlatform::QueryKeyValue(RegistryKey key, const std::string& name,
                                                std::uint32_t& type, unsigned char* data,
                                                std::uint32_t& size) {
    if (key == nullptr) return ErrorInvalidHandle;
    const auto& values = *static_cast<const RegistryValues*>(key);
    const auto value = values.find(name);
    if (value == values.end()) return ErrorFileNotFound;
    type = value->second.type;
    const auto& bytes = value->second.data;
    // As in Win32, the size tells what the value needs, also when it does not fit.
    const bool fits = bytes.size() <= size;
    size = static_cast<std::uint32_t>(bytes.size());
    if (!fits) return ErrorMoreData;
    std::memcpy(data, bytes.data(), bytes.size());
    return 0;
}

void PosixSystemPlatform::CloseKey(RegistryKey key) { delete static_cast<RegistryValues*>(key); }

Platform::SearchHandle PosixSystemPlatform::FindFirstEntry(const std::string& pattern,
                                                           FoundEntry& entry) {
    // The whole search happens here, so a handle needs no state of its own.
    static char searchToken;
    // The default-directory probe's search, asked again by the same load to
    // choose the file name, is answered once from what the probe found, as
    // long as the directory has not changed since.
    if (kept_ && kept_->pattern == pattern) {
        const KeptSearch search = std::move(*kept_);
        kept_.reset();
        struct stat directory {};
        if (DirectoryState(pattern, directory) && SameState(directory, search.directory)) {
            entry = search.entry;
            return search.found ? &searchToken : nullptr;
        }
    }
    return FindFirst(pattern, entry) ? &searchToken : nullptr;
}

void PosixSystemPlatform::EndSearch(SearchHandle) {}

namespace {

#ifdef O_PATH
constexpr int DirectoryHandleFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;  // needs no right to read it
#else
constexpr int DirectoryHandleFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// The whole path, however long; false when there is none (the directory has
// been removed, or a directory above it cannot be read).
bool ReadCurrentDirectory(std::string& directory) {
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return false;
        buffer.resize(buffer.size() * 2);
    }
    directory = buffer.data();
    return true;
}

}  // namespace

// An open handle, not the path: fchdir goes back to the directory also once
// it has been removed, or when its path is longer than chdir takes.
Platform::DirectoryHandle PosixSystemPlatform::RememberCurrentDirectory() {
    const int directory = open(".", DirectoryHandleFlags);
    return directory >= 0 ? new int(directory) : nullptr;
}

bool PosixSystemPlatform::RestoreCurrentDirectory(DirectoryHandle directory) {
    return fchdir(*static_cast<const int*>(directory)) == 0;
}

void PosixSystemPlatform::ForgetCurrentDirectory(DirectoryHandle directory) {
    close(*static_cast<const int*>(directory));
    delete static_cast<int*>(directory);
}

bool PosixSystemPlatform::ChangeCurrentDirectory(const std::string& directory) {
    return chdir(directory.c_str()) == 0;
}

bool PosixSystemPlatform::FullPath(const std::string& path, std::string& full) {
    if (!path.empty() && path.front() == '/') {
        full = path;
        return true;
    }
    std::string current;
    if (path.empty() || !ReadCurrentDirectory(current)) return false;
    std::string result = current.back() == '/' ? current + path : current + '/' + path;
    // No system call takes a path of PATH_MAX bytes, its zero included, or more.
    if (result.size() >= PATH_MAX) return false;
    full = std::move(result);
    return true;
}

Platform::ModuleHandle PosixSystemPlatform::LoadModule(const std::string& path) {
    kept_.reset();  // the load's searches are over
    if (path.empty()) {
        lastError_ = ENOENT;
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) return module;
    dlerror();  // nothing is logged: the text is dropped, not left pending
    lastError_ = LoadErrorNumber(path);
    return nullptr;
}

std::uint32_t PosixSystemPlatform::LastErrorNumber() {
    return static_cast<std::uint32_t>(lastError_);
}

Platform::ProcAddress PosixSystemPlatform::FindExport(ModuleHandle module, const char* name) {
    void* address = dlsym(module, name);
    if (address == nullptr) dlerror();
    return reinterpret_cast<ProcAddress>(address);
}

void PosixSystemPlatform::ShowErrorBox(const std::string& caption, const std::string& text) {
    const std::string line = caption + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void PosixSystemPlatform::SleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string PosixSystemPlatform::WideToAnsi(const std::u16string& text) {
    std::string result;
    WideToUtf8(text, result);
    return result;
}

Platform& SystemPlatform() { return detail::LastingInstance<PosixSystemPlatform>(); }

}  // namespace corvane
