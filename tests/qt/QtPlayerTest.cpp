// The Qt library on Debian's libVLC under Xvfb: the player object's
// properties and signals, its video in the widget and in the Qt Quick item
// (software backend), and every order of destruction while it plays.
#include <corvane/Engine.h>
#include <corvane/qt/MediaPlayer.h>
#include <corvane/qt/VideoItem.h>
#include <corvane/qt/VideoWidget.h>

#include <gtest/gtest.h>

#include "QtSupport.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

// Under LeakSanitizer: the engine's plugins leak a little and are unloaded
// before the leak check, which then cannot even name them.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

namespace corvane::qt {
namespace {

const QString Clips = CORVANE_QT_CLIPS;

class QtPlayer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(setenv("CORVANE_REGISTRY", CORVANE_NO_REGISTRY, 1), 0);
        LoadEngineFromInstallation();
        ASSERT_EQ(EngineLastError, "");
        Result<Instance> started = Instance::create({"--aout=adummy", "--no-video-title-show"});
        ASSERT_TRUE(started) << started.error().text();
        instance.emplace(std::move(*started));
    }

    // A player of `clip`, loaded.
    std::unique_ptr<MediaPlayer> PlayerOf(const QString& clip) {
        auto player = std::make_unique<MediaPlayer>(*instance);
        player->setSource(QUrl::fromLocalFile(Clips + "/" + clip));
        EXPECT_TRUE(WaitUntil([&] { return player->mediaStatus() == MediaPlayer::LoadedMedia; }));
        return player;
    }

    // A widget of `size` on screen, showing `player`'s video.
    static std::unique_ptr<VideoWidget> WidgetOf(MediaPlayer* player, QSize size) {
        auto widget = std::make_unique<VideoWidget>();
        widget->setPlayer(player);
        widget->resize(size);
        widget->show();
        return widget;
    }

    std::optional<Instance> instance;
};

// A clip played to its end: the statuses in Qt's order, the position
// growing, the duration the clip's, every signal on the player's thread.
TEST_F(QtPlayer, TellsItsWayToTheEndInOrder) {
    MediaPlayer player(*instance);
    Witness witness(player);
    EXPECT_EQ(player.mediaStatus(), MediaPlayer::NoMedia);
    player.setSource(QUrl::fromLocalFile(Clips + "/bars.y4m"));
    ASSERT_TRUE(WaitUntil([&] { return player.mediaStatus() == MediaPlayer::LoadedMedia; }));
    player.play();
    ASSERT_TRUE(WaitUntil([&] { return player.mediaStatus() == MediaPlayer::EndOfMedia; }));
    Spin(200);

    EXPECT_EQ(witness.elsewhere, 0);
    ASSERT_GE(witness.statuses.size(), 3u);
    EXPECT_EQ(witness.statuses.front(), MediaPlayer::LoadingMedia);
    EXPECT_EQ(witness.statuses[1], MediaPlayer::LoadedMedia);
    EXPECT_EQ(witness.statuses.back(), MediaPlayer::EndOfMedia);
    for (std::size_t i = 2; i + 1 < witness.statuses.size(); ++i)
        EXPECT_TRUE(witness.statuses[i] == MediaPlayer::BufferingMedia ||
                    witness.statuses[i] == MediaPlayer::BufferedMedia)
            << "status " << i << ": " << witness.statuses[i];
    EXPECT_EQ(witness.states, (std::vector{MediaPlayer::PlayingState, MediaPlayer::StoppedState}));

    ASSERT_GE(witness.positions.size(), 3u);
    EXPECT_TRUE(std::is_sorted(witness.positions.begin(), witness.positions.end()))
        << testing::PrintToString(witness.positions) << testing::PrintToString(witness.seen);
    EXPECT_GT(witness.positions.back(), 2000);
    EXPECT_NEAR(player.duration(), 3000, 100);
    EXPECT_TRUE(player.isSeekable());
    EXPECT_EQ(player.error(), MediaPlayer::NoError);
    EXPECT_NE(std::find(witness.seen.begin(), witness.seen.end(), "videoFrame"),
              witness.seen.end());
    // The last picture stays.
    EXPECT_EQ(player.videoFrame().size(), QSize(160, 120));
}

// A text file named .mp4: InvalidMedia with an error that says so.
TEST_F(QtPlayer, TextFileNamedMp4IsInvalidMedia) {
    std::unique_ptr<MediaPlayer> player = PlayerOf("not-a-video.mp4");
    Witness witness(*player);
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return player->mediaStatus() == MediaPlayer::InvalidMedia; }));
    EXPECT_NE(player->error(), MediaPlayer::NoError);
    EXPECT_FALSE(player->errorString().isEmpty());
    EXPECT_EQ(witness.elsewhere, 0);
    EXPECT_NE(std::find(witness.seen.begin(), witness.seen.end(), "errorOccurred"),
              witness.seen.end());
}

