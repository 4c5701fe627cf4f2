/// @file
/// corvane::MediaListPlayer: plays the items of a MediaList one after the
/// other (libvlc_media_list_player_t), through a MediaPlayer of its own.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Events.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/Media.h>
#include <corvane/MediaList.h>
#include <corvane/MediaPlayer.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <memory>
#include <optional>
#include <utility>

namespace corvane {

/// The events of a MediaListPlayer, with the engine's numbers.
enum class ListPlayerEvent {
    Played = 0x400,  ///< the last item was played to its end
    NextItemSet,     ///< the next item is about to play: listItem() (while the callback runs)
    Stopped          ///< stopped
};

/// How a MediaListPlayer goes through its list (libvlc_playback_mode_t).
enum class PlaybackMode {
    Default = 0,  ///< each item once, in order
    Loop = 1,     ///< the whole list, again and again
    Repeat = 2    ///< the current item, again and again
};

/// @cond
static_assert(static_cast<int>(ListPlayerEvent::Played) == libvlc_MediaListPlayerPlayed);
static_assert(static_cast<int>(ListPlayerEvent::Stopped) == libvlc_MediaListPlayerStopped);
static_assert(static_cast<int>(PlaybackMode::Repeat) == libvlc_playback_mode_repeat);
/// @endcond

/// The item of a NextItemSet event: valid only while the callback runs.
inline libvlc_media_t* nextItem(const Event& event) noexcept {
    return event.native().u.media_list_player_next_item_set.item;
}

class MediaListPlayer;

namespace detail {
/// What all copies of a MediaListPlayer share: the engine's list player,
/// its MediaPlayer and its MediaList.
struct ListPlayerLife;

/// MediaListPlayer's calls compiled into the library. MediaListPlayer wraps
/// each inline, so that the caller's CORVANE_THROW_ERRORS applies.
struct MediaListPlayerCompiled {
    CORVANE_EXPORT static Result<MediaListPlayer> Create(const Instance& instance,
                                                         const MediaPlayer& player);
    CORVANE_EXPORT static Result<void> SetMediaList(const MediaListPlayer& listPlayer,
                                                    const MediaList& list);
};
}  // namespace detail

/// A player of a list. Copies share one list player; the last one to go
/// releases it (on the instance's dispatcher inside its player's sinks'
/// callables, where the release would wait for that thread). It keeps its
/// player and its list alive.
///
/// Its player is made with it (mediaPlayer()): subscribe to that for each
/// item's events and media status. The calls that move from item to item
/// (play, playAt, stop, next, previous, setMediaList) wait for the engine's
/// list and player threads: inside the callables of its player's sinks,
/// which run on those threads, they answer ErrorCode::InsideCallback. Any
/// thread may use it, event callables included.
class MediaListPlayer {
public:
    /// A list player, and its player, without a list.
    static Result<MediaListPlayer> create(const Instance& instance) {
        Result<MediaPlayer> player = MediaPlayer::create(instance);
        if (!player) return Unexpected{player.error()};
        return detail::Checked(detail::MediaListPlayerCompiled::Create(instance, *player));
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    MediaListPlayer() noexcept = default;

    /// The engine's list player, for calls through EntryPoints; null when empty.
    libvlc_media_list_player_t* native() const noexcept { return handle_.get(); }
    /// The player it plays the items with.
    CORVANE_EXPORT const MediaPlayer& mediaPlayer() const noexcept;

    /// Plays `list` from now on; keeps it alive.
    Result<void> setMediaList(const MediaList& list) const {
        return detail::Checked(detail::MediaListPlayerCompiled::SetMediaList(*this, list));
    }
    /// The list set last; nothing before.
    CORVANE_EXPORT std::optional<MediaList> mediaList() const;
    /// Chooses how it goes through the list (libVLC 1.1.0).
    Result<void> setMode(PlaybackMode mode) const {
        return detail::Gated(native(), gates::libvlc_media_list_player_set_playback_mode,
                             [&]() -> Result<void> {
                                 EntryPoints.libvlc_media_list_player_set_playback_mode(
                                     native(), static_cast<libvlc_playback_mode_t>(mode));
                                 return {};
                             });
    }

    /// Plays the list from its current item (the first at the start).
    Result<void> play() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_list_player_play");

        if (Refused()) return detail::Refused("libvlc_media_list_player_play");
        const detail::QuietCallbacks quiet(mediaPlayer().native());
        EntryPoints.libvlc_media_list_player_play(native());
        return {};
    }
    /// Plays the item at `index`; EngineFailed past the end.
    Result<void> playAt(int index) const {
        if (native() == nullptr)
            return detail::Emptied("libvlc_media_list_player_play_item_at_index");

        if (Refused()) return detail::Refused("libvlc_media_list_player_play_item_at_index");
        const detail::QuietCallbacks quiet(mediaPlayer().native());
        ClearEngineMessage();
        if (EntryPoints.libvlc_media_list_player_play_item_at_index(native(), index) != 0)
            return detail::Failed("libvlc_media_list_player_play_item_at_index");
        return {};
    }
    /// Plays `media`, an item of the list; EngineFailed when it is not one.
    Result<void> play(const Media& media) const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_list_player_play_item");

