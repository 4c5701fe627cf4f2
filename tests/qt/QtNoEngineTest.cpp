// The Qt library without an engine: the player object says so in `error`
// and `errorString`, everything else changes nothing, and no message box
// (the binding's presenter) is ever reached.
#include <corvane/Engine.h>
#include <corvane/MessagePresenter.h>
#include <corvane/qt/MediaPlayer.h>
#include <corvane/qt/VideoWidget.h>

#include <gtest/gtest.h>

#include "QtSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

// Under LeakSanitizer: the D-Bus library that Qt's platform plugin starts
// keeps a buffer to the end.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace corvane::qt {
namespace {

TEST(QtNoEngine, ThePlayerTellsAndShowsNoBox) {
    // The registered installation directory holds no engine.
    const QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString registry = work.filePath("registry.reg");
    QFile file(registry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\VideoLAN\\VLC]\n\"InstallDir\"=\"" +
               work.path().toUtf8() + "\"\n");
    file.close();
    ASSERT_EQ(setenv("CORVANE_REGISTRY", registry.toLocal8Bit().constData(), 1), 0);
    int boxes = 0;
    SetMessagePresenter([&](const std::string&, const std::string&) { ++boxes; });

    MediaPlayer player;
    EXPECT_EQ(player.error(), MediaPlayer::EngineError);
    // The typed layer's words.
    EXPECT_EQ(player.errorString().toStdString(), Instance::create().error().text());
    EXPECT_NE(player.errorString().indexOf("the engine is not loaded"), -1);

    Witness witness(player);
    VideoWidget widget;
    widget.setPlayer(&player);
    widget.resize(160, 120);
    widget.show();
    player.setSource(QUrl::fromLocalFile("/nowhere/clip.mp4"));
    player.setVolume(0.5f);
    player.setMuted(true);
    player.setPlaybackRate(2.0);
    player.setPosition(1000);
    player.setActiveAudioTrack(0);
    player.play();
    player.pause();
    player.stop();
    Spin(200);
    EXPECT_EQ(player.source().toLocalFile(), "/nowhere/clip.mp4");
    EXPECT_EQ(player.mediaStatus(), MediaPlayer::NoMedia);
    EXPECT_EQ(player.playbackState(), MediaPlayer::StoppedState);
    EXPECT_EQ(player.error(), MediaPlayer::EngineError);
    EXPECT_EQ(witness.seen, std::vector<std::string>{"source"});
    EXPECT_TRUE(Near(widget.grab().toImage().pixelColor(80, 60), Qt::black));
    EXPECT_EQ(boxes, 0);
}

}  // namespace
}  // namespace corvane::qt

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
