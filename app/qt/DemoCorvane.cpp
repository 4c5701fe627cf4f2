// DemoCorvane on Linux: the application, its one window and the message loop.
#include "CommandLine.h"
#include "CriticalBox.h"
#include "ExitGuard.h"
#include "QtMainForm.h"

#include <corvane/MessagePresenter.h>
#include <corvane/Version.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <malloc.h>

namespace {

// Every size of the icon in the resources, so each place (title bar, task
// switcher) gets a sharp one. Each is stored as raw pixels, named after its
// side.
QIcon WindowIcon() {
    QIcon icon;
    QDirIterator files(":/icons", QDir::Files);
    while (files.hasNext()) {
        const QResource pixels(files.next());
        const int side = QFileInfo(pixels.fileName()).baseName().toInt();
        if (side <= 0 || pixels.size() != qint64{side} * side * 4) continue;
        icon.addPixmap(
            QPixmap::fromImage(QImage(pixels.data(), side, side, QImage::Format_ARGB32)));
    }
    return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName("DemoCorvane");
    QCoreApplication::setApplicationVersion(CORVANE_VERSION_TEXT);
    // The command line is read before anything needs a display, so --help
    // and a wrong option answer also where there is none. Without arguments
    // there is nothing to read, and start-up spares the toolkit's first start.
    QStringList files;
    if (argc > 1) {
        const QCoreApplication commandLine(argc, argv);
        files = FilesFromCommandLine(argc, argv);
    }

    // glibc gives each new engine thread a malloc arena of its own and keeps
    // what is freed there, so every File > Open grew the player by megabytes.
    // One arena keeps it flat and, measured, plays as fast.
    mallopt(M_ARENA_MAX, 1);
    // In that one arena glibc also raises its mmap threshold each time a large
    // block is freed, so the engine's picture and decoder buffers of each file
    // came from the heap, between the open dialog's many small blocks, and
    // left holes that were never given back. Large blocks stay mapped of
    // their own: returned whole when freed, and the heap stays flat.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    // The engine embeds its video only into X11 windows. Qt's X11 platform
    // also prepares Xlib for threads, which the engine needs, before the
    // engine's instance exists.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    corvane::SetMessagePresenter(ShowCriticalBox);
    application.setWindowIcon(WindowIcon());
    // The installed desktop entry, which names the icon to desktops.
    QGuiApplication::setDesktopFileName(DEMOCORVANE_APP_ID);

    // FormCreate loads the engine and creates its instance. The form is
    // destroyed (FormDestroy) before the application, and both before the
    // binding's state at the process's end.
    const ExitGuard exitGuard;  // outlives the window, and with it the engine
    QtMainForm mainForm;
    mainForm.show();
    // Played once the message loop runs, as if chosen in File > Open.
    if (!files.isEmpty()) mainForm.OpenFilesLater(files);
    return application.exec();
}
