// TMainForm against a fake host and a fake engine: the engine is loaded by
// the real loader from the fake platform, whose engine exports recording
// functions for every entry point the window calls. Host, engine and the
// platform's sleeps write into one log, so the order of calls is checked.
#include "FakePlatform.h"
#include "MainFormUnit.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using corvane::libvlc_event_e;
using corvane::libvlc_event_manager_t;
using corvane::libvlc_event_t;
using corvane::libvlc_instance_t;
using corvane::libvlc_media_player_t;
using corvane::libvlc_media_t;
using corvane::libvlc_state_t;
using corvane::libvlc_track_description_t;
using enum corvane::libvlc_state_t;
using enum corvane::libvlc_event_e;

// The form's handles and option array are read and planted through here, so the tests name its
// F-fields in this one place and a renamed field is changed here alone. Each function is static
// and takes the form, as some tests look at a second form beside the fixture's.
struct TMainFormProbe {
    static libvlc_instance_t* Engine(const TMainForm& form) { return form.FEngine; }
    static libvlc_media_player_t* Player(const TMainForm& form) { return form.FPlayer; }
    static std::int32_t Argc(const TMainForm& form) { return form.FArgc; }
    // The pointer is handed out as the form stores it, null included, so a test can tell a null
    // option from an empty one. An index beyond the array throws from at() and does not read past
    // it.
    static const char* Argv(const TMainForm& form, std::size_t index) {
        return form.FArgv.at(index);
    }
    static void AddOption(TMainForm& form, const std::string& option) { form.AddOption(option); }
    // Calls the loading step alone, without the rest of FormCreate, so that what it leaves
    // untouched in a form already holding handles and options can be checked.
    static void InitEngine(TMainForm& form) { form.InitEngine(); }
    // Plants handles without an engine call. The values need not point to anything: the fake
    // engine uses a handle as a key for its name and never reads through it.
    static void SetHandles(TMainForm& form, libvlc_instance_t* engine,
                           libvlc_media_player_t* player) {
        form.FEngine = engine;
        form.FPlayer = player;
    }

    // What InitEngine may change.
    struct Fields {
        libvlc_instance_t* engine;
        libvlc_media_player_t* player;
        // Copies of the texts, so a later change in the form cannot change the snapshot with it.
        std::array<std::string, TMainForm::MaxOptions> args;
        // Copies of the pointers, not of what they point to. Comparing two snapshots therefore
        // compares addresses: an option array rebuilt elsewhere with equal texts would still count
        // as changed.
        std::array<const char*, TMainForm::MaxOptions> argv;
        std::int32_t argc;
    };
    static Fields Snapshot(const TMainForm& form) {
        // Filled by position, so the order here has to follow the order in which Fields declares
        // its members. The two handles and the two arrays have different types and a swap would
        // not compile.
        return {form.FEngine, form.FPlayer, form.FArgs, form.FArgv, form.FArgc};
    }
};

namespace {

using corvane::Platform;
using corvane::test::FakePlatform;

// Any number that stands out in the log will do; it comes back as the last word of "window player1
// 90", which Plays expects.
constexpr corvane::NativeWindow ClientWindow = 90;
// The key of the engine's module in the fake platform. It has to agree with the install directory
// the fixture sets, C:\vlc, or the recorders would be exported from a module that is not the one
// loaded.
constexpr const char* EnginePath = "C:\\vlc\\libvlc.dll";
#ifdef _WIN32
// Used where an expected path is put together by the window itself, as for a saved picture. The
// paths of the files opened in the tests are passed on as given and need no such choice.
constexpr bool PathSeparatorIsSlash = false;
#else
constexpr bool PathSeparatorIsSlash = true;
#endif

// --- the fake engine ---------------------------------------------------------------

struct Script {
    // Points to the platform's own list of calls, which is how engine, host and sleeps end up in
    // one order. It is null until the fixture's SetUp sets it, and Log does not check it, so no
    // recording function may run before that.
    std::vector<std::string>* log = nullptr;
    bool instanceFails = false;
    bool mediaFails = false;
    bool playerFails = false;
    // Each question takes one answer off the front. With {Playing, Playing, Stopped} the first two
    // questions hear Playing and the third Stopped; the default after that lets a wait for the
    // stop end at once in tests that do not script it.
    std::deque<libvlc_state_t> states;                // answers of get_state; Stopped once used up
    const char* errorMessage = nullptr;               // what libvlc_errmsg answers
    // An optional for each option, as a null pointer and an empty string are different answers
    // here and a plain string could not hold the first.
    std::vector<std::optional<std::string>> options;  // what libvlc_new received
    std::map<const void*, std::string> names;         // handle -> name in the log
    // Counted up by a successful creation alone. A media that fails takes no number, so after
    // player1 and a failed file the next pair is media2 and player2.
    int mediaCount = 0;
    int playerCount = 0;
    // What the player answers to the keys' questions.
    int seekable = 1;
    int canPause = 1;
    // With the length below, 30 s of 190 s: far enough from both ends for a step of 10 s either
    // way, while a step of a minute to the left passes the start and has to stop at 0.
    corvane::libvlc_time_t time = 30'000;
    corvane::libvlc_time_t length = 190'000;  // 03:10
    int volume = 50;
    int mute = 0;
    unsigned videoHeight = 120;                 // 0: no video, the engine has no size
    // Kept apart from the player's length because the window asks the media, not the player, once
    // a file has ended or is played again from its end.
    corvane::libvlc_time_t duration = 190'000;  // what the media keeps
    const char* title = "A Tone";               // the media's title
    int rateResult = 0;
    // The tracks the engine lists, its "Disable" entry first, and the current ones.
    std::vector<std::pair<int, std::string>> audioTracks = {
        {-1, "Disable"}, {1, "Track 1 - [English]"}, {2, "Track 2 - [Deutsch]"}};
    int audioTrack = 1;
    // The numbers 3 and 4 differ from the places 1 and 2 in the list, so an expected "Subtitles
    // 1/2" with set_spu 3 shows that the text counts places while the engine is given the track's
    // own number.
    std::vector<std::pair<int, std::string>> subtitleTracks = {
        {-1, "Disable"}, {3, "Track 1 - [English]"}, {4, "Commentary"}};
    int subtitleTrack = -1;
    // Owns the nodes TrackList links together. They hold pointers into the strings of the track
    // lists above, so they are good until those lists change or the next list is asked for.
    std::vector<libvlc_track_description_t> list;  // what the engine handed out last

