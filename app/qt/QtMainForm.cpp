#include "QtMainForm.h"

#include "CriticalBox.h"
#include "LocalFile.h"
#include "MainWindowSetup.h"
#include "WindowDescription.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// How long after the end of a clip the engine may still show its last picture.
constexpr int LatePictureMilliseconds = 500;

// The frame's size, which the set-up gave the client area until the frame
// is known.
constexpr QSize StoredOuterSize(window_description::Width, window_description::Height);

// The local files among dropped URLs, in their order.
std::vector<std::u16string> LocalFiles(const QMimeData& data) {
    std::vector<std::u16string> files;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile()) files.push_back(PathReaching(url).toStdU16String());
    return files;
}

std::optional<FormKey> FormKeyOf(int key) {
    switch (key) {
        case Qt::Key_Space: return FormKey::Space;
        case Qt::Key_Left: return FormKey::Left;
        case Qt::Key_Right: return FormKey::Right;
        case Qt::Key_Up: return FormKey::Up;
        case Qt::Key_Down: return FormKey::Down;
        case Qt::Key_M: return FormKey::M;
        case Qt::Key_F: return FormKey::F;
        case Qt::Key_F11: return FormKey::F11;
        case Qt::Key_Escape: return FormKey::Escape;
        default: return std::nullopt;
    }
}

}  // namespace

QtMainForm::QtMainForm() {
    SetUpMainWindow(*this, ui);
    ui.ClientArea->installEventFilter(this);  // its double clicks

    connect(ui.MenuFileOpen, &QAction::triggered, this, [this] {
        form.MenuFileOpenClick(this);
        // The engine draws straight into the client area and leaves its last
        // picture there when its player goes. Repainted at once, the area is
        // black again; a new player's first picture comes far later.
        ui.ClientArea->repaint();
    });
    connect(ui.MenuFileQuit, &QAction::triggered, this, [this] { form.MenuFileQuitClick(this); });
    setAcceptDrops(true);  // local files dropped on the window play

    form.FormCreate(this);
}

QtMainForm::~QtMainForm() { form.FormDestroy(this); }

void QtMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The native window exists from the first show on; its first exposure
    // comes once the window manager has framed and mapped it.
    if (!outerSizeSet) windowHandle()->installEventFilter(this);
}

void QtMainForm::closeEvent(QCloseEvent* event) {
    // A top-level window that closes destroys its native windows, the client
    // area's among them, while the engine may still be drawing into it: the
    // engine needs that window until its player has stopped. So the window
    // is only hidden here and the message loop ends; FormDestroy stops the
    // player, and only then are the native windows destroyed.
    event->ignore();
    hide();
    QCoreApplication::exit(0);  // not quit(): that would ask the windows to close again
}

bool QtMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.ClientArea && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        form.ClientAreaDblClick(this);
        return true;
    }
    if (!outerSizeSet && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        outerSizeSet = true;
        windowHandle()->removeEventFilter(this);
        // The client area gives up the frame's share; the frame's corner stays.
        resize(StoredOuterSize.shrunkBy(windowHandle()->frameMargins()));
    }
    return QMainWindow::eventFilter(watched, event);
}

void QtMainForm::OpenFileLater(const QString& path) {
    QMetaObject::invokeMethod(
        this, [this, file = path.toStdU16String()] { form.OpenFile(file); }, Qt::QueuedConnection);
}

void QtMainForm::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void QtMainForm::dropEvent(QDropEvent* event) {
    event->acceptProposedAction();
    form.FormDropFiles(this, LocalFiles(*event->mimeData()));
    ui.ClientArea->repaint();  // the last picture of a player gone, as after File > Open
}

void QtMainForm::keyPressEvent(QKeyEvent* event) {
    const std::optional<FormKey> key = FormKeyOf(event->key());
    // Shift only: a combination with Ctrl or Alt is no player key.
    const Qt::KeyboardModifiers other =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (!key || other != Qt::NoModifier) return QMainWindow::keyPressEvent(event);
    form.FormKeyDown(this, *key, event->modifiers().testFlag(Qt::ShiftModifier));
}

corvane::NativeWindow QtMainForm::ClientWindow() {
    return static_cast<corvane::NativeWindow>(ui.ClientArea->winId());
}

std::optional<std::u16string> QtMainForm::RunOpenDialog() {
    // Where the last file was chosen, as Windows' own dialog does.
    const QString path = QFileDialog::getOpenFileName(this, QString(), dialogDirectory);
    // Qt caches the pixmaps of the dialog's icons under keys of those icons,
    // which go with the dialog: what this dialog cached is never hit again,
    // yet stayed until the cache's 10 MB limit, some 30 KB per File > Open.
    QPixmapCache::clear();
    if (path.isEmpty()) return std::nullopt;
    dialogDirectory = QFileInfo(path).absolutePath();
    return path.toStdU16String();
}

void QtMainForm::ShowErrorDialog(const std::string& text) {
    ShowCriticalBox(window_description::ErrorCaption, text);
}

void QtMainForm::Close() { close(); }

void QtMainForm::PostPlayerEvent(const PlayerEvent& event) {
    // From one of the engine's threads: queued for the window's.
    QMetaObject::invokeMethod(
        this, [this, event] { form.PlayerEventArrived(this, event); }, Qt::QueuedConnection);
}

void QtMainForm::ClearClientArea() {
    ui.ClientArea->repaint();
    // The engine draws straight into the client area, and the picture it
    // was showing when it told of the end may reach the window only after
    // this repaint, on a busy machine: paint over that one too.
    QTimer::singleShot(LatePictureMilliseconds, ui.ClientArea,
                       [this] { ui.ClientArea->repaint(); });
}

bool QtMainForm::FullScreenShown() { return isFullScreen(); }

void QtMainForm::SetFullScreen(bool on) {
    // Only the fullscreen flag changes, so a maximized window comes back
    // maximized; the window manager keeps the window's place and size while
    // it fills the screen and gives them back afterwards.
    menuBar()->setVisible(!on);
    setWindowState(on ? windowState() | Qt::WindowFullScreen
                      : windowState() & ~Qt::WindowFullScreen);
}
