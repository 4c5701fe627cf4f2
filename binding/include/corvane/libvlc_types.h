/// @file
/// Corvane's own declarations of the libVLC C types that the entry-point
/// signatures use, and the values that their integer arguments take (option
/// flags, marquee, logo and adjust options, channels, log levels), so a caller
/// needs no engine header. They live in namespace corvane, so a program may
/// include the engine's headers beside this one; a compile-time test checks
/// that each type and value matches the engine's. Their meaning is the
/// engine's: see libVLC's documentation of the type of the same name.
#ifndef CORVANE_LIBVLC_TYPES_H
#define CORVANE_LIBVLC_TYPES_H

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace corvane {

// --- handles: created and owned by the engine, only passed around here ------

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;
struct libvlc_media_list_t;
struct libvlc_media_list_player_t;
struct libvlc_media_library_t;
struct libvlc_media_discoverer_t;
struct libvlc_event_manager_t;
struct libvlc_renderer_item_t;
struct libvlc_log_t;  // a message buffer before 2.1.0, a message's context since
struct libvlc_log_iterator_t;
struct libvlc_equalizer_t;            // 2.2.0
struct libvlc_renderer_discoverer_t;  // 3.0.0
struct libvlc_dialog_id;              // 3.0.0: one dialog the engine asks the program to show

// --- records whose layout moved between engine versions ----------------------
// Left incomplete: their fields can only be read with the layout of the engine
// actually loaded, never with one version's layout compiled in here.

struct libvlc_log_message_t;  // 1.x engines begin it with a sizeof_msg member
struct libvlc_media_track_info_t;

// --- scalars -------------------------------------------------------------------

/// A time or duration in milliseconds.
using libvlc_time_t = std::int64_t;  // milliseconds
/// An event number, as the event manager entry points take it.
using libvlc_event_type_t = int;  // one of libvlc_event_e

// --- enumerations, with the engine's values --------------------------------------

/// A media's or a media player's state.
enum libvlc_state_t {
    libvlc_NothingSpecial = 0,
    libvlc_Opening,
    libvlc_Buffering,
    libvlc_Playing,
    libvlc_Paused,
    libvlc_Stopped,
    libvlc_Ended,
    libvlc_Error
};

// Later engines append kinds; an older engine does not know the last ones.
/// The kinds of a media's metadata.
enum libvlc_meta_t {
    libvlc_meta_Title,
    libvlc_meta_Artist,
    libvlc_meta_Genre,
    libvlc_meta_Copyright,
    libvlc_meta_Album,
    libvlc_meta_TrackNumber,
    libvlc_meta_Description,
    libvlc_meta_Rating,
    libvlc_meta_Date,
    libvlc_meta_Setting,
    libvlc_meta_URL,
    libvlc_meta_Language,
    libvlc_meta_NowPlaying,
    libvlc_meta_Publisher,
    libvlc_meta_EncodedBy,
    libvlc_meta_ArtworkURL,
    libvlc_meta_TrackID,
    libvlc_meta_TrackTotal,
    libvlc_meta_Director,
    libvlc_meta_Season,
    libvlc_meta_Episode,
    libvlc_meta_ShowName,
    libvlc_meta_Actors,
    libvlc_meta_AlbumArtist,
    libvlc_meta_DiscNumber,
    libvlc_meta_DiscTotal
};

// Flags of libvlc_media_add_option_flag.
/// Option flags of libvlc_media_add_option_flag.
enum {
    libvlc_media_option_trusted = 0x2,
    libvlc_media_option_unique = 0x100
};

/// How a media list player goes through its list.
enum libvlc_playback_mode_t {
    libvlc_playback_mode_default,
    libvlc_playback_mode_loop,
    libvlc_playback_mode_repeat
};

// Argument of libvlc_media_player_navigate (passed as unsigned).
/// A navigation in a menu, for libvlc_media_player_navigate (passed as unsigned).
enum libvlc_navigate_mode_t {
    libvlc_navigate_activate = 0,
    libvlc_navigate_up,
    libvlc_navigate_down,
    libvlc_navigate_left,
    libvlc_navigate_right,
    libvlc_navigate_popup
};

/// A position on the video, such as a title's.
enum libvlc_position_t {
    libvlc_position_disable = -1,
    libvlc_position_center,
    libvlc_position_left,
    libvlc_position_right,
    libvlc_position_top,
    libvlc_position_top_left,
    libvlc_position_top_right,
    libvlc_position_bottom,
    libvlc_position_bottom_left,
    libvlc_position_bottom_right
};

// The option arguments of the marquee, logo and adjust entry points are
// passed as unsigned; these name their values.
/// The marquee options (passed as unsigned).
enum libvlc_video_marquee_option_t {
    libvlc_marquee_Enable = 0,
    libvlc_marquee_Text,
    libvlc_marquee_Color,
    libvlc_marquee_Opacity,
    libvlc_marquee_Position,
    libvlc_marquee_Refresh,
    libvlc_marquee_Size,
    libvlc_marquee_Timeout,
    libvlc_marquee_X,
    libvlc_marquee_Y
};

/// The logo options (passed as unsigned).
enum libvlc_video_logo_option_t {
    libvlc_logo_enable,
    libvlc_logo_file,
    libvlc_logo_x,
    libvlc_logo_y,
    libvlc_logo_delay,
    libvlc_logo_repeat,
    libvlc_logo_opacity,
    libvlc_logo_position
};

/// The picture adjustment options (passed as unsigned).
enum libvlc_video_adjust_option_t {
    libvlc_adjust_Enable = 0,
    libvlc_adjust_Contrast,
    libvlc_adjust_Brightness,
    libvlc_adjust_Hue,
    libvlc_adjust_Saturation,
    libvlc_adjust_Gamma
};

// Values of libvlc_audio_output_get/set_device_type (passed as int).
/// The kinds of audio output device (passed as int).
enum libvlc_audio_output_device_types_t {
    libvlc_AudioOutputDevice_Error = -1,
    libvlc_AudioOutputDevice_Mono = 1,
    libvlc_AudioOutputDevice_Stereo = 2,
    libvlc_AudioOutputDevice_2F2R = 4,
    libvlc_AudioOutputDevice_3F2R = 5,
    libvlc_AudioOutputDevice_5_1 = 6,
    libvlc_AudioOutputDevice_6_1 = 7,
    libvlc_AudioOutputDevice_7_1 = 8,
    libvlc_AudioOutputDevice_SPDIF = 10
};

// Values of libvlc_audio_get/set_channel (passed as int).
/// The audio channel modes (passed as int).
enum libvlc_audio_output_channel_t {
    libvlc_AudioChannel_Error = -1,
    libvlc_AudioChannel_Stereo = 1,
    libvlc_AudioChannel_RStereo = 2,
    libvlc_AudioChannel_Left = 3,
    libvlc_AudioChannel_Right = 4,
    libvlc_AudioChannel_Dolbys = 5
};

// The level argument of a libvlc_log_cb.
/// The level of a log message, as a libvlc_log_cb receives it.
enum libvlc_log_level {
    LIBVLC_DEBUG = 0,
    LIBVLC_NOTICE = 2,
    LIBVLC_WARNING = 3,
    LIBVLC_ERROR = 4
};

/// The kind of an elementary stream (a track).
enum libvlc_track_type_t {
    libvlc_track_unknown = -1,
    libvlc_track_audio = 0,
    libvlc_track_video = 1,
    libvlc_track_text = 2
};

// --- enumerations of the newer entry points (NewerEntryPoints.def) ----------------

/// What libvlc_media_parse_with_options may do (3.0.0); flags, combined with |.
enum libvlc_media_parse_flag_t {
    libvlc_media_parse_local = 0x00,
    libvlc_media_parse_network = 0x01,
    libvlc_media_fetch_local = 0x02,
    libvlc_media_fetch_network = 0x04,
    libvlc_media_do_interact = 0x08
};

/// How a media's parsing ended (3.0.0).
enum libvlc_media_parsed_status_t {
    libvlc_media_parsed_status_skipped = 1,
    libvlc_media_parsed_status_failed,
    libvlc_media_parsed_status_timeout,
    libvlc_media_parsed_status_done
};

/// The kind of a media (3.0.0).
enum libvlc_media_type_t {
    libvlc_media_type_unknown,
    libvlc_media_type_file,
    libvlc_media_type_directory,
    libvlc_media_type_disc,
    libvlc_media_type_stream,
    libvlc_media_type_playlist
};

/// The kind of a media's slave: a subtitle or an audio file beside it (3.0.0).
enum libvlc_media_slave_type_t {
    libvlc_media_slave_type_subtitle,
    libvlc_media_slave_type_audio
};

/// The category of a media discoverer (3.0.0).
enum libvlc_media_discoverer_category_t {
    libvlc_media_discoverer_devices,
    libvlc_media_discoverer_lan,
    libvlc_media_discoverer_podcasts,
    libvlc_media_discoverer_localdirs
};

/// How grave a dialog's question is (3.0.0).
enum libvlc_dialog_question_type {
    LIBVLC_DIALOG_QUESTION_NORMAL,
    LIBVLC_DIALOG_QUESTION_WARNING,
    LIBVLC_DIALOG_QUESTION_CRITICAL
};

/// A media player's role, for the system's audio policy (3.0.0; passed to
/// libvlc_media_player_set_role as unsigned, returned by _get_role as int).
enum libvlc_media_player_role {
    libvlc_role_None = 0,
    libvlc_role_Music,
    libvlc_role_Video,
    libvlc_role_Communication,
    libvlc_role_Game,
    libvlc_role_Notification,
    libvlc_role_Animation,
    libvlc_role_Production,
    libvlc_role_Accessibility,
    libvlc_role_Test
};
/// The engine's name for libvlc_media_player_role.
using libvlc_media_player_role_t = libvlc_media_player_role;

/// Flags of libvlc_title_description_t::i_flags (3.0.0).
enum {
    libvlc_title_menu = 0x01,
    libvlc_title_interactive = 0x02
};

// The engine defines these two as macros (LIBVLC_RENDERER_CAN_AUDIO and
// _VIDEO), so they have names of their own here: a program may include the
// engine's header before this one.
/// libvlc_renderer_item_flags: the renderer can play audio (3.0.0).
inline constexpr int RendererCanAudio = 0x0001;
/// libvlc_renderer_item_flags: the renderer can show video (3.0.0).
inline constexpr int RendererCanVideo = 0x0002;

// --- events --------------------------------------------------------------------
// The numbers of libVLC 3.0. Engines from 1.1.0 on number their events the
// same way: each category starts at its own base and new events are only
// appended to a category. An engine never sends an event newer than itself
// and may refuse to attach to one; among those used most, that is
// libvlc_MediaPlayerVout (2.0.0), libvlc_MediaPlayerScrambledChanged (2.2.0)
// and everything from libvlc_MediaPlayerESAdded to
// libvlc_MediaPlayerChapterChanged (3.0.0).
// 1.0.x engines differ: they number all their events in one run from 0,
// without the category bases, and their libvlc_event_attach takes one more
// argument, so none of these values may be used with them.

/// The oldest engine (packed as EngineVersion is) whose events carry the
/// numbers of libvlc_event_e.
inline constexpr std::int32_t EventNumbersSince = 0x010100;
/// The oldest engine that sends libvlc_MediaPlayerESAdded and the other
/// elementary-stream events.
inline constexpr std::int32_t StreamEventsSince = 0x030000;

/// The engine's event numbers, libVLC 3.0's; see the note above on older engines.
enum libvlc_event_e {
    libvlc_MediaMetaChanged = 0,
    libvlc_MediaSubItemAdded,
    libvlc_MediaDurationChanged,
    libvlc_MediaParsedChanged,
    libvlc_MediaFreed,
    libvlc_MediaStateChanged,
    libvlc_MediaSubItemTreeAdded,

    libvlc_MediaPlayerMediaChanged = 0x100,
    libvlc_MediaPlayerNothingSpecial,
    libvlc_MediaPlayerOpening,
    libvlc_MediaPlayerBuffering,
    libvlc_MediaPlayerPlaying,
    libvlc_MediaPlayerPaused,
    libvlc_MediaPlayerStopped,
    libvlc_MediaPlayerForward,
    libvlc_MediaPlayerBackward,
    libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerTimeChanged,
    libvlc_MediaPlayerPositionChanged,
    libvlc_MediaPlayerSeekableChanged,
    libvlc_MediaPlayerPausableChanged,
    libvlc_MediaPlayerTitleChanged,
    libvlc_MediaPlayerSnapshotTaken,
    libvlc_MediaPlayerLengthChanged,
    libvlc_MediaPlayerVout,
    libvlc_MediaPlayerScrambledChanged,
    libvlc_MediaPlayerESAdded,
    libvlc_MediaPlayerESDeleted,
    libvlc_MediaPlayerESSelected,
    libvlc_MediaPlayerCorked,
    libvlc_MediaPlayerUncorked,
    libvlc_MediaPlayerMuted,
    libvlc_MediaPlayerUnmuted,
    libvlc_MediaPlayerAudioVolume,
    libvlc_MediaPlayerAudioDevice,
    libvlc_MediaPlayerChapterChanged,

    libvlc_MediaListItemAdded = 0x200,
    libvlc_MediaListWillAddItem,
    libvlc_MediaListItemDeleted,
    libvlc_MediaListWillDeleteItem,
    libvlc_MediaListEndReached,

    libvlc_MediaListViewItemAdded = 0x300,
    libvlc_MediaListViewWillAddItem,
    libvlc_MediaListViewItemDeleted,
    libvlc_MediaListViewWillDeleteItem,

    libvlc_MediaListPlayerPlayed = 0x400,
    libvlc_MediaListPlayerNextItemSet,
    libvlc_MediaListPlayerStopped,

    libvlc_MediaDiscovererStarted = 0x500,
    libvlc_MediaDiscovererEnded,
    libvlc_RendererDiscovererItemAdded,
    libvlc_RendererDiscovererItemDeleted,

    libvlc_VlmMediaAdded = 0x600,
    libvlc_VlmMediaRemoved,
    libvlc_VlmMediaChanged,
    libvlc_VlmMediaInstanceStarted,
    libvlc_VlmMediaInstanceStopped,
    libvlc_VlmMediaInstanceStatusInit,
    libvlc_VlmMediaInstanceStatusOpening,
    libvlc_VlmMediaInstanceStatusPlaying,
    libvlc_VlmMediaInstanceStatusPause,
    libvlc_VlmMediaInstanceStatusEnd,
    libvlc_VlmMediaInstanceStatusError
};

// What a libvlc_callback_t receives, valid only while the callback runs.
// `type` and `p_obj` lead the record in every engine; `u` holds the member
// that `type` names, with 3.0's layout (the whole union, so the record has
// the engine's size). An engine older than an event has no member for it.
/// What a libvlc_callback_t receives: the event's number, its sender and the
/// member of `u` that the number names. Valid only while the callback runs.
struct libvlc_event_t {
    int type;     ///< the event's number, a libvlc_event_e
    void* p_obj;  ///< the object that sent the event
    union {
        // media
        struct {
            libvlc_meta_t meta_type;
        } media_meta_changed;  ///< with media meta changed events
        struct {
            libvlc_media_t* new_child;
        } media_subitem_added;  ///< with media subitem added events
        struct {
            std::int64_t new_duration;
        } media_duration_changed;  ///< with media duration changed events
        struct {
            int new_status;
        } media_parsed_changed;  ///< with media parsed changed events
        struct {
            libvlc_media_t* md;
        } media_freed;  ///< with media freed events
        struct {
            int new_state;
        } media_state_changed;  ///< with media state changed events (a libvlc_state_t)
        struct {
            libvlc_media_t* item;
        } media_subitemtree_added;  ///< with media subitemtree added events

        // media player
        struct {
            float new_cache;
        } media_player_buffering;  ///< with media player buffering events
        struct {
            int new_chapter;
        } media_player_chapter_changed;  ///< with media player chapter changed events
        struct {
            float new_position;
        } media_player_position_changed;  ///< with media player position changed events
        struct {
            libvlc_time_t new_time;
        } media_player_time_changed;  ///< with media player time changed events
        struct {
            int new_title;
        } media_player_title_changed;  ///< with media player title changed events
        struct {
            int new_seekable;
        } media_player_seekable_changed;  ///< with media player seekable changed events
        struct {
            int new_pausable;
        } media_player_pausable_changed;  ///< with media player pausable changed events
        struct {
            int new_scrambled;
        } media_player_scrambled_changed;  ///< with media player scrambled changed events
        struct {
            int new_count;
        } media_player_vout;  ///< with media player vout events

        // media list
        struct {
            libvlc_media_t* item;
            int index;
        } media_list_item_added;  ///< with media list item added events
        struct {
            libvlc_media_t* item;
            int index;
        } media_list_will_add_item;  ///< with media list will add item events
        struct {
            libvlc_media_t* item;
            int index;
        } media_list_item_deleted;  ///< with media list item deleted events
        struct {
            libvlc_media_t* item;
            int index;
        } media_list_will_delete_item;  ///< with media list will delete item events

        // media list player
        struct {
            libvlc_media_t* item;
        } media_list_player_next_item_set;  ///< with media list player next item set events

        // media player, continued
        struct {
            char* psz_filename;
        } media_player_snapshot_taken;  ///< with media player snapshot taken events
        struct {
            libvlc_time_t new_length;
        } media_player_length_changed;  ///< with media player length changed events

        // VLM
        struct {
            const char* psz_media_name;
            const char* psz_instance_name;
        } vlm_media_event;  ///< with the VLM events

        // media player, continued
        struct {
            libvlc_media_t* new_media;
        } media_player_media_changed;  ///< with media player media changed events
        struct {
            libvlc_track_type_t i_type;
            int i_id;
        } media_player_es_changed;  ///< with media player es changed events
        struct {
            float volume;
        } media_player_audio_volume;  ///< with media player audio volume events
        struct {
            const char* device;
        } media_player_audio_device;  ///< with media player audio device events

        // renderer discoverer
        struct {
            libvlc_renderer_item_t* item;
        } renderer_discoverer_item_added;  ///< with renderer discoverer item added events
        struct {
            libvlc_renderer_item_t* item;
        } renderer_discoverer_item_deleted;  ///< with renderer discoverer item deleted events
    } u;                                     ///< the event's data: the member that `type` names
};

// --- callbacks the engine calls --------------------------------------------------

/// Called by the engine for an event that the callback was attached to, on
/// one of the engine's threads.
using libvlc_callback_t = void (*)(const libvlc_event_t* p_event, void* p_data);
/// Called by the engine for each log message, on one of its threads.
using libvlc_log_cb = void (*)(void* data, int level, const libvlc_log_t* ctx, const char* fmt,
                               std::va_list args);

/// Video callback (libvlc_video_set_callbacks): lock a picture buffer for decoding.
using libvlc_video_lock_cb = void* (*)(void* opaque, void** planes);
/// Video callback: the picture is decoded.
using libvlc_video_unlock_cb = void (*)(void* opaque, void* picture, void* const* planes);
/// Video callback: show the picture.
using libvlc_video_display_cb = void (*)(void* opaque, void* picture);
/// Video callback (libvlc_video_set_format_callbacks): choose the picture format.
using libvlc_video_format_cb = unsigned (*)(void** opaque, char* chroma, unsigned* width,
                                            unsigned* height, unsigned* pitches, unsigned* lines);
/// Video callback: the format's buffers may go.
using libvlc_video_cleanup_cb = void (*)(void* opaque);

/// Audio callback (libvlc_audio_set_callbacks): play these samples.
using libvlc_audio_play_cb = void (*)(void* data, const void* samples, unsigned count,
                                      std::int64_t pts);
/// Audio callback: pause.
using libvlc_audio_pause_cb = void (*)(void* data, std::int64_t pts);
/// Audio callback: resume.
using libvlc_audio_resume_cb = void (*)(void* data, std::int64_t pts);
/// Audio callback: drop what is buffered.
using libvlc_audio_flush_cb = void (*)(void* data, std::int64_t pts);
/// Audio callback: play out what is buffered.
using libvlc_audio_drain_cb = void (*)(void* data);
/// Audio callback (libvlc_audio_set_volume_callback): volume or mute changed.
using libvlc_audio_set_volume_cb = void (*)(void* data, float volume, bool mute);
/// Audio callback (libvlc_audio_set_format_callbacks): choose the sample format.
using libvlc_audio_setup_cb = int (*)(void** data, char* format, unsigned* rate,
                                      unsigned* channels);
/// Audio callback: the format's resources may go.
using libvlc_audio_cleanup_cb = void (*)(void* data);

// What libvlc_media_new_callbacks takes (3.0.0): the engine reads the media's
// bytes through these, on its own threads. A read answers the bytes read, 0
// at the end, -1 on error (the engine's ssize_t).
/// Media callback: open the media, store the data the other callbacks get in
/// *datap and the length in *sizep (UINT64_MAX if unknown); 0 on success.
using libvlc_media_open_cb = int (*)(void* opaque, void** datap, std::uint64_t* sizep);
/// Media callback: read up to `len` bytes into `buf`.
using libvlc_media_read_cb = std::ptrdiff_t (*)(void* opaque, unsigned char* buf, std::size_t len);
/// Media callback: go to byte `offset`; 0 on success, -1 on error.
using libvlc_media_seek_cb = int (*)(void* opaque, std::uint64_t offset);
/// Media callback: the media is closed.
using libvlc_media_close_cb = void (*)(void* opaque);

/// The callbacks through which the engine asks the program to show a dialog
/// (libvlc_dialog_set_callbacks, 3.0.0), called on the engine's threads.
/// Keep it alive while it is set (the engine's header does not say that it
/// is copied). Login and question dialogs come only with pf_cancel set,
/// progress dialogs only with pf_cancel and pf_update_progress set.
struct libvlc_dialog_cbs {
    /// Show an error; nothing to answer.
    void (*pf_display_error)(void* p_data, const char* psz_title, const char* psz_text);
    /// Ask for a login: answer with libvlc_dialog_post_login or _dismiss.
    void (*pf_display_login)(void* p_data, libvlc_dialog_id* p_id, const char* psz_title,
                             const char* psz_text, const char* psz_default_username,
                             bool b_ask_store);
    /// Ask a question: answer with libvlc_dialog_post_action or _dismiss.
    void (*pf_display_question)(void* p_data, libvlc_dialog_id* p_id, const char* psz_title,
                                const char* psz_text, libvlc_dialog_question_type i_type,
                                const char* psz_cancel, const char* psz_action1,
                                const char* psz_action2);
    /// Show progress: cancellable with libvlc_dialog_dismiss if psz_cancel is not null.
    void (*pf_display_progress)(void* p_data, libvlc_dialog_id* p_id, const char* psz_title,
                                const char* psz_text, bool b_indeterminate, float f_position,
                                const char* psz_cancel);
    /// The engine withdraws a dialog shown before: dismiss it.
    void (*pf_cancel)(void* p_data, libvlc_dialog_id* p_id);
    /// A progress dialog moves on.
    void (*pf_update_progress)(void* p_data, libvlc_dialog_id* p_id, float f_position,
                               const char* psz_text);
};

// --- lists the engine hands out, freed with their own release entry point ----------
// Complete: their layout has been the same in every engine that has them.

/// One track of a list of tracks (audio, video, subtitles).
struct libvlc_track_description_t {
    int i_id;                            ///< the track's id
    char* psz_name;                      ///< its name
    libvlc_track_description_t* p_next;  ///< the next in the list, or null
};

/// One audio output module of the list that the engine hands out.
struct libvlc_audio_output_t {
    char* psz_name;                 ///< its name
    char* psz_description;          ///< a description for people
    libvlc_audio_output_t* p_next;  ///< the next in the list, or null
};

// The engine may append members: read one through a pointer, never copy it.
/// One audio output device of the list that the engine hands out.
struct libvlc_audio_output_device_t {
    libvlc_audio_output_device_t* p_next;  ///< the next in the list, or null
    char* psz_device;                      ///< the device's id
    char* psz_description;                 ///< a description for people
};

/// One module (an audio or video filter) of the list that the engine hands out.
struct libvlc_module_description_t {
    char* psz_name;                       ///< its name
    char* psz_shortname;                  ///< a short name
    char* psz_longname;                   ///< a long name
    char* psz_help;                       ///< help text
    libvlc_module_description_t* p_next;  ///< the next in the list, or null
};

// --- a media's statistics and tracks ---------------------------------------------

/// What the engine counted while it read, decoded and showed a media
/// (libvlc_media_get_stats fills one in). The same layout in every engine
/// that has the entry point (1.1.0 on).
struct libvlc_media_stats_t {
    int i_read_bytes;           ///< bytes read from the input
    float f_input_bitrate;      ///< the input's bitrate
    int i_demux_read_bytes;     ///< bytes the demuxer read
    float f_demux_bitrate;      ///< the demuxer's bitrate
    int i_demux_corrupted;      ///< corrupted blocks the demuxer met
    int i_demux_discontinuity;  ///< discontinuities the demuxer met
    int i_decoded_video;        ///< video blocks decoded
    int i_decoded_audio;        ///< audio blocks decoded
    int i_displayed_pictures;   ///< pictures shown
    int i_lost_pictures;        ///< pictures lost
    int i_played_abuffers;      ///< audio buffers played
    int i_lost_abuffers;        ///< audio buffers lost
    int i_sent_packets;         ///< packets sent by a stream output
    int i_sent_bytes;           ///< bytes sent by a stream output
    float f_send_bitrate;       ///< a stream output's bitrate
};

/// The audio part of a libvlc_media_track_t.
struct libvlc_audio_track_t {
    unsigned i_channels;  ///< channels
    unsigned i_rate;      ///< samples per second
};

/// How a video's pictures are turned (3.0.0).
enum libvlc_video_orient_t {
    libvlc_video_orient_top_left,      ///< normal
    libvlc_video_orient_top_right,     ///< flipped horizontally
    libvlc_video_orient_bottom_left,   ///< flipped vertically
    libvlc_video_orient_bottom_right,  ///< rotated 180 degrees
    libvlc_video_orient_left_top,      ///< transposed
    libvlc_video_orient_left_bottom,   ///< rotated 90 degrees clockwise
    libvlc_video_orient_right_top,     ///< rotated 90 degrees anti-clockwise
    libvlc_video_orient_right_bottom   ///< anti-transposed
};

/// How a video's pictures map onto the view (3.0.0).
enum libvlc_video_projection_t {
    libvlc_video_projection_rectangular,                     ///< flat
    libvlc_video_projection_equirectangular,                 ///< 360 degrees, spherical
    libvlc_video_projection_cubemap_layout_standard = 0x100  ///< 360 degrees, a cube map
};

/// A viewpoint for 360 degree video: allocate it with libvlc_video_new_viewpoint,
/// as the engine's header asks, and free it with libvlc_free.
struct libvlc_video_viewpoint_t {
    float f_yaw;            ///< in degrees, ]-180;180]
    float f_pitch;          ///< in degrees, ]-90;90]
    float f_roll;           ///< in degrees, ]-180;180]
    float f_field_of_view;  ///< in degrees, ]0;180[ (80 by default)
};

/// The oldest engine (packed as EngineVersion is) whose libvlc_video_track_t
/// goes on past i_frame_rate_den: an older engine's record ends there, and
/// the last three members must not be read from it.
inline constexpr std::int32_t VideoTrackOrientationSince = 0x030000;

/// The video part of a libvlc_media_track_t, in 3.0's layout; see
/// VideoTrackOrientationSince for older engines.
struct libvlc_video_track_t {
    unsigned i_height;                       ///< in pixels
    unsigned i_width;                        ///< in pixels
    unsigned i_sar_num;                      ///< the sample aspect ratio's numerator
    unsigned i_sar_den;                      ///< its denominator
    unsigned i_frame_rate_num;               ///< the frame rate's numerator
    unsigned i_frame_rate_den;               ///< its denominator
    libvlc_video_orient_t i_orientation;     ///< how its pictures are turned (3.0.0)
    libvlc_video_projection_t i_projection;  ///< its projection (3.0.0)
    libvlc_video_viewpoint_t pose;           ///< its initial viewpoint (3.0.0)
};

/// The subtitle part of a libvlc_media_track_t.
struct libvlc_subtitle_track_t {
    char* psz_encoding;  ///< the text's character encoding, or null
};

/// One elementary stream of a media (libvlc_media_tracks_get, 2.1.0): the
/// same layout in every engine that has the entry point; only the video part
/// grew (libvlc_video_track_t).
struct libvlc_media_track_t {
    std::uint32_t i_codec;            ///< the codec's FourCC, as the engine names it
    std::uint32_t i_original_fourcc;  ///< the FourCC the file gave
    int i_id;                         ///< the track's id
    libvlc_track_type_t i_type;       ///< which member of the union is set
    int i_profile;                    ///< the codec's profile
    int i_level;                      ///< the codec's level
    union {
        libvlc_audio_track_t* audio;        ///< set for libvlc_track_audio
        libvlc_video_track_t* video;        ///< set for libvlc_track_video
        libvlc_subtitle_track_t* subtitle;  ///< set for libvlc_track_text
    };
    unsigned int i_bitrate;  ///< bits per second
    char* psz_language;      ///< its language, or null
    char* psz_description;   ///< its description, or null
};

// --- records of the newer entry points (3.0.0), in the layout of every engine
// that has them; lists of them are freed with their own release entry point.

/// A title of the current media (libvlc_media_player_get_full_title_descriptions).
struct libvlc_title_description_t {
    std::int64_t i_duration;  ///< its duration in milliseconds
    char* psz_name;           ///< its name, or null
    unsigned i_flags;         ///< libvlc_title_menu, libvlc_title_interactive
};

/// A chapter of a title (libvlc_media_player_get_full_chapter_descriptions).
struct libvlc_chapter_description_t {
    std::int64_t i_time_offset;  ///< where it starts, in milliseconds
    std::int64_t i_duration;     ///< its duration in milliseconds
    char* psz_name;              ///< its name, or null
};

/// A slave of a media (libvlc_media_slaves_get).
struct libvlc_media_slave_t {
    char* psz_uri;                     ///< where it is
    libvlc_media_slave_type_t i_type;  ///< subtitle or audio
    unsigned int i_priority;           ///< 0 (lowest) to 4 (highest)
};

/// A media discoverer the engine offers (libvlc_media_discoverer_list_get).
struct libvlc_media_discoverer_description_t {
    char* psz_name;                            ///< the name to create it with
    char* psz_longname;                        ///< a name for people
    libvlc_media_discoverer_category_t i_cat;  ///< its category
};

/// A renderer discoverer the engine offers (libvlc_renderer_discoverer_list_get).
struct libvlc_rd_description_t {
    char* psz_name;      ///< the name to create it with
    char* psz_longname;  ///< a name for people
};

}  // namespace corvane

#endif  // CORVANE_LIBVLC_TYPES_H
