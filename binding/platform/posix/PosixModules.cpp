#include "PosixModules.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

namespace corvane::posix {
namespace {

int LoadErrorNumber(const std::string& path) {
    if (path.find('/') == std::string::npos) return ENOENT;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return errno;
    return S_ISDIR(status.st_mode) ? EISDIR : ENOEXEC;
}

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

Platform::ModuleHandle OpenModule(const std::string& path, int& error) {
    if (path.empty()) {
        error = ENOENT;
        return nullptr;
    }
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) return module;
    dlerror();  // nothing is logged: the text is dropped, not left pending
    error = LoadErrorNumber(path);
    return nullptr;
}

Platform::ProcAddress ModuleExport(Platform::ModuleHandle module, const char* name) {
    void* address = dlsym(module, name);
    if (address == nullptr) dlerror();
    return reinterpret_cast<Platform::ProcAddress>(address);
}

Platform::DirectoryHandle HoldCurrentDirectory() {
    const int directory = open(".", DirectoryHandleFlags);
    return directory >= 0 ? new int(directory) : nullptr;
}

bool ReturnToDirectory(Platform::DirectoryHandle directory) {
    return fchdir(*static_cast<const int*>(directory)) == 0;
}

void ReleaseDirectory(Platform::DirectoryHandle directory) {
    close(*static_cast<const int*>(directory));
    delete static_cast<int*>(directory);
}

bool EnterDirectory(const std::string& directory) { return chdir(directory.c_str()) == 0; }

bool AbsolutePath(const std::string& path, std::string& full) {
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

}  // namespace corvane::posix
