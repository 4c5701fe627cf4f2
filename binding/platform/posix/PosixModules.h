// Private to the binding: the POSIX layer's loader (dlopen) and current
// directory.
#pragma once

#include "Platform.h"

#include <string>

namespace corvane::posix {

// dlopen with RTLD_NOW | RTLD_LOCAL; nullptr on failure, with `error` set.
// An empty name is "not found": dlopen would hand back the program itself.
// dlopen leaves errno unreliable, so the error number is decided after the
// failure: ENOENT when nothing of that name exists (also for an empty name,
// and for a bare name that the loader's search did not find), the error of
// stat when the path cannot be reached (ENOTDIR, EACCES ...), EISDIR for a
// directory and ENOEXEC for a file that is no loadable library (not one at
// all, another architecture, a dependency missing).
Platform::ModuleHandle OpenModule(const std::string& path, int& error);
// dlsym, its error text dropped.
Platform::ProcAddress ModuleExport(Platform::ModuleHandle module, const char* name);

// The current directory as an open directory, not as a path: fchdir goes
// back to it also once it has been removed, or when its path is longer than
// chdir takes. nullptr when it cannot be opened.
Platform::DirectoryHandle HoldCurrentDirectory();
bool ReturnToDirectory(Platform::DirectoryHandle directory);
void ReleaseDirectory(Platform::DirectoryHandle directory);
// chdir.
bool EnterDirectory(const std::string& directory);
// `path` made absolute against the current directory; refused at PATH_MAX
// bytes.
bool AbsolutePath(const std::string& path, std::string& full);

}  // namespace corvane::posix
