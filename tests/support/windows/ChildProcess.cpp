/*
 * Launches a child with its standard output tied to an anonymous pipe and collects what it writes.
 * The constructor quotes program and arguments into one command line, creates the pipe and starts
 * the process; the stored process handle then tells Finish and the destructor whether a child is
 * still theirs. Finish drains the pipe, waits and gives that handle up, so a second call returns
 * false and the destructor terminates nothing.
 */
#include "ChildProcess.h"

namespace {

// The quoting that the C runtime's argv parser undoes: backslashes are
// doubled only where a quote follows them, the closing one included.
std::string Quote(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes 1 * 2 + 1 = 3, the last escaping the quote; before
        // any other character it stays one.
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + '"';
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& currentDirectory) {
    std::string commandLine = Quote(program);
    for (const std::string& argument : arguments) commandLine += ' ' + Quote(argument);

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&output_, &write, &inherit, 0)) return;
    // Both ends were created inheritable; this keeps the read end out of the child.
    SetHandleInformation(output_, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = write;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started = {};
    if (CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       currentDirectory.empty() ? nullptr : currentDirectory.c_str(), &startup,
                       &started)) {
        CloseHandle(started.hThread);
        process_ = started.hProcess;
    }
    // Only the child holds the write end now, so reading ends with its exit.
    CloseHandle(write);
}

ChildProcess::~ChildProcess() {
    if (process_ != nullptr) {
        TerminateProcess(process_, 1);  // only when a test gave up on it
        CloseHandle(process_);
    }
    if (output_ != nullptr) CloseHandle(output_);
}

bool ChildProcess::Finish(std::string& output, DWORD& exitCode) {
    if (process_ == nullptr) return false;
    char buffer[4096];
    DWORD count = 0;
    // Drained before the wait: a child blocked on a full pipe would never exit.
    while (ReadFile(output_, buffer, sizeof buffer, &count, nullptr) && count > 0)
        output.append(buffer, count);
    WaitForSingleObject(process_, INFINITE);
    GetExitCodeProcess(process_, &exitCode);
    CloseHandle(process_);
    process_ = nullptr;
    return true;
}

std::string ProgramDirectory() {
    char path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory(path, length);
    return directory.substr(0, directory.find_last_of('\\'));
}
