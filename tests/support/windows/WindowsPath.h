// The build tree is on Linux; Wine shows its root as drive Z:.
#pragma once

#include <string>

inline std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return "Z:" + path;
}
