// Corvane: finds, loads and version-checks the libVLC engine at run time and
// fills a table of its entry points. Nothing here links against libVLC.
// The whole public API; each part also has a header of its own.
#pragma once

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Platform.h>
#include <corvane/TextConversion.h>
#include <corvane/libvlc_types.h>
