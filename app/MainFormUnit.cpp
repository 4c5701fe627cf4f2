#include "MainFormUnit.h"
#include "MediaFiles.h"
#include "PlatformText.h"
#include "PlayerTexts.h"

#include <corvane/System.h>

#include <algorithm>
#include <cstdlib>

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

// Speed steps, as in VLC, between a quarter and four times the normal.
constexpr float SpeedStep = 0.25F;
constexpr float MinSpeed = 0.25F;
constexpr float MaxSpeed = 4;

// The text on the video: top left, for a moment.
constexpr int TextPositionTopLeft = 1 | 4;  // the engine's left and top flags
constexpr int TextMilliseconds = 1500;
constexpr int TextTicks = TextMilliseconds / TMainForm::TimerMilliseconds;
// Its height: a share of the window's, never so small it cannot be read.
constexpr int TextShareOfHeight = 16;
constexpr int MinTextPixels = 12;
// What an idle window says.
constexpr const char* IdleHint = "Open a file with File \xE2\x96\xB8 Open, or drop one here";

// The file's own name, without its directory.
std::u16string FileNameOf(const std::u16string& path) {
    const std::size_t slash = path.find_last_of(PathSeparators);
    return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// What the user sees of a path in a message: the file's own name.
std::string DisplayName(const std::u16string& path) {
    return corvane::WideToAnsi(FileNameOf(path));
}

std::string Utf8(const std::u16string& text) {
    std::string bytes;
    corvane::WideToUtf8(text, bytes);
    return bytes;
}

std::u16string Wide(const std::string& utf8) {
    std::u16string text;
    corvane::Utf8ToWide(utf8, text);
    return text;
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

struct Track {
    int id;
    std::string name;
};

// The tracks of an engine's list, without its "Disable" entry; the list is freed.
std::vector<Track> Tracks(corvane::libvlc_track_description_t* list) {
    std::vector<Track> tracks;
    for (auto* track = list; track != nullptr; track = track->p_next)
        if (track->i_id >= 0) tracks.push_back({track->i_id, TrackName(track->psz_name)});
    if (list == nullptr) return tracks;
    // The list's own release came with 2.0; before it, one call freed all.
    if (corvane::EntryPointState("libvlc_track_description_list_release") ==
        corvane::SlotState::Engine)
        EntryPoints.libvlc_track_description_list_release(list);
    else EntryPoints.libvlc_track_description_release(list);
    return tracks;
}

// "Audio 2/2: English"; the name only when there is one.
std::string TrackText(const char* kind, std::size_t index, const std::vector<Track>& tracks) {
    std::string text =
        std::string(kind) + " " + std::to_string(index + 1) + "/" + std::to_string(tracks.size());
    if (!tracks[index].name.empty()) text += ": " + tracks[index].name;
    return text;
}

// How long the engine may read a file without finding a stream in it.
constexpr int NoStreamTicks = 10'000 / TMainForm::TimerMilliseconds;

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
    ReadRememberedSound();
    UpdateBackground();
}

void TMainForm::ReadRememberedSound() {
    // A value that is no volume (edited by hand, from another program) is
    // left out, as if none were stored.
    if (const std::optional<std::string> volume = Host.ReadSetting("volume")) {
        char* end = nullptr;
        const long percent = std::strtol(volume->c_str(), &end, 10);
        if (!volume->empty() && *end == '\0' && percent >= 0 && percent < MaxVolumePercent)
            FRememberedVolume = static_cast<int>(percent);
    }
    FRememberedMute = Host.ReadSetting("muted") == std::optional<std::string>("1");
}

void TMainForm::ApplyRememberedSound() {
    // After the player's own calls, so that without settings a file plays
    // with exactly those.
    if (FRememberedVolume) EntryPoints.libvlc_audio_set_volume(FPlayer, *FRememberedVolume);
    if (FRememberedMute) EntryPoints.libvlc_audio_set_mute(FPlayer, 1);
}

void TMainForm::FormDestroy(void*) { ReleaseEngine(); }

void TMainForm::MenuFileOpenClick(void*) {
    if (FEngine == nullptr) return;
    // The toolkit hands over the path as UTF-16 text, so every character of
    // the file name survives on its way to the engine.
    const std::optional<std::u16string> fileName = Host.RunOpenDialog();
    if (!fileName) return;
    FQueue = {*fileName};
    FQueueIndex = 0;
    PlayFile(*fileName);
}

void TMainForm::MenuFileQuitClick(void*) { Host.Close(); }

void TMainForm::FormDropFiles(void*, const std::vector<std::u16string>& FileNames) {
    if (FileNames.size() == 1 && FPlayer != nullptr && IsSubtitleFile(FileNames.front()))
        return AddSubtitles(FileNames.front());
    OpenFiles(FileNames);
}

void TMainForm::AddSubtitles(const std::u16string& FileName) {
    // The engine takes further files from 3.0 on; an older one gets none.
    const auto add = corvane::NewerEntryPoints.libvlc_media_player_add_slave;
    if (add == nullptr) return;
    if (add(FPlayer, corvane::libvlc_media_slave_type_subtitle, FileUri(FileName).c_str(), true) ==
        0)
        ShowText("Subtitles added: " + Utf8(FileNameOf(FileName)));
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
    if (FEnded) {
        // Over: Space plays the file again, Left its last seconds.
        if (Key == FormKey::Space) PlayAgain(0);
        if (Key == FormKey::Left) PlayAgain(seek);
        if (Key == FormKey::Space || Key == FormKey::Left) return;
    }
    switch (Key) {
        case FormKey::Space: TogglePause(); break;
        case FormKey::Left: SeekBy(-seek); break;
        case FormKey::Right: SeekBy(seek); break;
        case FormKey::Up: ChangeVolume(VolumeStepPercent); break;
        case FormKey::Down: ChangeVolume(-VolumeStepPercent); break;
        case FormKey::M: ToggleMute(); break;
        case FormKey::T: ShowTime(); break;
        case FormKey::B: NextAudioTrack(); break;
        case FormKey::S: SavePicture(); break;
        case FormKey::V: NextSubtitles(); break;
        case FormKey::N:
            if (FQueueIndex + 1 < FQueue.size()) PlayQueued(FQueueIndex + 1);
            break;
        case FormKey::P:
            if (FQueueIndex > 0 && FQueueIndex < FQueue.size()) PlayQueued(FQueueIndex - 1);
            break;
        case FormKey::BracketLeft: ChangeSpeed(FRate - SpeedStep); break;
        case FormKey::BracketRight: ChangeSpeed(FRate + SpeedStep); break;
        case FormKey::Equal: ChangeSpeed(1); break;
        default: break;
    }
}

void TMainForm::ClientAreaMouseWheel(void*, int Delta) {
    if (FPlayer == nullptr) return;
    constexpr int Notch = 120;
    FWheel += Delta;
    const int notches = FWheel / Notch;
    FWheel -= notches * Notch;
    if (notches != 0) ChangeVolume(notches * VolumeStepPercent);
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
            FPaused = true;
            ShowText("Paused");
            break;
        case corvane::libvlc_Paused:
            EntryPoints.libvlc_media_player_set_pause(FPlayer, 0);
            FPaused = false;
            ShowText("Playing");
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
    ShowText(TimeAndLength(time, length), length > 0 ? static_cast<double>(time) / length : -1);
}

void TMainForm::PlayAgain(corvane::libvlc_time_t From) {
    // An ended player plays again only once stopped.
    EntryPoints.libvlc_media_player_stop(FPlayer);
    FEnded = FPaused = false;
    FTime.clear();
    EntryPoints.libvlc_media_player_play(FPlayer);
    const corvane::libvlc_time_t length = MediaLength();
    if (length <= 0) return ShowText("Playing");
    const corvane::libvlc_time_t time =
        From > 0 ? std::max<corvane::libvlc_time_t>(length - From, 0) : 0;
    if (time > 0) EntryPoints.libvlc_media_player_set_time(FPlayer, time);
    ShowText(TimeAndLength(time, length), static_cast<double>(time) / length);
}

corvane::libvlc_time_t TMainForm::MediaLength() {
    // The media keeps the length that its last playing found.
    corvane::libvlc_media_t* const media = EntryPoints.libvlc_media_player_get_media(FPlayer);
    if (media == nullptr) return -1;
    const corvane::libvlc_time_t length = EntryPoints.libvlc_media_get_duration(media);
    EntryPoints.libvlc_media_release(media);
    return length;
}

void TMainForm::ShowEnd() {
    FEnded = true;
    // The picture is gone: the background says where playing ended.
    const corvane::libvlc_time_t length = MediaLength();
    if (length <= 0) return;
    FTime = TimeAndLength(length, length);
    ShowText(FTime, 1);
}

void TMainForm::ChangeVolume(int Percent) {
    const int volume = EntryPoints.libvlc_audio_get_volume(FPlayer);
    if (volume < 0) return;  // no audio output
    const int next = std::clamp(volume + Percent, 0, MaxVolumePercent);
    if (EntryPoints.libvlc_audio_set_volume(FPlayer, next) != 0) return;
    FRememberedVolume = next;
    if (next == MaxVolumePercent) FRememberedVolume.reset();  // the engine's own
    Host.WriteSetting("volume", std::to_string(next));
    // The volume is kept while muted: say so, as it is not heard.
    const bool muted = EntryPoints.libvlc_audio_get_mute(FPlayer) == 1;
    ShowText("Volume " + std::to_string(next) + " %" + (muted ? " (muted)" : ""));
}

void TMainForm::ToggleMute() {
    const int muted = EntryPoints.libvlc_audio_get_mute(FPlayer);
    if (muted < 0) return;  // no audio output
    EntryPoints.libvlc_audio_set_mute(FPlayer, muted == 0 ? 1 : 0);
    FRememberedMute = muted == 0;
    Host.WriteSetting("muted", FRememberedMute ? "1" : "0");
    ShowText(muted == 0 ? "Muted" : "Sound on");
}

void TMainForm::ChangeSpeed(float Rate) {
    const float rate = std::clamp(Rate, MinSpeed, MaxSpeed);
    if (EntryPoints.libvlc_media_player_set_rate(FPlayer, rate) != 0) return;
    FRate = rate;
    ShowText(SpeedText(rate));
}

void TMainForm::SavePicture() {
    if (!FVideo) return;  // no picture to save
    const std::u16string folder = Host.PicturesFolder();
    if (folder.empty()) return;
    // Named after the file and the moment: "clip 01-05.png".
    std::u16string name = FileNameOf(FFileName);
    const std::size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string::npos && dot > 0) name.resize(dot);
    std::string time = TimeText(
        std::max<corvane::libvlc_time_t>(EntryPoints.libvlc_media_player_get_time(FPlayer), 0),
        false);
    std::replace(time.begin(), time.end(), ':', '-');  // no ':' in Windows' names
    const std::u16string file = name + u" " + Wide(time) + u".png";
    const std::u16string path = folder + PathSeparators[0] + file;
    // The engine writes the picture at its own size, in the format of the name.
    if (EntryPoints.libvlc_video_take_snapshot(FPlayer, 0, Utf8(path).c_str(), 0, 0) == 0)
        ShowText("Saved " + Utf8(file));
    else ShowText("The picture could not be saved");
}

