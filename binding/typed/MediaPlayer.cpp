// The player's shared life: its one engine reference, its instance, and the
// media status that its own listeners work out from the engine's events.
#include "Dispatcher.h"
#include "EngineStrings.h"
#include "EventAttach.h"
#include "FirstUnserved.h"

#include <corvane/EngineLoader.h>
#include <corvane/EntryPointGate.h>
#include <corvane/MediaPlayer.h>

#include <atomic>

namespace corvane {

namespace detail {

// Copies of a MediaPlayer share one of these through a shared_ptr, so they see the same status and
// the engine's reference is released once, when the last copy goes.
struct PlayerLife {
    PlayerLife(libvlc_media_player_t* engine, Instance owner) noexcept
        : player(engine), instance(std::move(owner)) {}
    // A copy would release the engine's reference a second time, and the listeners hold the
    // address of this very object.
    PlayerLife(const PlayerLife&) = delete;
    PlayerLife& operator=(const PlayerLife&) = delete;
    ~PlayerLife() {
        // The listeners call back into this object, so they go before the release, which can stop
        // the player and so raise events while the members are about to be destroyed.
        for (Subscription& watch : watches) watch.detach();
        EntryPoints.libvlc_media_player_release(player);
    }

    // Called once, by adopt, when the object has its final address.
    void Watch();
    // Runs on the engine's threads while mediaStatus may read from another, which is why the
    // status and the stream flag are atomic.
    void Seen(const Event& event) noexcept;

