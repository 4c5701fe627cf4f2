#include "FakePlatform.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace corvane::test {
namespace {

// The rows of each list, counted from the list itself.
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) +1
constexpr std::size_t RowCount = 0
#include <corvane/EntryPoints.def>
    ;
constexpr std::size_t NewerRowCount = 0
#include <corvane/NewerEntryPoints.def>
    ;
#undef CORVANE_ENTRY

// One tiny function per row of both lists, the newer ones after the first
// list's; each stores its own number, so no linker can fold two of them into
// one address.
volatile std::size_t exportSink = 0;
template <std::size_t Row>
void DummyExport() {
    exportSink = Row;
}

template <std::size_t... Rows>
constexpr std::array<ProcAddress, sizeof...(Rows)> MakeExports(std::index_sequence<Rows...>) {
    return {&DummyExport<Rows>...};
}
// The first list's row i sits at i, and newer row i at RowCount + i; NewerEngineExport relies on
// that split.
const std::array<ProcAddress, RowCount + NewerRowCount> dummyExports =
    MakeExports(std::make_index_sequence<RowCount + NewerRowCount>());

// The text is read at the call, not when the engine is added, so SetEngineVersion also works after
// AddEngine.
const char* FakeGetVersion() { return FakePlatform::VersionText(); }

// Wildcard match: '*' any run of characters, '?' any one.
bool Matches(const char* pattern, const char* text) {
    if (*pattern == '\0') return *text == '\0';
    // A '*' first tries to match nothing, then swallows one character and stays in place. For
    // "a*c" and "abc", 'c' against "bc" fails, '*' takes the b, and 'c' matches the rest. It
    // crosses backslashes as well, so a pattern can reach below its directory.
    if (*pattern == '*')
        return Matches(pattern + 1, text) || (*text != '\0' && Matches(pattern, text + 1));
    if (*text == '\0') return false;
    return (*pattern == '?' || *pattern == *text) && Matches(pattern + 1, text + 1);
}

}  // namespace

ProcAddress EngineExport(std::size_t index) {
    if (std::string(EntryPointName(index)) == "libvlc_get_version")
        return reinterpret_cast<ProcAddress>(&FakeGetVersion);
    return dummyExports.at(index);
}

ProcAddress EngineExport(const std::string& name) { return EngineExport(RowOf(name)); }

ProcAddress NewerEngineExport(std::size_t index) { return dummyExports.at(RowCount + index); }

const char*& FakePlatform::VersionText() {
    static const char* text = "1.0.0";
    return text;
}

void FakePlatform::SetInstallDir(const std::string& text) {
    // Adding the char '\0' appends a real zero byte, so "C:\vlc" is stored as 7 bytes.
    registry["Software\\VideoLAN\\VLC"]["InstallDir"] = {StringValue, text + '\0', false};
}

FakePlatform::Module& FakePlatform::AddEngine(const std::string& path,
                                              const std::set<std::string>& missing) {
    Module& module = modules[path];
    // Starts from an empty module, so exports or a failure set earlier under this path do not
    // survive.
    module = Module{};
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        if (missing.count(EntryPointName(i)) == 0)
            module.exports[EntryPointName(i)] = EngineExport(i);
    return module;
}

void FakePlatform::AddStandardInstallation() {
    AddDirectory("C:\\vlc");
    AddFile("C:\\vlc\\libvlc.dll");
    AddEngine("C:\\vlc\\libvlc.dll");
}

std::vector<std::string> FakePlatform::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    return found;
}

std::int32_t FakePlatform::OpenMachineKey(const std::string& subKey, std::uint32_t access,
                                          RegistryKey& key) {
    calls.push_back("OpenMachineKey " + subKey + " access=" + std::to_string(access));
    if (registry.count(subKey) == 0) return ErrorFileNotFound;
    // Paths are only appended, so each open gets a handle of its own, starting at 1, and a closed
    // handle's number is not given out again.
    keyPaths_.push_back(subKey);
    key = reinterpret_cast<RegistryKey>(keyPaths_.size());
    openKeys.insert(key);
    return 0;
}

