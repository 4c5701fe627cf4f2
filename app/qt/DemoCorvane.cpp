// DemoCorvane on Linux: the application, its one window and the message loop.
#include "CriticalBox.h"
#include "QtMainForm.h"

#include <corvane/PosixPlatform.h>

#include <QApplication>

int main(int argc, char* argv[]) {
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