    struct Listener {
        libvlc_event_manager_t* events;
        int type;
        corvane::libvlc_callback_t callback;
        void* data;
    };
    // Entries stay after their player has been released, until SetUp replaces the whole script.
    // Send goes through them by the event manager's name.
    std::vector<Listener> listeners;  // what libvlc_event_attach was given
};
// Global, because the engine's entry points are plain functions with no parameter through which a
// test could pass its own object. SetUp puts a new Script here for each test, so nothing carries
// over.
Script script;

// An address that is only compared and looked up, never read through. SetUp registers it under the
// name "engine".
libvlc_instance_t* const Instance = reinterpret_cast<libvlc_instance_t*>(0x1000);

// A handle nobody registered, null among them, is logged as "?". A call made with a wrong or
// already cleared handle thus shows up as a differing line in the log and does not stop the test.
std::string Name(const void* handle) {
    const auto found = script.names.find(handle);
    return found != script.names.end() ? found->second : "?";
}

void Log(const std::string& call) { script.log->push_back(call); }

// Gives handles that can be told apart by number: the base plus the new count, so with 0x3000 the
// second player is 0x3002 and is named "player2". The bases of media and player lie 0x1000 apart,
// which EventManager and GetMedia rely on to get from a player to its companions.
template <class Handle>
Handle* NewHandle(std::uintptr_t base, int& count, const char* prefix) {
    Handle* const handle = reinterpret_cast<Handle*>(base + static_cast<std::uintptr_t>(++count));
    script.names[handle] = prefix + std::to_string(count);
    return handle;
}

// The texts are copied during the call, so they can be compared later whatever the form does with
// its array. Clearing first means that only the last instance's options are kept when a test
// creates several forms.
libvlc_instance_t* New(int argc, const char* const* argv) {
    Log("libvlc_new");
    script.options.clear();
    for (int i = 0; i < argc; ++i)
        script.options.push_back(argv[i] != nullptr ? std::optional<std::string>(argv[i])
                                                    : std::nullopt);
    // The call is logged and the options are kept in the failing case too, so a test sees that the
    // window did try.
    return script.instanceFails ? nullptr : Instance;
}
void Release(libvlc_instance_t* instance) { Log("libvlc_release " + Name(instance)); }
// The path is logged byte for byte, which lets the expected lines spell out the UTF-8 the engine
// must receive.
libvlc_media_t* MediaNewPath(libvlc_instance_t* instance, const char* path) {
    Log("libvlc_media_new_path " + Name(instance) + " " + path);
    return script.mediaFails ? nullptr
                             : NewHandle<libvlc_media_t>(0x2000, script.mediaCount, "media");
}
void MediaRelease(libvlc_media_t* media) { Log("libvlc_media_release " + Name(media)); }
// On failure no handle is made, but the media exists already: the window still has to release it,
// as the tests with playerFails expect.
libvlc_media_player_t* PlayerNew(libvlc_media_t* media) {
    Log("libvlc_media_player_new_from_media " + Name(media));
    return script.playerFails
               ? nullptr
               : NewHandle<libvlc_media_player_t>(0x3000, script.playerCount, "player");
}
void KeyInput(libvlc_media_player_t* player, unsigned on) {
    Log("libvlc_video_set_key_input " + Name(player) + " " + std::to_string(on));
}
void MouseInput(libvlc_media_player_t* player, unsigned on) {
    Log("libvlc_video_set_mouse_input " + Name(player) + " " + std::to_string(on));
}
// SetPlayerWindow reaches one of these, by platform.
void SetXWindow(libvlc_media_player_t* player, std::uint32_t window) {
    // This and SetHwnd write the same line for the same window, so the expected calls need no
    // distinction between platforms.
    Log("window " + Name(player) + " " + std::to_string(window));
}
void SetHwnd(libvlc_media_player_t* player, void* window) {
    Log("window " + Name(player) + " " + std::to_string(reinterpret_cast<std::uintptr_t>(window)));
}
// The failing result is given on every call while the tests still expect a present player and the
// media's release after it. A window that began to act on this value would break nearly all
// expectations built with Plays.
int Play(libvlc_media_player_t* player) {
    Log("libvlc_media_player_play " + Name(player));
    return -1;  // not looked at
}
void Stop(libvlc_media_player_t* player) { Log("libvlc_media_player_stop " + Name(player)); }
// The question is logged before the answer is chosen, so a wait shows in the log as one line for
// each question, also for those answered by default.
libvlc_state_t GetState(libvlc_media_player_t* player) {
    Log("libvlc_media_player_get_state " + Name(player));
    if (script.states.empty()) return libvlc_Stopped;
    const libvlc_state_t state = script.states.front();
    script.states.pop_front();
    return state;
}
void PlayerRelease(libvlc_media_player_t* player) {
    Log("libvlc_media_player_release " + Name(player));
}

// A player's event manager is named after it: player2 has events2.
libvlc_event_manager_t* EventManager(libvlc_media_player_t* player) {
    // The manager's address is the player's plus 0x1000: player2 at 0x3002 has events2 at 0x4002.
    // The name is made by cutting off the six letters of "player"; for a handle that is not
    // registered the name is "?", which is too short, and substr throws.
    Log("libvlc_media_player_event_manager " + Name(player));
    auto* const events = reinterpret_cast<libvlc_event_manager_t*>(
        reinterpret_cast<std::uintptr_t>(player) + 0x1000);
    script.names[events] = "events" + Name(player).substr(6);
    return events;
}
// Names for the three events the window listens to. Another type keeps its number, so an event
// attached in surplus can be read in a failed comparison.
std::string EventName(int type) {
    switch (type) {
        case libvlc_MediaPlayerEncounteredError: return "EncounteredError";
        case libvlc_MediaPlayerEndReached: return "EndReached";
        case libvlc_MediaPlayerESAdded: return "ESAdded";
        default: return std::to_string(type);
    }
}
// Keeps the callback with its data pointer for Send to call later. Nothing is called from here,
// and 0 tells the caller that attaching worked.
int Attach(libvlc_event_manager_t* events, int type, corvane::libvlc_callback_t callback,
           void* data) {
    Log("libvlc_event_attach " + Name(events) + " " + EventName(type));
    script.listeners.push_back({events, type, callback, data});
    return 0;
}
void SetPause(libvlc_media_player_t* player, int on) {
    Log("libvlc_media_player_set_pause " + Name(player) + " " + std::to_string(on));
}
int CanPause(libvlc_media_player_t* player) {
    Log("libvlc_media_player_can_pause " + Name(player));
    return script.canPause;
}
int IsSeekable(libvlc_media_player_t* player) {
    Log("libvlc_media_player_is_seekable " + Name(player));
    return script.seekable;
}
corvane::libvlc_time_t GetTime(libvlc_media_player_t* player) {
    Log("libvlc_media_player_get_time " + Name(player));
    return script.time;
}
corvane::libvlc_time_t GetLength(libvlc_media_player_t* player) {
    Log("libvlc_media_player_get_length " + Name(player));
    return script.length;
}
void SetTime(libvlc_media_player_t* player, corvane::libvlc_time_t time) {
    Log("libvlc_media_player_set_time " + Name(player) + " " + std::to_string(time));
}
// The tests use -1 for a player without an audio output. The window is then expected to stop
// there: no set_volume, no stored setting and no text.
int GetVolume(libvlc_media_player_t* player) {
    Log("libvlc_audio_get_volume " + Name(player));
    return script.volume;
}
// The new volume is logged but not taken over into the script, so the next question hears the old
// value again. Up twice from 50 would set 60 both times, which is why expectations are worked out
// from script.volume and not from the key before.
int SetVolume(libvlc_media_player_t* player, int volume) {
    Log("libvlc_audio_set_volume " + Name(player) + " " + std::to_string(volume));
    return 0;
}
int GetMute(libvlc_media_player_t* player) {
    Log("libvlc_audio_get_mute " + Name(player));
    return script.mute;
}
// As with the volume, the script's answer to get_mute stays what it was; a test that needs the
// muted state sets script.mute itself.
void SetMute(libvlc_media_player_t* player, int on) {
    Log("libvlc_audio_set_mute " + Name(player) + " " + std::to_string(on));
}
void MarqueeString(libvlc_media_player_t* player, unsigned option, const char* text) {
    Log("marquee " + Name(player) + " " + std::to_string(option) + " " + text);
}
void MarqueeInt(libvlc_media_player_t* player, unsigned option, int value) {
    Log("marquee " + Name(player) + " " + std::to_string(option) + " " + std::to_string(value));
}
// %g drops trailing zeros, so the log reads 1, 1.25 or 4 rather than 1.000000. A rate the engine
// refuses is logged too, and its result then decides whether the window shows a text.
int SetRate(libvlc_media_player_t* player, float rate) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(rate));
    Log("libvlc_media_player_set_rate " + Name(player) + " " + text);
    return script.rateResult;
}
// Answers a 4:3 picture, 160 by 120 for the default height. Without video it fails and leaves
// width and height unwritten, so the caller must look at the result before it uses them.
int GetSize(libvlc_media_player_t* player, unsigned, unsigned* width, unsigned* height) {
    Log("libvlc_video_get_size " + Name(player));
    if (script.videoHeight == 0) return -1;
    *width = script.videoHeight * 4 / 3;
    *height = script.videoHeight;
    return 0;
}
// The player's media is named after it: player2 has its media2.
libvlc_media_t* GetMedia(libvlc_media_player_t* player) {
    Log("libvlc_media_player_get_media " + Name(player));
    auto* const media =
        reinterpret_cast<libvlc_media_t*>(reinterpret_cast<std::uintptr_t>(player) - 0x1000);
    script.names[media] = "media" + Name(player).substr(6);
    return media;
}
corvane::libvlc_time_t GetDuration(libvlc_media_t* media) {
    Log("libvlc_media_get_duration " + Name(media));
    return script.duration;
}
// The text is allocated anew for each call, as libvlc does, and belongs to the caller, who has to
// give it back through libvlc_free. Null stands for a media without a title, and then there is
// nothing to give back.
char* GetMeta(libvlc_media_t* media, corvane::libvlc_meta_t meta) {
    Log("libvlc_media_get_meta " + Name(media) + " " + std::to_string(meta));
    return script.title != nullptr ? strdup(script.title) : nullptr;
}
// Frees in earnest, since GetMeta allocates with strdup. Logging it as well lets the title test
// check that the text is given back before the media is released.
void Free(void* pointer) {
    Log("libvlc_free");
    std::free(pointer);
}
// Gives the list its full size before linking, so that no node moves after another one points to
// it. The last node's next is null. A list without entries is answered with a null pointer, not
// with an empty node, and the window then has nothing to release.
libvlc_track_description_t* TrackList(const std::vector<std::pair<int, std::string>>& tracks) {
    script.list.assign(tracks.size(), {});
    for (std::size_t i = 0; i < tracks.size(); ++i)
        script.list[i] = {tracks[i].first, const_cast<char*>(tracks[i].second.c_str()),
                          i + 1 < tracks.size() ? &script.list[i + 1] : nullptr};
    return script.list.empty() ? nullptr : script.list.data();
}
libvlc_track_description_t* AudioTracks(libvlc_media_player_t* player) {
    Log("libvlc_audio_get_track_description " + Name(player));
    return TrackList(script.audioTracks);
}
libvlc_track_description_t* SubtitleTracks(libvlc_media_player_t* player) {
    Log("libvlc_video_get_spu_description " + Name(player));
    return TrackList(script.subtitleTracks);
}
// Frees nothing: the nodes belong to script.list and the names to the script's track lists. The
// line in the log is what counts, as it shows that the window gave the list back.
void ListRelease(libvlc_track_description_t*) { Log("libvlc_track_description_list_release"); }
int GetAudioTrack(libvlc_media_player_t* player) {
    Log("libvlc_audio_get_track " + Name(player));
    return script.audioTrack;
}
// Logs the track's own number, which the window must take from the list; -1 is the number of the
// "Disable" entry.
int SetAudioTrack(libvlc_media_player_t* player, int track) {
    Log("libvlc_audio_set_track " + Name(player) + " " + std::to_string(track));
    return 0;
}
int GetSubtitles(libvlc_media_player_t* player) {
    Log("libvlc_video_get_spu " + Name(player));
    return script.subtitleTrack;
}
int SetSubtitles(libvlc_media_player_t* player, int track) {
    Log("libvlc_video_set_spu " + Name(player) + " " + std::to_string(track));
    return 0;
}
// The type is logged as a number, 0 for subtitles in libvlc, and `select` as 1 when the new track
// is to be shown at once.
int AddSlave(libvlc_media_player_t* player, corvane::libvlc_media_slave_type_t type,
             const char* uri, bool select) {
    Log("libvlc_media_player_add_slave " + Name(player) + " " + std::to_string(type) + " " + uri +
        " " + std::to_string(select));
    return 0;
}
// The number of the video output and the wanted size are left unnamed and do not reach the log, so
// a change of these arguments would not be noticed by the tests.
int Snapshot(libvlc_media_player_t* player, unsigned, const char* path, unsigned, unsigned) {
    Log("libvlc_video_take_snapshot " + Name(player) + " " + path);
    return 0;
}
const char* ErrorMessage() {
    Log("libvlc_errmsg");
    return script.errorMessage;
}

// Brings functions of different types to the one pointer type the loader hands out. The loader's
// side turns them back before a call, which is defined only when the types agree: a recorder's
// parameters and result have to match the binding's declaration of the same entry point.
template <class Function>
Platform::ProcAddress Export(Function* function) {
    return reinterpret_cast<Platform::ProcAddress>(function);
}

// Puts the recorders over whatever the module exports under these names. It has to run after the
// installation was added. An entry point the window newly calls needs a recorder and a line here,
// or its calls will be missing from the log.
void ExportRecorders(FakePlatform::Module& engine) {
    engine.exports["libvlc_new"] = Export(&New);
    engine.exports["libvlc_release"] = Export(&Release);
    engine.exports["libvlc_media_new_path"] = Export(&MediaNewPath);
    engine.exports["libvlc_media_release"] = Export(&MediaRelease);
    engine.exports["libvlc_media_player_new_from_media"] = Export(&PlayerNew);
    engine.exports["libvlc_video_set_key_input"] = Export(&KeyInput);
    engine.exports["libvlc_video_set_mouse_input"] = Export(&MouseInput);
    // Both window setters are exported whatever the platform, so the loader finds either one and
    // the list needs no conditional part.
    engine.exports["libvlc_media_player_set_xwindow"] = Export(&SetXWindow);
    engine.exports["libvlc_media_player_set_hwnd"] = Export(&SetHwnd);
    engine.exports["libvlc_media_player_play"] = Export(&Play);
    engine.exports["libvlc_media_player_stop"] = Export(&Stop);
    engine.exports["libvlc_media_player_get_state"] = Export(&GetState);
    engine.exports["libvlc_media_player_release"] = Export(&PlayerRelease);
    engine.exports["libvlc_media_player_event_manager"] = Export(&EventManager);
    engine.exports["libvlc_event_attach"] = Export(&Attach);
    engine.exports["libvlc_errmsg"] = Export(&ErrorMessage);
    engine.exports["libvlc_media_player_set_pause"] = Export(&SetPause);
    engine.exports["libvlc_media_player_can_pause"] = Export(&CanPause);
    engine.exports["libvlc_media_player_is_seekable"] = Export(&IsSeekable);
    engine.exports["libvlc_media_player_get_time"] = Export(&GetTime);
    engine.exports["libvlc_media_player_get_length"] = Export(&GetLength);
    engine.exports["libvlc_media_player_set_time"] = Export(&SetTime);
    engine.exports["libvlc_audio_get_volume"] = Export(&GetVolume);
    engine.exports["libvlc_audio_set_volume"] = Export(&SetVolume);
    engine.exports["libvlc_audio_get_mute"] = Export(&GetMute);
    engine.exports["libvlc_audio_set_mute"] = Export(&SetMute);
    engine.exports["libvlc_video_set_marquee_string"] = Export(&MarqueeString);
    engine.exports["libvlc_video_set_marquee_int"] = Export(&MarqueeInt);
    engine.exports["libvlc_media_player_set_rate"] = Export(&SetRate);
    engine.exports["libvlc_video_get_size"] = Export(&GetSize);
    engine.exports["libvlc_media_player_get_media"] = Export(&GetMedia);
    engine.exports["libvlc_media_get_duration"] = Export(&GetDuration);
    engine.exports["libvlc_media_get_meta"] = Export(&GetMeta);
    engine.exports["libvlc_free"] = Export(&Free);
    engine.exports["libvlc_video_take_snapshot"] = Export(&Snapshot);
    engine.exports["libvlc_audio_get_track_description"] = Export(&AudioTracks);
    engine.exports["libvlc_video_get_spu_description"] = Export(&SubtitleTracks);
    engine.exports["libvlc_track_description_list_release"] = Export(&ListRelease);
    engine.exports["libvlc_audio_get_track"] = Export(&GetAudioTrack);
    engine.exports["libvlc_audio_set_track"] = Export(&SetAudioTrack);
    engine.exports["libvlc_video_get_spu"] = Export(&GetSubtitles);
    engine.exports["libvlc_video_set_spu"] = Export(&SetSubtitles);
    engine.exports["libvlc_media_player_add_slave"] = Export(&AddSlave);
}

// --- the fake host -----------------------------------------------------------------

class FakeHost final : public FormHost {
public:
    // Must be filled before the menu entry is clicked. An answer that is not used stays in front
    // and would be given to the next dialog.
    std::deque<std::optional<std::u16string>> answers;  // of the open dialog, in turn

