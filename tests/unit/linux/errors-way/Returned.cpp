// Errors returned here as in Main.cpp: the program links.
#include <corvane/Engine.h>

bool Starts() { return corvane::Instance::create().has_value(); }
