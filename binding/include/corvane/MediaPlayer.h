/// @file
/// corvane::MediaPlayer: plays one Media at a time (libvlc_media_player_t),
/// with its state, tracks, video and audio settings and events.
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointGate.h>
#include <corvane/EntryPointTable.h>
#include <corvane/Equalizer.h>
#include <corvane/Events.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/Media.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Renderer.h>
#include <corvane/Result.h>
#include <corvane/Values.h>
#include <corvane/libvlc_types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

namespace detail {
/// What all copies of a MediaPlayer share: the engine's player (one
/// reference), its Instance, and what the player's own listeners learn.
struct PlayerLife;
}  // namespace detail

class MediaPlayer;

namespace detail {
/// MediaPlayer's calls compiled into the library. MediaPlayer wraps each
/// inline, so that the caller's CORVANE_THROW_ERRORS applies.
struct MediaPlayerCompiled {
    CORVANE_EXPORT static Result<MediaPlayer> Create(const Instance& instance,
                                                     libvlc_media_t* media);
    CORVANE_EXPORT static Result<void> Snapshot(const MediaPlayer& player, const std::string& path,
                                                unsigned width, unsigned height);
    CORVANE_EXPORT static Result<std::vector<AudioDevice>> AudioDevices(const MediaPlayer& player);
    CORVANE_EXPORT static Result<std::vector<TitleDescription>> TitleDescriptions(
        const MediaPlayer& player);
    CORVANE_EXPORT static Result<std::vector<ChapterDescription>> ChapterDescriptions(
        const MediaPlayer& player, int title);
    /// Null `equalizer`: none.
    CORVANE_EXPORT static Result<void> SetEqualizer(const MediaPlayer& player,
                                                    libvlc_equalizer_t* equalizer);
    /// Null `renderer`: the player's own outputs.
    CORVANE_EXPORT static Result<void> SetRenderer(const MediaPlayer& player,
                                                   const Renderer* renderer);
};
}  // namespace detail

/// A media player. Copies share one player; the last one to go releases it.
/// Its subscriptions and its media keep what they need alive, so the order of
/// destruction never matters.
///
/// Calls are as thread-safe as the engine's: any thread may use it, its event
/// callables included (Events.h). Inside the synchronous callables of its
/// sinks, which run on its own threads, the calls that would wait for those
/// threads, stop() and setMedia(), answer ErrorCode::InsideCallback, and
/// dropping its last handle there leaves the release to the instance's
/// dispatcher.
///
/// A call returns Result when it can fail: the engine reports a failure, the
/// typed layer may refuse it (InsideCallback), or its entry point is gated
/// (libVLC 1.1.0 or newer: a 1.0.x player may be adopted). A call on an entry
/// point every engine has that returns nothing in the engine (pause(),
/// setTime(), setPosition(), setMuted() …) returns nothing here, and does
/// nothing on an empty handle.
class MediaPlayer {
public:
    /// A player without media.
    static Result<MediaPlayer> create(const Instance& instance) {
        return detail::Checked(detail::MediaPlayerCompiled::Create(instance, nullptr));
    }
    /// A player of `media`.
    static Result<MediaPlayer> create(const Media& media) {
        return detail::Checked(
            detail::MediaPlayerCompiled::Create(media.instance(), media.native()));
    }

    /// Takes over one reference to `player` (not null), made from `instance`:
    /// a player made through the table joins the typed layer.
    [[nodiscard]] CORVANE_EXPORT static MediaPlayer adopt(libvlc_media_player_t* player,
                                                          Instance instance);

    /// Empty: every call answers EmptyHandle (or its neutral value).
    MediaPlayer() noexcept = default;

    /// The engine's player, for calls through EntryPoints; null when empty.
    libvlc_media_player_t* native() const noexcept { return handle_.get(); }
    /// The instance it was made from.
    CORVANE_EXPORT const Instance& instance() const noexcept;

    // --- media and playback -------------------------------------------------

    /// Plays `media` from now on. InsideCallback inside this player's sinks' callables.
    Result<void> setMedia(const Media& media) const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_player_set_media");