    // The leading :: is needed: inside this class the bare name would find this function and not
    // the constant.
    corvane::NativeWindow ClientWindow() override { return ::ClientWindow; }
    std::optional<std::u16string> RunOpenDialog() override {
        Log("RunOpenDialog");
        // With no answer left the dialog counts as cancelled, so a test of cancelling just clicks
        // the menu without preparing anything.
        if (answers.empty()) return std::nullopt;
        std::optional<std::u16string> answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void ShowErrorDialog(const std::string& text) override { Log("ShowErrorDialog " + text); }
    void Close() override { Log("Close"); }
    // Only queued: the test delivers the events, as the window's thread would.
    void PostPlayerEvent(const PlayerEvent& event) override {
        // The line in the log lets a test see that an engine callback did nothing but queue. The
        // event itself is kept as it came, so that Deliver hands over exactly what was posted.
        Log("PostPlayerEvent " + EventName(event.type));
        posted.push_back(event);
    }
    void ClearClientArea() override { Log("ClearClientArea"); }
    std::u16string PicturesFolder() override { return u"/home/u/Pictures"; }
    // Kept in `settings`, which a test may hand to the next window as the
    // next run would find them.
    std::optional<std::string> ReadSetting(const std::string& name) override {
        // Reading is not logged, so the expected calls of opening a file or starting the window do
        // not change with the number of settings it asks for. A name never written gives no value,
        // as on a first run.
        const auto found = settings.find(name);
        if (found == settings.end()) return std::nullopt;
        return found->second;
    }
    void WriteSetting(const std::string& name, const std::string& value) override {
        // Logged before it is stored, so the order relative to the engine calls is visible: the
        // volume is set first and then remembered.
        Log("WriteSetting " + name + " " + value);
        settings[name] = value;
    }
    std::map<std::string, std::string> settings;
    // Not logged: what the background shows is looked at on its own.
    void ShowBackground(const BackgroundText& text) override {
        // The last text replaces the one before, and the count goes up even when both are equal. A
        // test can therefore tell a repeated showing from none at all.
        background = text;
        ++backgrounds;
    }
    int ClientHeight() override { return clientHeight; }
    bool FullScreenShown() override { return fullScreen; }
    void SetFullScreen(bool on) override {
        // The state lives here and follows each call, so that FullScreenShown answers the next key
        // press as a real window would.
        Log(std::string("SetFullScreen ") + (on ? "on" : "off"));
        fullScreen = on;
    }

    // Filled by the engine's callbacks through PostPlayerEvent and emptied by Deliver. What is
    // still in it when a test ends was simply never delivered.
    std::vector<PlayerEvent> posted;
    bool fullScreen = false;
    BackgroundText background;
    int backgrounds = 0;  // how often it was shown
    // Decides the size of the text on the video: a sixteenth of it is 15 in window pixels, which
    // is then scaled to the picture's height.
    int clientHeight = 240;
};

// --- fixture -------------------------------------------------------------------------

enum class State {
    // Derived from the two handles by CurrentState and not kept anywhere. The three values cover
    // the handles completely, as a player without an engine is itself reported as a failure.
    NoEngine,
    EngineReady,
    PlayerPresent
};

class MainFormTest : public corvane::test::BindingTest {
protected:
    // The order matters. The new Script has a null log, so the log is set after it; the recorders
    // go over the exports of the standard installation, so they come after that is added.
    // FormCreate is left to the tests, which may still change version, registry or script before
    // the engine is loaded.
    void SetUp() override {
        BindingTest::SetUp();
        script = Script{};
        script.log = &platform.calls;
        script.names[Instance] = "engine";
        platform.SetInstallDir("C:\\vlc");
        platform.AddStandardInstallation();
        ExportRecorders(platform.modules[EnginePath]);
        SetEngineVersion("3.0.24");
    }

    // The log without the loader's own platform calls.
    std::vector<std::string> Logged() const {
        // The first word of a logged call decides: "Sleep 100" is looked up as "Sleep" and kept. A
        // call without a space is taken whole, as find then gives npos. A platform call the loader
        // newly makes has to be added to this set, or it turns up in every expected list.
        static const std::set<std::string> loading = {"OpenMachineKey",
                                                      "QueryKeyValue",
                                                      "CloseKey",
                                                      "FindFirstEntry",
                                                      "EndSearch",
                                                      "RememberCurrentDirectory",
                                                      "RestoreCurrentDirectory",
                                                      "ForgetCurrentDirectory",
                                                      "ChangeCurrentDirectory",
                                                      "LoadModule",
                                                      "LastErrorNumber",
                                                      "FindExport"};
        std::vector<std::string> calls;
        for (const std::string& call : platform.calls)
            if (loading.count(call.substr(0, call.find(' '))) == 0) calls.push_back(call);
        return calls;
    }

    // Creates the form and forgets what creating it logged.
    void Create() {
        // For tests that are not about starting: the libvlc_new line is gone afterwards, and what
        // Logged returns begins with the test's first own action. The script's numbers are not
        // reset.
        form.FormCreate(nullptr);
        platform.calls.clear();
    }
    // Goes the user's way through the menu, so the log begins with "RunOpenDialog". The answer is
    // added at the end of the queue and is the one taken as long as no earlier answer was left
    // over.
    void Open(const std::u16string& fileName) {
        host.answers.push_back(fileName);
        form.MenuFileOpenClick(nullptr);
    }

    // The engine sends `type` to player n's listeners, on a thread of its own.
    void Send(int n, libvlc_event_e type,
              corvane::libvlc_track_type_t stream = corvane::libvlc_track_audio) {
        // Runs on the test's own thread and calls the callbacks directly. Without a matching
        // listener nothing happens, so an event an older engine was never asked for is silently
        // not sent. The callbacks may only queue: one that opened a file would attach new
        // listeners to the vector this loop is walking through.
        const std::string events = "events" + std::to_string(n);
        for (const Script::Listener& listener : script.listeners) {
            if (Name(listener.events) != events || listener.type != type) continue;
            libvlc_event_t event{};
            event.type = type;
            // Set for every type, though it means something for ESAdded alone, where it tells
            // audio from video.
            event.u.media_player_es_changed.i_type = stream;
            listener.callback(&event, listener.data);
        }
    }
    // The window's thread takes the queued events.
    void Deliver() {
        // The queue is taken over whole before the first event is handled, so events posted
        // meanwhile wait for the next Deliver. The explicit clear is there because a moved-from
        // vector is only promised to be valid, not to be empty.
        const std::vector<PlayerEvent> posted = std::move(host.posted);
        host.posted.clear();
        for (const PlayerEvent& event : posted) form.PlayerEventArrived(nullptr, event);
    }

    State CurrentState() const {
        // The rule checked on every use: a player never outlives its engine. A null engine with a
        // player still set fails here, whatever state the test itself expected.
        EXPECT_TRUE(TMainFormProbe::Player(form) == nullptr ||
                    TMainFormProbe::Engine(form) != nullptr);
        if (TMainFormProbe::Engine(form) == nullptr) return State::NoEngine;
        return TMainFormProbe::Player(form) == nullptr ? State::EngineReady : State::PlayerPresent;
    }

