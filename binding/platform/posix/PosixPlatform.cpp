/*
 * Implements the platform seam by handing calls to helpers for the registry, the file search, the
 * loader and the current directory. Two pieces of state link the calls. OpenMachineKey may leave a
 * directory search in kept_, which FindFirstEntry tries first and LoadModule drops; LoadModule
 * also passes lastError_ to the loader, and LastErrorNumber reports it later. An opened key
 * carries its own text, so queries on it never go back to the file.
 */
#include "PosixPlatform.h"

#include "EngineInstallation.h"
#include "Lasting.h"
#include "PosixModules.h"
#include "PosixRegistry.h"

#include <corvane/TextConversion.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace corvane {

std::string PosixPlatform::EngineLibraryName() const { return installation::PosixLibrary; }
char PosixPlatform::PathSeparator() const { return '/'; }

std::int32_t PosixPlatform::OpenMachineKey(const std::string& subKey, std::uint32_t,
                                           RegistryKey& key) {
    key = nullptr;
    const std::string root = "HKEY_LOCAL_MACHINE";
    // Section headers in the registry text include the root, so the path must too: "Software\X"
    // becomes "HKEY_LOCAL_MACHINE\Software\X", and an empty subKey means the root itself.
    const std::string path = subKey.empty() ? root : root + "\\" + subKey;
    kept_.reset();
    std::string text = posix::ReadRegistry(kept_);
    // Whether it exists; of its values only the default one is read here.
    if (!ReadRegistryKey(text, path, std::string_view())) return ErrorFileNotFound;
    // Owned by the caller until CloseKey. On the failure path above, key stays null, which
    // CloseKey accepts because deleting null does nothing.
    key = new posix::OpenedKey{std::move(text), path};
    return 0;
}

std::int32_t PosixPlatform::QueryKeyValue(RegistryKey key, const std::string& name,
                                          std::uint32_t& type, unsigned char* data,
                                          std::uint32_t& size) {
    if (key == nullptr) return ErrorInvalidHandle;
    const auto& opened = *static_cast<const posix::OpenedKey*>(key);
    // The text and path are the ones the key was found with, so a missing value comes back as an
    // empty map, and QueryValue answers ErrorFileNotFound for it.
    const auto values = ReadRegistryKey(opened.text, opened.path, name);
    if (!values) return ErrorFileNotFound;
    // The string "abc" takes 4 bytes with its zero: called with size 3, this returns
    // ErrorMoreData, sets size to 4 and leaves data untouched.
    return posix::QueryValue(*values, name, type, data, size);
}

void PosixPlatform::CloseKey(RegistryKey key) { delete static_cast<posix::OpenedKey*>(key); }

Platform::SearchHandle PosixPlatform::FindFirstEntry(const std::string& pattern,
                                                     FoundEntry& entry) {
    // The whole search happens here, so a handle needs no state of its own.
    static char searchToken;
    bool found = false;
    if (!posix::AnswerFromKept(kept_, pattern, entry, found))
        found = posix::FindFirst(pattern, entry);
    // Only the token's address matters: it is a non-null "found" shared by every search, so
    // EndSearch must not free it.
    return found ? &searchToken : nullptr;
}

void PosixPlatform::EndSearch(SearchHandle) {}

Platform::DirectoryHandle PosixPlatform::RememberCurrentDirectory() {
    return posix::HoldCurrentDirectory();
}

bool PosixPlatform::RestoreCurrentDirectory(DirectoryHandle directory) {
    return posix::ReturnToDirectory(directory);
}

void PosixPlatform::ForgetCurrentDirectory(DirectoryHandle directory) {
    posix::ReleaseDirectory(directory);
}

bool PosixPlatform::ChangeCurrentDirectory(const std::string& directory) {
    return posix::EnterDirectory(directory);
}

bool PosixPlatform::FullPath(const std::string& path, std::string& full) {
    return posix::AbsolutePath(path, full);
}

Platform::ModuleHandle PosixPlatform::LoadModule(const std::string& path) {
    kept_.reset();  // the load's searches are over
    return posix::OpenModule(path, lastError_);
}

std::uint32_t PosixPlatform::LastErrorNumber() { return static_cast<std::uint32_t>(lastError_); }

Platform::ProcAddress PosixPlatform::FindExport(ModuleHandle module, const char* name) {
    return posix::ModuleExport(module, name);
}

void PosixPlatform::ShowErrorBox(const std::string& caption, const std::string& text) {
    const std::string line = caption + ": " + text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void PosixPlatform::SleepMilliseconds(std::uint32_t milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string PosixPlatform::WideToAnsi(const std::u16string& text) {
    std::string result;
    WideToUtf8(text, result);
    return result;
}

Platform& SystemPlatform() { return detail::LastingInstance<PosixPlatform>(); }

}  // namespace corvane