// Setters: the engine takes them and the signals say so; a new source
// starts again from nothing.
TEST_F(QtPlayer, SettersAndANewSource) {
    std::unique_ptr<MediaPlayer> player = PlayerOf("bars.y4m");
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return player->position() > 0; }));
    Witness witness(*player);
    player->setPlaybackRate(2.0);
    EXPECT_EQ(player->playbackRate(), 2.0);
    player->setMuted(true);
    EXPECT_TRUE(player->isMuted());
    player->pause();
    ASSERT_TRUE(WaitUntil([&] { return player->playbackState() == MediaPlayer::PausedState; }));
    player->setPosition(500);
    EXPECT_EQ(player->position(), 500);
    player->setSource(QUrl::fromLocalFile(Clips + "/other.y4m"));
    EXPECT_EQ(player->playbackState(), MediaPlayer::StoppedState);
    EXPECT_EQ(player->position(), 0);
    ASSERT_TRUE(WaitUntil([&] { return player->mediaStatus() == MediaPlayer::LoadedMedia; }));
    EXPECT_NEAR(player->duration(), 2000, 100);
    // Nothing of the first clip arrives any more.
    Spin(300);
    EXPECT_EQ(player->mediaStatus(), MediaPlayer::LoadedMedia);
    EXPECT_EQ(player->position(), 0);
    EXPECT_EQ(witness.elsewhere, 0);
}

// The widget shows the bars, aspect kept with black bars, at two sizes; a
// widget much smaller than the video gets pictures of its own size.
TEST_F(QtPlayer, WidgetShowsTheBarsAtTwoSizes) {
    std::unique_ptr<MediaPlayer> player = PlayerOf("bars.y4m");
    const std::unique_ptr<VideoWidget> shown = WidgetOf(player.get(), QSize(320, 240));
    VideoWidget& widget = *shown;
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return ShowsBars(widget.grab().toImage(), widget.rect()); }));

    widget.resize(400, 150);  // the picture 200 × 150 in the middle
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shot = widget.grab().toImage();
        return ShowsBars(shot, QRect(100, 0, 200, 150)) &&
               Near(shot.pixelColor(40, 75), Qt::black) &&
               Near(shot.pixelColor(360, 75), Qt::black);
    }));
    widget.grab().save(Clips + "/widget.png");

    widget.resize(61, 45);  // 60 × 45 would fit: the engine's converters want even sizes
    ASSERT_TRUE(WaitUntil([&] { return player->videoFrame().size() == QSize(60, 44); }));
    ASSERT_TRUE(WaitUntil([&] { return ShowsBars(widget.grab().toImage(), QRect(0, 0, 60, 45)); }));
}

// The format negotiated again halfway through a clip of one key frame: the
// new pictures show the bars, not what a decoder without its reference
// pictures makes.
TEST_F(QtPlayer, NewFormatHalfwayShowsTheVideo) {
    std::unique_ptr<MediaPlayer> player = PlayerOf("bars.mp4");
    const std::unique_ptr<VideoWidget> shown = WidgetOf(player.get(), QSize(160, 120));
    VideoWidget& widget = *shown;
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return player->position() > 500; }));
    widget.resize(80, 60);
    // The picture's own 4:3, not the engine's buffers' 160 × 128.
    ASSERT_TRUE(WaitUntil([&] { return player->videoFrame().size() == QSize(80, 60); }));
    Spin(100);
    EXPECT_TRUE(ShowsBars(widget.grab().toImage(), widget.rect()));
}

// Pixels twice as wide as high: the pictures come in square pixels, twice
// as wide as the clip's, and fill a widget of that shape.
TEST_F(QtPlayer, WidePixelsKeepTheirShape) {
    std::unique_ptr<MediaPlayer> player = PlayerOf("wide-pixels.mp4");
    const std::unique_ptr<VideoWidget> widget = WidgetOf(player.get(), QSize(320, 120));
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return player->videoFrame().size() == QSize(320, 120); }));
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shot = widget->grab().toImage();
        return ShowsBars(shot, widget->rect()) && Near(shot.pixelColor(4, 60), Qt::red) &&
               Near(shot.pixelColor(315, 60), Qt::blue);
    }));
}

