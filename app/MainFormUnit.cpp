#include "MainFormUnit.h"
#include "PlatformText.h"

#include <corvane/System.h>

#include <algorithm>
#include <cstdio>

using corvane::EntryPoints;

namespace {

constexpr std::uint32_t StopPollMilliseconds = 100;

// What the keys change, as in other desktop players.
constexpr corvane::libvlc_time_t ShortSeekMilliseconds = 10'000;
constexpr corvane::libvlc_time_t LongSeekMilliseconds = 60'000;  // with Shift
constexpr int VolumeStepPercent = 10;
// The engine takes up to 200 %, but above 100 % it amplifies the samples
// and loud passages clip; the keys stay where the sound is the file's own.
constexpr int MaxVolumePercent = 100;

// The text on the video: top left, for a moment.
constexpr int TextPositionTopLeft = 1 | 4;  // the engine's left and top flags
constexpr int TextMilliseconds = 1500;

// What the user sees of a path in a message: the file's own name.
std::string DisplayName(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(PathSeparators);
    const std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
    return corvane::WideToAnsi(name);
}

// Why libvlc_new gave no instance, as far as the engine says.
std::string EngineStartFailure() {
    std::string text = "The media engine could not start";
    // An older engine's slot holds a stand-in, whose box would only confuse.
    const char* reason = corvane::EntryPointState("libvlc_errmsg") == corvane::SlotState::Engine
                             ? EntryPoints.libvlc_errmsg()
                             : nullptr;
    if (reason != nullptr && *reason != '\0') {
        std::u16string wide;
        corvane::Utf8ToWide(reason, wide);  // the engine's texts are UTF-8
        text += ": " + corvane::WideToAnsi(wide);
    }
    if (text.back() != '.') text += '.';
    text += EngineStartHint;
    return text;
}

// A time as players show it: 01:05, or 1:01:05 from an hour on.
std::string TimeText(corvane::libvlc_time_t milliseconds, bool withHours) {
    const long long seconds = milliseconds / 1000;
    char text[32];
    if (withHours)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    else std::snprintf(text, sizeof text, "%02lld:%02lld", seconds / 60, seconds % 60);
    return text;
}

// The engine's own function is in the slot. An older engine's stand-in
// would show its box, which a key press never should.
bool EngineHas(const char* name) {
    return corvane::EntryPointState(name) == corvane::SlotState::Engine;
}

}  // namespace

void TMainForm::FormCreate(void*) {
    FEngine = nullptr;
    FPlayer = nullptr;
    InitEngine();
}

void TMainForm::FormDestroy(void*) { ReleaseEngine(); }

void TMainForm::MenuFileOpenClick(void*) {
    if (FEngine == nullptr) return;
    // The toolkit hands over the path as UTF-16 text, so every character of
    // the file name survives on its way to the engine.
    const std::optional<std::u16string> fileName = Host.RunOpenDialog();
    if (fileName) PlayFile(*fileName);
}

void TMainForm::MenuFileQuitClick(void*) { Host.Close(); }

void TMainForm::FormDropFiles(void*, const std::vector<std::u16string>& FileNames) {
    if (!FileNames.empty()) OpenFile(FileNames.front());
}

void TMainForm::FormKeyDown(void*, FormKey Key, bool Shift) {
    switch (Key) {
        case FormKey::F:
        case FormKey::F11: ToggleFullScreen(); return;
        case FormKey::Escape:
            if (Host.FullScreenShown()) Host.SetFullScreen(false);
            return;
        default: break;
    }
    if (FPlayer == nullptr) return;
    const corvane::libvlc_time_t seek = Shift ? LongSeekMilliseconds : ShortSeekMilliseconds;
    switch (Key) {
        case FormKey::Space: TogglePause(); break;
        case FormKey::Left: SeekBy(-seek); break;
        case FormKey::Right: SeekBy(seek); break;
        case FormKey::Up: ChangeVolume(VolumeStepPercent); break;
        case FormKey::Down: ChangeVolume(-VolumeStepPercent); break;
        case FormKey::M: ToggleMute(); break;
        default: break;
    }
}

