/// @file
/// corvane::qt::MediaPlayer: a media player with Qt's properties and
/// signals, on the engine that Corvane loads at run time.
#pragma once

#include <corvane/qt/Export.h>

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace corvane {
class Event;
class Instance;
}  // namespace corvane

namespace corvane::qt {

/// Plays one media at a time, as Qt Multimedia's QMediaPlayer does, through
/// the libVLC engine found at run time. Its video goes to a VideoWidget or a
/// VideoItem whose `player` it is: the engine opens no window of its own.
///
/// Threads: every property changes, and every signal is emitted, on the
/// thread the object lives on (the GUI thread, typically); what the engine
/// reports on its own threads is queued to it. Call it from that thread.
///
/// Without a usable engine (none installed, one too old) the object still
/// exists: `error` is EngineError and `errorString` says why, in the words
/// of the typed layer (Result.h); play() and the setters then change
/// nothing. No message box is ever shown.
class CORVANE_QT_EXPORT MediaPlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// What it plays: a local file (a file: URL or a path) or a location the
    /// engine reads (http:, rtsp: …). Setting it stops what played.
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    /// The play time in milliseconds; setting it seeks.
    Q_PROPERTY(qint64 position READ position WRITE setPosition NOTIFY positionChanged)
    /// The media's length in milliseconds; 0 while unknown.
    Q_PROPERTY(qint64 duration READ duration NOTIFY durationChanged)
    /// The volume, 0.0 (silent) to 1.0 (as recorded).
    Q_PROPERTY(float volume READ volume WRITE setVolume NOTIFY volumeChanged)
    /// Whether the sound is muted.
    Q_PROPERTY(bool muted READ isMuted WRITE setMuted NOTIFY mutedChanged)
    /// The speed, 1.0 normal.
    Q_PROPERTY(
        qreal playbackRate READ playbackRate WRITE setPlaybackRate NOTIFY playbackRateChanged)
    /// Stopped, playing or paused.
    Q_PROPERTY(PlaybackState playbackState READ playbackState NOTIFY playbackStateChanged)
    /// Where the media is: loading, loaded, buffering, at its end, invalid.
    Q_PROPERTY(MediaStatus mediaStatus READ mediaStatus NOTIFY mediaStatusChanged)
    /// The last error; NoError when there is none.
    Q_PROPERTY(Error error READ error NOTIFY errorChanged)
    /// The last error for people; empty when there is none.
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorChanged)
    /// Whether setting `position` can seek.
    Q_PROPERTY(bool seekable READ isSeekable NOTIFY seekableChanged)
    /// The names of the media's audio tracks.
    Q_PROPERTY(QStringList audioTracks READ audioTracks NOTIFY audioTracksChanged)
    /// The index in `audioTracks` of the one playing; -1 for none.
    Q_PROPERTY(int activeAudioTrack READ activeAudioTrack WRITE setActiveAudioTrack NOTIFY
                   activeAudioTrackChanged)
    /// The names of the media's subtitle tracks.
    Q_PROPERTY(QStringList subtitleTracks READ subtitleTracks NOTIFY subtitleTracksChanged)
    /// The index in `subtitleTracks` of the one shown; -1 for none.
    Q_PROPERTY(int activeSubtitleTrack READ activeSubtitleTrack WRITE setActiveSubtitleTrack NOTIFY
                   activeSubtitleTrackChanged)