// The item shows the bars with the software backend, in each fill mode.
TEST_F(QtPlayer, ItemShowsTheBarsAtTwoSizes) {
    std::unique_ptr<MediaPlayer> player = PlayerOf("bars.y4m");
    QQuickWindow window;
    window.setColor(Qt::black);
    auto* item = new VideoItem(window.contentItem());
    item->setPlayer(player.get());
    window.resize(320, 240);
    item->setSize(window.size());
    window.show();
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return ShowsBars(window.grabWindow(), QRect(0, 0, 320, 240)); }));

    window.resize(400, 150);
    item->setSize(window.size());
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shot = window.grabWindow();
        return ShowsBars(shot, QRect(100, 0, 200, 150)) && Near(shot.pixelColor(40, 75), Qt::black);
    }));
    window.grabWindow().save(Clips + "/item.png");

    item->setFillMode(VideoItem::Stretch);
    ASSERT_TRUE(WaitUntil([&] { return ShowsBars(window.grabWindow(), QRect(0, 0, 400, 150)); }));
    // Cropped: the middle 160 × 60 of the picture, all green at the middle.
    item->setFillMode(VideoItem::PreserveAspectCrop);
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shot = window.grabWindow();
        return Near(shot.pixelColor(200, 75), Qt::green) &&
               Near(shot.pixelColor(20, 75), Qt::red) && Near(shot.pixelColor(380, 75), Qt::blue);
    }));
}

// Two players, each with an item, at once in one window.
TEST_F(QtPlayer, TwoPlayersAtOnce) {
    std::unique_ptr<MediaPlayer> first = PlayerOf("bars.y4m");
    std::unique_ptr<MediaPlayer> second = PlayerOf("other.y4m");
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(640, 240);
    auto* left = new VideoItem(window.contentItem());
    auto* right = new VideoItem(window.contentItem());
    left->setSize(QSizeF(320, 240));
    right->setSize(QSizeF(320, 240));
    right->setX(320);
    left->setPlayer(first.get());
    right->setPlayer(second.get());
    window.show();
    first->play();
    second->play();
    ASSERT_TRUE(WaitUntil([&] {
        const QImage shot = window.grabWindow();
        return ShowsBars(shot, QRect(0, 0, 320, 240)) &&
               Near(shot.pixelColor(400, 120), Qt::blue) &&
               Near(shot.pixelColor(560, 120), Qt::yellow);
    }));
}

// The QML module: both types in QML, a binding that follows `position` (as
// the example's seek slider does) and the bars in the item.
TEST_F(QtPlayer, QmlModuleGivesBothTypes) {
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Corvane
        Item {
            property alias player: player
            property real shown: player.position
            width: 320
            height: 240
            MediaPlayer { id: player }
            VideoItem { anchors.fill: parent; player: player }
        })",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* player = root->property("player").value<MediaPlayer*>();
    ASSERT_NE(player, nullptr);
    QQuickWindow window;
    window.setColor(Qt::black);
    window.resize(320, 240);
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    window.show();
    player->setSource(QUrl::fromLocalFile(Clips + "/bars.y4m"));
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return root->property("shown").toReal() > 500; }));
    ASSERT_TRUE(WaitUntil([&] { return ShowsBars(window.grabWindow(), QRect(0, 0, 320, 240)); }));
}

// Destroying the output, the player or both while the video plays, in each
// order: no crash (AddressSanitizer watches in linux-asan), and an output
// whose player went keeps its last picture.
enum class Output {
    Widget,
    Item
};
enum class First {
    Output,
    Player
};

class Destruction : public QtPlayer,
                    public testing::WithParamInterface<std::tuple<Output, First>> {};

TEST_P(Destruction, WhilePlaying) {
    const auto [kind, first] = GetParam();
    std::unique_ptr<MediaPlayer> player = PlayerOf("bars.y4m");
    std::unique_ptr<QWidget> widget;
    std::unique_ptr<QQuickWindow> window;
    if (kind == Output::Widget) {
        widget = WidgetOf(player.get(), QSize(320, 240));
    } else {
        window = std::make_unique<QQuickWindow>();
        auto* item = new VideoItem(window->contentItem());
        item->setPlayer(player.get());
        item->setSize(QSizeF(320, 240));
        window->resize(320, 240);
        window->show();
    }
    int frames = 0;
    QObject::connect(player.get(), &MediaPlayer::videoFrameChanged, [&] { ++frames; });
    player->play();
    ASSERT_TRUE(WaitUntil([&] { return frames > 2; }));
    if (first == First::Output) {
        widget.reset();
        window.reset();
        Spin(300);
        EXPECT_EQ(player->playbackState(), MediaPlayer::PlayingState);
        player.reset();
    } else {
        player.reset();
        Spin(300);
        if (widget) {
            EXPECT_TRUE(ShowsBars(widget->grab().toImage(), widget->rect()));
        } else {
            EXPECT_TRUE(ShowsBars(window->grabWindow(), QRect(0, 0, 320, 240)));
        }
        widget.reset();
        window.reset();
    }
    Spin(100);
}

INSTANTIATE_TEST_SUITE_P(EachOrder, Destruction,
                         testing::Combine(testing::Values(Output::Widget, Output::Item),
                                          testing::Values(First::Output, First::Player)));

}  // namespace
}  // namespace corvane::qt

int main(int argc, char* argv[]) {
    // No GPU needed: Qt Quick draws with its software backend.
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