    libvlc_media_player_t* const player;
    // Members are destroyed after the destructor's body, so the instance is still held while the
    // player is released.
    const Instance instance;
    std::atomic<MediaStatus> status{MediaStatus::NoMedia};
    std::atomic<bool> streamSeen{false};  // since the last Opening
    std::vector<Subscription> watches;    // the listeners behind `status`
};

// The events the media status follows, in place on the engine's thread, so
// that the status is known before any callable of the user's runs.
void PlayerLife::Watch() {
    // With an engine older than this nothing is attached, and only MediaSet changes the status.
    if (EngineVersion < EventNumbersSince) return;
    libvlc_event_manager_t* events = EntryPoints.libvlc_media_player_event_manager(player);
    const auto watch = [&](PlayerEvent kind) {
        const auto seen = [this](const Event& event) { Seen(event); };
        // One listener for each kind of event, as a listener carries a single type. The manager
        // and the type are filled in before it is attached.
        auto listener = std::make_unique<CallableListener<decltype(seen)>>(seen);
        listener->events = events;
        listener->type = static_cast<int>(kind);
        // An event that cannot be attached is left out without an error; the others still drive
        // the status.
        if (Result<Subscription> attached = AttachInPlace(std::move(listener)))
            watches.push_back(std::move(*attached));
    };
    for (PlayerEvent kind :
         {PlayerEvent::Opening, PlayerEvent::Buffering, PlayerEvent::Playing, PlayerEvent::Stopped,
          PlayerEvent::EndReached, PlayerEvent::EncounteredError})
        watch(kind);
    // Engines before 3.0 do not report streams: InvalidMedia cannot be told.
    if (EngineVersion >= StreamEventsSince) watch(PlayerEvent::ESAdded);
    else streamSeen = true;
}

// Works as a small state machine. Opening, ESAdded, Playing, EndReached, Stopped runs through
// Loading and Playing to EndOfMedia, which Stopped leaves in place. Opening, EndReached with no
// ESAdded between them ends as InvalidMedia, because nothing playable was found.
void PlayerLife::Seen(const Event& event) noexcept {
    switch (event.playerEvent()) {
        case PlayerEvent::Opening:
            // Engines that do not report streams keep the flag at the true that Watch gave it;
            // clearing it would turn each of their normal ends into InvalidMedia.
            if (EngineVersion >= StreamEventsSince) streamSeen = false;
            status = MediaStatus::Loading;
            break;
        case PlayerEvent::Buffering:
            // A report of 40 sets Buffering; one of 100 leaves the status as it is.
            if (event.buffering() < 100.0f) status = MediaStatus::Buffering;
            break;
        case PlayerEvent::Playing: status = MediaStatus::Playing; break;
        case PlayerEvent::Stopped: {
            // The engine stops after an end or an error too: that outcome stays.
            const MediaStatus now = status;
            if (now != MediaStatus::EndOfMedia && now != MediaStatus::InvalidMedia &&
                now != MediaStatus::EngineError)
                status = MediaStatus::Loaded;
            break;
        }
        case PlayerEvent::ESAdded: streamSeen = true; break;
        case PlayerEvent::EndReached:
            // The end alone does not tell a finished media from one without any stream, so the
            // flag decides.
            status = streamSeen ? MediaStatus::EndOfMedia : MediaStatus::InvalidMedia;
            break;
        case PlayerEvent::EncounteredError: status = MediaStatus::EngineError; break;
        default: break;
    }
}

}  // namespace detail

namespace {

// The last reference going inside a callback that the player's threads run
// (its sinks'): the engine's release would wait for that very thread, so the
// instance's dispatcher releases.
void ReleaseLife(detail::PlayerLife* life) {
    // The player and the instance are read from `life` before it can be deleted. The lambda holds
    // the bare pointer and is then its only owner, whether it runs at once or on the dispatcher.
    detail::RunOutsideCallbacks(InsideCallbackOf(life->player), life->instance.native(),
                                [life] { delete life; });
}

}  // namespace

// A null media makes a player with nothing to play. The caller keeps its own reference to the
// media.
Result<MediaPlayer> detail::MediaPlayerCompiled::Create(const Instance& instance,
                                                        libvlc_media_t* media) {
    // Chosen once, so that both errors below name the call that was really meant.
    const char* entryPoint =
        media != nullptr ? "libvlc_media_player_new_from_media" : "libvlc_media_player_new";
    // A Media's instance is empty exactly when the Media is.
    if (instance.native() == nullptr) return Unexpected{EmptyHandleError(entryPoint)};
    ClearEngineMessage();
    libvlc_media_player_t* player = media != nullptr
                                        ? EntryPoints.libvlc_media_player_new_from_media(media)
                                        : EntryPoints.libvlc_media_player_new(instance.native());
    if (player == nullptr) return Unexpected{EngineFailure(entryPoint)};
    // Takes over the new reference and attaches the status listeners before the caller can start
    // anything.
    MediaPlayer made = MediaPlayer::adopt(player, instance);
    // None of the watched events tells of a media given at creation, so the step from NoMedia to
    // Loaded is made by hand.
    if (media != nullptr) made.MediaSet();
    return made;
}

// Takes over one reference to the player. The shared_ptr gets ReleaseLife in place of a plain
// delete, so the last copy may go even inside one of the player's callbacks.
MediaPlayer MediaPlayer::adopt(libvlc_media_player_t* player, Instance instance) {
    std::shared_ptr<detail::PlayerLife> life(new detail::PlayerLife(player, std::move(instance)),
                                             ReleaseLife);
    // Only after the shared_ptr owns the life: should attaching throw, the player is still
    // released.
    life->Watch();
    return MediaPlayer(player, std::move(life));
}

// Needs a player that is not empty, as the life is used without a test.
void MediaPlayer::MediaSet() const noexcept {
    detail::PlayerLife& life = *handle_.life();
    // Replaces the outcome of the media before, such as EndOfMedia or EngineError.
    life.status = MediaStatus::Loaded;
    // Streams seen in the previous media must not count for this one; older engines keep their
    // fixed true, as in Seen.
    if (EngineVersion >= StreamEventsSince) life.streamSeen = false;
}

// Gives the last status worked out from the events and does not ask the engine, so it is cheap to
// call.
MediaStatus MediaPlayer::mediaStatus() const noexcept {
    return handle_.life() != nullptr ? handle_.life()->status.load() : MediaStatus::NoMedia;
}

// The reference points into the shared life: copy the Instance to keep it beyond the last copy of
// the player. An empty player gives one static empty Instance.
const Instance& MediaPlayer::instance() const noexcept {
    static const Instance none;
    return handle_.life() != nullptr ? handle_.life()->instance : none;
}

std::optional<Media> MediaPlayer::media() const {
    if (native() == nullptr) return std::nullopt;
    // A new reference, which the Media takes over.
    libvlc_media_t* media = EntryPoints.libvlc_media_player_get_media(native());
    if (media == nullptr) return std::nullopt;
    // The Media gets the player's instance, so it can outlive the player.
    return Media::adopt(media, instance());
}

// The engine returns a linked list that the caller has to free; TakeTrackList is handed it and
// gives back plain values. An empty player gives an empty vector, the same as a player without
// tracks, and the four methods after this one work alike.
std::vector<TrackDescription> MediaPlayer::audioTracks() const {
    if (native() == nullptr) return {};
    return detail::TakeTrackList(EntryPoints.libvlc_audio_get_track_description(native()));
}

std::vector<TrackDescription> MediaPlayer::videoTracks() const {
    if (native() == nullptr) return {};
    return detail::TakeTrackList(EntryPoints.libvlc_video_get_track_description(native()));
}

std::vector<TrackDescription> MediaPlayer::subtitleTracks() const {
    if (native() == nullptr) return {};
    return detail::TakeTrackList(EntryPoints.libvlc_video_get_spu_description(native()));
}

std::vector<TrackDescription> MediaPlayer::titles() const {
    if (native() == nullptr) return {};
    return detail::TakeTrackList(EntryPoints.libvlc_video_get_title_description(native()));
}

// The title's index goes to the engine unchecked.
std::vector<TrackDescription> MediaPlayer::chapters(int title) const {
    if (native() == nullptr) return {};
    return detail::TakeTrackList(EntryPoints.libvlc_video_get_chapter_description(native(), title));
}

Result<void> detail::MediaPlayerCompiled::Snapshot(const MediaPlayer& player,
                                                   const std::string& path, unsigned width,
                                                   unsigned height) {
    if (player.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_video_take_snapshot")};
    ClearEngineMessage();
    // The 0 picks the first video output. In libvlc a width or height of 0 is worked out from the
    // other: 640 by 0 for a 1920 by 1080 picture gives 640 by 360.
    if (EntryPoints.libvlc_video_take_snapshot(player.native(), 0, path.c_str(), width, height) !=
        0)
        return Unexpected{EngineFailure("libvlc_video_take_snapshot")};
    return {};
}

// An empty player and a ratio that was not set both read as an empty string; cropGeometry does the
// same.
std::string MediaPlayer::aspectRatio() const {
    if (native() == nullptr) return {};
    return detail::TakeEngineString(EntryPoints.libvlc_video_get_aspect_ratio(native()));
}

std::string MediaPlayer::cropGeometry() const {
    if (native() == nullptr) return {};
    return detail::TakeEngineString(EntryPoints.libvlc_video_get_crop_geometry(native()));
}

// Unlike the track lists, an empty player is an error here, so an empty vector means the engine
// named no device.
Result<std::vector<AudioDevice>> detail::MediaPlayerCompiled::AudioDevices(
    const MediaPlayer& player) {
    if (std::optional<Error> error =
            detail::Unusable(player.native(), gates::libvlc_audio_output_device_enum))
        return Unexpected{std::move(*error)};
    return detail::TakeDeviceList(
        NewerEntryPoints.libvlc_audio_output_device_enum(player.native()));
}

Result<std::string> MediaPlayer::audioDevice() const {
    if (std::optional<Error> error =
            detail::Unusable(native(), gates::libvlc_audio_output_device_get))
        return Unexpected{std::move(*error)};
    return detail::TakeEngineString(NewerEntryPoints.libvlc_audio_output_device_get(native()));
}

// Copies the engine's array into values and then gives it back; the texts have to be copied first,
// as they go with it.
Result<std::vector<TitleDescription>> detail::MediaPlayerCompiled::TitleDescriptions(
    const MediaPlayer& player) {
    if (std::optional<Error> error = detail::Unusable(
            player.native(), gates::libvlc_media_player_get_full_title_descriptions))
        return Unexpected{std::move(*error)};
    libvlc_title_description_t** list = nullptr;
    ClearEngineMessage();
    const int count =
        NewerEntryPoints.libvlc_media_player_get_full_title_descriptions(player.native(), &list);
    // A negative count is a failure; 0 is a media without titles and gives an empty vector.
    if (count < 0)
        return Unexpected{EngineFailure("libvlc_media_player_get_full_title_descriptions")};
    std::vector<TitleDescription> titles;
    for (int index = 0; index < count; ++index) {
        const libvlc_title_description_t& title = *list[index];
        // The flags are separate bits, so a title can be a menu and interactive at once.
        titles.push_back({Milliseconds(title.i_duration), detail::Text(title.psz_name),
                          (title.i_flags & libvlc_title_menu) != 0,
                          (title.i_flags & libvlc_title_interactive) != 0});
    }
    // The count cannot be negative any more at this point, so the cast to unsigned keeps its
    // value.
    if (list != nullptr)
        NewerEntryPoints.libvlc_title_descriptions_release(list, static_cast<unsigned>(count));
    return titles;
}

// Works as TitleDescriptions does, for the chapters of one title; libvlc takes -1 for the current
// title.
Result<std::vector<ChapterDescription>> detail::MediaPlayerCompiled::ChapterDescriptions(
    const MediaPlayer& player, int title) {
    if (std::optional<Error> error = detail::Unusable(
            player.native(), gates::libvlc_media_player_get_full_chapter_descriptions))
        return Unexpected{std::move(*error)};
    libvlc_chapter_description_t** list = nullptr;
    ClearEngineMessage();
    const int count = NewerEntryPoints.libvlc_media_player_get_full_chapter_descriptions(
        player.native(), title, &list);
    if (count < 0)
        return Unexpected{EngineFailure("libvlc_media_player_get_full_chapter_descriptions")};
    std::vector<ChapterDescription> chapters;
    for (int index = 0; index < count; ++index) {
        const libvlc_chapter_description_t& chapter = *list[index];
        // Both times are in milliseconds, and the first is the chapter's start within its title.
        chapters.push_back({Milliseconds(chapter.i_time_offset), Milliseconds(chapter.i_duration),
                            detail::Text(chapter.psz_name)});
    }
    if (list != nullptr)
        NewerEntryPoints.libvlc_chapter_descriptions_release(list, static_cast<unsigned>(count));
    return chapters;
}

}  // namespace corvane