void TMainForm::NextAudioTrack() {
    const std::vector<Track> tracks =
        Tracks(EntryPoints.libvlc_audio_get_track_description(FPlayer));
    if (tracks.empty()) return;
    const int current = EntryPoints.libvlc_audio_get_track(FPlayer);
    std::size_t next = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].id == current) next = (i + 1) % tracks.size();
    if (EntryPoints.libvlc_audio_set_track(FPlayer, tracks[next].id) == 0)
        ShowText(TrackText("Audio", next, tracks));
}

void TMainForm::NextSubtitles() {
    const std::vector<Track> tracks = Tracks(EntryPoints.libvlc_video_get_spu_description(FPlayer));
    if (tracks.empty()) return;
    // In turn: each track, then none, then the first again.
    const int current = EntryPoints.libvlc_video_get_spu(FPlayer);
    std::size_t next = 0;
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].id == current) next = i + 1;
    const bool off = next == tracks.size();
    if (EntryPoints.libvlc_video_set_spu(FPlayer, off ? -1 : tracks[next].id) == 0)
        ShowText(off ? "Subtitles off" : TrackText("Subtitles", next, tracks));
}

void TMainForm::ShowTime() {
    std::string text;
    double position = -1;
    if (ReadTime(text, position)) ShowText(text, position);
}

