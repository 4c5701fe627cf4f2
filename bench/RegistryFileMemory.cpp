// The .reg reader's peak memory, as the loader meets it (the platform's open
// of the engine's key and the query of InstallDir), next to a peer that only
// reads the same file into memory, on files of about 100 MB of several
// shapes. The heap is counted by replacing operator new and delete: the peak
// of what is allocated at once during each side's run, as a multiple of the
// file's size. The reader should stay within about twice the file.
#include "Platform.h"

#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> allocated{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) throw std::bad_alloc();
    const std::size_t now = allocated += malloc_usable_size(block);
    for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
    }
    return block;
}

void Free(void* block) {
    if (block == nullptr) return;
    allocated -= malloc_usable_size(block);
    std::free(block);
}

constexpr std::size_t FileSize = 100 << 20;
const std::string Head = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\VideoLAN\\VLC]\n";

std::string BlankLines() { return Head + std::string(FileSize - Head.size(), '\n'); }

// Distinct names, so that every value is one more to keep.
std::string ValuesInTheKey() {
    std::string file = Head;
    for (std::size_t i = 0; file.size() < FileSize; ++i)
        file += "\"v" + std::to_string(i) + "\"=\"" + std::to_string(i) + "\"\n";
    return file + "\"InstallDir\"=\"/usr/lib/x86_64-linux-gnu\"\n";
}

// The same, as regedit writes version 5 files: UTF-16LE.
std::string Utf16ValuesInTheKey() {
    const std::string text = ValuesInTheKey();
    std::string file = "\xFF\xFE";
    file.reserve(FileSize);
    for (std::size_t i = 0; file.size() + 2 <= FileSize && i < text.size(); ++i) {
        file += text[i];
        file += '\0';
    }
    return file;
}

struct Run {
    double peakTimesFile;
    double seconds;
};

Run Measure(std::size_t fileSize, const std::function<void()>& work) {
    peak = allocated.load();
    const std::size_t before = allocated;
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {static_cast<double>(peak - before) / static_cast<double>(fileSize), took.count()};
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete[](void* block, std::size_t) noexcept { Free(block); }

int main() {
    const char* directory = std::getenv("TMPDIR");
    std::string path =
        std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
        "/corvane-registry-bench-XXXXXX.reg";
    const int descriptor = mkstemps(path.data(), 4);
    if (descriptor < 0) return 1;
    close(descriptor);
    setenv("CORVANE_REGISTRY", path.c_str(), 1);

    const struct {
        const char* shape;
        std::string (*make)();
    } shapes[] = {{"blank lines", BlankLines},
                  {"values in the engine's key", ValuesInTheKey},
                  {"the same, UTF-16LE", Utf16ValuesInTheKey}};
    std::printf(
        "| shape (file size) | peer: peak ÷ file | reader: peak ÷ file | reader ÷ peer |"
        " reader's time |\n|---|---|---|---|---|\n");
    for (const auto& shape : shapes) {
        std::size_t size = 0;
        {
            const std::string file = shape.make();
            size = file.size();
            std::ofstream(path, std::ios::binary | std::ios::trunc)
                .write(file.data(), static_cast<std::streamsize>(size));
        }
        const Run peer = Measure(size, [&] {
            std::string bytes(size, '\0');
            std::ifstream(path, std::ios::binary)
                .read(bytes.data(), static_cast<std::streamsize>(size));
        });
        const Run reader = Measure(size, [] {
            corvane::Platform& platform = corvane::CurrentPlatform();
            corvane::Platform::RegistryKey key = nullptr;
            if (platform.OpenMachineKey("Software\\VideoLAN\\VLC", corvane::Platform::KeyRead,
                                        key) != 0)
                return;
            unsigned char value[2048];
            std::uint32_t type = 0;
            std::uint32_t length = sizeof value;
            (void)platform.QueryKeyValue(key, "InstallDir", type, value, length);
            platform.CloseKey(key);
        });
        std::printf("| %s (%.0f MB) | %.2f | %.2f | %.2f | %.2f s |\n", shape.shape,
                    static_cast<double>(size) / (1 << 20), peer.peakTimesFile, reader.peakTimesFile,
                    reader.peakTimesFile / peer.peakTimesFile, reader.seconds);
    }
    unlink(path.c_str());
    return 0;
}
