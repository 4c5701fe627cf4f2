#include "PlatformText.h"

const char16_t* const PathSeparators = u"/";
// On Linux the engine nearly always fails to start because it finds none of
// its plugins.
const char* const EngineStartHint =
    " VLC's plugins may be missing: they come with the package vlc-plugin-base.";
