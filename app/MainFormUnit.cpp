#include "MainFormUnit.h"

#include <corvane/System.h>

using corvane::EntryPoints;

namespace {

constexpr std::uint32_t StopPollMilliseconds = 100;

#ifdef _WIN32
constexpr const char16_t* PathSeparators = u"\\/";
#else
constexpr const char16_t* PathSeparators = u"/";
#endif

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
#ifndef _WIN32
    // What it nearly always is on Linux: the engine finds none of its plugins.
    text += " VLC's plugins may be missing: they come with the package vlc-plugin-base.";
#endif
    return text;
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

void TMainForm::OpenFile(const std::u16string& FileName) {
    if (FEngine != nullptr) PlayFile(FileName);
}

void TMainForm::EngineEvent(const corvane::libvlc_event_t* Event, void* Form) {
    // Never call the engine back from here, nor touch the window: hand over.
    auto* form = static_cast<TMainForm*>(Form);
    form->Host.PostPlayerEvent({Event->type, form->FPlayerNumber.load()});
}

void TMainForm::PlayerEventArrived(void*, const PlayerEvent& Event) {
    // Queued by a player that has gone since.
    if (Event.player != FPlayerNumber.load()) return;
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
    ++FPlayerNumber;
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