        if (Refused()) return detail::Refused("libvlc_media_list_player_play_item");
        const detail::QuietCallbacks quiet(mediaPlayer().native());
        ClearEngineMessage();
        if (EntryPoints.libvlc_media_list_player_play_item(native(), media.native()) != 0)
            return detail::Failed("libvlc_media_list_player_play_item");
        return {};
    }
    /// Pauses or resumes.
    void pause() const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_media_list_player_pause(native());
    }
    /// Pauses (true) or resumes (false) (libVLC 3.0.0).
    Result<void> setPause(bool paused) const {
        return detail::Gated(
            native(), gates::libvlc_media_list_player_set_pause, [&]() -> Result<void> {
                NewerEntryPoints.libvlc_media_list_player_set_pause(native(), paused ? 1 : 0);
                return {};
            });
    }
    /// Stops, and returns once the engine has stopped.
    Result<void> stop() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_list_player_stop");

        if (Refused()) return detail::Refused("libvlc_media_list_player_stop");
        const detail::QuietCallbacks quiet(mediaPlayer().native());
        EntryPoints.libvlc_media_list_player_stop(native());
        return {};
    }
    /// Plays the next item; EngineFailed after the last.
    Result<void> next() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_list_player_next");

        if (Refused()) return detail::Refused("libvlc_media_list_player_next");
        const detail::QuietCallbacks quiet(mediaPlayer().native());
        ClearEngineMessage();
        if (EntryPoints.libvlc_media_list_player_next(native()) != 0)
            return detail::Failed("libvlc_media_list_player_next");
        return {};
    }
    /// Plays the previous item; EngineFailed before the first (libVLC 1.1.0).
    Result<void> previous() const {
        return detail::Gated(native(), gates::libvlc_media_list_player_previous,
                             [&]() -> Result<void> {
                                 if (Refused())
                                     return detail::Refused("libvlc_media_list_player_previous");
                                 const detail::QuietCallbacks quiet(mediaPlayer().native());
                                 ClearEngineMessage();
                                 if (EntryPoints.libvlc_media_list_player_previous(native()) != 0)
                                     return detail::Failed("libvlc_media_list_player_previous");
                                 return {};
                             });
    }
    /// Whether it plays.
    bool isPlaying() const {
        if (native() == nullptr) return false;
        return EntryPoints.libvlc_media_list_player_is_playing(native()) != 0;
    }
    /// Its state.
    PlayerState state() const {
        if (native() == nullptr) return PlayerState::NothingSpecial;

        return static_cast<PlayerState>(EntryPoints.libvlc_media_list_player_get_state(native()));
    }

    /// Subscribes `callable` to the list player's events of kind `kind`
    /// (libVLC 1.1.0); as MediaPlayer::on(). For each item's own events,
    /// subscribe to mediaPlayer().
    template <class F>
    Result<Subscription> on(ListPlayerEvent kind, F&& callable) const {
        return detail::Gated(
            native(), gates::libvlc_media_list_player_event_manager, [&]() -> Result<Subscription> {
                return detail::Subscribe(
                    handle_.life(), EntryPoints.libvlc_media_list_player_event_manager(native()),
                    mediaPlayer().instance().native(), static_cast<int>(kind),
                    std::forward<F>(callable));
            });
    }

private:
    MediaListPlayer(libvlc_media_list_player_t* player,
                    std::shared_ptr<detail::ListPlayerLife> life) noexcept
        : handle_(player, std::move(life)) {}
    friend struct detail::MediaListPlayerCompiled;
    /// Inside a callable of its player's sinks.
    bool Refused() const noexcept { return InsideCallbackOf(mediaPlayer().native()); }

    detail::Shared<libvlc_media_list_player_t, detail::ListPlayerLife> handle_;
};

}  // namespace corvane
