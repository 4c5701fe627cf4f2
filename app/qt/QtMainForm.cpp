#include "QtMainForm.h"

#include "CriticalBox.h"
#include "LocalFile.h"
#include "MainWindowSetup.h"
#include "WindowDescription.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStandardPaths>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// How long after the end of a clip the engine may still show its last picture.
constexpr int LatePictureMilliseconds = 500;

using window_description::MaxRememberedSide;
using window_description::MinRememberedSide;
using window_description::MinTextPixels;
using window_description::TextShareOfHeight;
using window_description::TitlePercent;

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
        case Qt::Key_T: return FormKey::T;
        case Qt::Key_B: return FormKey::B;
        case Qt::Key_S: return FormKey::S;
        case Qt::Key_V: return FormKey::V;
        case Qt::Key_N: return FormKey::N;
        case Qt::Key_P: return FormKey::P;
        case Qt::Key_BracketLeft: return FormKey::BracketLeft;
        case Qt::Key_BracketRight: return FormKey::BracketRight;
        case Qt::Key_Equal: return FormKey::Equal;
        default: return std::nullopt;
    }
}

}  // namespace

QtMainForm::QtMainForm() {
    SetUpMainWindow(*this, ui);
    dialogDirectory = settings.Read("folder").value_or(QString());
    ui.ClientArea->installEventFilter(this);  // its double clicks and its background
    ui.ClientArea->setAccessibleName("Video");

    auto* const timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] { form.FormTimer(this); });
    timer->start(TMainForm::TimerMilliseconds);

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
    // The size the user gave the window comes back at the next start; its
    // place is the window manager's.
    const QSize size = normalGeometry().size();
    settings.Write("size", QString("%1x%2").arg(size.width()).arg(size.height()));
    hide();
    QCoreApplication::exit(0);  // not quit(): that would ask the windows to close again
}

bool QtMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui.ClientArea && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        form.ClientAreaDblClick(this);
        return true;
    }
    if (watched == ui.ClientArea && event->type() == QEvent::Paint) {
        // The area's own background first, then the texts on it.
        QMainWindow::eventFilter(watched, event);
        PaintBackground();
        return true;
    }
    if (!outerSizeSet && watched == windowHandle() && event->type() == QEvent::Expose &&
        windowHandle()->isExposed()) {
        outerSizeSet = true;
        windowHandle()->removeEventFilter(this);
        // The size the user left; else the stored outer size, of which the
        // client area gives up the frame's share. The frame's corner stays.
        resize(RememberedSize().value_or(StoredOuterSize.shrunkBy(windowHandle()->frameMargins())));
    }
    return QMainWindow::eventFilter(watched, event);
}

void QtMainForm::OpenFilesLater(const QStringList& paths) {
    std::vector<std::u16string> files;
    for (const QString& path : paths) files.push_back(path.toStdU16String());
    QMetaObject::invokeMethod(
        this, [this, files] { form.OpenFiles(files); }, Qt::QueuedConnection);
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

void QtMainForm::wheelEvent(QWheelEvent* event) {
    form.ClientAreaMouseWheel(this, event->angleDelta().y());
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
    settings.Write("folder", dialogDirectory);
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

void QtMainForm::ShowBackground(const BackgroundText& text) {
    background = text;
    // What a screen reader says of the video area.
    QStringList said;
    for (const std::u16string* part : {&text.state, &text.title, &text.time, &text.note})
        if (!part->empty()) said << QString::fromStdU16String(*part);
    ui.ClientArea->setAccessibleDescription(said.join(", "));
    ui.ClientArea->update();
}

int QtMainForm::ClientHeight() { return ui.ClientArea->height(); }

std::optional<std::string> QtMainForm::ReadSetting(const std::string& name) {
    const std::optional<QString> value = settings.Read(QString::fromStdString(name));
    if (!value) return std::nullopt;
    return value->toStdString();
}

void QtMainForm::WriteSetting(const std::string& name, const std::string& value) {
    settings.Write(QString::fromStdString(name), QString::fromStdString(value));
}

std::optional<QSize> QtMainForm::RememberedSize() const {
    // "900x560"; anything else, or a size no screen holds, is no size.
    const QStringList sides = settings.Read("size").value_or(QString()).split('x');
    if (sides.size() != 2) return std::nullopt;
    bool wide = false, high = false;
    const QSize size(sides[0].toInt(&wide), sides[1].toInt(&high));
    if (!wide || !high || size.width() < MinRememberedSide || size.height() < MinRememberedSide ||
        size.width() > MaxRememberedSide || size.height() > MaxRememberedSide)
        return std::nullopt;
    return size;
}

std::u16string QtMainForm::PicturesFolder() {
    // XDG_PICTURES_DIR of the user's user-dirs.dirs, or ~/Pictures.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) return {};
    return folder.toStdU16String();
}

void QtMainForm::PaintBackground() {
    QPainter painter(ui.ClientArea);
    const QRect area = ui.ClientArea->rect();
    const int pixels = std::max(area.height() / TextShareOfHeight, MinTextPixels);
    const int margin = pixels / 2;
    painter.setPen(Qt::white);
    QFont font = painter.font();

    // The title and the time in the middle, each on a line of its own,
    // the middle itself left as the background.
    const int gap = std::max(pixels / 4, 1);
    const QRect inner = area.adjusted(margin, margin, -margin, -margin);
    // A title too wide for the area is set smaller, down to the least
    // readable size, and shortened in the middle beyond it.
    const QString fullTitle = QString::fromStdU16String(background.title);
    const int titlePixels = pixels * TitlePercent / 100;
    font.setPixelSize(titlePixels);
    const int titleWidth = QFontMetrics(font).horizontalAdvance(fullTitle);
    if (titleWidth > inner.width())
        font.setPixelSize(std::max(MinTextPixels, titlePixels * inner.width() / titleWidth));
    painter.setFont(font);
    const QString title = QFontMetrics(font).elidedText(fullTitle, Qt::ElideMiddle, inner.width());
    const int titleHeight = QFontMetrics(font).height();
    painter.drawText(
        QRect(inner.left(), area.center().y() - gap - titleHeight, inner.width(), titleHeight),
        Qt::AlignCenter, title);
    font.setPixelSize(pixels);
    painter.setFont(font);
    const int lineHeight = QFontMetrics(font).height();
    painter.drawText(QRect(inner.left(), area.center().y() + gap, inner.width(), lineHeight),
                     Qt::AlignCenter, QString::fromStdU16String(background.time));

    // The note at the top left, the position bar under it.
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), lineHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdU16String(background.note));
    if (background.position >= 0) {
        const QRect bar(inner.left(), inner.top() + lineHeight + margin / 2, inner.width() / 2,
                        std::max(pixels / 3, 3));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        painter.fillRect(
            QRect(bar.topLeft(),
                  QSize(static_cast<int>(bar.width() * background.position), bar.height())),
            Qt::white);
    }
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
