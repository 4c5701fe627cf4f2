// Errors returned; Starts() is in Thrown.cpp or Returned.cpp.
#include <corvane/Engine.h>

bool Starts();

int main() { return Starts() == corvane::Instance::create().has_value() ? 0 : 1; }
