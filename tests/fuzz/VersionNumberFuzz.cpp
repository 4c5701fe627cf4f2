// ReadVersionNumber, called three times as the loader calls it, on a text
// that ends exactly at its zero byte: the text sits in a heap block of just
// its size, so AddressSanitizer sees any read past the zero.
#include "FuzzSupport.h"

#include <corvane/EngineLoader.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::Require;

    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
    const std::size_t length = zero != nullptr ? static_cast<std::size_t>(zero - data) : size;
    const std::unique_ptr<char[]> text(new char[length + 1]);
    std::memcpy(text.get(), data, length);
    text[length] = '\0';

    const char* cursor = text.get();
    for (int component = 0; component < 3; ++component) {
        // A run of digits, of which only the low 8 bits of its value count,
        // then at most one dot.
        const char* expectedEnd = cursor;
        unsigned expected = 0;
        while (*expectedEnd >= '0' && *expectedEnd <= '9') {
            expected = (expected * 10 + static_cast<unsigned>(*expectedEnd - '0')) % 256;
            ++expectedEnd;
        }
        if (*expectedEnd == '.') ++expectedEnd;

        const std::int32_t number = corvane::ReadVersionNumber(cursor);
        Require((static_cast<std::uint32_t>(number) & 0xFF) == expected,
                "wrong low 8 bits of a component");
        Require(cursor == expectedEnd, "the cursor stopped in the wrong place");
    }

    const char* none = nullptr;
    Require(corvane::ReadVersionNumber(none) == 0 && none == nullptr, "a null cursor read");
    return 0;
}