    // Declared before the form, which keeps using it, so it is created first and destroyed last.
    FakeHost host;
    // Built before SetUp runs, at a time when the script has no log yet. Engine and host calls
    // therefore belong to FormCreate and not to the constructor.
    TMainForm form{host};
};

using Calls = std::vector<std::string>;

// PlayFile's calls from the media's creation on, for media n and player n.
Calls Plays(const std::string& path, int n) {
    // One number serves for both handles, which holds while media and player have been created in
    // step. After a player that failed the two counts differ and the calls have to be written out.
    // The order is part of the check: window and listeners are in place before play, and the media
    // is released last, as a libvlc player holds its own reference. ESAdded belongs to engines
    // from 3.0 on.
    const std::string media = "media" + std::to_string(n);
    const std::string player = "player" + std::to_string(n);
    return {"libvlc_media_new_path engine " + path,
            "libvlc_media_player_new_from_media " + media,
            "libvlc_video_set_key_input " + player + " 1",
            "libvlc_video_set_mouse_input " + player + " 1",
            "window " + player + " 90",
            "libvlc_media_player_event_manager " + player,
            "libvlc_event_attach events" + std::to_string(n) + " EncounteredError",
            "libvlc_event_attach events" + std::to_string(n) + " EndReached",
            "libvlc_event_attach events" + std::to_string(n) + " ESAdded",
            "libvlc_media_player_play " + player,
            "libvlc_media_release " + media};
}

// Takes the first list by value, so the caller's list stays as it is and the copy is extended and
// returned.
Calls Join(Calls first, const Calls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The text on the video: the marquee's text in the picture's pixels (the
// window's 240 share 16 is 15, for a picture of 120: 7), top left, for
// 1.5 s, enabled.
Calls Text(const std::string& text) {
    // The size follows from 15 window pixels times 120 picture pixels over 240 window pixels, 7.5,
    // cut to 7. The enabling comes last, when text, size, place and duration are set. The lines
    // are for player1; a test with another player has to replace the name.
    return {"libvlc_video_get_size player1", "marquee player1 1 " + text, "marquee player1 6 7",
            "marquee player1 4 5",           "marquee player1 7 1500",    "marquee player1 0 1"};
}

// A text with the position bar under it: `filled` of its 12 cells.
std::string WithBar(const std::string& text, int filled) {
    // The number of filled cells is the share of the length times 12, rounded to the nearest: 30 s
    // of 190 s give 1.89 and so 2 cells, 20 s give 1.26 and so 1. Tests pass the worked-out
    // number, so the rounding is checked and not repeated.
    std::string bar;
    for (int i = 0; i < 12; ++i) bar += i < filled ? "\u2501" : "\u2500";
    return text + "\n" + bar;
}

// What the end of player1's file gives: its length from the media, shown.
Calls Ends() {
    // The length comes from the media and not from the player, through a reference that is
    // released again before the text is shown. With 190 000 ms the time reads 03:10 on both sides
    // and the bar is full.
    return Join({"ClearClientArea", "libvlc_media_player_get_media player1",
                 "libvlc_media_get_duration media1", "libvlc_media_release media1"},
                Text(WithBar("03:10 / 03:10", 12)));
}

// --- options -------------------------------------------------------------------------

TEST_F(MainFormTest, CreatesOneInstanceWithExactlyThreeOptionsWhateverCameBefore) {
    // More than the array holds: the first ones are kept in order, the
    // surplus is dropped, not written past it.
    for (int i = 0; i < TMainForm::MaxOptions + 2; ++i)
        TMainFormProbe::AddOption(form, "--earlier " + std::to_string(i));
    // Two more options were given than fit, and the count stops at the limit.
    EXPECT_EQ(TMainFormProbe::Argc(form), TMainForm::MaxOptions);
    EXPECT_STREQ(TMainFormProbe::Argv(form, 0), "--earlier 0");
    // Options are numbered from 0, so the last one kept is the one numbered MaxOptions - 1; the
    // two after it are nowhere to be found.
    const int last = TMainForm::MaxOptions - 1;
    EXPECT_STREQ(TMainFormProbe::Argv(form, static_cast<std::size_t>(last)),
                 ("--earlier " + std::to_string(last)).c_str());
    // Starting must put its own three options in place of the full array. If it appended them,
    // nothing would fit any more and the engine would receive the earlier ones.
    form.FormCreate(nullptr);

    EXPECT_EQ(Logged(), Calls{"libvlc_new"});
    // The first option is the engine's directory, followed by the two switches. The comparison
    // covers the count too, so one leftover from before would fail it.
    const std::vector<std::optional<std::string>> expected = {"C:\\vlc", "--no-video-title-show",
                                                              "--no-video-on-top"};
    EXPECT_EQ(script.options, expected);
    EXPECT_EQ(CurrentState(), State::EngineReady);
}

TEST_F(MainFormTest, AnEmptyEngineDirectoryIsAnEmptyStringNotNull) {
    // No registry value: the engine is loaded by its bare name from the
    // empty directory.
    platform.registry.clear();
    // The recorders from SetUp sit in the module under C:\vlc, which is not the one loaded here,
    // so they are exported once more from the engine that is found by its bare name.
    ExportRecorders(platform.AddEngine(""));
    form.FormCreate(nullptr);

    ASSERT_EQ(corvane::EngineDirectory, "");
    ASSERT_EQ(TMainFormProbe::Argc(form), 3);
    ASSERT_NE(TMainFormProbe::Argv(form, 0), nullptr);
    EXPECT_STREQ(TMainFormProbe::Argv(form, 0), "");
    // An optional holding "" is not equal to an empty optional, so this fails if the engine was
    // handed a null pointer as its first option.
    EXPECT_EQ(script.options.front(), std::optional<std::string>(""));
    EXPECT_EQ(CurrentState(), State::EngineReady);
}

// --- no engine -----------------------------------------------------------------------

struct LoadFailure {
    const char* name;
    const char* installDir;
    const char* version;
    // Erased from the exports by this name; no entry point has an empty name, so "" removes
    // nothing.
    const char* missing;  // entry point the engine lacks, "" for none
    const char* text;     // shown unchanged
};

// googletest finds this by its name and prints the case with it; otherwise it would fall back on
// the bytes of the struct.
void PrintTo(const LoadFailure& failure, std::ostream* out) { *out << failure.name; }

class MainFormLoadFailureTest : public MainFormTest,
                                public ::testing::WithParamInterface<LoadFailure> {
protected:
    // The base fixture installs a complete engine first, and each case then spoils one thing: the
    // directory, the version or one export. In the other order the base's own SetUp would undo the
    // change.
    void SetUp() override {
        MainFormTest::SetUp();
        platform.SetInstallDir(GetParam().installDir);
        SetEngineVersion(GetParam().version);
        platform.modules[EnginePath].exports.erase(GetParam().missing);
    }
};

TEST_P(MainFormLoadFailureTest, ShowsTheTextAndOpensWithoutEngine) {
    form.FormCreate(nullptr);
    // The whole log is one dialog: libvlc_new is not reached when loading fails, and the loader's
    // text comes through without anything added.
    EXPECT_EQ(Logged(), Calls{std::string("ShowErrorDialog ") + GetParam().text});
    EXPECT_EQ(CurrentState(), State::NoEngine);

    platform.calls.clear();
    form.MenuFileOpenClick(nullptr);  // no dialog
    form.MenuFileQuitClick(nullptr);
    form.FormDestroy(nullptr);  // no engine call
    // Of the three actions only quitting leaves a trace, so the log also proves that neither a
    // file dialog nor a release took place.
    EXPECT_EQ(Logged(), Calls{"Close"});
}

// Whatever the window held before, handles and options alike.
TEST_P(MainFormLoadFailureTest, LeavesHandlesAndOptionsAsTheyWere) {
    for (int i = 0; i < 5; ++i) TMainFormProbe::AddOption(form, "--earlier " + std::to_string(i));
    // The player's value is one the fake would give to player1, but nothing was created: the pair
    // only has to be recognisable afterwards.
    TMainFormProbe::SetHandles(form, Instance, reinterpret_cast<libvlc_media_player_t*>(0x3001));
    const TMainFormProbe::Fields before = TMainFormProbe::Snapshot(form);
    // Called directly, as FormCreate might do more than load. Loading fails in each of these
    // cases, and the failure has to be noticed before the first field is written.
    TMainFormProbe::InitEngine(form);

    EXPECT_EQ(Logged(), Calls{std::string("ShowErrorDialog ") + GetParam().text});
    const TMainFormProbe::Fields after = TMainFormProbe::Snapshot(form);
    EXPECT_EQ(after.engine, before.engine);
    EXPECT_EQ(after.player, before.player);
    EXPECT_EQ(after.args, before.args);
    EXPECT_EQ(after.argv, before.argv);
    EXPECT_EQ(after.argc, before.argc);
}

// The lambda's names become part of the test names, where googletest allows letters, digits and
// underscores only. The texts belong to the loader: the missing library, the missing entry point
// and the version below 1.0.0 each have their own wording.
INSTANTIATE_TEST_SUITE_P(
    Failures, MainFormLoadFailureTest,
    ::testing::Values(
        LoadFailure{"LibraryNotFound", "C:\\nowhere", "3.0.24", "",
                    "Library not found libvlc.dll, GetLastError() = 126"},
        LoadFailure{"EntryPointMissing", "C:\\vlc", "3.0.24", "libvlc_media_player_stop",
                    "Procedure \"libvlc_media_player_stop\" not found!"},
        LoadFailure{"EngineTooOld", "C:\\vlc", "0.9.9", "",
                    "Current libvlc version: 0.9.9, minimum supported version is 1.0.0"}),
    [](const ::testing::TestParamInfo<LoadFailure>& test) { return std::string(test.param.name); });

// --- the engine cannot start ----------------------------------------------------------

#ifdef _WIN32
constexpr const char* PluginHint = "";
#else
// Added to the text of every failed start on this platform, whether the engine gave a message or
// not. On Windows it is empty and the same expectations hold unchanged.
constexpr const char* PluginHint =
    " VLC's plugins may be missing: they come with the package vlc-plugin-base.";
#endif

struct StartFailure {
    const char* name;
    const char* version;
    const char* errorMessage;  // libvlc_errmsg's answer
    // The dialog's line has to be the last, since the test appends the hint for the platform to
    // back().
    Calls calls;
};

void PrintTo(const StartFailure& failure, std::ostream* out) { *out << failure.name; }

class MainFormStartFailureTest : public MainFormTest,
                                 public ::testing::WithParamInterface<StartFailure> {};

// No instance: no engine, and a dialog that says why as far as the engine can.
TEST_P(MainFormStartFailureTest, NoInstanceMeansNoEngineAndTheErrorDialog) {
    // Replaces the version SetUp has chosen and has to come before FormCreate, which is when the
    // engine is loaded and its version counts.
    SetEngineVersion(GetParam().version);
    script.instanceFails = true;
    script.errorMessage = GetParam().errorMessage;
    form.FormCreate(nullptr);
    Calls expected = GetParam().calls;
    // Keeps the table free of platform differences: the cases hold the common text, and the hint
    // is put behind its full stop here.
    expected.back() += PluginHint;
    EXPECT_EQ(Logged(), expected);
    EXPECT_EQ(CurrentState(), State::NoEngine);

    platform.calls.clear();
    form.MenuFileOpenClick(nullptr);
    form.FormDestroy(nullptr);
    // No instance was ever given out, so nothing may be released at destruction, and File > Open
    // does not even ask for a file.
    EXPECT_EQ(Logged(), Calls{});
}

// A missing and an empty message lead to the same sentence, ending right after "start"; only a
// real one is put behind a colon. In the 1.0.5 case libvlc_errmsg must be absent from the log
// although the script has an answer ready.
INSTANTIATE_TEST_SUITE_P(
    Engines, MainFormStartFailureTest,
    ::testing::Values(
        StartFailure{"WithItsMessage",
                     "3.0.24",
                     "no plugins found",
                     {"libvlc_new", "libvlc_errmsg",
                      "ShowErrorDialog The media engine could not start: no plugins found."}},
        StartFailure{
            "WithoutAMessage",
            "3.0.24",
            nullptr,
            {"libvlc_new", "libvlc_errmsg", "ShowErrorDialog The media engine could not start."}},
        StartFailure{
            "EmptyMessage",
            "2.1.0",
            "",
            {"libvlc_new", "libvlc_errmsg", "ShowErrorDialog The media engine could not start."}},
        // libvlc_errmsg holds its stand-in there, which is not asked.
        StartFailure{"EngineOlderThan110",
                     "1.0.5",
                     "not asked",
                     {"libvlc_new", "ShowErrorDialog The media engine could not start."}}),
    [](const ::testing::TestParamInfo<StartFailure>& test) {
        return std::string(test.param.name);
    });

// --- engine ready and player present -------------------------------------------------

TEST_F(MainFormTest, PlaysTheChosenFileInTheClientAreaAndReleasesAtDestruction) {
    Create();
    // Spaces and a character beyond U+FFFF reach the engine as UTF-8.
    Open(u"C:\\clips\\a b \U0001F3AC.y4m");
    // The last character is U+1F3AC, two units in the window's UTF-16 text (D83C DFAC) and the
    // four bytes F0 9F 8E AC for the engine. Converting the units one by one would give six wrong
    // bytes.
    EXPECT_EQ(Logged(), Join({"RunOpenDialog"}, Plays("C:\\clips\\a b \xF0\x9F\x8E\xAC.y4m", 1)));
    EXPECT_EQ(CurrentState(), State::PlayerPresent);

    platform.calls.clear();
    form.FormDestroy(nullptr);
    // No states are scripted, so the first question already hears Stopped and there is no sleep.
    // The player goes before the instance it was made from.
    EXPECT_EQ(Logged(),
              (Calls{"libvlc_media_player_stop player1", "libvlc_media_player_get_state player1",
                     "libvlc_media_player_release player1", "libvlc_release engine"}));
    // Both handles must be null again, so that a later click finds no engine instead of a released
    // one.
    EXPECT_EQ(CurrentState(), State::NoEngine);
}

TEST_F(MainFormTest, CancellingTheDialogChangesNothing) {
    Create();
    form.MenuFileOpenClick(nullptr);
    EXPECT_EQ(Logged(), Calls{"RunOpenDialog"});
    EXPECT_EQ(CurrentState(), State::EngineReady);

    Open(u"/clip.y4m");
    platform.calls.clear();
    // The queue of answers is empty, so this dialog is cancelled. The running player must be
    // neither stopped nor asked anything: the old file is given up only when a new one has been
    // chosen.
    form.MenuFileOpenClick(nullptr);  // playback goes on
    EXPECT_EQ(Logged(), Calls{"RunOpenDialog"});
    EXPECT_EQ(CurrentState(), State::PlayerPresent);
}

TEST_F(MainFormTest, TheSameFileAgainStopsWaitsForAndReleasesTheOldPlayerFirst) {
    Create();
    Open(u"/clip.y4m");
    platform.calls.clear();
    // Two answers of Playing make two sleeps of 100 ms; the third ends the wait. Choosing the same
    // file is no special case: it gets a new media and a new player, number 2.
    script.states = {libvlc_Playing, libvlc_Playing, libvlc_Stopped};
    Open(u"/clip.y4m");

    EXPECT_EQ(Logged(),
              Join({"RunOpenDialog", "libvlc_media_player_stop player1",
                    "libvlc_media_player_get_state player1", "Sleep 100",
                    "libvlc_media_player_get_state player1", "Sleep 100",
                    "libvlc_media_player_get_state player1", "libvlc_media_player_release player1"},
                   Plays("/clip.y4m", 2)));
    EXPECT_EQ(CurrentState(), State::PlayerPresent);
}

TEST_F(MainFormTest, NoMediaLeavesTheEngineReadyAndTheNextOpenWorks) {
    Create();
    Open(u"/first.y4m");
    platform.calls.clear();
    // Set after the first file is open, so the old player is already stopped and released when the
    // new media fails. That is why the state falls back to EngineReady and does not stay
    // PlayerPresent.
    script.mediaFails = true;
    Open(u"/broken.y4m");
    EXPECT_EQ(Logged(),
              (Calls{"RunOpenDialog", "libvlc_media_player_stop player1",
                     "libvlc_media_player_get_state player1", "libvlc_media_player_release player1",
                     "libvlc_media_new_path engine /broken.y4m"}));
    EXPECT_EQ(CurrentState(), State::EngineReady);

    platform.calls.clear();
    script.mediaFails = false;
    Open(u"/second.y4m");  // nothing to stop
    // The broken file took no number, so media and player are both number 2 and Plays can be used.
    // No stop appears, as no player was left.
    EXPECT_EQ(Logged(), Join({"RunOpenDialog"}, Plays("/second.y4m", 2)));
}

// Below 1.1.0 the slot holds its fallback routine: the binding's box, and no
// media. Neither of the other 1.1.0 slots that PlayFile uses is reached.
TEST_F(MainFormTest, AnEngineOlderThan110NamesWhatItLacksAndPlaysNothing) {
    // Before Create, since the version decides at loading which entry points get their fallback.
    // The instance itself is still created, so the window opens as usual and notices the lack at
    // the first file.
    SetEngineVersion("1.0.5");
    Create();
    ASSERT_EQ(CurrentState(), State::EngineReady);
    Open(u"/clip.y4m");
    EXPECT_EQ(Logged(), (Calls{"RunOpenDialog",
                               "ShowErrorBox libvlc|libvlc_media_new_path require libvlc 1.1.0"}));
    EXPECT_EQ(CurrentState(), State::EngineReady);
}

TEST_F(MainFormTest, NoPlayerStillReleasesTheMedia) {
    Create();
    script.playerFails = true;
    Open(u"/clip.y4m");
    // There are no video, event or play calls between the failed player and the release: the
    // window has to skip all of them, yet not the media it owns.
    EXPECT_EQ(Logged(),
              (Calls{"RunOpenDialog", "libvlc_media_new_path engine /clip.y4m",
                     "libvlc_media_player_new_from_media media1", "libvlc_media_release media1"}));
    EXPECT_EQ(CurrentState(), State::EngineReady);

    platform.calls.clear();
    form.FormDestroy(nullptr);
    // Without a player the destruction goes straight to the engine; a stop or a get_state would
    // show up here with the handle "?".
    EXPECT_EQ(Logged(), Calls{"libvlc_release engine"});
}

TEST_F(MainFormTest, NoPlayerInPlaceOfAPlayingOneStopsWaitsForAndReleasesTheOldFirst) {
    Create();
    Open(u"/first.y4m");
    platform.calls.clear();
    // One Playing gives one sleep for the old player. The new media then gets number 2 although no
    // second player comes into being.
    script.states = {libvlc_Playing, libvlc_Stopped};
    script.playerFails = true;
    Open(u"/second.y4m");
    EXPECT_EQ(Logged(),
              (Calls{"RunOpenDialog", "libvlc_media_player_stop player1",
                     "libvlc_media_player_get_state player1", "Sleep 100",
                     "libvlc_media_player_get_state player1", "libvlc_media_player_release player1",
                     "libvlc_media_new_path engine /second.y4m",
                     "libvlc_media_player_new_from_media media2", "libvlc_media_release media2"}));
    EXPECT_EQ(CurrentState(), State::EngineReady);
}

// The message loop ends; releasing waits for destruction.
TEST_F(MainFormTest, QuitOnlyClosesTheWindowWithOrWithoutPlayback) {
    Create();
    // Both rounds use the same form, so the second one opens its file in a window that was already
    // told to close once. The state after the click must be the one before it: handles are kept
    // until FormDestroy.
    for (const State state : {State::EngineReady, State::PlayerPresent}) {
        SCOPED_TRACE(state == State::EngineReady ? "engine ready" : "player present");
        if (state == State::PlayerPresent) Open(u"/clip.y4m");
        platform.calls.clear();
        form.MenuFileQuitClick(nullptr);
        EXPECT_EQ(Logged(), Calls{"Close"});
        EXPECT_EQ(CurrentState(), state);
    }
}

// --- the stop wait -------------------------------------------------------------------

struct StopWait {
    const char* name;
    std::vector<libvlc_state_t> answers;
    // The number of Playing answers at the front of the list; the first other answer ends the
    // wait.
    int sleeps;
};

void PrintTo(const StopWait& wait, std::ostream* out) { *out << wait.name; }

class MainFormStopWaitTest : public MainFormTest, public ::testing::WithParamInterface<StopWait> {};

// Only "playing" keeps the wait going; every other answer ends it.
TEST_P(MainFormStopWaitTest, WaitsWhileThePlayerReportsPlaying) {
    Create();
    Open(u"/clip.y4m");
    platform.calls.clear();
    // Given after the file is open. Opening the first file asks for no state, as there is no old
    // player, so all answers are left for the destruction.
    script.states.assign(GetParam().answers.begin(), GetParam().answers.end());
    form.FormDestroy(nullptr);

    // The first question comes without a sleep before it; each sleep is followed by another
    // question. Three sleeps therefore make four questions. Whatever ended the wait, player and
    // engine are released afterwards.
    Calls expected = {"libvlc_media_player_stop player1", "libvlc_media_player_get_state player1"};
    for (int i = 0; i < GetParam().sleeps; ++i)
        expected.insert(expected.end(), {"Sleep 100", "libvlc_media_player_get_state player1"});
    expected.insert(expected.end(),
                    {"libvlc_media_player_release player1", "libvlc_release engine"});
    EXPECT_EQ(Logged(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, MainFormStopWaitTest,
    ::testing::Values(StopWait{"Stopped", {libvlc_Stopped}, 0},
                      StopWait{"Ended", {libvlc_Ended}, 0},
                      StopWait{"NothingSpecial", {libvlc_NothingSpecial}, 0},
                      StopWait{"Opening", {libvlc_Opening}, 0},
                      StopWait{"Buffering", {libvlc_Buffering}, 0},
                      StopWait{"Paused", {libvlc_Paused}, 0},
                      StopWait{"PlayingOnceThenError", {libvlc_Playing, libvlc_Error}, 1},
                      StopWait{"PlayingThriceThenPaused",
                               {libvlc_Playing, libvlc_Playing, libvlc_Playing, libvlc_Paused},
                               3}),
    [](const ::testing::TestParamInfo<StopWait>& test) { return std::string(test.param.name); });

// --- files given to the program or dropped on the window ------------------------------

TEST_F(MainFormTest, AFileGivenToTheProgramPlaysAsAChosenOneDoes) {
    Create();
    form.OpenFile(u"/clips/\u00FC \U0001F3AC.mp4");  // no dialog; UTF-8 for the engine
    EXPECT_EQ(Logged(), Plays("/clips/\xC3\xBC \xF0\x9F\x8E\xAC.mp4", 1));
    EXPECT_EQ(CurrentState(), State::PlayerPresent);
}

TEST_F(MainFormTest, OfSeveralDroppedFilesTheFirstPlaysAtOnce) {
    Create();
    form.FormDropFiles(nullptr, {u"/first.mp4", u"/second.mp4"});
    // Only the first file has a media at this point; the second waits for the first to end and is
    // not prepared in advance.
    EXPECT_EQ(Logged(), Plays("/first.mp4", 1));

    platform.calls.clear();
    // An empty drop is not a new, empty choice: the file playing goes on and its player stays.
    form.FormDropFiles(nullptr, {});
    EXPECT_EQ(Logged(), Calls{});
    EXPECT_EQ(CurrentState(), State::PlayerPresent);
}

// As File > Open, without an engine: whether it failed to load or to start.
TEST_F(MainFormTest, WithoutAnEngineGivenAndDroppedFilesAreIgnored) {
    // The two rounds reach the same state in different ways: in the first the directory holds no
    // engine, so libvlc_new is never called; in the second it is called and answers null.
    for (const bool loads : {false, true}) {
        SCOPED_TRACE(loads ? "no instance" : "no engine library");
        // After this the installation is put up again with the same steps as in SetUp, and the
        // recorders have to be exported anew. The script is kept and only gets its log and the
        // failing instance.
        StartFresh();
        platform.SetInstallDir(loads ? "C:\\vlc" : "C:\\nowhere");
        platform.AddStandardInstallation();
        ExportRecorders(platform.modules[EnginePath]);
        SetEngineVersion("3.0.24");
        script.log = &platform.calls;
        script.instanceFails = true;
        // A form of its own for each round, since the fixture's form would carry its state over.
        // It shares the fixture's host, and clearing the log after FormCreate removes the error
        // dialog of the failed start.
        TMainForm other{host};
        other.FormCreate(nullptr);
        platform.calls.clear();
        other.OpenFile(u"/clip.mp4");
        other.FormDropFiles(nullptr, {u"/clip.mp4"});
        EXPECT_EQ(Logged(), Calls{});
        other.FormDestroy(nullptr);
    }
}

// --- what the engine tells about a file -------------------------------------------------

struct Feedback {
    const char* name;
    std::vector<libvlc_event_e> sent;  // by the engine, in this order
    Calls shown;                       // once the window's thread has them
};

void PrintTo(const Feedback& feedback, std::ostream* out) { *out << feedback.name; }

class MainFormFeedbackTest : public MainFormTest, public ::testing::WithParamInterface<Feedback> {};

// The dialog names the file without its folder. Its text holds the accented letter as the single
// byte E9, unlike the path for the engine, where the same letter takes two bytes in UTF-8.
constexpr const char* NotMedia =
    "ShowErrorDialog Cannot play clip \xE9.mp4: the file is not a media file the engine can read.";
constexpr const char* Unreadable =
    "ShowErrorDialog Cannot play clip \xE9.mp4: the engine could not open or read it.";

// The engine's threads only queue; the window's thread clears the picture
// and names the file, and the window stays as it was: the next file plays.
TEST_P(MainFormFeedbackTest, TheWindowsThreadClearsThePictureAndSaysWhatFailed) {
    Create();
    Open(u"/clips/clip \u00E9.mp4");
    platform.calls.clear();
    Calls queued;
    // The expected list is built alongside, one line for each event sent. Comparing it before
    // Deliver shows that the callbacks neither clear nor show anything themselves, as they would
    // run on the engine's threads.
    for (const libvlc_event_e type : GetParam().sent) {
        Send(1, type);
        queued.push_back("PostPlayerEvent " + EventName(type));
    }
    EXPECT_EQ(Logged(), queued);

    platform.calls.clear();
    Deliver();
    EXPECT_EQ(Logged(), GetParam().shown);
    // An error or an end leaves the player in place. It is stopped and released only when the next
    // file is opened, as the calls further down show.
    EXPECT_EQ(CurrentState(), State::PlayerPresent);

    platform.calls.clear();
    Open(u"/clips/next.mp4");
    EXPECT_EQ(Logged(),
              Join({"RunOpenDialog", "libvlc_media_player_stop player1",
                    "libvlc_media_player_get_state player1", "libvlc_media_player_release player1"},
                   Plays("/clips/next.mp4", 2)));
}

// On 3.0.24 streams are reported, so an end without any means the file was no media. ESAdded shows
// nothing by itself; it only changes what the end is taken for. When an end follows an error, the
// picture is cleared once more but no second dialog appears.
INSTANTIATE_TEST_SUITE_P(
    Events, MainFormFeedbackTest,
    ::testing::Values(
        Feedback{"Error", {libvlc_MediaPlayerEncounteredError}, {"ClearClientArea", Unreadable}},
        Feedback{
            "EndWithoutAnyStream", {libvlc_MediaPlayerEndReached}, {"ClearClientArea", NotMedia}},
        Feedback{
            "EndAfterAStream", {libvlc_MediaPlayerESAdded, libvlc_MediaPlayerEndReached}, Ends()},
        Feedback{"ErrorThenEndOneDialog",
                 {libvlc_MediaPlayerEncounteredError, libvlc_MediaPlayerEndReached},
                 {"ClearClientArea", Unreadable, "ClearClientArea"}}),
    [](const ::testing::TestParamInfo<Feedback>& test) { return std::string(test.param.name); });

// Events still queued for a player that has gone since say nothing.
TEST_F(MainFormTest, EventsOfAnEarlierPlayerAreDropped) {
    Create();
    Open(u"/clips/first.mp4");
    // Queued while player1 is current and delivered when player2 has taken its place. The window
    // has to tell from the event whose it is, or the second file would be reported as unreadable.
    Send(1, libvlc_MediaPlayerEncounteredError);
    Open(u"/clips/second.mp4");
    platform.calls.clear();
    Deliver();
    EXPECT_EQ(Logged(), Calls{});
}

// Before 3.0 the engine does not report its streams, so an end is only an
// end; before 1.1 its events are numbered otherwise and nothing is attached.
TEST_F(MainFormTest, OlderEnginesGiveLessFeedback) {
    SetEngineVersion("2.2.8");
    Create();
    Open(u"/clips/clip.mp4");
    EXPECT_EQ(platform.CallsStartingWith("libvlc_event_attach"),
              (Calls{"libvlc_event_attach events1 EncounteredError",
                     "libvlc_event_attach events1 EndReached"}));
    // No stream was reported before this end. On 3.0 that would bring the dialog about a file that
    // is not media; here it has to pass for a normal end, with the length shown.
    Send(1, libvlc_MediaPlayerEndReached);
    platform.calls.clear();
    Deliver();
    EXPECT_EQ(Logged(), Ends());
}

// --- keys and the mouse ---------------------------------------------------------------

struct KeyCase {
    const char* name;
    FormKey key;
    bool shift = false;
    // A plain function pointer: lambdas without captures convert to it, and {} leaves it null for
    // cases that need no change.
    void (*answers)(Script&) = nullptr;  // changes the player's answers
    // The one answer get_state will give. Of the keys tested here only Space asks for it, so the
    // cases that write {} and thereby pass the enum's zero value, not this default, are not
    // affected.
    libvlc_state_t state = libvlc_Playing;
    Calls calls{};  // after the key
};

void PrintTo(const KeyCase& key, std::ostream* out) { *out << key.name; }

// The text shows the time aimed at; the player is not asked again after set_time, as it would not
// have arrived there yet. A negative `filled` means there is no bar, which is the case when the
// length is unknown.
Calls Seeks(corvane::libvlc_time_t to, const std::string& text, int filled) {
    return Join({"libvlc_media_player_is_seekable player1", "libvlc_media_player_get_time player1",
                 "libvlc_media_player_get_length player1",
                 "libvlc_media_player_set_time player1 " + std::to_string(to)},
                Text(filled >= 0 ? WithBar(text, filled) : text));
}

// The list is given back before the new track is set and its name is shown, so the window must
// have copied what it needs. "Track 2 - [Deutsch]" is shortened to "Deutsch"; a name of another
// form, such as "Commentary", stays whole. The "Disable" entry is not counted, hence 2/2.
Calls Audio(int set, const std::string& text) {
    return Join({"libvlc_audio_get_track_description player1",
                 "libvlc_track_description_list_release", "libvlc_audio_get_track player1",
                 "libvlc_audio_set_track player1 " + std::to_string(set)},
                Text(text));
}

// The same steps as for audio, with one difference in the round: after the last subtitles comes
// -1, which turns them off, while audio goes back to its first track.
Calls Subtitles(int set, const std::string& text) {
    return Join({"libvlc_video_get_spu_description player1",
                 "libvlc_track_description_list_release", "libvlc_video_get_spu player1",
                 "libvlc_video_set_spu player1 " + std::to_string(set)},
                Text(text));
}

// The mute is asked after the volume has been set and stored, as it only decides whether the text
// gets its "(muted)". A volume key does not give the sound back.
Calls Volume(int set, const std::string& text) {
    return Join({"libvlc_audio_get_volume player1",
                 "libvlc_audio_set_volume player1 " + std::to_string(set),
                 "WriteSetting volume " + std::to_string(set), "libvlc_audio_get_mute player1"},
                Text(text));
}

class MainFormKeyTest : public MainFormTest, public ::testing::WithParamInterface<KeyCase> {};

// With a player, each key asks the engine what it needs and changes one thing.
TEST_P(MainFormKeyTest, GivesTheEngineCalls) {
    Create();
    Open(u"/clip.mp4");
    // Applied once the file is open, so the changed answers meet the key alone and not the
    // opening.
    if (GetParam().answers) GetParam().answers(script);
    script.states = {GetParam().state};
    platform.calls.clear();

    form.FormKeyDown(nullptr, GetParam().key, GetParam().shift);
    EXPECT_EQ(Logged(), GetParam().calls);
    EXPECT_EQ(CurrentState(), State::PlayerPresent);
}

// The expected numbers start from 30 s of 190 s and volume 50. Shift makes a seek a minute: from
// 150 s it would reach 210 and stops at 190, to the left it stops at 0. With length 0 there is no
// end to stop at, so 90 s are set and neither length nor bar is shown. Volume 95 goes to 100 and 5
// to 0. Where the engine answers that something is impossible, the list ends with that question.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainFormKeyTest,
    ::testing::Values(
        KeyCase{
            "SpacePauses",
            FormKey::Space,
            false,
            {},
            libvlc_Playing,
            Join({"libvlc_media_player_can_pause player1", "libvlc_media_player_get_state player1",
                  "libvlc_media_player_set_pause player1 1"},
                 Text("Paused"))},
        KeyCase{
            "SpaceResumes",
            FormKey::Space,
            false,
            {},
            libvlc_Paused,
            Join({"libvlc_media_player_can_pause player1", "libvlc_media_player_get_state player1",
                  "libvlc_media_player_set_pause player1 0"},
                 Text("Playing"))},
        KeyCase{"SpaceWhileOpening",
                FormKey::Space,
                false,
                {},
                libvlc_Opening,
                {"libvlc_media_player_can_pause player1", "libvlc_media_player_get_state player1"}},
        KeyCase{"SpaceAtTheEnd",
                FormKey::Space,
                false,
                {},
                libvlc_Ended,
                {"libvlc_media_player_can_pause player1", "libvlc_media_player_get_state player1"}},
        KeyCase{"SpaceOnAMediaThatCannotPause",
                FormKey::Space,
                false,
                [](Script& s) { s.canPause = 0; },
                libvlc_Playing,
                {"libvlc_media_player_can_pause player1"}},
        KeyCase{"RightSeeks10s", FormKey::Right, false, {}, {}, Seeks(40'000, "00:40 / 03:10", 3)},
        KeyCase{"LeftSeeks10s", FormKey::Left, false, {}, {}, Seeks(20'000, "00:20 / 03:10", 1)},
        KeyCase{"ShiftRightStopsAtTheEnd",
                FormKey::Right,
                true,
                [](Script& s) { s.time = 150'000; },
                {},
                Seeks(190'000, "03:10 / 03:10", 12)},
        KeyCase{
            "ShiftLeftStopsAtTheStart", FormKey::Left, true, {}, {}, Seeks(0, "00:00 / 03:10", 0)},
        KeyCase{"UnknownLengthNoEnd",
                FormKey::Right,
                true,
                [](Script& s) { s.length = 0; },
                {},
                Seeks(90'000, "01:30", -1)},
        KeyCase{"HoursFromAnHourOn",
                FormKey::Right,
                false,
                [](Script& s) {
                    // 3590 s and a step of 10 give exactly an hour, where the text changes from
                    // mm:ss to h:mm:ss. The length of 3700 s reads 1:01:40, and 3600 of 3700 fill
                    // 11.68 cells, rounded to 12.
                    s.time = 3'590'000;
                    s.length = 3'700'000;
                },
                {},
                Seeks(3'600'000, "1:00:00 / 1:01:40", 12)},
        KeyCase{"NotSeekable",
                FormKey::Right,
                false,
                [](Script& s) { s.seekable = 0; },
                {},
                {"libvlc_media_player_is_seekable player1"}},
        KeyCase{
            "NoTimeYet",
            FormKey::Left,
            false,
            [](Script& s) { s.time = -1; },
            {},
            {"libvlc_media_player_is_seekable player1", "libvlc_media_player_get_time player1"}},
        KeyCase{"UpRaisesTheVolume", FormKey::Up, false, {}, {}, Volume(60, "Volume 60 %")},
        KeyCase{"UpWhileMutedSaysSo",
                FormKey::Up,
                false,
                [](Script& s) { s.mute = 1; },
                {},
                Volume(60, "Volume 60 % (muted)")},
        KeyCase{"UpStopsAt100",
                FormKey::Up,
                false,
                [](Script& s) { s.volume = 95; },
                {},
                Volume(100, "Volume 100 %")},
        KeyCase{"DownStopsAt0",
                FormKey::Down,
                false,
                [](Script& s) { s.volume = 5; },
                {},
                Volume(0, "Volume 0 %")},
        KeyCase{"NoAudioOutputNoVolume",
                FormKey::Down,
                false,
                [](Script& s) { s.volume = -1; },
                {},
                {"libvlc_audio_get_volume player1"}},
        KeyCase{"MMutes",
                FormKey::M,
                false,
                {},
                {},
                Join({"libvlc_audio_get_mute player1", "libvlc_audio_set_mute player1 1",
                      "WriteSetting muted 1"},
                     Text("Muted"))},
        KeyCase{"MGivesTheSoundBack",
                FormKey::M,
                false,
                [](Script& s) { s.mute = 1; },
                {},
                Join({"libvlc_audio_get_mute player1", "libvlc_audio_set_mute player1 0",
                      "WriteSetting muted 0"},
                     Text("Sound on"))},
        KeyCase{"NoAudioOutputNoMute",
                FormKey::M,
                false,
                [](Script& s) { s.mute = -1; },
                {},
                {"libvlc_audio_get_mute player1"}},
        KeyCase{"FFillsTheScreen", FormKey::F, false, {}, {}, {"SetFullScreen on"}},
        KeyCase{"F11FillsTheScreen", FormKey::F11, false, {}, {}, {"SetFullScreen on"}},
        KeyCase{"EscapeOnlyLeavesFullScreen", FormKey::Escape, false, {}, {}, {}},
        KeyCase{
            "TShowsTimeAndPosition",
            FormKey::T,
            false,
            {},
            {},
            Join({"libvlc_media_player_get_time player1", "libvlc_media_player_get_length player1"},
                 Text(WithBar("00:30 / 03:10", 2)))},
        KeyCase{"TWithoutATimeYet",
                FormKey::T,
                false,
                [](Script& s) { s.time = -1; },
                {},
                {"libvlc_media_player_get_time player1"}},
        KeyCase{
            "TWithoutALength",
            FormKey::T,
            false,
            [](Script& s) { s.length = 0; },
            {},
            Join({"libvlc_media_player_get_time player1", "libvlc_media_player_get_length player1"},
                 Text("00:30"))},
        KeyCase{"BracketRightFaster",
                FormKey::BracketRight,
                false,
                {},
                {},
                Join({"libvlc_media_player_set_rate player1 1.25"}, Text("Speed 1.25\u00D7"))},
        KeyCase{"BracketLeftSlower",
                FormKey::BracketLeft,
                false,
                {},
                {},
                Join({"libvlc_media_player_set_rate player1 0.75"}, Text("Speed 0.75\u00D7"))},
        KeyCase{"EqualNormalSpeed",
                FormKey::Equal,
                false,
                {},
                {},
                Join({"libvlc_media_player_set_rate player1 1"}, Text("Speed 1\u00D7"))},
        KeyCase{"SpeedTheEngineRefuses",
                FormKey::BracketRight,
                false,
                [](Script& s) { s.rateResult = -1; },
                {},
                {"libvlc_media_player_set_rate player1 1.25"}},
        KeyCase{"BNextAudioTrack", FormKey::B, false, {}, {}, Audio(2, "Audio 2/2: Deutsch")},
        KeyCase{"BAfterTheLastTheFirst",
                FormKey::B,
                false,
                [](Script& s) { s.audioTrack = 2; },
                {},
                Audio(1, "Audio 1/2: English")},
        KeyCase{"BWithoutAudio",
                FormKey::B,
                false,
                [](Script& s) { s.audioTracks.clear(); },
                {},
                {"libvlc_audio_get_track_description player1"}},
        KeyCase{
            "VFirstSubtitles", FormKey::V, false, {}, {}, Subtitles(3, "Subtitles 1/2: English")},
        KeyCase{"VTheEnginesName",
                FormKey::V,
                false,
                [](Script& s) { s.subtitleTrack = 3; },
                {},
                Subtitles(4, "Subtitles 2/2: Commentary")},
        KeyCase{"VOffAfterTheLast",
                FormKey::V,
                false,
                [](Script& s) { s.subtitleTrack = 4; },
                {},
                Subtitles(-1, "Subtitles off")},
        KeyCase{
            "VWithoutSubtitles",
            FormKey::V,
            false,
            [](Script& s) { s.subtitleTracks = {{-1, "Disable"}}; },
            {},
            {"libvlc_video_get_spu_description player1", "libvlc_track_description_list_release"}},
        KeyCase{"TextWithoutAPictureInTheWindowsPixels",
                FormKey::M,
                false,
                [](Script& s) { s.videoHeight = 0; },
                {},
                {"libvlc_audio_get_mute player1", "libvlc_audio_set_mute player1 1",
                 "WriteSetting muted 1", "libvlc_video_get_size player1", "marquee player1 1 Muted",
                 "marquee player1 6 15", "marquee player1 4 5", "marquee player1 7 1500",
                 "marquee player1 0 1"}}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return std::string(test.param.name); });

constexpr FormKey AllKeys[] = {
    FormKey::B,      FormKey::V,    FormKey::N,           FormKey::P,
    FormKey::Space,  FormKey::Left, FormKey::Right,       FormKey::Up,
    FormKey::Down,   FormKey::M,    FormKey::F,           FormKey::F11,
    FormKey::Escape, FormKey::T,    FormKey::BracketLeft, FormKey::BracketRight,
    FormKey::Equal};

// Each key of the list is pressed without and with Shift, followed by a double click, one notch of
// the wheel and one tick of the timer. The order keeps Escape after F and F11, so full screen
// would be seen in the log as soon as one of them switched it on.
void PressEveryKey(TMainForm& form) {
    for (const FormKey key : AllKeys) {
        form.FormKeyDown(nullptr, key, false);
        form.FormKeyDown(nullptr, key, true);
    }
    form.ClientAreaDblClick(nullptr);
    form.ClientAreaMouseWheel(nullptr, 120);
    form.FormTimer(nullptr);
}

// Nothing opened yet, or no engine at all: nothing happens and nothing shows.
TEST_F(MainFormTest, WithoutAPlayerKeysAndClicksDoNothing) {
    Create();
    PressEveryKey(form);
    EXPECT_EQ(Logged(), Calls{});

    // The second form shares host and log with the first. The script is switched to failing only
    // now, after the first round has used a working engine.
    script.instanceFails = true;
    TMainForm noEngine(host);
    noEngine.FormCreate(nullptr);
    // Makes sure that the round below really tests a form without an engine; otherwise it would
    // silently repeat the first one.
    ASSERT_EQ(TMainFormProbe::Engine(noEngine), nullptr);
    platform.calls.clear();
    PressEveryKey(noEngine);
    EXPECT_EQ(Logged(), Calls{});
}

// Before 1.1.1 the engine cannot be told to pause: Space does nothing, and
// never shows the stand-in's box. The other keys work as on 3.0.
TEST_F(MainFormTest, OnAnEngineTooOldForPausingSpaceDoesNothing) {
    SetEngineVersion("1.1.0");
    Create();
    Open(u"/clip.mp4");
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::Space, false);
    // Not even can_pause is asked, so the window has to look at the engine's version before it
    // makes its first call.
    EXPECT_EQ(Logged(), Calls{});

    form.FormKeyDown(nullptr, FormKey::Right, false);
    EXPECT_EQ(Logged(), Seeks(40'000, "00:40 / 03:10", 3));
}

// F, F11 or a double click go to fullscreen and back; Esc only comes back.
// Coming back works also once the player has gone, as the menu is hidden.
TEST_F(MainFormTest, FullScreenAndBack) {
    Create();
    Open(u"/clip.mp4");
    platform.calls.clear();
    // Seven actions give six calls: a double click on, another one off, F11 on, F off, F on,
    // Escape off. The second Escape finds the window as it was and does nothing.
    form.ClientAreaDblClick(nullptr);
    form.ClientAreaDblClick(nullptr);
    form.FormKeyDown(nullptr, FormKey::F11, false);
    form.FormKeyDown(nullptr, FormKey::F, false);
    form.FormKeyDown(nullptr, FormKey::F, false);
    form.FormKeyDown(nullptr, FormKey::Escape, false);
    form.FormKeyDown(nullptr, FormKey::Escape, false);
    EXPECT_EQ(Logged(), (Calls{"SetFullScreen on", "SetFullScreen off", "SetFullScreen on",
                               "SetFullScreen off", "SetFullScreen on", "SetFullScreen off"}));

    // Full screen is entered with a player, which the dropped file then replaces with nothing,
    // because its media fails. The first F must still lead back; the second finds neither full
    // screen nor a player and leaves the window as it is.
    form.FormKeyDown(nullptr, FormKey::F, false);
    script.mediaFails = true;
    form.FormDropFiles(nullptr, {u"/gone.mp4"});
    ASSERT_EQ(CurrentState(), State::EngineReady);
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::F, false);
    form.FormKeyDown(nullptr, FormKey::F, false);
    EXPECT_EQ(Logged(), Calls{"SetFullScreen off"});
}

// --- what the background shows ------------------------------------------------------

// Where the engine draws no picture, the shell draws these texts.
TEST_F(MainFormTest, TheBackgroundShowsAHintWhileIdleAndNothingWithoutAnEngine) {
    Create();
    EXPECT_EQ(host.background.title, u"Open a file with File \u25B8 Open, or drop one here");

    script.instanceFails = true;
    // A host of its own, as the fixture's host already shows the hint. The comparison with an
    // empty BackgroundText means no title, no time and no note, so the user is not invited to open
    // what cannot be played.
    FakeHost other;
    TMainForm noEngine(other);
    noEngine.FormCreate(nullptr);
    EXPECT_EQ(other.background, BackgroundText{});
    noEngine.FormDestroy(nullptr);
}

// A file without video: its title and its time, read at every tick, and the
// keys' texts as on a video; each text for 1.5 s.
TEST_F(MainFormTest, AFileWithoutPicturesShowsItsTitleTimeAndTexts) {
    Create();
    Open(u"/music/tone.mp3");
    // Until the engine has been asked, the file's name stands in for the title, without its
    // folder, and the time is left empty.
    EXPECT_EQ(host.background.title, u"tone.mp3");
    EXPECT_EQ(host.background.time, u"");
    EXPECT_EQ(host.background.state, u"Playing");
    // One answer for the Space below, which turns to pausing only when the player says it is
    // playing.
    script.states = {libvlc_Playing};
    form.FormKeyDown(nullptr, FormKey::Space, false);
    EXPECT_EQ(host.background.state, u"Paused");
    // An audio stream and no video one: this makes the ticks read title and time.
    Send(1, libvlc_MediaPlayerESAdded, corvane::libvlc_track_audio);
    Deliver();
    platform.calls.clear();
    form.FormTimer(nullptr);
    // One tick asks for time and length and then for the title. The text from get_meta is freed
    // and the media released within the same tick, so repeated ticks do not pile anything up.
    EXPECT_EQ(
        Logged(),
        (Calls{"libvlc_media_player_get_time player1", "libvlc_media_player_get_length player1",
               "libvlc_media_player_get_media player1", "libvlc_media_get_meta media1 0",
               "libvlc_free", "libvlc_media_release media1"}));
    EXPECT_EQ(host.background.title, u"A Tone");
    EXPECT_EQ(host.background.time, u"00:30 / 03:10");

    form.FormKeyDown(nullptr, FormKey::T, false);
    EXPECT_EQ(host.background.note, u"00:30 / 03:10");
    // The share of the length, 30 of 190 or about 0.158, left unrounded: the background draws its
    // own bar and does not use the 12 cells of the text on a video.
    EXPECT_NEAR(host.background.position, 30.0 / 190, 1e-9);
    // Five ticks leave the note standing and the sixth removes it. Six ticks are 1.5 s, so one
    // tick stands for 250 ms.
    for (int tick = 1; tick < 6; ++tick) form.FormTimer(nullptr);
    EXPECT_EQ(host.background.note, u"00:30 / 03:10");
    form.FormTimer(nullptr);  // 1.5 s
    EXPECT_EQ(host.background.note, u"");
    // Below 0 there is no bar to draw; 0 itself is a real position, the start of a file.
    EXPECT_LT(host.background.position, 0);

    // A title the engine does not know leaves the file's name.
    script.title = nullptr;
    // A new file gets player2, hence the 2 in the event below. get_meta now answers null, and the
    // name set on opening must survive the tick.
    Open(u"/music/untagged.mp3");
    Send(2, libvlc_MediaPlayerESAdded, corvane::libvlc_track_audio);
    Deliver();
    form.FormTimer(nullptr);
    EXPECT_EQ(host.background.title, u"untagged.mp3");
}

// A video draws its own pictures: the ticks ask the engine nothing, and the
// background is only shown again when something changed.
TEST_F(MainFormTest, AVideoIsNotAskedForItsTimeAtEachTick) {
    Create();
    Open(u"/clip.mp4");
    // Audio is reported first on purpose of order alone: one video stream is enough to end the
    // questions, whichever streams came before it.
    Send(1, libvlc_MediaPlayerESAdded, corvane::libvlc_track_audio);
    Send(1, libvlc_MediaPlayerESAdded, corvane::libvlc_track_video);
    Deliver();
    // Taken after the events are handled, as these may show the background themselves. The ten
    // ticks after it must not add a single showing, not even of an equal text.
    const int shown = host.backgrounds;
    platform.calls.clear();
    for (int tick = 0; tick < 10; ++tick) form.FormTimer(nullptr);
    EXPECT_EQ(Logged(), Calls{});
    EXPECT_EQ(host.backgrounds, shown);
}

// At the end the picture is gone: the background keeps the time at the end;
// Space plays the file again from its start, Left from 10 s (Shift: 1 min)
// before its end.
struct AfterEnd {
    const char* name;
    FormKey key;
    bool shift;
    // What the key gives after the end, from the stop of the old playback to the text on the
    // video.
    Calls calls;
};

void PrintTo(const AfterEnd& after, std::ostream* out) { *out << after.name; }

class MainFormAfterEndTest : public MainFormTest, public ::testing::WithParamInterface<AfterEnd> {};

TEST_P(MainFormAfterEndTest, KeysPlayAgain) {
    Create();
    Open(u"/clip.mp4");
    // A stream has to be reported before the end, or the window would take the file for no media
    // and show a dialog.
    Send(1, libvlc_MediaPlayerESAdded, corvane::libvlc_track_video);
    Send(1, libvlc_MediaPlayerEndReached);
    Deliver();
    // Time and note both hold the end, 03:10 of 03:10: the note goes after its 1.5 s, while the
    // time stays to be read.
    EXPECT_EQ(host.background.title, u"clip.mp4");
    EXPECT_EQ(host.background.time, u"03:10 / 03:10");
    EXPECT_EQ(host.background.note, u"03:10 / 03:10");
    EXPECT_EQ(host.background.state, u"Ended");
    platform.calls.clear();

    form.FormKeyDown(nullptr, GetParam().key, GetParam().shift);
    EXPECT_EQ(Logged(), GetParam().calls);
    // The old end time must be gone at once when the file plays again; a new one is not known
    // before the engine is asked.
    EXPECT_EQ(host.background.time, u"");
    EXPECT_EQ(host.background.state, u"Playing");
    // Playing again: keys do as before the end.
    platform.calls.clear();
    // A check that the ended state was really left: otherwise this key would start the file once
    // more. The script still answers 30 s, so the seek goes to 40 s.
    form.FormKeyDown(nullptr, FormKey::Right, false);
    EXPECT_EQ(Logged(), Seeks(40'000, "00:40 / 03:10", 3));
}

// The same player is used again, so there is no new media and nothing is attached anew. libvlc
// needs the stop before an ended player can play again. The length comes from the media, as at the
// end. `seek` is empty for a start from the beginning and otherwise holds the one set_time call.
Calls PlaysAgain(const Calls& seek, const std::string& text) {
    return Join(Join({"libvlc_media_player_stop player1", "libvlc_media_player_play player1",
                      "libvlc_media_player_get_media player1", "libvlc_media_get_duration media1",
                      "libvlc_media_release media1"},
                     seek),
                Text(text));
}

// The places are counted from the media's 190 s: minus 10 gives 180 000 ms, 03:00 and 11.37 cells,
// so 11; minus 60 gives 130 000 ms, 02:10 and 8.21 cells, so 8. Space needs no set_time, as a
// stopped player begins at 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainFormAfterEndTest,
    ::testing::Values(AfterEnd{"SpaceFromTheStart", FormKey::Space, false,
                               PlaysAgain({}, WithBar("00:00 / 03:10", 0))},
                      AfterEnd{"Left10sBeforeTheEnd", FormKey::Left, false,
                               PlaysAgain({"libvlc_media_player_set_time player1 180000"},
                                          WithBar("03:00 / 03:10", 11))},
                      AfterEnd{"ShiftLeftAMinuteBeforeTheEnd", FormKey::Left, true,
                               PlaysAgain({"libvlc_media_player_set_time player1 130000"},
                                          WithBar("02:10 / 03:10", 8))}),
    [](const ::testing::TestParamInfo<AfterEnd>& test) { return std::string(test.param.name); });

// --- the wheel and the speed ------------------------------------------------------------

// A notch is a step of the volume, as Up and Down; a touchpad's small turns
// add up to notches.
TEST_F(MainFormTest, TheWheelChangesTheVolumeANotchAStep) {
    Create();
    Open(u"/clip.mp4");
    platform.calls.clear();
    form.ClientAreaMouseWheel(nullptr, 120);
    EXPECT_EQ(Logged(), Volume(60, "Volume 60 %"));

    platform.calls.clear();
    // Half a notch is kept and changes nothing yet; the second half completes it. The result is 60
    // again and not 70, because the fake goes on answering 50.
    form.ClientAreaMouseWheel(nullptr, 60);
    EXPECT_EQ(Logged(), Calls{});
    form.ClientAreaMouseWheel(nullptr, 60);
    EXPECT_EQ(Logged(), Volume(60, "Volume 60 %"));

    platform.calls.clear();
    // Two notches in one turn are put into one call: 50 minus 20 is 30, with one text and one
    // stored setting, not two.
    form.ClientAreaMouseWheel(nullptr, -240);
    EXPECT_EQ(Logged(), Volume(30, "Volume 30 %"));
}

// From a quarter to four times; a new file plays at the normal speed.
TEST_F(MainFormTest, TheSpeedStaysBetweenAQuarterAndFourTimes) {
    Create();
    Open(u"/clip.mp4");
    // More presses than the way to the upper limit takes. The press that is checked afterwards
    // still sets the rate and shows it, so at the limit the user gets an answer and not silence.
    for (int i = 0; i < 20; ++i) form.FormKeyDown(nullptr, FormKey::BracketRight, false);
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::BracketRight, false);
    EXPECT_EQ(Logged(), Join({"libvlc_media_player_set_rate player1 4"}, Text("Speed 4\u00D7")));
    // Goes the whole way from four times down to a quarter. In steps of 0.25, as from the normal
    // speed, that is 15 presses.
    for (int i = 0; i < 20; ++i) form.FormKeyDown(nullptr, FormKey::BracketLeft, false);
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::BracketLeft, false);
    EXPECT_EQ(Logged(),
              Join({"libvlc_media_player_set_rate player1 0.25"}, Text("Speed 0.25\u00D7")));

    // The last speed was 0.25. That the first press on player2 gives 1.25 shows that the step
    // starts from 1 again and not from what the file before had.
    Open(u"/clip.mp4");
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::BracketRight, false);
    EXPECT_EQ(platform.CallsStartingWith("libvlc_media_player_set_rate"),
              Calls{"libvlc_media_player_set_rate player2 1.25"});
}

// --- several files -------------------------------------------------------------------

// Given or dropped together, files play one after the other: when one ends
// the next plays, N and P go forth and back, each named on the video.
TEST_F(MainFormTest, SeveralFilesPlayOneAfterTheOther) {
    Create();
    form.OpenFiles({u"/a.mp4", u"/b.mp4", u"/c.mp4"});
    // The first file is not announced with a text; the files the window moves on to are.
    EXPECT_EQ(Logged(), Plays("/a.mp4", 1));
    Send(1, libvlc_MediaPlayerESAdded, corvane::libvlc_track_video);
    Send(1, libvlc_MediaPlayerEndReached);
    platform.calls.clear();
    Deliver();
    // Text writes its lines for player1, and each of them contains that name, so find succeeds in
    // all of them. Its 7 characters are replaced by the name of the player in question.
    const auto named = [](int n, const std::string& text) {
        Calls calls = Text(text);
        for (std::string& call : calls)
            call.replace(call.find("player1"), 7, "player" + std::to_string(n));
        return calls;
    };
    // The end of a file with another one after it shows no length: the picture is cleared, the old
    // player goes, and the next file starts within the same event. Its place and name, 2/3, are
    // shown only once it plays.
    EXPECT_EQ(Logged(), Join(Join({"ClearClientArea", "libvlc_media_player_stop player1",
                                   "libvlc_media_player_get_state player1",
                                   "libvlc_media_player_release player1"},
                                  Plays("/b.mp4", 2)),
                             named(2, "2/3: b.mp4")));

    form.FormKeyDown(nullptr, FormKey::N, false);
    EXPECT_EQ(host.background.title, u"c.mp4");
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::N, false);  // the last: nothing after it
    EXPECT_EQ(Logged(), Calls{});
    // Goes back from the third file to the second, which is opened from the start with a new
    // media; the note counts its place in the list again and not the number of files played so
    // far.
    form.FormKeyDown(nullptr, FormKey::P, false);
    EXPECT_EQ(platform.CallsStartingWith("libvlc_media_new_path"),
              Calls{"libvlc_media_new_path engine /b.mp4"});
    EXPECT_EQ(host.background.note, u"2/3: b.mp4");

    // File > Open plays one file: nothing before or after it.
    Open(u"/d.mp4");
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::N, false);
    form.FormKeyDown(nullptr, FormKey::P, false);
    EXPECT_EQ(Logged(), Calls{});
}

// A file of several that cannot be played is named, and the next plays.
TEST_F(MainFormTest, AfterAFileThatCannotBePlayedTheNextPlays) {
    Create();
    form.OpenFiles({u"/broken.mp4", u"/good.mp4"});
    Send(1, libvlc_MediaPlayerEncounteredError);
    // Queued together with the error, but the error already brings in player2. When this end is
    // handled its player is gone, and it must not move the list on a second time.
    Send(1, libvlc_MediaPlayerEndReached);
    platform.calls.clear();
    Deliver();
    EXPECT_EQ(
        platform.CallsStartingWith("ShowErrorDialog"),
        Calls{"ShowErrorDialog Cannot play broken.mp4: the engine could not open or read it."});
    // A single line: /broken.mp4 was opened before the log was cleared, and only one file follows
    // it.
    EXPECT_EQ(platform.CallsStartingWith("libvlc_media_new_path"),
              Calls{"libvlc_media_new_path engine /good.mp4"});
}

TEST_F(MainFormTest, DroppedFilesMakeTheQueue) {
    Create();
    form.FormDropFiles(nullptr, {u"/first.mp4", u"/second.mp4"});
    EXPECT_EQ(Logged(), Plays("/first.mp4", 1));
    Send(1, libvlc_MediaPlayerESAdded);
    Send(1, libvlc_MediaPlayerEndReached);
    Deliver();
    // The log has not been cleared since the drop, so both files appear, in the order in which
    // they were dropped.
    EXPECT_EQ(platform.CallsStartingWith("libvlc_media_new_path"),
              (Calls{"libvlc_media_new_path engine /first.mp4",
                     "libvlc_media_new_path engine /second.mp4"}));
}

// A subtitle file dropped on a playing video is added to it, from 3.0 on;
// an older engine adds nothing and says nothing.
TEST_F(MainFormTest, ASubtitleFileDroppedOnAVideoIsAddedToIt) {
    Create();
    Open(u"/clips/film.mkv");
    platform.calls.clear();
    // The ending is in capitals and still counts as a subtitle file. The path contains a space and
    // an accented letter, both of which a URI cannot hold as they are.
    form.FormDropFiles(nullptr, {u"/clips/the film é.SRT"});
    // In the URI the space becomes %20 and the accented letter its two UTF-8 bytes, %C3%A9, while
    // the slashes stay; the text on the video shows the plain name. The film keeps its player, so
    // there is no stop.
    EXPECT_EQ(
        Logged(),
        Join({"libvlc_media_player_add_slave player1 0 file:///clips/the%20film%20%C3%A9.SRT 1"},
             Text("Subtitles added: the film \xC3\xA9.SRT")));

    // The second half needs another engine version, so the platform is set up from the start again
    // and a new form loads it. The fixture's form is not used any more.
    StartFresh();
    platform.SetInstallDir("C:\\vlc");
    platform.AddStandardInstallation();
    ExportRecorders(platform.modules[EnginePath]);
    SetEngineVersion("2.2.8");
    script.log = &platform.calls;
    FakeHost other;
    TMainForm older(other);
    older.FormCreate(nullptr);
    older.OpenFile(u"/clips/film.mkv");
    platform.calls.clear();
    older.FormDropFiles(nullptr, {u"/clips/film.srt"});
    // Nothing at all also means that the subtitle file was not taken for the next file to play:
    // the film has not been stopped.
    EXPECT_EQ(Logged(), Calls{});
    older.FormDestroy(nullptr);
}

// --- what is not a file the engine can play ----------------------------------------------

#ifndef _WIN32
// A FIFO or a device would keep the engine waiting or reading for ever: it
// is named at once and never reaches the engine; what played goes on.
TEST_F(MainFormTest, AFifoOrADeviceIsNotHandedToTheEngine) {
    // An array and not a pointer to a literal, because mkdtemp writes the letters it has chosen
    // over the six X.
    char directory[] = "/tmp/MainFormTest-XXXXXX";
    ASSERT_NE(mkdtemp(directory), nullptr);
    const std::string fifo = std::string(directory) + "/pipe.mp4";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    Create();
    // This path need not exist on the machine running the test, and the file is handed to the
    // engine all the same. What is refused below is a path that exists and is something other than
    // a regular file.
    Open(u"/clip.mp4");
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        platform.calls.clear();
        // Widens byte by byte, which is right only because these paths are plain ASCII.
        form.OpenFile(std::u16string(path.begin(), path.end()));
        const std::string name = path.substr(path.rfind('/') + 1);
        EXPECT_EQ(Logged(),
                  Calls{"ShowErrorDialog Cannot play " + name + ": it is not a regular file."});
        // The refusal comes before the old player is stopped, as the log with the dialog alone
        // shows, so the clip opened first is still there.
        EXPECT_EQ(CurrentState(), State::PlayerPresent);
    }
    // The pipe has to go first, as rmdir removes empty directories only.
    std::remove(fifo.c_str());
    rmdir(directory);
}
#endif

// A file in which the engine finds no stream within 10 s is named as not a
// media file, and the engine is stopped; one with a stream plays on.
TEST_F(MainFormTest, NoStreamWithinTenSecondsStopsTheEngine) {
    Create();
    Open(u"/huge.mp4");
    platform.calls.clear();
    // 39 ticks of 250 ms are 9.75 s and still within the limit. The 40th makes it 10 s.
    for (int tick = 1; tick < 40; ++tick) form.FormTimer(nullptr);
    EXPECT_EQ(Logged(), Calls{});
    form.FormTimer(nullptr);
    // The engine is stopped and released before the dialog comes up, so it is no longer reading
    // the file while the user looks at the text. No event is needed for this: the engine has
    // reported nothing.
    EXPECT_EQ(
        Logged(),
        (Calls{"libvlc_media_player_stop player1", "libvlc_media_player_get_state player1",
               "libvlc_media_player_release player1", "ClearClientArea",
               "ShowErrorDialog Cannot play huge.mp4: the file is not a media file the engine "
               "can read."}));
    // Unlike after an error or an end event, the player is gone here.
    EXPECT_EQ(CurrentState(), State::EngineReady);

    Open(u"/clip.mp4");
    Send(2, libvlc_MediaPlayerESAdded, corvane::libvlc_track_video);
    Deliver();
    platform.calls.clear();
    // Twice the limit, 20 s, to show that one reported stream ends the count for good.
    for (int tick = 0; tick < 80; ++tick) form.FormTimer(nullptr);
    EXPECT_EQ(Logged(), Calls{});
}

// S saves the picture in the user's pictures, named after the file and the
// time; without a picture there is nothing to save.
TEST_F(MainFormTest, SSavesThePictureNamedAfterTheFileAndTheTime) {
    Create();
    Open(u"/clips/my clip.mp4");
    platform.calls.clear();
    // The file is open, but no video stream was reported: not even the time is asked.
    form.FormKeyDown(nullptr, FormKey::S, false);  // no video stream yet
    EXPECT_EQ(Logged(), Calls{});
    Send(1, libvlc_MediaPlayerESAdded, corvane::libvlc_track_video);
    Deliver();
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::S, false);
    const std::string folder =
        std::string("/home/u/Pictures") + (PathSeparatorIsSlash ? "/" : "\\");
    // The name is made of the file's name without its ending and the time, with 30 s written as
    // 00-30, since a colon is not allowed in Windows file names. The time is asked first because
    // the path needs it.
    EXPECT_EQ(Logged(), Join({"libvlc_media_player_get_time player1",
                              "libvlc_video_take_snapshot player1 " + folder + "my clip 00-30.png"},
                             Text("Saved my clip 00-30.png")));
}

// --- remembered between runs ------------------------------------------------------------

// The volume and the mute the user leaves come back with the next file of
// the next run, after the player's own calls; with no settings those calls
// are all (every test above runs with none).
TEST_F(MainFormTest, TheVolumeAndTheMuteAreRememberedBetweenRuns) {
    Create();
    Open(u"/clip.mp4");
    // Down from 60 stores 50. The value to be remembered thus differs from the 100 that would need
    // no call in the next run.
    script.volume = 60;
    platform.calls.clear();
    form.FormKeyDown(nullptr, FormKey::Down, false);
    form.FormKeyDown(nullptr, FormKey::M, false);
    EXPECT_EQ(platform.CallsStartingWith("WriteSetting"),
              (Calls{"WriteSetting volume 50", "WriteSetting muted 1"}));
    form.FormDestroy(nullptr);

    // A new host and a new form stand for the next start of the program; the copied settings are
    // all they get from the first run. The script goes on counting, so the next player is player2.
    FakeHost next;
    next.settings = host.settings;
    TMainForm nextRun(next);
    nextRun.FormCreate(nullptr);
    host.answers.clear();
    next.answers.push_back(u"/clip.mp4");
    platform.calls.clear();
    nextRun.MenuFileOpenClick(nullptr);
    // Volume and mute follow at the very end, after play and the media's release, and the volume
    // comes first. The mute is stored as 1 and handed on as 1.
    EXPECT_EQ(Logged(),
              Join(Join({"RunOpenDialog"}, Plays("/clip.mp4", 2)),
                   {"libvlc_audio_set_volume player2 50", "libvlc_audio_set_mute player2 1"}));
    nextRun.FormDestroy(nullptr);
}

// 100 % is the engine's own, so it needs no call; a value that is no volume
// (edited by hand) is left out, as if none were stored.
TEST_F(MainFormTest, RememberedValuesThatNeedNoCallOrAreNoVolumeAreLeftOut) {
    // "100" is the one valid volume in this list. The others fail in different ways: nothing to
    // read, no number, a number with something behind it, below 0 and above 100. "maybe" is no
    // stored mute either, so it must not mute.
    for (const char* volume : {"100", "", "abc", "50x", "-1", "250"}) {
        SCOPED_TRACE(volume);
        FakeHost other;
        other.settings = {{"volume", volume}, {"muted", "maybe"}};
        TMainForm run(other);
        run.FormCreate(nullptr);
        run.OpenFile(u"/clip.mp4");
        // The prefix covers set_volume and set_mute in one check.
        EXPECT_EQ(platform.CallsStartingWith("libvlc_audio_set"), Calls{});
        run.FormDestroy(nullptr);
        // Leaves each round with its own calls only, so a failure is reported under the value that
        // caused it.
        platform.calls.clear();
    }
}

}  // namespace
