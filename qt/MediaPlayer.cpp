#include <corvane/qt/MediaPlayer.h>

#include "FrameStore.h"

#include <corvane/Engine.h>

#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace corvane::qt {

namespace {

// The events the object follows; the second list only from the engines
// that have them (3.0.0).
constexpr std::initializer_list<PlayerEvent> Followed = {
    PlayerEvent::MediaChanged,  PlayerEvent::Opening,          PlayerEvent::Buffering,
    PlayerEvent::Playing,       PlayerEvent::Paused,           PlayerEvent::Stopped,
    PlayerEvent::EndReached,    PlayerEvent::EncounteredError, PlayerEvent::TimeChanged,
    PlayerEvent::LengthChanged, PlayerEvent::SeekableChanged};
constexpr std::initializer_list<PlayerEvent> FollowedFrom3 = {
    PlayerEvent::ESAdded, PlayerEvent::ESDeleted, PlayerEvent::ESSelected,
    PlayerEvent::Muted,   PlayerEvent::Unmuted,   PlayerEvent::AudioVolume};

// The instance of the players made without one: shared while any lives.
Result<std::shared_ptr<const Instance>> SharedInstance() {
    static std::weak_ptr<const Instance> shared;
    if (std::shared_ptr<const Instance> alive = shared.lock()) return alive;
    LoadEngineFromInstallation();
    // The title that the engine would print over the first seconds of the
    // video belongs to the program's own interface.
    Result<Instance> created = Instance::create({"--no-video-title-show"});
    if (!created) return Unexpected{std::move(created).error()};
    auto instance = std::make_shared<const Instance>(std::move(*created));
    shared = instance;
    return instance;
}

Result<Media> MediaOf(const Instance& instance, const QUrl& source) {
    if (source.isLocalFile()) return Media::fromPath(instance, source.toLocalFile().toStdString());
    if (source.scheme().isEmpty())
        return Media::fromPath(instance, source.toString().toStdString());
    return Media::fromLocation(instance, source.toString(QUrl::FullyEncoded).toStdString());
}

// The tracks of one kind, without the engine's "Disable" entry.
struct Tracks {
    std::vector<int> ids;
    QStringList names;
    int active = -1;

    Tracks() = default;
    Tracks(const std::vector<TrackDescription>& all, int playing) {
        for (const TrackDescription& track : all) {
            if (track.id < 0) continue;
            if (track.id == playing) active = int(ids.size());
            ids.push_back(track.id);
            names.push_back(QString::fromStdString(track.name));
        }
    }

    struct Changed {
        bool names;
        bool active;
    };
    // Takes `now` in place of these; says what changed.
    Changed Take(Tracks now) {
        const Changed changed{names != now.names, active != now.active};
        *this = std::move(now);
        return changed;
    }
};

}  // namespace

struct MediaPlayer::State {
    std::shared_ptr<const Instance> sharedInstance;  // when made without an instance
    std::optional<corvane::MediaPlayer> player;      // none without a usable engine
    std::shared_ptr<detail::FrameStore> frames = std::make_shared<detail::FrameStore>();
    VideoSink sink;
    std::vector<Subscription> playerEvents;
    std::vector<Subscription> mediaEvents;
    unsigned mediaGeneration = 0;  // counts the media set: older media's events are dropped
    int mediaChanges = 0;          // media set whose MediaChanged has not arrived yet
    bool started = false;          // the media has been opened since it was set
    std::atomic<bool> framePending{false};  // a videoFrameChanged is queued

    QUrl source;
    qint64 position = 0;
    qint64 duration = 0;
    float volume = 1.0f;
    bool muted = false;
    qreal rate = 1.0;
    PlaybackState state = StoppedState;
    MediaStatus status = NoMedia;
    Error error = NoError;
    QString errorString;
    bool seekable = false;
    Tracks audio;
    Tracks subtitles;
};

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent), d_(std::make_unique<State>()) {
    Result<std::shared_ptr<const Instance>> instance = SharedInstance();
    if (!instance) {
        SetError(EngineError, QString::fromStdString(instance.error().text()));
        return;
    }
    d_->sharedInstance = *instance;
    Start(*d_->sharedInstance);
}

MediaPlayer::MediaPlayer(const Instance& instance, QObject* parent)
    : QObject(parent), d_(std::make_unique<State>()) {
    Start(instance);
}

