// The player's command line: options and the files to play.
#pragma once

#include <QStringList>

// Reads the command line that the application object was given, also as
// `argc` and `argv` (the bytes of a file's name, which Qt's text may not
// keep). --help and --version print to standard output and end the process
// with status 0; an unknown option or an empty file name is named on
// standard error and ends it with status 2. Otherwise returns the files'
// absolute paths (see PathReaching()) in their order, none when none was
// given.
QStringList FilesFromCommandLine(int argc, const char* const* argv);
