// DemoCorvane on Windows: the application, its one window and the message loop.
#include "Win32MainForm.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The file named on the wide command line, as a full path; empty when none.
// Any further arguments are ignored, as a drop of several files plays the first.
std::u16string FileFromCommandLine() {
    int count = 0;
    LPWSTR* const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::u16string file;
    if (count > 1) {
        const DWORD size = GetFullPathNameW(arguments[1], 0, nullptr, nullptr) + 1;
        std::vector<wchar_t> full(size, L'\0');
        if (GetFullPathNameW(arguments[1], size, full.data(), nullptr) != 0)
            file = reinterpret_cast<const char16_t*>(full.data());
    }
    LocalFree(arguments);
    return file;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!Win32MainForm::RegisterWindowClass(instance)) return 1;

    // FormCreate loads the engine and creates its instance, before the
    // window is shown. The form is destroyed (FormDestroy) when WinMain
    // returns, before the binding's state at the process's end.
    Win32MainForm mainForm(instance);
    if (!mainForm.Created()) return 1;
    mainForm.Show(showCommand);
    const std::u16string file = FileFromCommandLine();
    if (!file.empty()) mainForm.OpenFileLater(file);

    // Runs until the main window is closed.
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
