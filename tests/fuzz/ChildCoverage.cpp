// Built without coverage instrumentation (see CMakeLists.txt): a translation
// unit that is instrumented and also names the counters' section bounds
// leaves libFuzzer with no counters at all.
#include "ChildCoverage.h"

#include "FuzzSupport.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The executable's inline 8-bit counters, the binding's included; the linker
// brackets their section.
extern "C" std::uint8_t __start___sancov_cntrs[];
extern "C" std::uint8_t __stop___sancov_cntrs[];

namespace fuzz {
namespace {

std::size_t Count() {
    return static_cast<std::size_t>(__stop___sancov_cntrs - __start___sancov_cntrs);
}

std::uint8_t* Shared() {
    static void* const shared = mmap(nullptr, std::max<std::size_t>(Count(), 1),
                                     PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    Require(shared != MAP_FAILED, "no shared memory for the coverage counters");
    return static_cast<std::uint8_t*>(shared);
}

}  // namespace

void ClearChildCoverage() { std::memset(Shared(), 0, Count()); }

void SaveChildCoverage() { std::memcpy(Shared(), __start___sancov_cntrs, Count()); }

void MergeChildCoverage() {
    const std::uint8_t* const child = Shared();
    for (std::size_t i = 0; i < Count(); ++i) {
        __start___sancov_cntrs[i] = std::max(__start___sancov_cntrs[i], child[i]);
    }
}

}  // namespace fuzz
