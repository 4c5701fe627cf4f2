#include "QtMainForm.h"

#include "CriticalBox.h"

#include <QAction>
#include <QFileDialog>

namespace {

// uic applies only the stored size of a top-level window, not its position.
constexpr QPoint StoredPosition(192, 107);

}  // namespace

QtMainForm::QtMainForm() {
    ui.setupUi(this);
    move(StoredPosition);
    // The form keeps Qt's window colour, which is the system's button face.

    // The client area is a native window of its own, so the engine can draw
    // into it; the menu bar stays outside it.
    ui.ClientArea->setAttribute(Qt::WA_DontCreateNativeAncestors);
    ui.ClientArea->setAttribute(Qt::WA_NativeWindow);

    connect(ui.MenuFileOpen, &QAction::triggered, this, [this] { form.MenuFileOpenClick(this); });
    connect(ui.MenuFileQuit, &QAction::triggered, this, [this] { form.MenuFileQuitClick(this); });

    form.FormCreate(this);
}

QtMainForm::~QtMainForm() {
    form.FormDestroy(this);
}

corvane::NativeWindow QtMainForm::ClientWindow() {
    return static_cast<corvane::NativeWindow>(ui.ClientArea->winId());
}

std::optional<std::u16string> QtMainForm::RunOpenDialog() {
    const QString path = QFileDialog::getOpenFileName(this);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdU16String();
}

void QtMainForm::ShowErrorDialog(const std::string& text) {
    ShowCriticalBox("Error", text);
}

void QtMainForm::Close() {
    close();
}
