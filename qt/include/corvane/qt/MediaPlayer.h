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
        NoMedia,
        LoadingMedia,
        LoadedMedia,
        BufferingMedia,
        BufferedMedia,
        EndOfMedia,
        InvalidMedia
    };
    Q_ENUM(MediaStatus)
    /// As QMediaPlayer::Error, and EngineError: no usable engine, or the
    /// engine refused a call.
    enum Error {
        NoError,
        ResourceError,  ///< the engine could not open or read the source
        FormatError,    ///< the source holds nothing the engine can play
        EngineError     ///< no usable engine, or the engine refused
    };
    Q_ENUM(Error)

    /// A player on the program's engine: loads it from the installation
    /// (LoadEngineFromInstallation()) unless one is loaded, and shares one
    /// Instance with the other players made this way.
    explicit MediaPlayer(QObject* parent = nullptr);
    /// A player on `instance`, started with the program's own options.
    explicit MediaPlayer(const Instance& instance, QObject* parent = nullptr);
    /// Stops the engine's player; the video outputs keep their last picture.
    ~MediaPlayer() override;

    QUrl source() const;
    void setSource(const QUrl& source);
    qint64 position() const;
    void setPosition(qint64 position);
    qint64 duration() const;
    float volume() const;
    void setVolume(float volume);
    bool isMuted() const;
    void setMuted(bool muted);
    qreal playbackRate() const;
    void setPlaybackRate(qreal rate);
    PlaybackState playbackState() const;
    MediaStatus mediaStatus() const;
    Error error() const;
    QString errorString() const;
    bool isSeekable() const;
    QStringList audioTracks() const;
    int activeAudioTrack() const;
    void setActiveAudioTrack(int index);
    QStringList subtitleTracks() const;
    int activeSubtitleTrack() const;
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
    void sourceChanged(const QUrl& source);
    void positionChanged(qint64 position);
    void durationChanged(qint64 duration);
    void volumeChanged(float volume);
    void mutedChanged(bool muted);
    void playbackRateChanged(qreal rate);
    void playbackStateChanged(corvane::qt::MediaPlayer::PlaybackState state);
    void mediaStatusChanged(corvane::qt::MediaPlayer::MediaStatus status);
    void errorChanged();
    /// An error happened: the new `error` and `errorString`.
    void errorOccurred(corvane::qt::MediaPlayer::Error error, const QString& errorString);
    void seekableChanged(bool seekable);
    void audioTracksChanged();
    void activeAudioTrackChanged();
    void subtitleTracksChanged();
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
