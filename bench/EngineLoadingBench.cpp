// Loading the real engine: each of the three programs run as a fresh process
// per iteration, timed by the wall clock from start to exit, and the entry
// points' lookups alone in an engine that is already loaded.
#include <corvane/CorvaneUnit.h>
#include "Platform.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// argv holds pointers into the strings of arguments, which is therefore left unchanged while the
// loop runs; the closing null ends the list for posix_spawn.
void RunProgram(benchmark::State& state, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        // Waiting inside the loop makes an iteration last until the child exits. A non-zero exit
        // ends the benchmark with an error, so a load that failed early is not counted as a fast
        // one.
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

// The work happens in the child, so this process's own CPU time would miss it; real time covers
// the wait.
BENCHMARK_CAPTURE(RunProgram, EmptyProcess, {CORVANE_EMPTY_PROGRAM})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, LinkedGetVersion, {CORVANE_LINKED_PROGRAM})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunProgram, LoadEngineLibrary, {CORVANE_LOAD_PROGRAM, CORVANE_LIBVLC_DIR})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void LookUpEntryPoints(benchmark::State& state) {
    // Loaded once, before the timed loop; failure shows as text in EngineLastError.
    corvane::LoadEngineLibrary(CORVANE_LIBVLC_DIR);
    if (!corvane::EngineLastError.empty()) {
        state.SkipWithError(corvane::EngineLastError.c_str());
        return;
    }
    corvane::Platform& platform = corvane::CurrentPlatform();
    for (auto _ : state) {
        // Row 0 is skipped, so a table of 100 rows gives 99 lookups per iteration, the same count
        // - 1 that SetItemsProcessed uses.
        for (std::size_t row = 1; row < corvane::EntryPointCount(); ++row) {
            benchmark::DoNotOptimize(
                platform.FindExport(corvane::EngineHandle, corvane::EntryPointName(row)));
        }
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(corvane::EntryPointCount() - 1));
}
BENCHMARK(LookUpEntryPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
