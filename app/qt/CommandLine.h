// The player's command line: options and at most one file to play.
#pragma once

#include <QString>

// Reads the command line that the application object was given, also as
// `argc` and `argv` (the bytes of a file's name, which Qt's text may not
// keep). --help and --version print to standard output and end the process
// with status 0; an unknown option, an empty file name or more than one file
// is named on standard error and ends it with status 2. Otherwise returns the
// file's absolute path (see PathReaching()), or an empty text when none was
// given.
QString FileFromCommandLine(int argc, const char* const* argv);
