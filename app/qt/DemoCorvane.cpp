// DemoCorvane on Linux: the application, its one window and the message loop.
#include "CriticalBox.h"
#include "QtMainForm.h"

#include <corvane/PosixMessagePresenter.h>

#include <QApplication>

#include <malloc.h>

int main(int argc, char* argv[]) {
    // glibc gives each new engine thread a malloc arena of its own and keeps
    // what is freed there, so every File > Open grew the player by megabytes.
    // One arena keeps it flat and, measured, plays as fast.
    mallopt(M_ARENA_MAX, 1);

    // The engine embeds its video only into X11 windows. Qt's X11 platform
    // also prepares Xlib for threads, which the engine needs, before the
    // engine's instance exists.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    corvane::SetMessagePresenter(ShowCriticalBox);

    // FormCreate loads the engine and creates its instance. The form is
    // destroyed (FormDestroy) before the application, and both before the
    // binding's state at the process's end.
    QtMainForm mainForm;
    mainForm.show();
    return application.exec();
}
