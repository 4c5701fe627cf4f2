// What the player tells of a file by its name, before the engine sees it.
#pragma once

#include <string>

// A subtitle file, by its extension (.srt, .ass, ...), in any case.
bool IsSubtitleFile(const std::u16string& path);
// The file's URI, as the engine takes a subtitle file: file:///dir/name
// (on Windows file:///C:/dir/name), each byte beyond the plain ones
// percent-encoded.
std::string FileUri(const std::u16string& path);
// A FIFO, a device or a socket: the engine would wait on it for ever, or
// read without end, and never say a word. A name that names nothing is none.
bool IsSpecialFile(const std::u16string& path);