public:
    /// As QMediaPlayer::PlaybackState.
    enum PlaybackState {
        StoppedState,
        PlayingState,
        PausedState
    };
    Q_ENUM(PlaybackState)
    /// As QMediaPlayer::MediaStatus: NoMedia without a source; LoadingMedia
    /// while the engine opens it; LoadedMedia when it is ready (or stopped);
    /// BufferingMedia while it fills its buffers; BufferedMedia while it
    /// plays; EndOfMedia at its end; InvalidMedia when the engine cannot
    /// play it (`error` says why).
    enum MediaStatus {
        NoMedia,         ///< no source
        LoadingMedia,    ///< the engine opens it
        LoadedMedia,     ///< ready, or stopped
        BufferingMedia,  ///< filling its buffers
        BufferedMedia,   ///< playing
        EndOfMedia,      ///< played to its end
        InvalidMedia     ///< the engine cannot play it
    };
    Q_ENUM(MediaStatus)
    /// As QMediaPlayer::Error, and EngineError: no usable engine, or the
    /// engine refused a call.
    enum Error {
        NoError,        ///< none
        ResourceError,  ///< the engine could not open or read the source
        FormatError,    ///< the source holds nothing the engine can play
        EngineError     ///< no usable engine, or the engine refused
    };
    Q_ENUM(Error)

    /// A player on the program's engine: loads it from the installation
    /// (LoadEngineFromInstallation()) unless one is loaded, and shares one
    /// Instance with the other players made this way while any lives. As
    /// loading, not thread-safe: make these players on one thread (the GUI's).
    explicit MediaPlayer(QObject* parent = nullptr);
    /// A player on `instance`, started with the program's own options.
    explicit MediaPlayer(const Instance& instance, QObject* parent = nullptr);
    /// Stops the engine's player; the video outputs keep their last picture.
    ~MediaPlayer() override;

    /// The source played; empty for none.
    QUrl source() const;
    /// Plays `source` from now on (stopped: call play()); an empty one stops.
    void setSource(const QUrl& source);
    /// The play time in milliseconds.
    qint64 position() const;
    /// Seeks to `position` milliseconds.
    void setPosition(qint64 position);
    /// The media's length in milliseconds; 0 while unknown.
    qint64 duration() const;
    /// The volume, 0.0 to 1.0.
    float volume() const;
    /// Sets the volume, 0.0 to 1.0 (clamped).
    void setVolume(float volume);
    /// Whether the sound is muted.
    bool isMuted() const;
    /// Mutes or unmutes.
    void setMuted(bool muted);
    /// The speed, 1.0 normal.
    qreal playbackRate() const;
    /// Plays at `rate` times the normal speed, if the engine can.
    void setPlaybackRate(qreal rate);
    /// Stopped, playing or paused.
    PlaybackState playbackState() const;
    /// Where the media is.
    MediaStatus mediaStatus() const;
    /// The last error; NoError when there is none.
    Error error() const;
    /// The last error for people.
    QString errorString() const;
    /// Whether setPosition() can seek.
    bool isSeekable() const;
    /// The names of the audio tracks.
    QStringList audioTracks() const;
    /// The index in audioTracks() of the one playing; -1 for none.
    int activeAudioTrack() const;
    /// Plays audio track `index` of audioTracks(); -1 for none.
    void setActiveAudioTrack(int index);
    /// The names of the subtitle tracks.
    QStringList subtitleTracks() const;
    /// The index in subtitleTracks() of the one shown; -1 for none.
    int activeSubtitleTrack() const;
    /// Shows subtitle track `index` of subtitleTracks(); -1 for none.
    void setActiveSubtitleTrack(int index);

    /// The picture of the video shown last, RGB32, sharing the engine's
    /// buffer (no copy: the buffer is the image's until its last copy goes);
    /// a null image before the first. For video outputs.
    QImage videoFrame() const;
    /// Tells the engine the size, in device pixels, at which the video is
    /// shown: pictures larger than that are scaled down by the engine, and
    /// the engine's format is changed when the size that would fit is more
    /// than a quarter away from the one in use. For video outputs.
    void setVideoSizeHint(QSize size);

public slots:
    /// Plays from where it is, or from the start.
    void play();
    /// Pauses.
    void pause();
    /// Stops; `position` goes back to 0.
    void stop();

signals:
    /// `source` changed.
    void sourceChanged(const QUrl& source);
    /// `position` changed.
    void positionChanged(qint64 position);
    /// `duration` changed.
    void durationChanged(qint64 duration);
    /// `volume` changed.
    void volumeChanged(float volume);
    /// `muted` changed.
    void mutedChanged(bool muted);
    /// `playbackRate` changed.
    void playbackRateChanged(qreal rate);
    /// `playbackState` changed.
    void playbackStateChanged(corvane::qt::MediaPlayer::PlaybackState state);
    /// `mediaStatus` changed.
    void mediaStatusChanged(corvane::qt::MediaPlayer::MediaStatus status);
    /// `error` or `errorString` changed (also back to NoError).
    void errorChanged();
    /// An error happened: the new `error` and `errorString`.
    void errorOccurred(corvane::qt::MediaPlayer::Error error, const QString& errorString);
    /// `seekable` changed.
    void seekableChanged(bool seekable);
    /// `audioTracks` changed.
    void audioTracksChanged();
    /// `activeAudioTrack` changed.
    void activeAudioTrackChanged();
    /// `subtitleTracks` changed.
    void subtitleTracksChanged();
    /// `activeSubtitleTrack` changed.
    void activeSubtitleTrackChanged();
    /// A new picture is in videoFrame().
    void videoFrameChanged();

private:
    struct State;
    void Start(const Instance& instance);
    void Arrived(const Event& event);
    void SetStatus(MediaStatus status);
    void SetState(PlaybackState state);
    void SetError(Error error, const QString& text);
    void SetPositionValue(qint64 position);
    void SetDurationValue(qint64 duration);
    void ReadTracks();

    std::unique_ptr<State> d_;
};

}  // namespace corvane::qt