std::int32_t FakePlatform::QueryKeyValue(RegistryKey key, const std::string& name,
                                         std::uint32_t& type, unsigned char* data,
                                         std::uint32_t& size) {
    // Looks at the buffer before anything is written to it, so the log tells whether the caller
    // handed it in zeroed; size bytes of data must be readable.
    const bool zeroed = std::all_of(data, data + size, [](unsigned char b) { return b == 0; });
    calls.push_back("QueryKeyValue " + name + " type=" + std::to_string(type) +
                    " size=" + std::to_string(size) + (zeroed ? " zeroed" : " dirty"));
    const std::size_t index = reinterpret_cast<std::uintptr_t>(key) - 1;
    if (openKeys.count(key) == 0 || index >= keyPaths_.size()) return ErrorInvalidHandle;
    const auto& values = registry[keyPaths_[index]];
    const auto found = values.find(name);
    if (found == values.end()) return ErrorFileNotFound;
    const RegistryValue& value = found->second;
    type = value.type;
    if (value.tooLarge || value.data.size() > size) {
        // The size reported is larger than the one offered: 7 bytes of data for a 4-byte buffer
        // give 7, and a tooLarge value of 7 bytes for a 260-byte buffer gives 261, so growing the
        // buffer to it does not satisfy such a value.
        size = static_cast<std::uint32_t>(std::max<std::size_t>(value.data.size(), size + 1));
        return ErrorMoreData;
    }
    std::memcpy(data, value.data.data(), value.data.size());
    size = static_cast<std::uint32_t>(value.data.size());
    return 0;
}

void FakePlatform::CloseKey(RegistryKey key) {
    const std::size_t index = reinterpret_cast<std::uintptr_t>(key) - 1;
    calls.push_back("CloseKey " + (index < keyPaths_.size() ? keyPaths_[index] : std::string("?")));
    // The path stays in keyPaths_, so a second close of the same handle still logs its name;
    // openKeys shows what is left open.
    openKeys.erase(key);
}

Platform::SearchHandle FakePlatform::FindFirstEntry(const std::string& pattern, FoundEntry& entry) {
    calls.push_back("FindFirstEntry " + pattern);
    for (const Entry& candidate : entries) {
        if (!Matches(pattern.c_str(), candidate.path.c_str())) continue;
        const std::size_t cut = candidate.path.find_last_of('\\');
        entry.attributes = candidate.attributes;
        entry.name = cut == std::string::npos ? candidate.path : candidate.path.substr(cut + 1);
        // Counting up before the cast keeps the first handle from being null, which means no
        // match.
        const SearchHandle search = reinterpret_cast<SearchHandle>(++nextSearch_);
        openSearches[search] = pattern;
        return search;
    }
    return nullptr;
}

void FakePlatform::EndSearch(SearchHandle search) {
    const auto found = openSearches.find(search);
    calls.push_back("EndSearch " +
                    (found != openSearches.end() ? found->second : std::string("?")));
    if (found != openSearches.end()) openSearches.erase(found);
}

Platform::DirectoryHandle FakePlatform::RememberCurrentDirectory() {
    calls.push_back("RememberCurrentDirectory");
    if (!currentDirectoryHeld) return nullptr;
    const DirectoryHandle directory = reinterpret_cast<DirectoryHandle>(++nextDirectory_);
    heldDirectories[directory] = currentDirectory;
    return directory;
}

bool FakePlatform::RestoreCurrentDirectory(DirectoryHandle directory) {
    const auto held = heldDirectories.find(directory);
    calls.push_back("RestoreCurrentDirectory " +
                    (held != heldDirectories.end() ? held->second : "?"));
    // With restoresThatWork at 1 the first restore succeeds and the next returns false, leaving
    // currentDirectory alone. An unknown handle uses up none of them.
    if (held == heldDirectories.end() || restoresThatWork == 0) return false;
    --restoresThatWork;
    currentDirectory = held->second;
    return true;
}

void FakePlatform::ForgetCurrentDirectory(DirectoryHandle directory) {
    const auto held = heldDirectories.find(directory);
    calls.push_back("ForgetCurrentDirectory " +
                    (held != heldDirectories.end() ? held->second : "?"));
    if (held != heldDirectories.end()) heldDirectories.erase(held);
}

