// The whole loading road from a fuzzed registry file, whose InstallDir names
// the directory to load from: the stub engines' directories (the child's
// current directory) and any other. A loaded engine stays loaded, so each input
// runs in a child process of its own. Checked: the child neither crashes nor
// hangs, an empty EngineLastError comes only with an accepted engine whose
// slots are all filled, and the current directory is the same afterwards.
#include "ChildCoverage.h"
#include "FuzzSupport.h"

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

constexpr unsigned HangSeconds = 5;

const fuzz::RegistryFile registryFile;

std::string CurrentDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
}

// In the child: a failed check ends it with a message and status 1.
void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    _exit(1);
}

void LoadInChild() {
    // libFuzzer's own SIGALRM handler would not end a hanging child.
    signal(SIGALRM, SIG_DFL);
    alarm(HangSeconds);
    // A relative InstallDir names a stub engine's directory.
    Check(chdir(CORVANE_STUB_ENGINE_ROOT) == 0, "cannot enter the stub engines' directory");

    struct stat before {};
    stat(".", &before);
    const std::string directoryBefore = CurrentDirectory();
    corvane::LoadEngineFromInstallation();
    struct stat after {};
    stat(".", &after);
    Check(before.st_dev == after.st_dev && before.st_ino == after.st_ino &&
              CurrentDirectory() == directoryBefore,
          "the current directory changed");

    if (corvane::EngineLastError.empty()) {
        Check(corvane::EngineHandle != nullptr, "no error, but no engine either");
        Check(corvane::EngineVersion >= 0x10000, "no error for an engine older than 1.0.0");
        for (std::size_t i = 0; i < corvane::EntryPointCount(); ++i) {
            Check(corvane::EntryPointState(i) != corvane::SlotState::Null,
                  "no error, but a null slot");
        }
    }
    fuzz::SaveChildCoverage();
    _exit(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    registryFile.Write(data, size);
    fuzz::ClearChildCoverage();
    std::fflush(nullptr);
    const pid_t child = fork();
    fuzz::Require(child >= 0, "cannot fork");
    if (child == 0) LoadInChild();

    int status = 0;
    while (waitpid(child, &status, 0) < 0) fuzz::Require(errno == EINTR, "waitpid failed");
    fuzz::MergeChildCoverage();
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) fuzz::Require(false, "the load hangs");
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "the load crashed: signal %d\n", WTERMSIG(status));
        fuzz::Require(false, "the load crashed");
    }
    fuzz::Require(WEXITSTATUS(status) == 0, "the load failed a check (see above)");
    return 0;
}