        if (InsideCallbackOf(native())) return detail::Refused("libvlc_media_player_set_media");
        const detail::QuietCallbacks quiet(native());
        EntryPoints.libvlc_media_player_set_media(native(), media.native());
        MediaSet();
        return {};
    }
    /// Its media; nothing when it has none.
    CORVANE_EXPORT std::optional<Media> media() const;
    /// Starts playing; EngineFailed when the engine cannot.
    Result<void> play() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_player_play");

        ClearEngineMessage();
        if (EntryPoints.libvlc_media_player_play(native()) != 0)
            return detail::Failed("libvlc_media_player_play");
        return {};
    }
    /// Pauses or resumes.
    void pause() const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_media_player_pause(native());
    }
    /// Pauses (true) or resumes (false) (libVLC 1.1.1).
    Result<void> setPause(bool paused) const {
        return detail::Gated(native(), gates::libvlc_media_player_set_pause, [&]() -> Result<void> {
            EntryPoints.libvlc_media_player_set_pause(native(), paused ? 1 : 0);
            return {};
        });
    }
    /// Stops and returns once the engine has stopped. InsideCallback inside
    /// this player's sinks' callables, where it would wait for itself.
    Result<void> stop() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_player_stop");

        if (InsideCallbackOf(native())) return detail::Refused("libvlc_media_player_stop");
        const detail::QuietCallbacks quiet(native());
        EntryPoints.libvlc_media_player_stop(native());
        return {};
    }
    /// The player's state.
    PlayerState state() const {
        if (native() == nullptr) return PlayerState::NothingSpecial;

        return static_cast<PlayerState>(EntryPoints.libvlc_media_player_get_state(native()));
    }
    /// Whether it plays.
    bool isPlaying() const {
        if (native() == nullptr) return false;
        return EntryPoints.libvlc_media_player_is_playing(native()) != 0;
    }
    /// What its media is (Qt's media status): EndOfMedia, InvalidMedia and
    /// EngineError told apart. Known from the player's events: engines from
    /// 1.1.0 on; InvalidMedia from 3.0.0 on.
    CORVANE_EXPORT MediaStatus mediaStatus() const noexcept;

    // --- time -----------------------------------------------------------------

    /// The position, 0.0 to 1.0.
    float position() const {
        if (native() == nullptr) return -1.0f;
        return EntryPoints.libvlc_media_player_get_position(native());
    }
    /// Moves to `position`, 0.0 to 1.0.
    void setPosition(float position) const {
        if (native() == nullptr) return;

        EntryPoints.libvlc_media_player_set_position(native(), position);
    }
    /// The play time; -1 ms without media.
    Milliseconds time() const {
        if (native() == nullptr) return Milliseconds(-1);

        return Milliseconds(EntryPoints.libvlc_media_player_get_time(native()));
    }
    /// Moves to `time`.
    void setTime(Milliseconds time) const {
        if (native() == nullptr) return;

        EntryPoints.libvlc_media_player_set_time(native(), time.count());
    }
    /// The media's length; -1 ms while unknown.
    Milliseconds length() const {
        if (native() == nullptr) return Milliseconds(-1);

        return Milliseconds(EntryPoints.libvlc_media_player_get_length(native()));
    }
    /// The playback rate, 1.0 normal.
    float rate() const {
        if (native() == nullptr) return 1.0f;
        return EntryPoints.libvlc_media_player_get_rate(native());
    }
    /// Sets the playback rate; EngineFailed when the engine refuses it.
    Result<void> setRate(float rate) const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_player_set_rate");

        ClearEngineMessage();
        if (EntryPoints.libvlc_media_player_set_rate(native(), rate) != 0)
            return detail::Failed("libvlc_media_player_set_rate");
        return {};
    }
    /// Whether the media can be sought in.
    bool isSeekable() const {
        if (native() == nullptr) return false;
        return EntryPoints.libvlc_media_player_is_seekable(native()) != 0;
    }
    /// Whether the media can be paused.
    bool canPause() const {
        if (native() == nullptr) return false;
        return EntryPoints.libvlc_media_player_can_pause(native()) != 0;
    }

    // --- audio ------------------------------------------------------------------

    /// The volume in per cent (100 is unchanged); -1 without audio output.
    int volume() const {
        if (native() == nullptr) return -1;
        return EntryPoints.libvlc_audio_get_volume(native());
    }
    /// Sets the volume in per cent, 0 to 200; EngineFailed out of range.
    Result<void> setVolume(int volume) const {
        if (native() == nullptr) return detail::Emptied("libvlc_audio_set_volume");

        ClearEngineMessage();
        if (EntryPoints.libvlc_audio_set_volume(native(), volume) != 0)
            return detail::Failed("libvlc_audio_set_volume");
        return {};
    }
    /// Whether it is muted.
    bool muted() const {
        if (native() == nullptr) return false;
        return EntryPoints.libvlc_audio_get_mute(native()) == 1;
    }
    /// Mutes or unmutes.
    void setMuted(bool muted) const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_audio_set_mute(native(), muted ? 1 : 0);
    }
    /// Chooses the audio output module by name (Instance::audioOutputs()).
    Result<void> setAudioOutput(std::string_view name) const {
        if (native() == nullptr) return detail::Emptied("libvlc_audio_output_set");

        ClearEngineMessage();
        if (EntryPoints.libvlc_audio_output_set(native(), std::string(name).c_str()) != 0)
            return detail::Failed("libvlc_audio_output_set");
        return {};
    }
    /// Chooses the device `id` (Instance::audioDevices()) of the output
    /// module `output`, or of the current module when `output` is empty.
    void setAudioDevice(std::string_view output, std::string_view id) const {
        if (native() == nullptr) return;

        const std::string module(output);
        EntryPoints.libvlc_audio_output_device_set(
            native(), module.empty() ? nullptr : module.c_str(), std::string(id).c_str());
    }

    /// The devices of the current audio output module (libVLC 2.2.0).
    Result<std::vector<AudioDevice>> audioDevices() const {
        return detail::Checked(detail::MediaPlayerCompiled::AudioDevices(*this));
    }
    /// The id of the audio device in use; empty for the default (libVLC 3.0.0).
    CORVANE_EXPORT Result<std::string> audioDevice() const;
    /// The player's role, for the system's audio policy (libVLC 3.0.0).
    Result<Role> role() const {
        return detail::Gated(native(), gates::libvlc_media_player_get_role, [&]() -> Result<Role> {
            return static_cast<Role>(NewerEntryPoints.libvlc_media_player_get_role(native()));
        });
    }
    /// Sets the player's role (libVLC 3.0.0).
    Result<void> setRole(Role role) const {
        return detail::Gated(native(), gates::libvlc_media_player_set_role, [&]() -> Result<void> {
            ClearEngineMessage();
            if (NewerEntryPoints.libvlc_media_player_set_role(native(),
                                                              static_cast<unsigned>(role)) != 0)
                return detail::Failed("libvlc_media_player_set_role");
            return {};
        });
    }
    /// Applies the settings of `equalizer` now and to its later media
    /// (libVLC 2.2.0). The player keeps a copy of the values: `equalizer` may
    /// change or go at once without touching it; call again to apply a change.
    Result<void> setEqualizer(const Equalizer& equalizer) const {
        if (equalizer.native() == nullptr)
            return detail::Emptied("libvlc_media_player_set_equalizer");
        return detail::Checked(
            detail::MediaPlayerCompiled::SetEqualizer(*this, equalizer.native()));
    }
    /// Switches its equalizer off (libVLC 2.2.0).
    Result<void> clearEqualizer() const {
        return detail::Checked(detail::MediaPlayerCompiled::SetEqualizer(*this, nullptr));
    }

    // --- tracks -------------------------------------------------------------------

    /// The audio tracks, "Disable" (id -1) first when the media has any.
    CORVANE_EXPORT std::vector<TrackDescription> audioTracks() const;
    /// The id of the audio track playing; -1 for none.
    int audioTrack() const {
        if (native() == nullptr) return -1;
        return EntryPoints.libvlc_audio_get_track(native());
    }
    /// Plays the audio track `id`; EngineFailed for an id the media lacks.
    Result<void> setAudioTrack(int id) const {
        if (native() == nullptr) return detail::Emptied("libvlc_audio_set_track");

        ClearEngineMessage();
        if (EntryPoints.libvlc_audio_set_track(native(), id) != 0)
            return detail::Failed("libvlc_audio_set_track");
        return {};
    }
    /// The video tracks, "Disable" (id -1) first when the media has any.
    CORVANE_EXPORT std::vector<TrackDescription> videoTracks() const;
    /// The id of the video track playing; -1 for none.
    int videoTrack() const {
        if (native() == nullptr) return -1;
        return EntryPoints.libvlc_video_get_track(native());
    }
    /// Plays the video track `id`; EngineFailed for an id the media lacks.
    Result<void> setVideoTrack(int id) const {
        if (native() == nullptr) return detail::Emptied("libvlc_video_set_track");

        ClearEngineMessage();
        if (EntryPoints.libvlc_video_set_track(native(), id) != 0)
            return detail::Failed("libvlc_video_set_track");
        return {};
    }
    /// The subtitle tracks, "Disable" (id -1) first when the media has any.
    CORVANE_EXPORT std::vector<TrackDescription> subtitleTracks() const;
    /// The id of the subtitle track shown; -1 for none.
    int subtitleTrack() const {
        if (native() == nullptr) return -1;
        return EntryPoints.libvlc_video_get_spu(native());
    }
    /// Shows the subtitle track `id`; EngineFailed for an id the media lacks.
    Result<void> setSubtitleTrack(int id) const {
        if (native() == nullptr) return detail::Emptied("libvlc_video_set_spu");

        ClearEngineMessage();
        if (EntryPoints.libvlc_video_set_spu(native(), id) != 0)
            return detail::Failed("libvlc_video_set_spu");
        return {};
    }

    // --- titles and chapters ------------------------------------------------------

    /// The titles (a DVD's, for example).
    CORVANE_EXPORT std::vector<TrackDescription> titles() const;
    /// The chapters of title `title`.
    CORVANE_EXPORT std::vector<TrackDescription> chapters(int title) const;
    /// The titles with their durations and flags (libVLC 3.0.0).
    Result<std::vector<TitleDescription>> titleDescriptions() const {
        return detail::Checked(detail::MediaPlayerCompiled::TitleDescriptions(*this));
    }
    /// The chapters of title `title` (-1: the title playing) with where they
    /// start and their durations (libVLC 3.0.0).
    Result<std::vector<ChapterDescription>> chapterDescriptions(int title) const {
        return detail::Checked(detail::MediaPlayerCompiled::ChapterDescriptions(*this, title));
    }
    /// The title playing; -1 for none.
    int title() const {
        if (native() == nullptr) return -1;
        return EntryPoints.libvlc_media_player_get_title(native());
    }
    /// Plays title `title`.
    void setTitle(int title) const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_media_player_set_title(native(), title);
    }
    /// The chapter playing; -1 for none.
    int chapter() const {
        if (native() == nullptr) return -1;
        return EntryPoints.libvlc_media_player_get_chapter(native());
    }
    /// Plays chapter `chapter` of the title playing.
    void setChapter(int chapter) const {
        if (native() == nullptr) return;

        EntryPoints.libvlc_media_player_set_chapter(native(), chapter);
    }
    /// Goes to the next chapter.
    void nextChapter() const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_media_player_next_chapter(native());
    }
    /// Goes to the previous chapter.
    void previousChapter() const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_media_player_previous_chapter(native());
    }

    // --- video --------------------------------------------------------------------

    /// Draws the video into `window` (HWND on Windows, X11 window id on Linux).
    void setWindow(NativeWindow window) const {
        if (native() == nullptr) return;
        SetPlayerWindow(native(), window);
    }
    /// Saves a snapshot of the video to `path` (PNG), `width` × `height`
    /// (0 for the video's own, or keeping its aspect when one is given).
    template <class Path>
    requires detail::PathLike<Path> Result<void> snapshot(const Path& path, unsigned width = 0,
                                                          unsigned height = 0)
    const {
        return detail::Checked(
            detail::MediaPlayerCompiled::Snapshot(*this, detail::Utf8Path(path), width, height));
    }
    /// The aspect ratio forced on the video ("16:9"); empty when none is.
    CORVANE_EXPORT std::string aspectRatio() const;
    /// Forces the aspect ratio ("16:9"); empty for the video's own.
    void setAspectRatio(std::string_view ratio) const {
        if (native() == nullptr) return;

        const std::string text(ratio);
        EntryPoints.libvlc_video_set_aspect_ratio(native(), text.empty() ? nullptr : text.c_str());
    }
    /// The scale factor; 0 when the video fits the window.
    float scale() const {
        if (native() == nullptr) return 0.0f;
        return EntryPoints.libvlc_video_get_scale(native());
    }
    /// Sets the scale factor; 0 to fit the window.
    void setScale(float factor) const {
        if (native() == nullptr) return;
        EntryPoints.libvlc_video_set_scale(native(), factor);
    }
    /// The crop geometry ("16:9", "640x480+10+10"); empty when not cropped.
    CORVANE_EXPORT std::string cropGeometry() const;
    /// Crops the video; empty for no crop.
    void setCropGeometry(std::string_view geometry) const {
        if (native() == nullptr) return;

        const std::string text(geometry);
        EntryPoints.libvlc_video_set_crop_geometry(native(), text.empty() ? nullptr : text.c_str());
    }
    /// Deinterlaces with the filter `mode` ("blend", "yadif" …); empty to stop
    /// (libVLC 1.1.0).
    Result<void> setDeinterlace(std::string_view mode) const {
        return detail::Gated(native(), gates::libvlc_video_set_deinterlace, [&]() -> Result<void> {
            const std::string text(mode);
            EntryPoints.libvlc_video_set_deinterlace(native(),
                                                     text.empty() ? nullptr : text.c_str());
            return {};
        });
    }
    /// Whether the video window handles key presses (true, the engine's
    /// default) or leaves them to the application (libVLC 1.1.0).
    Result<void> setKeyInput(bool on) const {
        return detail::Gated(native(), gates::libvlc_video_set_key_input, [&]() -> Result<void> {
            EntryPoints.libvlc_video_set_key_input(native(), on ? 1 : 0);
            return {};
        });
    }
    /// Whether the video window handles the mouse (true, the engine's
    /// default) or leaves it to the application (libVLC 1.1.0).
    Result<void> setMouseInput(bool on) const {
        return detail::Gated(native(), gates::libvlc_video_set_mouse_input, [&]() -> Result<void> {
            EntryPoints.libvlc_video_set_mouse_input(native(), on ? 1 : 0);
            return {};
        });
    }

    // --- renderer -----------------------------------------------------------------

    /// Sends what it plays to `renderer`, from its next play() on (libVLC
    /// 3.0.0); it keeps a hold of `renderer` until another is set or
    /// clearRenderer().
    Result<void> setRenderer(const Renderer& renderer) const {
        return detail::Checked(detail::MediaPlayerCompiled::SetRenderer(*this, &renderer));
    }
    /// Plays on its own outputs again (libVLC 3.0.0).
    Result<void> clearRenderer() const {
        return detail::Checked(detail::MediaPlayerCompiled::SetRenderer(*this, nullptr));
    }

    // --- events -------------------------------------------------------------------

    /// Subscribes `callable` to the player's events of kind `kind`:
    /// `auto s = player.on(PlayerEvent::EndReached, [] { … });`. `callable`
    /// takes a `const Event&` or nothing and runs on the instance's
    /// dispatcher (Events.h). Also takes an EventQueue. Engines older than
    /// 1.1.0 (other event numbers): NeedsNewerEngine.
    template <class F>
    Result<Subscription> on(PlayerEvent kind, F&& callable) const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_player_event_manager");

        return detail::Subscribe(
            handle_.life(), EntryPoints.libvlc_media_player_event_manager(native()),
            instance().native(), static_cast<int>(kind), std::forward<F>(callable));
    }

private:
    MediaPlayer(libvlc_media_player_t* player, std::shared_ptr<detail::PlayerLife> life) noexcept
        : handle_(player, std::move(life)) {}
    friend struct detail::MediaPlayerCompiled;
    /// A new media: the status starts again.
    CORVANE_EXPORT void MediaSet() const noexcept;

    detail::Shared<libvlc_media_player_t, detail::PlayerLife> handle_;
};

}  // namespace corvane
