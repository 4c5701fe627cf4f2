// Every public header, for PublicNamesTest.cmake: compiled with
// -fkeep-inline-functions, the object defines each inline function in them.
#include <corvane/CorvaneUnit.h>
#include <corvane/Engine.h>