void MediaPlayer::Start(const Instance& instance) {
    Result<corvane::MediaPlayer> player = corvane::MediaPlayer::create(instance);
    if (!player) {
        SetError(EngineError, QString::fromStdString(player.error().text()));
        return;
    }
    // The video always goes to memory, even before an output shows it: the
    // engine must never open a window of its own.
    Result<VideoSink> sink = VideoSink::install(*player, d_->frames->Callbacks());
    if (!sink) {
        SetError(EngineError, QString::fromStdString(sink.error().text()));
        return;
    }
    d_->sink = std::move(*sink);
    // Read on the engine's decoder thread: the media's first video track.
    // Not the player's choice of track, which would take the lock that a
    // stop() holds while it waits for this thread. The copy of the player
    // goes in the destructor (the sink's callables may hold the store longer).
    d_->frames->SetTrackSource([player = *player]() -> std::optional<VideoTrack> {
        const std::optional<Media> media = player.media();
        if (!media) return std::nullopt;
        const Result<std::vector<Track>> tracks = media->tracks();
        if (!tracks) return std::nullopt;
        for (const Track& track : *tracks)
            if (track.video) return track.video;
        return std::nullopt;
    });
    std::vector<PlayerEvent> kinds(Followed);
    if (EngineVersion >= 0x030000) kinds.insert(kinds.end(), FollowedFrom3);
    for (const PlayerEvent kind : kinds) {
        // On the instance's dispatcher: queued to this object's thread.
        Result<Subscription> subscription = player->on(kind, [this](const Event& event) {
            QMetaObject::invokeMethod(
                this, [this, event] { Arrived(event); }, Qt::QueuedConnection);
        });
        if (!subscription) {
            SetError(EngineError, QString::fromStdString(subscription.error().text()));
            return;
        }
        d_->playerEvents.push_back(std::move(*subscription));
    }
    d_->frames->SetArrived([this] {
        // One videoFrameChanged queued at a time: a busy GUI skips pictures
        // rather than piling them up.
        if (d_->framePending.exchange(true)) return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                d_->framePending = false;
                emit videoFrameChanged();
            },
            Qt::QueuedConnection);
    });
    d_->player = std::move(*player);
}

MediaPlayer::~MediaPlayer() {
    // Nothing more is queued to this object once these return; what is
    // queued already goes with it.
    d_->frames->SetArrived(nullptr);
    d_->frames->SetTrackSource(nullptr);
    d_->playerEvents.clear();
    d_->mediaEvents.clear();
    if (d_->player) (void)d_->player->stop();
}

void MediaPlayer::Arrived(const Event& event) {
    if (!d_->player) return;  // queued before Start() gave up
    const PlayerEvent kind = event.playerEvent();
    if (kind == PlayerEvent::MediaChanged) {
        --d_->mediaChanges;
        return;
    }
    if (d_->mediaChanges > 0) return;  // about a media set before the current one
    switch (kind) {
        case PlayerEvent::Opening:
            d_->started = true;
            if (d_->status != LoadedMedia) SetStatus(LoadingMedia);
            break;
        case PlayerEvent::Buffering:
            SetStatus(event.buffering() < 100.0f ? BufferingMedia : BufferedMedia);
            break;
        case PlayerEvent::Playing:
            SetState(PlayingState);
            SetStatus(BufferedMedia);
            ReadTracks();
            break;
        case PlayerEvent::Paused: SetState(PausedState); break;
        case PlayerEvent::Stopped:
            SetState(StoppedState);
            // At the end the position stays there, as Qt's players keep it.
            if (d_->status == InvalidMedia || d_->status == EndOfMedia) break;
            SetStatus(LoadedMedia);
            SetPositionValue(0);
            break;
        case PlayerEvent::EndReached:
            SetState(StoppedState);
            if (d_->player->mediaStatus() == corvane::MediaStatus::InvalidMedia) {
                SetStatus(InvalidMedia);
                SetError(FormatError,
                         "the engine found nothing to play in " + d_->source.toString());
            } else {
                SetPositionValue(d_->duration);
                SetStatus(EndOfMedia);
            }
            break;
        case PlayerEvent::EncounteredError:
            SetState(StoppedState);
            SetStatus(InvalidMedia);
            SetError(ResourceError, "the engine could not open or read " + d_->source.toString());
            break;
        case PlayerEvent::TimeChanged:
            if (d_->status != EndOfMedia) SetPositionValue(event.time().count());
            break;
        case PlayerEvent::LengthChanged: SetDurationValue(event.length().count()); break;
        case PlayerEvent::SeekableChanged:
            if (std::exchange(d_->seekable, event.flag()) != d_->seekable)
                emit seekableChanged(d_->seekable);
            break;
        case PlayerEvent::Muted:
        case PlayerEvent::Unmuted: {
            const bool muted = kind == PlayerEvent::Muted;
            if (std::exchange(d_->muted, muted) != muted) emit mutedChanged(muted);
            break;
        }
        case PlayerEvent::AudioVolume:
            if (std::exchange(d_->volume, event.volume()) != d_->volume)
                emit volumeChanged(d_->volume);
            break;
        case PlayerEvent::ESAdded:
        case PlayerEvent::ESDeleted:
        case PlayerEvent::ESSelected: ReadTracks(); break;
        default: break;
    }
}

