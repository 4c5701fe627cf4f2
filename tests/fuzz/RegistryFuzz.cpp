// The .reg reader as the loader meets it: the input is the registry file, read
// through the platform's open, query and close. The value is queried into a
// 2048-byte buffer with a guard after it, and into a heap block one byte
// shorter, where AddressSanitizer sees any write past the end.
#include "FuzzSupport.h"

#include <corvane/EngineLoader.h>
#include "Platform.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::uint32_t BufferSize = 2048;
constexpr std::size_t GuardSize = 64;
constexpr unsigned char GuardByte = 0xA5;

const fuzz::RegistryFile registryFile;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using corvane::Platform;
    using fuzz::Require;

    registryFile.Write(data, size);
    Platform& platform = corvane::CurrentPlatform();
    Platform::RegistryKey key = nullptr;
    if (platform.OpenMachineKey("Software\\VideoLAN\\VLC", Platform::KeyRead, key) != 0) {
        Require(corvane::ReadInstallDirectory().empty(), "a directory read from no key");
        return 0;
    }

    std::array<unsigned char, BufferSize + GuardSize> buffer{};
    std::fill(buffer.begin() + BufferSize, buffer.end(), GuardByte);
    std::uint32_t type = Platform::StringValue;
    std::uint32_t size2048 = BufferSize;
    const std::int32_t result =
        platform.QueryKeyValue(key, "InstallDir", type, buffer.data(), size2048);
    Require(std::all_of(buffer.begin() + BufferSize, buffer.end(),
                        [](unsigned char byte) { return byte == GuardByte; }),
            "the query wrote past its 2048-byte buffer");
    Require(result != 0 || size2048 <= BufferSize, "success with a size beyond the buffer");
    Require(result != Platform::ErrorMoreData || size2048 > BufferSize,
            "no room said for a value that fits");

    // One byte less: the same value when it still fits, "more data" when not.
    const std::unique_ptr<unsigned char[]> shorter(new unsigned char[BufferSize - 1]);
    std::uint32_t typeShorter = Platform::StringValue;
    std::uint32_t size2047 = BufferSize - 1;
    const std::int32_t resultShorter =
        platform.QueryKeyValue(key, "InstallDir", typeShorter, shorter.get(), size2047);
    if (result == 0 && size2048 < BufferSize) {
        Require(resultShorter == 0 && size2047 == size2048 && typeShorter == type &&
                    std::memcmp(shorter.get(), buffer.data(), size2048) == 0,
                "a value that fits 2047 bytes reads differently there");
    } else if (result == 0 || result == Platform::ErrorMoreData) {
        Require(resultShorter == Platform::ErrorMoreData && size2047 == size2048,
                "a value longer than 2047 bytes did not say so");
    }
    platform.CloseKey(key);

    // The loader's reading of the same file: the string up to its first zero.
    std::string expected;
    if (result == 0 && type == Platform::StringValue) {
        const auto* begin = reinterpret_cast<const char*>(buffer.data());
        expected.assign(begin, strnlen(begin, size2048));
    }
    Require(corvane::ReadInstallDirectory() == expected,
            "ReadInstallDirectory differs from the query");
    return 0;
}