bool TMainForm::ReadTime(std::string& Text, double& Position) {
    const corvane::libvlc_time_t time = EntryPoints.libvlc_media_player_get_time(FPlayer);
    if (time < 0) return false;  // no time yet
    const corvane::libvlc_time_t length = EntryPoints.libvlc_media_player_get_length(FPlayer);
    Text = TimeAndLength(time, length);
    Position = length > 0 ? std::min(static_cast<double>(time) / length, 1.0) : -1;
    return true;
}

void TMainForm::ShowText(const std::string& Text, double Position) {
    FNote = Text;
    FNotePosition = Position;
    FNoteTicks = TextTicks;
    UpdateBackground();
    if (!EngineHas("libvlc_video_set_marquee_string") || !EngineHas("libvlc_video_set_marquee_int"))
        return;
    // The engine draws the text in the picture's pixels: as high as the
    // shell's on the window, the picture's height to the window's.
    const int window = std::max(Host.ClientHeight(), 1);
    int pixels = std::max(window / TextShareOfHeight, MinTextPixels);
    unsigned width = 0, height = 0;
    if (EngineHas("libvlc_video_get_size") &&
        EntryPoints.libvlc_video_get_size(FPlayer, 0, &width, &height) == 0 && height > 0)
        pixels = static_cast<int>(static_cast<long long>(pixels) * height / window);
    const std::string text = Position >= 0 ? Text + "\n" + PositionBar(Position) : Text;
    // The text first: the engine's marquee takes it on being enabled.
    EntryPoints.libvlc_video_set_marquee_string(FPlayer, corvane::libvlc_marquee_Text,
                                                text.c_str());
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Size,
                                             std::max(pixels, 1));
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Position,
                                             TextPositionTopLeft);
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Timeout,
                                             TextMilliseconds);
    EntryPoints.libvlc_video_set_marquee_int(FPlayer, corvane::libvlc_marquee_Enable, 1);
}

