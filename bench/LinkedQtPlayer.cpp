// The benchmarks' peer of DemoCorvane: the same Qt window (the player's own
// window set-up), linked directly to libVLC, without the binding and its
// window logic. It creates the same three-option instance before the window
// shows and plays a file the same way: a new player per file, the client
// area's X window, play; stop, wait and release before the next. A plain
// program: none of the player's own tuning (its malloc settings, the
// pixmap-cache drop after the open dialog), which the figures measure.
#include "MainWindowSetup.h"

#include <vlc/vlc.h>

#include <QApplication>
#include <QFileDialog>
#include <QMainWindow>

#include <chrono>
#include <thread>

namespace {

class LinkedPlayerWindow final : public QMainWindow {
public:
    LinkedPlayerWindow() {
        // With no window manager (as benchmarked) there is no frame: the
        // stored outer size is the window's own.
        SetUpMainWindow(*this, ui);
        connect(ui.MenuFileOpen, &QAction::triggered, this, [this] {
            const QString path = QFileDialog::getOpenFileName(this);
            if (!path.isEmpty()) Play(path.toStdString());
            ui.ClientArea->repaint();
        });
        connect(ui.MenuFileQuit, &QAction::triggered, this, &QWidget::close);
        const char* const options[] = {CORVANE_LIBVLC_DIR, "--no-video-title-show",
                                       "--no-video-on-top"};
        engine = libvlc_new(3, options);
    }

    ~LinkedPlayerWindow() override {
        Stop();
        if (engine != nullptr) libvlc_release(engine);
    }

private:
    void Play(const std::string& path) {
        Stop();
        libvlc_media_t* media = libvlc_media_new_path(engine, path.c_str());
        if (media == nullptr) return;
        player = libvlc_media_player_new_from_media(media);
        if (player != nullptr) {
            libvlc_video_set_key_input(player, 1);
            libvlc_video_set_mouse_input(player, 1);
            libvlc_media_player_set_xwindow(player,
                                            static_cast<std::uint32_t>(ui.ClientArea->winId()));
            libvlc_media_player_play(player);
        }
        libvlc_media_release(media);
    }

    void Stop() {
        if (player == nullptr) return;
        libvlc_media_player_stop(player);
        while (libvlc_media_player_get_state(player) == libvlc_Playing)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        libvlc_media_player_release(player);
        player = nullptr;
    }

    Ui::MainForm ui;
    libvlc_instance_t* engine = nullptr;
    libvlc_media_player_t* player = nullptr;
};

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    LinkedPlayerWindow window;
    window.show();
    return application.exec();
}
