// TMainForm: the player window's logic. It knows no toolkit: each shell
// builds the window from its stored description, implements FormHost and
// forwards the window's events to the handlers below.
#pragma once

#include <corvane/CorvaneUnit.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// An engine event about one of the window's media players, on its way from
// the engine's thread to the window's.
struct PlayerEvent {
    corvane::libvlc_event_type_t type;
    std::uint32_t generation;  // of the player that sent it: PlayFile counts one up for each
    // With libvlc_MediaPlayerESAdded: the kind of stream added.
    corvane::libvlc_track_type_t stream = corvane::libvlc_track_unknown;
};

// What the shell draws on the client area's background, which shows where
// the engine draws no picture: before a file plays, while a file without
// video plays, and once a file has ended. Each text may be empty.
struct BackgroundText {
    std::u16string title;  // the file's title, or the hint of an idle window
    std::u16string time;   // time / length
    std::u16string note;   // a key's short text, for a moment, at the top left
    double position = -1;  // 0 to 1: a position bar under the note; negative: none
    std::u16string state;  // "Playing", "Paused", "Ended"; for accessibility tools
    bool operator==(const BackgroundText&) const = default;
};

// What the window's logic needs of the toolkit.
class FormHost {
public:
    virtual ~FormHost() = default;

    // Native handle of the client area, the surface in which the engine
    // shows the video.
    virtual corvane::NativeWindow ClientWindow() = 0;
    // Runs the open-file dialog modally: the chosen file's full path, or
    // nothing when the user cancelled.
    virtual std::optional<std::u16string> RunOpenDialog() = 0;
    // The modal error dialog; returns once the user has dismissed it.
    virtual void ShowErrorDialog(const std::string& text) = 0;
    // The toolkit's form-close operation. The window is the main window, so
    // closing it ends the message loop.
    virtual void Close() = 0;
    // Called on one of the engine's threads: queues a call of
    // TMainForm::PlayerEventArrived on the window's thread and returns at once.
    virtual void PostPlayerEvent(const PlayerEvent& event) = 0;
    // Paints the client area's background over the last picture of a player.
    virtual void ClearClientArea() = 0;
    // Shows the text on the client area's background from now on, under
    // any picture of the engine's, in a size that follows the area's.
    virtual void ShowBackground(const BackgroundText& text) = 0;
    // The client area's height in pixels.
    virtual int ClientHeight() = 0;
    // The user's settings, kept between runs in the platform's own place:
    // the value stored under the name, or nothing when none is.
    virtual std::optional<std::string> ReadSetting(const std::string& name) = 0;
    virtual void WriteSetting(const std::string& name, const std::string& value) = 0;
    // The user's folder of pictures, made if it was not there; empty when
    // there is none.
    virtual std::u16string PicturesFolder() = 0;
    // Whether the window's video fills the screen.
    virtual bool FullScreenShown() = 0;
    // The window's video fills the screen: no frame, no menu, above the
    // other windows; or the window returns exactly as it was before (place,
    // size, menu).
    virtual void SetFullScreen(bool on) = 0;
};

// The keys the player answers to. Each shell maps its own key codes to these
// and hands over no other key.
enum class FormKey {
    Space,         // pause or resume
    Left,          // back 10 s, with Shift 1 min
    Right,         // forward 10 s, with Shift 1 min
    Up,            // volume up 10 %
    Down,          // volume down 10 %
    M,             // mute or sound again
    F,             // fullscreen or back
    F11,           // as F
    Escape,        // back from fullscreen
    T,             // time, length and position
    B,             // the next audio track
    V,             // the next subtitle track, or none
    N,             // the next file of several
    P,             // the file before
    S,             // the picture as a PNG file in the user's pictures
    BracketLeft,   // slower by 0.25x
    BracketRight,  // faster by 0.25x
    Equal,         // normal speed
};

class TMainForm {
public:
    explicit TMainForm(FormHost& host) : Host(host) {}
    TMainForm(const TMainForm&) = delete;  // FArgv points into this object's FArgs
    TMainForm& operator=(const TMainForm&) = delete;

