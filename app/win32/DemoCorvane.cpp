// DemoCorvane on Windows: the application, its one window and the message loop.
#include "Win32MainForm.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

// The files named on the wide command line, as full paths, in their order.
std::vector<std::u16string> FilesFromCommandLine() {
    int count = 0;
    LPWSTR* const arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::vector<std::u16string> files;
    for (int i = 1; i < count; ++i) {
        const DWORD size = GetFullPathNameW(arguments[i], 0, nullptr, nullptr) + 1;
        std::vector<wchar_t> full(size, L'\0');
        if (GetFullPathNameW(arguments[i], size, full.data(), nullptr) != 0)
            files.emplace_back(reinterpret_cast<const char16_t*>(full.data()));
    }
    LocalFree(arguments);
    return files;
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
    std::vector<std::u16string> files = FilesFromCommandLine();
    if (!files.empty()) mainForm.OpenFilesLater(std::move(files));

    // Runs until the main window is closed.
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