void MediaPlayer::SetStatus(MediaStatus status) {
    if (std::exchange(d_->status, status) != status) emit mediaStatusChanged(status);
}

void MediaPlayer::SetState(PlaybackState state) {
    if (std::exchange(d_->state, state) != state) emit playbackStateChanged(state);
}

void MediaPlayer::SetError(Error error, const QString& text) {
    if (d_->error == error && d_->errorString == text) return;
    d_->error = error;
    d_->errorString = text;
    emit errorChanged();
    if (error != NoError) emit errorOccurred(error, text);
}

void MediaPlayer::SetPositionValue(qint64 position) {
    position = std::max<qint64>(position, 0);
    if (std::exchange(d_->position, position) != position) emit positionChanged(position);
}

void MediaPlayer::SetDurationValue(qint64 duration) {
    duration = std::max<qint64>(duration, 0);
    if (std::exchange(d_->duration, duration) != duration) emit durationChanged(duration);
}

void MediaPlayer::ReadTracks() {
    const Tracks::Changed audio =
        d_->audio.Take(Tracks(d_->player->audioTracks(), d_->player->audioTrack()));
    const Tracks::Changed subtitles =
        d_->subtitles.Take(Tracks(d_->player->subtitleTracks(), d_->player->subtitleTrack()));
    if (audio.names) emit audioTracksChanged();
    if (audio.active) emit activeAudioTrackChanged();
    if (subtitles.names) emit subtitleTracksChanged();
    if (subtitles.active) emit activeSubtitleTrackChanged();
}

QUrl MediaPlayer::source() const { return d_->source; }

void MediaPlayer::setSource(const QUrl& source) {
    if (source == d_->source) return;
    d_->source = source;
    emit sourceChanged(source);
    if (!d_->player) return;
    d_->mediaEvents.clear();
    ++d_->mediaGeneration;
    d_->started = false;
    SetError(NoError, {});
    SetState(StoppedState);
    SetPositionValue(0);
    SetDurationValue(0);
    if (std::exchange(d_->seekable, false)) emit seekableChanged(false);
    d_->audio = {};
    d_->subtitles = {};
    emit audioTracksChanged();
    emit activeAudioTrackChanged();
    emit subtitleTracksChanged();
    emit activeSubtitleTrackChanged();
    if (source.isEmpty()) {
        (void)d_->player->stop();
        SetStatus(NoMedia);
        return;
    }
    Result<Media> media = MediaOf(d_->player->instance(), source);
    if (!media) {
        SetStatus(InvalidMedia);
        SetError(ResourceError, QString::fromStdString(media.error().text()));
        return;
    }
    // Its events are this media's only: those of an earlier one are dropped.
    const unsigned generation = d_->mediaGeneration;
    for (const MediaEvent kind : {MediaEvent::DurationChanged, MediaEvent::ParsedChanged}) {
        Result<Subscription> subscription = media->on(kind, [this, generation](const Event& event) {
            QMetaObject::invokeMethod(
                this,
                [this, generation, event] {
                    if (generation != d_->mediaGeneration) return;
                    if (event.mediaEvent() == MediaEvent::DurationChanged)
                        SetDurationValue(event.length().count());
                    else if (!d_->started && d_->status == LoadingMedia) SetStatus(LoadedMedia);
                },
                Qt::QueuedConnection);
        });
        if (subscription) d_->mediaEvents.push_back(std::move(*subscription));
    }
    ++d_->mediaChanges;
    (void)d_->player->setMedia(*media);
    SetStatus(LoadingMedia);
    // Parsing tells the duration before it plays; an engine that cannot
    // parse in the background (before 3.0.0) has it loaded at once.
    if (!media->parse(ParseFlags::Local)) SetStatus(LoadedMedia);
}

