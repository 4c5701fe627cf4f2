// The Win32 shell's window: creates the main window from its description,
// hosts TMainForm and forwards the window's events to it.
#pragma once

#include "MainFormUnit.h"

#include <windows.h>

#include <string>
#include <vector>

class Win32MainForm final : private FormHost {
public:
    // The window class; registered once, before the first window.
    static bool RegisterWindowClass(HINSTANCE instance);

    // Creates the window, hidden, and once it is fully built runs
    // FormCreate, so that an error dialog shows before the window does.
    explicit Win32MainForm(HINSTANCE instance);
    // Hides the window, runs FormDestroy while the native window still
    // exists, then destroys it.
    ~Win32MainForm() override;
    Win32MainForm(const Win32MainForm&) = delete;
    Win32MainForm& operator=(const Win32MainForm&) = delete;

    bool Created() const { return window_ != nullptr; }
    void Show(int showCommand);
    // Plays the files one after the other once the message loop runs, as a
    // file chosen in File > Open plays.
    void OpenFilesLater(std::vector<std::u16string> paths);

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    corvane::NativeWindow ClientWindow() override;
    std::optional<std::u16string> RunOpenDialog() override;
    void ShowErrorDialog(const std::string& text) override;
    void Close() override;
    void PostPlayerEvent(const PlayerEvent& event) override;
    void ClearClientArea() override;
    void ShowBackground(const BackgroundText& text) override;
    int ClientHeight() override;
    std::u16string PicturesFolder() override;
    std::optional<std::string> ReadSetting(const std::string& name) override;
    void WriteSetting(const std::string& name, const std::string& value) override;
    bool FullScreenShown() override;
    // Draws the background's texts on the client area.
    void PaintBackground(HDC dc);
    void SetFullScreen(bool on) override;

    HWND window_ = nullptr;
    std::vector<std::u16string> filesLater_;
    // While the window fills the screen: what it was before, to return to.
    bool fullScreen_ = false;
    WINDOWPLACEMENT placement_ = {};
    LONG_PTR style_ = 0;
    HMENU menu_ = nullptr;
    BackgroundText background_;
    TMainForm form{*this};
};
