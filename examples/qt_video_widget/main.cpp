// Plays a file in a window of its own: a VideoWidget paints the frames of
// the engine's video callbacks. Closes at the end of the file.
//
//   qt_video_widget FILE
#include <corvane/qt/MediaPlayer.h>
#include <corvane/qt/VideoWidget.h>

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qt_video_widget FILE\n");
        return 2;
    }
    using corvane::qt::MediaPlayer;
    MediaPlayer player;
    const auto fail = [&](const QString& text) {
        std::fprintf(stderr, "qt_video_widget: %s\n", qPrintable(text));
        application.exit(1);
    };
    if (player.error() != MediaPlayer::NoError) return fail(player.errorString()), 1;

    corvane::qt::VideoWidget widget;
    widget.setPlayer(&player);
    widget.setWindowTitle("qt_video_widget");
    widget.resize(320, 240);
    widget.show();
    // The signals come on this, the GUI thread: no marshalling by hand.
    QObject::connect(&player, &MediaPlayer::mediaStatusChanged,
                     [&](MediaPlayer::MediaStatus status) {
                         if (status == MediaPlayer::EndOfMedia) application.quit();
                     });
    QObject::connect(
        &player, &MediaPlayer::errorOccurred, &application,
        [&](MediaPlayer::Error, const QString& text) { fail(text); }, Qt::QueuedConnection);
    player.setSource(QUrl::fromUserInput(argv[1], QDir::currentPath(), QUrl::AssumeLocalFile));
    player.play();
    return application.exec();
}
