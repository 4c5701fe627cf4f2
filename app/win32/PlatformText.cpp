/*
 * Windows accepts either slash between the parts of a path.
 */
#include "PlatformText.h"

const char16_t* const PathSeparators = u"\\/";
const char* const EngineStartHint = "";
