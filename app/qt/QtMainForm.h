// The Qt shell's window: builds the form from MainFormUnit.ui, hosts
// TMainForm and forwards the window's events to it.
#pragma once

#include "MainFormUnit.h"
#include "SettingsStore.h"
#include "ui_MainFormUnit.h"

#include <QMainWindow>

class QtMainForm final : public QMainWindow, private FormHost {
public:
    // Runs FormCreate once the whole form has been built, before it is shown.
    QtMainForm();
    // Runs FormDestroy while the client area's native window still exists.
    ~QtMainForm() override;

    // Plays the files one after the other once the message loop runs, as a
    // file chosen in File > Open plays.
    void OpenFilesLater(const QStringList& paths);

protected:
    void showEvent(QShowEvent* event) override;
    // Hides the window and ends the message loop instead of closing it.
    void closeEvent(QCloseEvent* event) override;
    // Gives the window its stored outer size once the frame is known; a
    // double click on the client area goes to the form.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Local files dropped on the window play.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The player's keys go to the form; any other key to the window.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    corvane::NativeWindow ClientWindow() override;
    std::optional<std::u16string> RunOpenDialog() override;
    void ShowErrorDialog(const std::string& text) override;
    void Close() override;
    void PostPlayerEvent(const PlayerEvent& event) override;
    void ClearClientArea() override;
    void ShowBackground(const BackgroundText& text) override;
    int ClientHeight() override;
    std::u16string PicturesFolder() override;
    std::optional<std::string> ReadSetting(const std::string& name) override;
    void WriteSetting(const std::string& name, const std::string& value) override;
    bool FullScreenShown() override;
    void SetFullScreen(bool on) override;

    // Draws the background's texts on the client area.
    void PaintBackground();
    // The size of the window (without its frame) that the user left.
    std::optional<QSize> RememberedSize() const;

    Ui::MainForm ui;
    SettingsStore settings;  // before the form, which reads it as it is created
    BackgroundText background;
    bool outerSizeSet = false;
    QString dialogDirectory;  // where the last file was chosen
    TMainForm form{*this};
};