qint64 MediaPlayer::position() const { return d_->position; }

void MediaPlayer::setPosition(qint64 position) {
    if (!d_->player || d_->status == NoMedia) return;
    d_->player->setTime(Milliseconds(std::max<qint64>(position, 0)));
    SetPositionValue(position);
}

qint64 MediaPlayer::duration() const { return d_->duration; }
float MediaPlayer::volume() const { return d_->volume; }

void MediaPlayer::setVolume(float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (!d_->player) return;
    (void)d_->player->setVolume(int(std::lround(volume * 100)));
    if (std::exchange(d_->volume, volume) != volume) emit volumeChanged(volume);
}

bool MediaPlayer::isMuted() const { return d_->muted; }

void MediaPlayer::setMuted(bool muted) {
    if (!d_->player) return;
    d_->player->setMuted(muted);
    if (std::exchange(d_->muted, muted) != muted) emit mutedChanged(muted);
}

qreal MediaPlayer::playbackRate() const { return d_->rate; }

void MediaPlayer::setPlaybackRate(qreal rate) {
    if (!d_->player || rate <= 0) return;
    if (!d_->player->setRate(float(rate))) return;
    if (std::exchange(d_->rate, rate) != rate) emit playbackRateChanged(rate);
}

MediaPlayer::PlaybackState MediaPlayer::playbackState() const { return d_->state; }
MediaPlayer::MediaStatus MediaPlayer::mediaStatus() const { return d_->status; }
MediaPlayer::Error MediaPlayer::error() const { return d_->error; }
QString MediaPlayer::errorString() const { return d_->errorString; }
bool MediaPlayer::isSeekable() const { return d_->seekable; }
QStringList MediaPlayer::audioTracks() const { return d_->audio.names; }
int MediaPlayer::activeAudioTrack() const { return d_->audio.active; }

void MediaPlayer::setActiveAudioTrack(int index) {
    if (!d_->player || index >= int(d_->audio.ids.size())) return;
    if (d_->player->setAudioTrack(index < 0 ? -1 : d_->audio.ids[std::size_t(index)])) ReadTracks();
}

QStringList MediaPlayer::subtitleTracks() const { return d_->subtitles.names; }
int MediaPlayer::activeSubtitleTrack() const { return d_->subtitles.active; }

void MediaPlayer::setActiveSubtitleTrack(int index) {
    if (!d_->player || index >= int(d_->subtitles.ids.size())) return;
    if (d_->player->setSubtitleTrack(index < 0 ? -1 : d_->subtitles.ids[std::size_t(index)]))
        ReadTracks();
}

QImage MediaPlayer::videoFrame() const { return d_->frames->Latest(); }

void MediaPlayer::setVideoSizeHint(QSize size) {
    if (!d_->frames->SetBox(size) || !d_->player) return;
    // A new video output asks for the format again: the video track off and
    // on. The seek to where it is makes the new decoder start from a key
    // frame rather than from pictures that refer to ones it never had.
    const int track = d_->player->videoTrack();
    if (track < 0) return;
    const Milliseconds time = d_->player->time();
    (void)d_->player->setVideoTrack(-1);
    (void)d_->player->setVideoTrack(track);
    if (d_->seekable && time.count() > 0) d_->player->setTime(time);
}

void MediaPlayer::play() {
    if (!d_->player || d_->status == NoMedia) return;
    if (d_->status == EndOfMedia || d_->status == InvalidMedia) d_->started = false;
    if (Result<void> played = d_->player->play(); !played)
        SetError(ResourceError, QString::fromStdString(played.error().text()));
}

void MediaPlayer::pause() {
    if (!d_->player) return;
    if (!d_->player->setPause(true)) d_->player->pause();
}

void MediaPlayer::stop() {
    if (!d_->player) return;
    (void)d_->player->stop();
    if (d_->status == EndOfMedia) SetStatus(LoadedMedia);
    SetState(StoppedState);
    SetPositionValue(0);
}

}  // namespace corvane::qt
