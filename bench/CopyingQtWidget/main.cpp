// The Qt widget example as it was before the Qt library, kept as a peer of
// the benchmarks: it copies each frame into a QImage and marshals the end to
// the GUI thread by hand. Plays a file in a window of its own through the
// video callbacks; the widget paints each frame. Closes at the end of the file.
// Its engine instance has the Qt library's options, so that both do the same
// work: no title drawn over the first seconds of the video.
//
//   CopyingQtWidget FILE
#include "VideoWidget.h"

#include <corvane/Engine.h>

#include <QApplication>
#include <QMetaObject>

#include <cstdio>

int main(int argc, char* argv[]) try {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: CopyingQtWidget FILE\n");
        return 2;
    }
    using namespace corvane;
    LoadEngineFromInstallation();
    const auto instance = Instance::create({"--no-video-title-show"}).value();
    const auto player = MediaPlayer::create(Media::fromPath(instance, argv[1]).value()).value();

    VideoWidget widget(player);
    widget.setWindowTitle("CopyingQtWidget");
    widget.resize(320, 240);
    widget.show();
    // The end arrives on the binding's event thread: the quit goes to Qt's.
    const auto ended = player
                           .on(PlayerEvent::EndReached,
                               [&] {
                                   QMetaObject::invokeMethod(&application, &QApplication::quit,
                                                             Qt::QueuedConnection);
                               })
                           .value();
    player.play().value();
    return application.exec();
} catch (const corvane::EngineError& error) {
    std::fprintf(stderr, "CopyingQtWidget: %s\n", error.what());
    return 1;
}
