#include "MainWindowSetup.h"

#include "WindowDescription.h"

#include <QMainWindow>

void SetUpMainWindow(QMainWindow& window, Ui::MainForm& ui) {
    ui.setupUi(&window);
    window.setWindowTitle(window_description::Caption);
    ui.MenuFile->setTitle(window_description::MenuFile);
    ui.MenuFileOpen->setText(window_description::MenuFileOpen);
    ui.MenuFileQuit->setText(window_description::MenuFileQuit);
    // Both are the frame's: move() places the frame, but resize() sizes the
    // client area, so the stored size holds only until the frame is known.
    window.resize(window_description::Width, window_description::Height);
    window.move(window_description::Left, window_description::Top);
    // The form keeps Qt's window colour, which is the system's button face.

    // The client area is a native window of its own, so the engine can draw
    // into it; the menu bar stays outside it.
    ui.ClientArea->setAttribute(Qt::WA_DontCreateNativeAncestors);
    ui.ClientArea->setAttribute(Qt::WA_NativeWindow);
}
