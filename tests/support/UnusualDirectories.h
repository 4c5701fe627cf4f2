// Current directories whose path fails (POSIX only), for the tests of the
// layers that must come back to them: one that has been removed, and one
// deeper than PATH_MAX. Both are told apart by identity, not by path.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane::test {

// The directory a path or handle names, as device and inode.
struct DirectoryIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};

inline void PrintTo(const DirectoryIdentity& identity, std::ostream* out) {
    *out << "device " << identity.device << ", inode " << identity.inode;
}

inline DirectoryIdentity CurrentDirectoryIdentity() {
    struct stat status {};
    EXPECT_EQ(stat(".", &status), 0);
    return {status.st_dev, status.st_ino};
}

// A new directory below /tmp; false (with a failure) when none could be made.
inline bool MakeTemporaryDirectory(std::string& path) {
    char name[] = "/tmp/corvane-directory-XXXXXX";
    if (mkdtemp(name) == nullptr) {
        ADD_FAILURE() << "mkdtemp failed";
        return false;
    }
    path = name;
    return true;
}

// Enters a new directory and removes it: the process stays in a directory
// that has no path any more (getcwd fails with ENOENT).
inline void EnterRemovedDirectory() {
    std::string path;
    if (!MakeTemporaryDirectory(path)) return;
    ASSERT_EQ(chdir(path.c_str()), 0);
    ASSERT_EQ(rmdir(path.c_str()), 0);
}

// A chain of directories below a temporary one whose deepest path is longer
// than PATH_MAX, made and removed through directory handles (no call could
// take its path), with a link named `link` in the deepest one.
class DeepDirectory {
public:
    DeepDirectory(const std::string& link, const std::string& target) : link_(link) {
        if (!MakeTemporaryDirectory(base_)) return;
        levels_.push_back(open(base_.c_str(), O_DIRECTORY | O_CLOEXEC));
        for (std::size_t length = base_.size(); length <= PATH_MAX; length += 1 + Name().size()) {
            if (mkdirat(levels_.back(), Name().c_str(), 0700) != 0) break;
            levels_.push_back(openat(levels_.back(), Name().c_str(), O_DIRECTORY | O_CLOEXEC));
        }
        EXPECT_EQ(symlinkat(target.c_str(), Deepest(), link_.c_str()), 0);
    }
    ~DeepDirectory() {
        if (levels_.empty()) return;
        unlinkat(Deepest(), link_.c_str(), 0);
        for (std::size_t level = levels_.size() - 1; level > 0; --level) {
            close(levels_[level]);
            unlinkat(levels_[level - 1], Name().c_str(), AT_REMOVEDIR);
        }
        close(levels_.front());
        rmdir(base_.c_str());
    }
    DeepDirectory(const DeepDirectory&) = delete;
    DeepDirectory& operator=(const DeepDirectory&) = delete;

    // The deepest directory, open; -1 if it could not be made.
    int Deepest() const { return levels_.empty() ? -1 : levels_.back(); }
    // How many levels were made below the temporary directory.
    std::size_t Depth() const { return levels_.empty() ? 0 : levels_.size() - 1; }

private:
    static const std::string& Name() {
        static const std::string name(200, 'd');
        return name;
    }

    std::string link_;
    std::string base_;
    std::vector<int> levels_;  // open handles, the temporary directory first
};

}  // namespace corvane::test
