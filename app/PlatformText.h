// What the window's texts say differently on each operating system. Each
// shell's directory defines these for its system.
#pragma once

// The characters that end a directory in a path.
extern const char16_t* const PathSeparators;
// Said after "The media engine could not start.": what it nearly always is
// on that system, with its leading space; empty where there is nothing to add.
extern const char* const EngineStartHint;
