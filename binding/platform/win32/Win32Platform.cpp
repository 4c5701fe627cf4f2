// The platform seam on Windows: each operation is the Win32 function of the
// same job, in its ANSI ("...A") form, as the binding's texts are ANSI text.
#include "Platform.h"

#include "EngineInstallation.h"
#include "Lasting.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace corvane {
namespace {

// Win32's two-call form: ask for the length (the zero included), then fill.
template <class Fill>
bool ReadWholeText(Fill fill, std::string& text) {
    const DWORD needed = fill(0, nullptr);
    if (needed == 0) return false;
    std::string buffer(needed, '\0');
    const DWORD length = fill(needed, buffer.data());
    if (length == 0 || length >= needed) return false;
    buffer.resize(length);
    text = std::move(buffer);
    return true;
}

class Win32Platform final : public Platform {
public:
    std::string EngineLibraryName() const override { return installation::WindowsLibrary; }
    char PathSeparator() const override { return '\\'; }

    std::int32_t OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                RegistryKey& key) override {
        HKEY opened = nullptr;
        const LONG status = RegOpenKeyExA(HKEY_LOCAL_MACHINE, subKey.c_str(), 0, access, &opened);
        key = opened;
        return status;
    }

    std::int32_t QueryKeyValue(RegistryKey key, const std::string& name, std::uint32_t& type,
                               unsigned char* data, std::uint32_t& size) override {
        DWORD valueType = type;
        DWORD valueSize = size;
        const LONG status = RegQueryValueExA(static_cast<HKEY>(key), name.c_str(), nullptr,
                                             &valueType, data, &valueSize);
        type = valueType;
        size = valueSize;
        return status;
    }

    void CloseKey(RegistryKey key) override { RegCloseKey(static_cast<HKEY>(key)); }

    // FindFirstFileA filters nothing by attribute: every kind of entry counts.
    SearchHandle FindFirstEntry(const std::string& pattern, FoundEntry& entry) override {
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) return nullptr;
        entry.attributes = found.dwFileAttributes;
        entry.name = found.cFileName;
        return search;
    }

    void EndSearch(SearchHandle search) override { FindClose(search); }

    // The path, read whole: Windows keeps a process's current directory open,
    // so it cannot be removed while it is away from it.
    DirectoryHandle RememberCurrentDirectory() override {
        std::string directory;
        const auto fill = [](DWORD size, char* buffer) {
            return GetCurrentDirectoryA(size, buffer);
        };
        return ReadWholeText(fill, directory) ? new std::string(std::move(directory)) : nullptr;
    }

    bool RestoreCurrentDirectory(DirectoryHandle directory) override {
        return SetCurrentDirectoryA(static_cast<const std::string*>(directory)->c_str()) != 0;
    }

    void ForgetCurrentDirectory(DirectoryHandle directory) override {
        delete static_cast<std::string*>(directory);
    }

    bool ChangeCurrentDirectory(const std::string& directory) override {
        return SetCurrentDirectoryA(directory.c_str()) != 0;
    }

    // Only a relative path is resolved: an absolute one reaches the loader as
    // the caller wrote it. LoadLibraryA takes no longer path than MAX_PATH.
    bool FullPath(const std::string& path, std::string& full) override {
        const bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
        const bool drive =
            path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
        if (rooted || drive) {
            full = path;
            return true;
        }
        std::string result;
        const auto fill = [&path](DWORD size, char* buffer) {
            return GetFullPathNameA(path.c_str(), size, buffer, nullptr);
        };
        if (!ReadWholeText(fill, result) || result.size() >= MAX_PATH) return false;
        full = std::move(result);
        return true;
    }

    ModuleHandle LoadModule(const std::string& path) override { return LoadLibraryA(path.c_str()); }

    std::uint32_t LastErrorNumber() override { return GetLastError(); }

    ProcAddress FindExport(ModuleHandle module, const char* name) override {
        return reinterpret_cast<ProcAddress>(GetProcAddress(static_cast<HMODULE>(module), name));
    }

    void ShowErrorBox(const std::string& caption, const std::string& text) override {
        MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_ICONERROR | MB_OK);
    }

    void SleepMilliseconds(std::uint32_t milliseconds) override { Sleep(milliseconds); }

    // No default character of our own: the code page's own stands in for
    // what it cannot hold.
    std::string WideToAnsi(const std::u16string& text) override {
        if (text.empty()) return {};
        const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
        const int count = static_cast<int>(text.size());
        const int size = WideCharToMultiByte(CP_ACP, 0, wide, count, nullptr, 0, nullptr, nullptr);
        if (size <= 0) return {};
        std::string result(static_cast<std::size_t>(size), '\0');
        WideCharToMultiByte(CP_ACP, 0, wide, count, result.data(), size, nullptr, nullptr);
        return result;
    }
};

}  // namespace

Platform& SystemPlatform() { return detail::LastingInstance<Win32Platform>(); }

}  // namespace corvane
