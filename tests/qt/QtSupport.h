// What the tests of the Qt library share: waiting while Qt's events run, a
// witness of a player's signals and the colours of a screenshot.
#pragma once

#include <corvane/qt/MediaPlayer.h>

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include <cstdlib>
#include <string>
#include <vector>

namespace corvane::qt {

// Runs Qt's events until `done` or `milliseconds` have passed; whether it came.
template <class Done>
bool WaitUntil(Done done, int milliseconds = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// Runs Qt's events for `milliseconds`.
inline void Spin(int milliseconds) {
    WaitUntil([] { return false; }, milliseconds);
}

// Every signal of a player in the order it came, each checked to arrive on
// the player's own thread, with the statuses and positions it told.
class Witness {
public:
    explicit Witness(MediaPlayer& player) : player_(player) {
        Watch(&MediaPlayer::sourceChanged, "source");
        Watch(&MediaPlayer::positionChanged, "position");
        Watch(&MediaPlayer::durationChanged, "duration");
        Watch(&MediaPlayer::volumeChanged, "volume");
        Watch(&MediaPlayer::mutedChanged, "muted");
        Watch(&MediaPlayer::playbackRateChanged, "playbackRate");
        Watch(&MediaPlayer::playbackStateChanged, "playbackState");
        Watch(&MediaPlayer::mediaStatusChanged, "mediaStatus");
        Watch(&MediaPlayer::errorChanged, "error");
        Watch(&MediaPlayer::errorOccurred, "errorOccurred");
        Watch(&MediaPlayer::seekableChanged, "seekable");
        Watch(&MediaPlayer::audioTracksChanged, "audioTracks");
        Watch(&MediaPlayer::activeAudioTrackChanged, "activeAudioTrack");
        Watch(&MediaPlayer::subtitleTracksChanged, "subtitleTracks");
        Watch(&MediaPlayer::activeSubtitleTrackChanged, "activeSubtitleTrack");
        Watch(&MediaPlayer::videoFrameChanged, "videoFrame");
    }

    std::vector<std::string> seen;  // the signals' names
    std::vector<MediaPlayer::MediaStatus> statuses;
    std::vector<MediaPlayer::PlaybackState> states;
    std::vector<qint64> positions;
    int elsewhere = 0;  // signals that came on another thread

private:
    template <class Signal>
    void Watch(Signal signal, const char* name) {
        // Direct: the slot runs on whatever thread emits.
        QObject::connect(
            &player_, signal, &player_,
            [this, name] {
                if (QThread::currentThread() != player_.thread()) ++elsewhere;
                seen.emplace_back(name);
                const std::string kind = name;
                if (kind == "mediaStatus") statuses.push_back(player_.mediaStatus());
                if (kind == "playbackState") states.push_back(player_.playbackState());
                if (kind == "position") positions.push_back(player_.position());
            },
            Qt::DirectConnection);
    }

    MediaPlayer& player_;
};

// Whether `colour` is `expected` give or take what scaling and the
// conversion from YUV change.
inline bool Near(QColor colour, QColor expected) {
    return std::abs(colour.red() - expected.red()) < 60 &&
           std::abs(colour.green() - expected.green()) < 60 &&
           std::abs(colour.blue() - expected.blue()) < 60;
}

// Whether `shot` shows red, green and blue bars side by side in `picture`.
inline bool ShowsBars(const QImage& shot, const QRect& picture) {
    const int y = picture.center().y();
    const int third = picture.width() / 3;
    return Near(shot.pixelColor(picture.left() + third / 2, y), Qt::red) &&
           Near(shot.pixelColor(picture.left() + third + third / 2, y), Qt::green) &&
           Near(shot.pixelColor(picture.left() + 2 * third + third / 2, y), Qt::blue);
}

}  // namespace corvane::qt