    // Event handlers; each takes the event's sender and ignores it.
    void FormCreate(void* Sender);
    void MenuFileOpenClick(void* Sender);
    void MenuFileQuitClick(void* Sender);
    void FormDestroy(void* Sender);
    // Files dropped on the window play one after the other, as a file
    // chosen in File > Open does; a subtitle file dropped on a playing
    // video is added to it.
    void FormDropFiles(void* Sender, const std::vector<std::u16string>& FileNames);
    // A key pressed in the window, Shift held or not.
    void FormKeyDown(void* Sender, FormKey Key, bool Shift);
    // A double click on the video: fullscreen or back, as F.
    void ClientAreaDblClick(void* Sender);
    // The mouse wheel turned over the window, in eighths of a degree
    // (120 a notch): volume up or down as Up and Down, a step a notch.
    void ClientAreaMouseWheel(void* Sender, int Delta);
    // On the window's thread, an event that the engine sent to a player.
    void PlayerEventArrived(void* Sender, const PlayerEvent& Event);
    // Every TimerMilliseconds, on the window's thread.
    void FormTimer(void* Sender);

    // Plays a file given to the program as File > Open plays a chosen one;
    // without an engine nothing happens, as File > Open shows no dialog then.
    void OpenFile(const std::u16string& FileName);
    // Several files given to the program: they play one after the other.
    void OpenFiles(const std::vector<std::u16string>& FileNames);

    static constexpr std::int32_t MaxOptions = 255;
    static constexpr int TimerMilliseconds = 250;

private:
    friend struct TMainFormProbe;  // the unit tests look at the fields

    void AddOption(const std::string& Option);
    void InitEngine();
    void PlayFile(const std::u16string& FileName);
    void StopPlayer();
    void ReleaseEngine();
    void WatchPlayer();
    void ReportUnplayable(const char* Reason);
    void TogglePause();
    void SeekBy(corvane::libvlc_time_t Milliseconds);
    // After the end: plays the file again, From before its end (0: all of it).
    void PlayAgain(corvane::libvlc_time_t From);
    // The media's length as the engine last found it; -1 when unknown.
    corvane::libvlc_time_t MediaLength();
    void ShowEnd();
    void ChangeVolume(int Percent);
    void ToggleMute();
    void ChangeSpeed(float Rate);
    void ShowTime();
    void SavePicture();
    void NextAudioTrack();
    void NextSubtitles();
    void AddSubtitles(const std::u16string& FileName);
    // Plays the queue's file at Index and names it.
    void PlayQueued(std::size_t Index);
    void ToggleFullScreen();
    // A short text (UTF-8) for a moment: on the video through the engine's
    // marquee, and on the background; with a position bar for 0 to 1.
    void ShowText(const std::string& Text, double Position = -1);
    // The player's time and length as "00:42 / 03:10"; false when the
    // engine knows no time.
    bool ReadTime(std::string& Text, double& Position);
    void ReadTitle();
    // The volume and the mute that the user left, applied to a new player.
    void ReadRememberedSound();
    void ApplyRememberedSound();
    void UpdateBackground();
    // The engine's callback, on the engine's threads.
    static void EngineEvent(const corvane::libvlc_event_t* Event, void* Form);

    FormHost& Host;
    corvane::libvlc_instance_t* FEngine = nullptr;
    corvane::libvlc_media_player_t* FPlayer = nullptr;
    std::array<std::string, MaxOptions> FArgs;
    std::array<const char*, MaxOptions> FArgv{};
    std::int32_t FArgc = 0;

    // The current player's file and what its events have told so far.
    std::u16string FFileName;
    std::atomic<std::uint32_t> FPlayerGeneration{0};  // read by EngineEvent
    bool FStreamsWatched = false;                     // the engine reports each stream it adds
    bool FStreamAdded = false;
    bool FReported = false;  // the file's error dialog has been shown
    bool FVideo = false;     // a video stream was added: the engine draws pictures
    bool FEnded = false;     // the file has played to its end
    int FOpeningTicks = 0;   // timer ticks while no stream has been added
    float FRate = 1;         // the player's speed
    bool FPaused = false;    // by Space

    // What the background shows; UTF-8.
    std::string FTitle;
    std::string FTime;
    std::string FNote;
    double FNotePosition = -1;
    int FNoteTicks = 0;  // timer ticks until the note goes
    BackgroundText FBackground;
    int FWheel = 0;                        // what the wheel turned short of a notch
    std::optional<int> FRememberedVolume;  // in %, when not the engine's 100
    bool FRememberedMute = false;

    // The files to play one after the other, and which of them plays.
    std::vector<std::u16string> FQueue;
    std::size_t FQueueIndex = 0;
};
