// Reading a .reg file of n keys, each followed by a [-key] line that removes
// an earlier one, next to a peer that does the same bookkeeping plainly:
// every line into a std::map keyed by the line, each removal one erase by
// name. The ratio stays flat as n grows when the reader is O(n log n); a
// removal that went through every key made it grow with n.
#include "platform/posix/RegistryFile.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>

namespace {

std::string KeysAndRemovals(std::int64_t pairs) {
    std::string file = "REGEDIT4\n\n";
    for (std::int64_t i = 0; i < pairs; ++i) {
        const std::string key = "HKEY_LOCAL_MACHINE\\Software\\Crafted\\Key" + std::to_string(i);
        file += "[" + key + "]\n\"InstallDir\"=\"/opt/vlc\"\n";
        file += "[-HKEY_LOCAL_MACHINE\\Software\\Crafted\\Key" + std::to_string(i / 2) + "]\n";
    }
    return file;
}

void Reader(benchmark::State& state) {
    const std::string file = KeysAndRemovals(state.range(0));
    // The parent of every key: each key made goes below it, each removal
    // takes one away again.
    for (auto _ : state) {
        benchmark::DoNotOptimize(corvane::ReadRegistryKey(corvane::RegistryText(file),
                                                          "HKEY_LOCAL_MACHINE\\Software\\Crafted"));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

void Peer(benchmark::State& state) {
    const std::string file = KeysAndRemovals(state.range(0));
    for (auto _ : state) {
        std::map<std::string, std::string> lines;
        std::string_view rest = file;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            if (line.starts_with("[-")) {
                lines.erase(std::string(line.substr(2)));
            } else {
                lines[std::string(line)] = line;
            }
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

// From a few thousand pairs to a file of some 70 MB.
void Pairs(benchmark::internal::Benchmark* bench) {
    for (const std::int64_t pairs : {2500, 5000, 10000, 40000, 160000, 640000}) bench->Arg(pairs);
    bench->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(Reader)->Apply(Pairs);
BENCHMARK(Peer)->Apply(Pairs);
