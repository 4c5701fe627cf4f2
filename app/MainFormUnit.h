// TMainForm: the player window's logic. It knows no toolkit: each shell
// builds the window from its stored description, implements FormHost and
// forwards the window's events to the handlers below.
#pragma once

#include <corvane/CorvaneUnit.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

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
};

class TMainForm {
public:
    explicit TMainForm(FormHost& host) : Host(host) {}
    TMainForm(const TMainForm&) = delete;   // FArgv points into this object's FArgs
    TMainForm& operator=(const TMainForm&) = delete;

    // Event handlers; each takes the event's sender and ignores it.
    void FormCreate(void* Sender);
    void MenuFileOpenClick(void* Sender);
    void MenuFileQuitClick(void* Sender);
    void FormDestroy(void* Sender);

    static constexpr std::int32_t MaxOptions = 255;

private:
    friend struct TMainFormProbe;   // the unit tests look at the fields

    void AddOption(const std::string& Option);
    void InitEngine();
    void PlayFile(const std::u16string& FileName);
    void StopPlayer();
    void ReleaseEngine();

    FormHost& Host;
    corvane::libvlc_instance_t* FEngine = nullptr;
    corvane::libvlc_media_player_t* FPlayer = nullptr;
    std::array<std::string, MaxOptions> FArgs;
    std::array<const char*, MaxOptions> FArgv{};
    std::int32_t FArgc = 0;
};
