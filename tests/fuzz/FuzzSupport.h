// What the fuzz targets share: a failed check that libFuzzer records as a
// finding, and the registry file that the POSIX platform reads.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// abort() is a crash to libFuzzer: it saves the input and stops.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

// A temporary file that CORVANE_REGISTRY names; each input replaces its
// contents. Removed when the fuzzer ends normally.
class RegistryFile {
public:
    RegistryFile() {
        const char* directory = std::getenv("TMPDIR");
        path_ = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp") +
                "/corvane-fuzz-XXXXXX.reg";
        const int file = mkstemps(path_.data(), 4);
        Require(file >= 0, "cannot create the registry file");
        close(file);
        setenv("CORVANE_REGISTRY", path_.c_str(), 1);
    }
    ~RegistryFile() { unlink(path_.c_str()); }
    RegistryFile(const RegistryFile&) = delete;
    RegistryFile& operator=(const RegistryFile&) = delete;

    void Write(const std::uint8_t* data, std::size_t size) const {
        const int file = open(path_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        Require(file >= 0, "cannot open the registry file");
        while (size > 0) {
            const ssize_t written = write(file, data, size);
            Require(written > 0, "cannot write the registry file");
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        close(file);
    }

private:
    std::string path_;
};

}  // namespace fuzz