void TMainForm::OpenFile(const std::u16string& FileName) { OpenFiles({FileName}); }

void TMainForm::OpenFiles(const std::vector<std::u16string>& FileNames) {
    if (FEngine == nullptr || FileNames.empty()) return;
    FQueue = FileNames;
    FQueueIndex = 0;
    PlayFile(FQueue.front());
}

void TMainForm::PlayQueued(std::size_t Index) {
    FQueueIndex = Index;
    PlayFile(FQueue[Index]);
    if (FPlayer != nullptr)
        ShowText(std::to_string(Index + 1) + "/" + std::to_string(FQueue.size()) + ": " + FTitle);
}

void TMainForm::EngineEvent(const corvane::libvlc_event_t* Event, void* Form) {
    // Never call the engine back from here, nor touch the window: hand over.
    auto* form = static_cast<TMainForm*>(Form);
    PlayerEvent event{Event->type, form->FPlayerGeneration.load()};
    if (Event->type == corvane::libvlc_MediaPlayerESAdded)
        event.stream = Event->u.media_player_es_changed.i_type;
    form->Host.PostPlayerEvent(event);
}

void TMainForm::PlayerEventArrived(void*, const PlayerEvent& Event) {
    // Queued by a player that has gone since.
    if (Event.generation != FPlayerGeneration.load()) return;
    switch (Event.type) {
        case corvane::libvlc_MediaPlayerESAdded:
            FStreamAdded = true;
            if (Event.stream == corvane::libvlc_track_video) FVideo = true;
            break;
        case corvane::libvlc_MediaPlayerEncounteredError:
            Host.ClearClientArea();
            ReportUnplayable("the engine could not open or read it");
            break;
        case corvane::libvlc_MediaPlayerEndReached:
            Host.ClearClientArea();
            // An engine that finds no stream in a file plays it to its end
            // at once, without a word.
            if (FStreamsWatched && !FStreamAdded) {
                ReportUnplayable("the file is not a media file the engine can read");
                break;
            }
            if (FQueueIndex + 1 < FQueue.size()) PlayQueued(FQueueIndex + 1);
            else ShowEnd();
            break;
        default: break;
    }
}