void TMainForm::ClientAreaDblClick(void*) { ToggleFullScreen(); }

void TMainForm::ToggleFullScreen() {
    // Back always works, also when the player has gone meanwhile: the menu
    // is hidden in fullscreen.
    const bool shown = Host.FullScreenShown();
    if (shown || FPlayer != nullptr) Host.SetFullScreen(!shown);
}

void TMainForm::TogglePause() {
    // The engine stops a media that cannot pause when told to pause it.
    if (!EngineHas("libvlc_media_player_set_pause") ||
        EntryPoints.libvlc_media_player_can_pause(FPlayer) == 0)
        return;
    switch (EntryPoints.libvlc_media_player_get_state(FPlayer)) {
        case corvane::libvlc_Playing:
            EntryPoints.libvlc_media_player_set_pause(FPlayer, 1);
            ShowOnVideo("Paused");
            break;
        case corvane::libvlc_Paused:
            EntryPoints.libvlc_media_player_set_pause(FPlayer, 0);
            ShowOnVideo("Playing");
            break;
        default: break;  // still opening, or over: nothing to pause
    }
}

void TMainForm::SeekBy(corvane::libvlc_time_t Milliseconds) {
    if (EntryPoints.libvlc_media_player_is_seekable(FPlayer) == 0) return;
    const corvane::libvlc_time_t now = EntryPoints.libvlc_media_player_get_time(FPlayer);
    if (now < 0) return;  // no time yet
    // The length is 0 while the engine does not know it.
    const corvane::libvlc_time_t length = EntryPoints.libvlc_media_player_get_length(FPlayer);
    corvane::libvlc_time_t time = std::max<corvane::libvlc_time_t>(now + Milliseconds, 0);
    if (length > 0) time = std::min(time, length);
    EntryPoints.libvlc_media_player_set_time(FPlayer, time);
    const bool withHours = std::max(time, length) >= 3'600'000;
    ShowOnVideo(length > 0 ? TimeText(time, withHours) + " / " + TimeText(length, withHours)
                           : TimeText(time, withHours));
}

void TMainForm::ChangeVolume(int Percent) {
    const int volume = EntryPoints.libvlc_audio_get_volume(FPlayer);
    if (volume < 0) return;  // no audio output
    const int next = std::clamp(volume + Percent, 0, MaxVolumePercent);
    if (EntryPoints.libvlc_audio_set_volume(FPlayer, next) == 0)
        ShowOnVideo("Volume " + std::to_string(next) + " %");
}

void TMainForm::ToggleMute() {
    const int muted = EntryPoints.libvlc_audio_get_mute(FPlayer);
    if (muted < 0) return;  // no audio output
    EntryPoints.libvlc_audio_set_mute(FPlayer, muted == 0 ? 1 : 0);
    ShowOnVideo(muted == 0 ? "Muted" : "Sound on");
}

void TMainForm::ShowOnVideo(const std::string& Text) {
    if (!EngineHas("libvlc_video_set_marquee_string") || !EngineHas("libvlc_video_set_marquee_int"))
        return;
    // The text first: the engine's marquee takes it on being enabled.
    EntryPoints.libvlc_video_set_marquee_string(FPlayer, corvane::libvlc_marquee_Text,
                                                Text.c_str());
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Position,
                                             TextPositionTopLeft);
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Timeout,
                                             TextMilliseconds);
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Enable, 1);
}

void TMainForm::OpenFile(const std::u16string& FileName) {
    if (FEngine != nullptr) PlayFile(FileName);
}

void TMainForm::EngineEvent(const corvane::libvlc_event_t* Event, void* Form) {
    // Never call the engine back from here, nor touch the window: hand over.
    auto* form = static_cast<TMainForm*>(Form);
    form->Host.PostPlayerEvent({Event->type, form->FPlayerGeneration.load()});
}

