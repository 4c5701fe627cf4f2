// Runs a Windows program of the tests as a child process, its standard
// output collected, while the caller goes on (to answer a box it shows).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `program` with `arguments`, each quoted so that the child's
    // argv receives it unchanged (trailing backslashes included), in
    // `currentDirectory` ("": the caller's).
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& currentDirectory = "");
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return process_ != nullptr; }
    // Reads the output to its end and waits for the exit; false if the
    // child did not start.
    bool Finish(std::string& output, DWORD& exitCode);

private:
    HANDLE process_ = nullptr;
    HANDLE output_ = nullptr;
};

// The directory of the running executable, where the tests' helper
// programs are built beside it.
std::string ProgramDirectory();