void TMainForm::FormTimer(void*) {
    // A file in which the engine finds no stream for long (a huge file of
    // zeros) is not one it can play: said, and the engine stopped.
    if (FPlayer != nullptr && FStreamsWatched && !FStreamAdded && !FReported &&
        ++FOpeningTicks >= NoStreamTicks) {
        // Stopped first: the engine would read on while the dialog shows.
        StopPlayer();
        Host.ClearClientArea();
        ReportUnplayable("the file is not a media file the engine can read");
    }
    if (FNoteTicks > 0 && --FNoteTicks == 0) {
        FNote.clear();
        FNotePosition = -1;
    }
    // Only for a file without pictures: the background is all there is. A
    // file's tags are read after its streams are added, and a stream's
    // title changes as it goes.
    if (FPlayer != nullptr && FStreamAdded && !FVideo && !FEnded) {
        double position = -1;
        ReadTime(FTime, position);
        ReadTitle();
    }
    UpdateBackground();
}

void TMainForm::ReadTitle() {
    // The engine's title is the file's tag, or else its name.
    if (!EngineHas("libvlc_free")) return;
    corvane::libvlc_media_t* const media = EntryPoints.libvlc_media_player_get_media(FPlayer);
    if (media == nullptr) return;
    char* const title = EntryPoints.libvlc_media_get_meta(media, corvane::libvlc_meta_Title);
    if (title != nullptr && *title != '\0') FTitle = title;
    EntryPoints.libvlc_free(title);
    EntryPoints.libvlc_media_release(media);
}

void TMainForm::UpdateBackground() {
    BackgroundText text;
    if (FPlayer != nullptr) {
        text.title = Wide(FTitle);
        text.time = Wide(FTime);
        text.state = FEnded ? u"Ended" : FPaused ? u"Paused" : u"Playing";
    } else if (FEngine != nullptr) {
        text.title = Wide(IdleHint);
    }
    text.note = Wide(FNote);
    text.position = FNotePosition;
    if (text == FBackground) return;
    FBackground = text;
    Host.ShowBackground(text);
}

void TMainForm::ReportUnplayable(const char* Reason) {
    if (FReported) return;  // one dialog a file, also when error and end both come
    FReported = true;
    const std::uint32_t generation = FPlayerGeneration.load();
    Host.ShowErrorDialog("Cannot play " + DisplayName(FFileName) + ": " + Reason + ".");
    // The next of several files, unless one started while the dialog showed.
    if (generation == FPlayerGeneration.load() && FQueueIndex + 1 < FQueue.size())
        PlayQueued(FQueueIndex + 1);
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
    if (IsSpecialFile(FileName)) {
        Host.ShowErrorDialog("Cannot play " + DisplayName(FileName) +
                             ": it is not a regular file.");
        return;
    }
    StopPlayer();
    // Events of the players before are dropped from now on.
    ++FPlayerGeneration;
    FFileName = FileName;
    FStreamsWatched = FStreamAdded = FReported = FVideo = FEnded = FPaused = false;
    FRate = 1;
    FOpeningTicks = 0;
    FTitle = Utf8(FileNameOf(FileName));
    FTime.clear();
    std::string path;
    corvane::WideToUtf8(FileName, path);
    corvane::libvlc_media_t* const media = EntryPoints.libvlc_media_new_path(FEngine, path.c_str());
    if (media == nullptr) {
        UpdateBackground();
        return;
    }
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
    if (FPlayer != nullptr) ApplyRememberedSound();
    UpdateBackground();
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