bool FakePlatform::ChangeCurrentDirectory(const std::string& directory) {
    calls.push_back("ChangeCurrentDirectory " + directory);
    if (unenterable.count(directory) != 0) return false;
    currentDirectory = directory;
    return true;
}

bool FakePlatform::FullPath(const std::string& path, std::string& full) {
    // Either a leading backslash or a colon in second place makes a path absolute, and it then
    // passes unchanged even without a named current directory. From C:\work, clips\a.mp4 becomes
    // C:\work\clips\a.mp4.
    const bool absolute = path.rfind('\\', 0) == 0 || (path.size() >= 2 && path[1] == ':');
    if (absolute) {
        full = path;
        return true;
    }
    if (path.empty() || !currentDirectoryNamed) return false;
    full = currentDirectory + '\\' + path;
    return true;
}

Platform::ModuleHandle FakePlatform::LoadModule(const std::string& path) {
    calls.push_back("LoadModule " + path);
    const auto found = modules.find(path);
    if (found == modules.end()) {
        lastError_ = unknownModuleError;
        return nullptr;
    }
    if (found->second.fails) {
        lastError_ = found->second.error;
        return nullptr;
    }
    lastError_ = 0;
    // The handle is the address of the map's element, valid until that module is erased or the
    // platform is replaced.
    return &found->second;
}

std::uint32_t FakePlatform::LastErrorNumber() {
    calls.push_back("LastErrorNumber");
    return lastError_;
}

Platform::ProcAddress FakePlatform::FindExport(ModuleHandle module, const char* name) {
    calls.push_back(std::string("FindExport ") + name);
    if (module == nullptr) return nullptr;
    const auto& exports = static_cast<Module*>(module)->exports;
    const auto found = exports.find(name);
    return found != exports.end() ? found->second : nullptr;
}

void FakePlatform::ShowErrorBox(const std::string& caption, const std::string& text) {
    calls.push_back("ShowErrorBox " + caption + "|" + text);
}

void FakePlatform::SleepMilliseconds(std::uint32_t milliseconds) {
    calls.push_back("Sleep " + std::to_string(milliseconds));
}

std::string FakePlatform::WideToAnsi(const std::u16string& text) {
    std::string ansi;
    // Works unit by unit, so a character beyond U+FFFF, two units in UTF-16, comes out as two
    // question marks.
    for (char16_t unit : text) ansi.push_back(unit <= 0xFF ? static_cast<char>(unit) : '?');
    return ansi;
}

void BindingTest::SetUp() {
    previous_ = InstallPlatform(&platform);
    StartFresh();
}

void BindingTest::StartFresh() {
    // Assigned in place: the address given to InstallPlatform, and one taken of platform.calls,
    // stay good.
    platform = FakePlatform();
    EngineHandle = nullptr;
    EngineDirectory.clear();
    EngineFileName.clear();
    EngineVersionText.clear();
    EngineVersion = 0;
    EngineLastError.clear();
    EntryPoints = {};
    NewerEntryPoints = {};
    SetEngineVersion("1.0.0");
}

void BindingTest::TearDown() {
    InstallPlatform(previous_);
    // The handle points into platform.modules and the slots at the fake engine's functions, so
    // both are dropped before the fixture goes.
    EngineHandle = nullptr;
    EntryPoints = {};
    NewerEntryPoints = {};
}

void BindingTest::ExpectErrorIffNullSlot() {
    std::size_t nullSlots = 0;
    for (std::size_t i = 0; i < EntryPointCount(); ++i)
        nullSlots += EntryPointState(i) == SlotState::Null ? 1 : 0;
    EXPECT_EQ(EngineLastError.empty(), nullSlots == 0)
        << "EngineLastError \"" << EngineLastError << "\", " << nullSlots << " null slots";
}

void BindingTest::SetEngineVersion(const std::string& text) {
    versionText_ = text;
    // The pointer is taken after the assignment, which may move the characters.
    FakePlatform::VersionText() = versionText_.c_str();
}

}  // namespace corvane::test
