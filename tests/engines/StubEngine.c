/* A stand-in for the libVLC engine library, built into many small engines
   for the tests (see CMakeLists.txt beside it). It exports every entry point
   of binding/include/corvane/EntryPoints.def and NewerEntryPoints.def under
   its own name, whatever version it reports (the binding must not look up
   a newer one that the version does not reach). The C types are ignored:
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
   appends its entry point's name and a newline to it.

   Events: libvlc_event_attach keeps one listener per event type and answers
   0. When CORVANE_STUB_EVENT names an event of StubEventNames,
   libvlc_media_player_play sends that event to its listener from a thread of
   its own, as an engine does. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#define STUB_EXPORT __declspec(dllexport)
#else
#include <pthread.h>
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

/* The few entry points that look at their arguments are defined below; their
   generic exports are moved aside under other names, unless they are left
   out anyway. */
#ifndef libvlc_media_new_path
#define STUB_LOGS_PATH
#define libvlc_media_new_path generic_libvlc_media_new_path
#endif
#ifndef libvlc_event_attach
#define STUB_HAS_EVENTS
#define libvlc_event_attach generic_libvlc_event_attach
#define libvlc_media_player_play generic_libvlc_media_player_play
#endif

/* libvlc_media_player_set_hwnd also logs the window that it is given, as
   "libvlc_media_player_set_hwnd <handle in decimal>", so the Windows
   player's tests can tell which window the video would go to. Its generic
   export is moved aside under another name, unless it is left out anyway. */
#ifndef libvlc_media_player_set_hwnd
#define STUB_LOGS_WINDOW
#define libvlc_media_player_set_hwnd generic_libvlc_media_player_set_hwnd
#endif

#define STUB_ENTRY(name)          \
    STUB_EXPORT void* name(void); \
    STUB_EXPORT void* name(void) { return Answer(#name); }
/* The newer ones (libvlc_dialog_set_callbacks among them) are beyond the
   first table: FindEngineExport finds them, ResolveEntryPoint never asks. */
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing) STUB_ENTRY(name)
#include "EntryPoints.def"
#include "NewerEntryPoints.def"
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

#ifdef STUB_LOGS_PATH
#undef libvlc_media_new_path
/* Logged as "libvlc_media_new_path <path>", the path's bytes as given. */
STUB_EXPORT void* libvlc_media_new_path(void* engine, const char* path);
STUB_EXPORT void* libvlc_media_new_path(void* engine, const char* path) {
    char line[1024];
    (void)engine;
    snprintf(line, sizeof line, "libvlc_media_new_path %s", path);
    LogCall(line);
    return &media;
}
#endif

#ifdef STUB_HAS_EVENTS
#undef libvlc_event_attach
#undef libvlc_media_player_play

/* The head of the engine's libvlc_event_t, and room for its union. */
typedef struct {
    int type;
    void* p_obj;
    void* u[2];
} StubEvent;
typedef void (*StubCallback)(const StubEvent* event, void* data);

enum {
    StubEventTypes = 0x700
};
static StubCallback callbacks[StubEventTypes];
static void* callbackData[StubEventTypes];

STUB_EXPORT int libvlc_event_attach(void* events, int type, StubCallback callback, void* data);
STUB_EXPORT int libvlc_event_attach(void* events, int type, StubCallback callback, void* data) {
    (void)events;
    LogCall("libvlc_event_attach");
    if (type < 0 || type >= StubEventTypes) return -1;
    callbacks[type] = callback;
    callbackData[type] = data;
    return 0;
}

static int SendEvent(int type) {
    StubEvent event = {type, &player, {NULL, NULL}};
    if (type >= 0 && type < StubEventTypes && callbacks[type] != NULL)
        callbacks[type](&event, callbackData[type]);
    return 0;
}

#ifdef _WIN32
static DWORD WINAPI EventThread(void* type) { return (DWORD)SendEvent((int)(intptr_t)type); }
#else
static void* EventThread(void* type) { return (void*)(intptr_t)SendEvent((int)(intptr_t)type); }
#endif

/* The events a test may name, with the numbers the engine gives them
   (vlc/libvlc_events.h). */
static const struct {
    const char* name;
    int type;
} StubEventNames[] = {
    {"libvlc_MediaPlayerEncounteredError", 0x10A},
};

STUB_EXPORT int libvlc_media_player_play(void* player);
STUB_EXPORT int libvlc_media_player_play(void* mediaPlayer) {
    const char* event = getenv("CORVANE_STUB_EVENT");
    size_t i = 0;
    (void)mediaPlayer;
    LogCall("libvlc_media_player_play");
    if (event == NULL) return 0;
    while (i < sizeof StubEventNames / sizeof StubEventNames[0] &&
           strcmp(event, StubEventNames[i].name) != 0)
        ++i;
    if (i == sizeof StubEventNames / sizeof StubEventNames[0]) return 0;
    void* type = (void*)(intptr_t)StubEventNames[i].type;
#ifdef _WIN32
    HANDLE thread = CreateThread(NULL, 0, EventThread, type, 0, NULL);
    if (thread != NULL) CloseHandle(thread);
#else
    pthread_t thread;
    if (pthread_create(&thread, NULL, EventThread, type) == 0) pthread_detach(thread);
#endif
    return 0;
}
#endif