void TMainForm::PlayerEventArrived(void*, const PlayerEvent& Event) {
    // Queued by a player that has gone since.
    if (Event.generation != FPlayerGeneration.load()) return;
    switch (Event.type) {
        case corvane::libvlc_MediaPlayerESAdded: FStreamAdded = true; break;
        case corvane::libvlc_MediaPlayerEncounteredError:
            Host.ClearClientArea();
            ReportUnplayable("the engine could not open or read it");
            break;
        case corvane::libvlc_MediaPlayerEndReached:
            Host.ClearClientArea();
            // An engine that finds no stream in a file plays it to its end
            // at once, without a word.
            if (FStreamsWatched && !FStreamAdded)
                ReportUnplayable("the file is not a media file the engine can read");
            break;
        default: break;
    }
}

void TMainForm::ReportUnplayable(const char* Reason) {
    if (FReported) return;  // one dialog a file, also when error and end both come
    FReported = true;
    Host.ShowErrorDialog("Cannot play " + DisplayName(FFileName) + ": " + Reason + ".");
}

void TMainForm::AddOption(const std::string& Option) {
    if (FArgc >= MaxOptions) return;  // dropped without a message
    const auto index = static_cast<std::size_t>(FArgc);
    FArgs[index] = Option;
    FArgv[index] = FArgs[index].c_str();  // never null, also for an empty text
    ++FArgc;
}

void TMainForm::InitEngine() {
    corvane::LoadEngineFromInstallation();
    if (!corvane::EngineLastError.empty()) {
        Host.ShowErrorDialog(corvane::EngineLastError);
        return;
    }
    FArgc = 0;
    AddOption(corvane::EngineDirectory);  // the bytes as the binding stores them
    AddOption("--no-video-title-show");
    AddOption("--no-video-on-top");
    FEngine = EntryPoints.libvlc_new(FArgc, FArgv.data());
    FPlayer = nullptr;
    if (FEngine == nullptr) Host.ShowErrorDialog(EngineStartFailure());
}

void TMainForm::PlayFile(const std::u16string& FileName) {
    StopPlayer();
    // Events of the players before are dropped from now on.
    ++FPlayerGeneration;
    FFileName = FileName;
    FStreamsWatched = FStreamAdded = FReported = false;
    std::string path;
    corvane::WideToUtf8(FileName, path);
    corvane::libvlc_media_t* const media = EntryPoints.libvlc_media_new_path(FEngine, path.c_str());
    if (media == nullptr) return;
    FPlayer = EntryPoints.libvlc_media_player_new_from_media(media);
    if (FPlayer != nullptr) {
        EntryPoints.libvlc_video_set_key_input(FPlayer, 1);
        EntryPoints.libvlc_video_set_mouse_input(FPlayer, 1);
        corvane::SetPlayerWindow(FPlayer, Host.ClientWindow());
        WatchPlayer();
        EntryPoints.libvlc_media_player_play(FPlayer);
    }
    // The player keeps its own reference; ours goes either way.
    EntryPoints.libvlc_media_release(media);
}

void TMainForm::WatchPlayer() {
    // Older engines number events otherwise: no feedback from them.
    if (corvane::EngineVersion < corvane::EventNumbersSince) return;
    corvane::libvlc_event_manager_t* const events =
        EntryPoints.libvlc_media_player_event_manager(FPlayer);
    const auto attach = [&](corvane::libvlc_event_e event) {
        return EntryPoints.libvlc_event_attach(events, event, EngineEvent, this) == 0;
    };
    attach(corvane::libvlc_MediaPlayerEncounteredError);
    attach(corvane::libvlc_MediaPlayerEndReached);
    FStreamsWatched = corvane::EngineVersion >= corvane::StreamEventsSince &&
                      attach(corvane::libvlc_MediaPlayerESAdded);
}

void TMainForm::StopPlayer() {
    if (FPlayer == nullptr) return;
    EntryPoints.libvlc_media_player_stop(FPlayer);
    while (EntryPoints.libvlc_media_player_get_state(FPlayer) == corvane::libvlc_Playing)
        corvane::SleepMilliseconds(StopPollMilliseconds);
    EntryPoints.libvlc_media_player_release(FPlayer);
    FPlayer = nullptr;
}

void TMainForm::ReleaseEngine() {
    if (FEngine == nullptr) return;
    StopPlayer();
    EntryPoints.libvlc_release(FEngine);
    FEngine = nullptr;
}
