// DemoCorvane on Windows: the application, its one window and the message loop.
#include "Win32MainForm.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    if (!Win32MainForm::RegisterWindowClass(instance)) return 1;

    // FormCreate loads the engine and creates its instance, before the
    // window is shown. The form is destroyed (FormDestroy) when WinMain
    // returns, before the binding's state at the process's end.
    Win32MainForm mainForm(instance);
    if (!mainForm.Created()) return 1;
    mainForm.Show(showCommand);

    // Runs until the main window is closed.
    MSG message = {};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
