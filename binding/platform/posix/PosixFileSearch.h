// Private to the binding: the POSIX layer's directory search, in Win32's
// terms (FindFirstFile), and the one search it may answer twice.
#pragma once

#include "Platform.h"

#include <sys/stat.h>

#include <optional>
#include <string>

namespace corvane::posix {

// A plain path is looked up with stat; a pattern (a last component with * or
// ?) is matched with fnmatch against the entries of its directory, and the
// match first in byte order of names is delivered.
bool FindFirst(const std::string& path, Platform::FoundEntry& entry);

// A pattern search's answer and its directory's state before the search.
struct KeptSearch {
    std::string pattern;
    struct stat directory;
    bool found;
    Platform::FoundEntry entry;
};

// FindFirst(), with its answer kept in `kept` (emptied first) as long as the
// searched directory's state could be read.
bool FindFirstKept(const std::string& pattern, Platform::FoundEntry& entry,
                   std::optional<KeptSearch>& kept);

// Answers a search for `pattern` from `kept` and empties it: true, with
// `found` and `entry` set, when `kept` holds that pattern and its directory
// has not changed since (adding, removing or renaming an entry changes its
// modification and change times). False when the search has to run.
bool AnswerFromKept(std::optional<KeptSearch>& kept, const std::string& pattern,
                    Platform::FoundEntry& entry, bool& found);

}  // namespace corvane::posix
