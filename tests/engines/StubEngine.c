/* A stand-in for the libVLC engine library, built into many small engines
   for the tests (see CMakeLists.txt beside it). It exports every entry point
   of binding/EntryPoints.def under its own name. The C types are ignored:
   every export takes nothing and returns a pointer-sized value, which is
   all that loading and the tests' calls need.

   Compile definitions:
     STUB_VERSION   what libvlc_get_version returns: a string literal, or NULL
     <entry>=omitted_<entry>
                    leaves one export out: the function is defined under
                    another symbol, while #name still gives its real name.

   A few calls answer like an engine would, so the player's tests can run on
   a stub: libvlc_new, libvlc_media_new_path and
   libvlc_media_player_new_from_media give distinct non-null handles; every
   other call gives 0 (libvlc_media_player_get_state: 0, "nothing special",
   so a stop wait ends at once). When CORVANE_STUB_LOG names a file, each call
   appends its entry point's name and a newline to it. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#define STUB_EXPORT __declspec(dllexport)
#else
#define STUB_EXPORT __attribute__((visibility("default")))
#endif

#ifndef STUB_VERSION
#error "STUB_VERSION must be defined: the version text, or NULL"
#endif

static char instance, media, player;

static void LogCall(const char* name) {
    const char* path = getenv("CORVANE_STUB_LOG");
    if (path == NULL || *path == '\0') return;
    FILE* log = fopen(path, "a");
    if (log == NULL) return;
    fprintf(log, "%s\n", name);
    fclose(log);
}

static void* Answer(const char* name) {
    LogCall(name);
    if (strcmp(name, "libvlc_get_version") == 0) return (void*)STUB_VERSION;
    if (strcmp(name, "libvlc_new") == 0) return &instance;
    if (strcmp(name, "libvlc_media_new_path") == 0) return &media;
    if (strcmp(name, "libvlc_media_player_new_from_media") == 0) return &player;
    return NULL;
}

/* libvlc_media_player_set_hwnd also logs the window that it is given, as
   "libvlc_media_player_set_hwnd <handle in decimal>", so the Windows
   player's tests can tell which window the video would go to. Its generic
   export is moved aside under another name, unless it is left out anyway. */
#ifndef libvlc_media_player_set_hwnd
#define STUB_LOGS_WINDOW
#define libvlc_media_player_set_hwnd generic_libvlc_media_player_set_hwnd
#endif

#define CORVANE_ENTRY(group, name, result, parameters, fallback) \
    STUB_EXPORT void* name(void);                                 \
    STUB_EXPORT void* name(void) { return Answer(#name); }
#include "EntryPoints.def"
#undef CORVANE_ENTRY

#ifdef STUB_LOGS_WINDOW
#undef libvlc_media_player_set_hwnd
STUB_EXPORT void libvlc_media_player_set_hwnd(void* mediaPlayer, void* drawable);
STUB_EXPORT void libvlc_media_player_set_hwnd(void* mediaPlayer, void* drawable) {
    char line[64];
    (void)mediaPlayer;
    snprintf(line, sizeof line, "libvlc_media_player_set_hwnd %lu",
             (unsigned long)(uintptr_t)drawable);
    LogCall(line);
}
#endif
