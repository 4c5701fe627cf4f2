// Checks, while compiling, every row of EntryPoints.def and
// NewerEntryPoints.def and every type of
// corvane/libvlc_types.h against the engine's own headers: a wrong parameter
// type, a missing const or a misnumbered enumerator fails this build, naming
// the entry point or enumerator, instead of a user's call at run time.
#include <corvane/NewerEntryPointTable.h>
#include <corvane/libvlc_types.h>

#include <vlc/vlc.h>

#include <cstddef>
#include <type_traits>

namespace corvane {
namespace {

// Rewrites a type spelled with our declarations into the engine's, through
// pointers, const and function types; every other type is its own image.
template <class T>
struct Engine {
    using type = T;
};
// Lets the specialisations below call one another without spelling typename and ::type at each
// level. Each one peels off a single layer and passes the rest back through here, until a type has
// no layer left. A type of ours that has no mapping in the list further down comes out unchanged,
// still in namespace corvane, so the std::is_same_v comparison with the engine's declaration
// fails. A forgotten mapping therefore stops the build instead of passing unnoticed.
template <class T>
using EngineType = typename Engine<T>::type;

// Takes off one level of pointer, maps what it points to and puts the level back. libvlc_media_t**
// goes through here twice, reaches ::libvlc_media_t and comes out as ::libvlc_media_t**. A pointer
// to a function also starts here, with T the function type, which is why the rows can be compared
// in the form result(*) parameters.
template <class T>
struct Engine<T*> {
    using type = EngineType<T>*;
};
// Removes a top-level const so that the type under it can be matched, then restores it. For const
// libvlc_media_t* the pointer form runs first with T = const libvlc_media_t, and this one then
// hands on plain libvlc_media_t. Without it the const type would fall to the primary template and
// stay ours, because the full specialisations match unqualified names. It does not compete with
// the pointer form: T* matches an unqualified pointer, and T* const matches here.
template <class T>
struct Engine<const T> {
    using type = const EngineType<T>;
};
// Maps the result and each parameter separately, keeping their number and order; with no
// parameters the pack is empty and the image is R(). int(libvlc_media_t*, const char*) becomes
// int(::libvlc_media_t*, const char*). A callback parameter is itself a pointer to a function, so
// it goes through the pointer form and comes back here for its own signature. That is how callback
// types nested in a row or in a record of callbacks get translated.
template <class R, class... A>
struct Engine<R(A...)> {
    using type = EngineType<R>(EngineType<A>...);
};
// A C function with a trailing ellipsis has a type of its own, which the form above does not
// match, so it needs this second one. The ellipsis has to be written back: void(const char*) and
// void(const char*, ...) are different types, and the comparison would fail without it. A va_list
// parameter is not an ellipsis; it is an ordinary parameter type and goes through the form above.
template <class R, class... A>
struct Engine<R(A..., ...)> {
    using type = EngineType<R>(EngineType<A>..., ...);
};

// Ends the recursion for one named type by pairing ours with the engine's of the same name. The
// leading :: is essential, since inside namespace corvane the bare name would find our own
// declaration and map the type to itself. The specialisations must come before anything
// instantiates Engine for these types, so the list stands ahead of the rows. If two listed names
// were aliases of one type of ours, the same specialisation would be defined twice and the build
// would stop.
#define CORVANE_ENGINE_TYPE(type_name)  \
    template <>                         \
    struct Engine<corvane::type_name> { \
        using type = ::type_name;       \
    };
// A type joins this list once a row or a type-checked record member mentions it; its pointer and
// const forms need no lines of their own. The types may be incomplete, because a mapping uses
// names alone. For the same reason a mapping proves nothing about contents: it declares two types
// to be counterparts, and the size, value and offset assertions further down are what show that
// they agree. libvlc_event_e is absent here, though its size and values are checked below.
CORVANE_ENGINE_TYPE(libvlc_instance_t)
CORVANE_ENGINE_TYPE(libvlc_media_t)
CORVANE_ENGINE_TYPE(libvlc_media_player_t)
CORVANE_ENGINE_TYPE(libvlc_media_list_t)
CORVANE_ENGINE_TYPE(libvlc_media_list_player_t)
CORVANE_ENGINE_TYPE(libvlc_media_library_t)
CORVANE_ENGINE_TYPE(libvlc_media_discoverer_t)
CORVANE_ENGINE_TYPE(libvlc_event_manager_t)
CORVANE_ENGINE_TYPE(libvlc_renderer_item_t)
CORVANE_ENGINE_TYPE(libvlc_log_t)
CORVANE_ENGINE_TYPE(libvlc_log_iterator_t)
CORVANE_ENGINE_TYPE(libvlc_event_t)
CORVANE_ENGINE_TYPE(libvlc_log_message_t)
CORVANE_ENGINE_TYPE(libvlc_media_stats_t)
CORVANE_ENGINE_TYPE(libvlc_media_track_info_t)
CORVANE_ENGINE_TYPE(libvlc_media_track_t)
CORVANE_ENGINE_TYPE(libvlc_audio_track_t)
CORVANE_ENGINE_TYPE(libvlc_video_track_t)
CORVANE_ENGINE_TYPE(libvlc_subtitle_track_t)
CORVANE_ENGINE_TYPE(libvlc_video_orient_t)
CORVANE_ENGINE_TYPE(libvlc_video_projection_t)
CORVANE_ENGINE_TYPE(libvlc_state_t)
CORVANE_ENGINE_TYPE(libvlc_meta_t)
CORVANE_ENGINE_TYPE(libvlc_playback_mode_t)
CORVANE_ENGINE_TYPE(libvlc_position_t)
CORVANE_ENGINE_TYPE(libvlc_track_type_t)
CORVANE_ENGINE_TYPE(libvlc_track_description_t)
CORVANE_ENGINE_TYPE(libvlc_audio_output_t)
CORVANE_ENGINE_TYPE(libvlc_audio_output_device_t)
CORVANE_ENGINE_TYPE(libvlc_module_description_t)
CORVANE_ENGINE_TYPE(libvlc_equalizer_t)
CORVANE_ENGINE_TYPE(libvlc_renderer_discoverer_t)
CORVANE_ENGINE_TYPE(libvlc_dialog_id)
CORVANE_ENGINE_TYPE(libvlc_dialog_cbs)
CORVANE_ENGINE_TYPE(libvlc_dialog_question_type)
CORVANE_ENGINE_TYPE(libvlc_media_parse_flag_t)
CORVANE_ENGINE_TYPE(libvlc_media_parsed_status_t)
CORVANE_ENGINE_TYPE(libvlc_media_type_t)
CORVANE_ENGINE_TYPE(libvlc_media_slave_type_t)
CORVANE_ENGINE_TYPE(libvlc_media_slave_t)
CORVANE_ENGINE_TYPE(libvlc_media_discoverer_category_t)
CORVANE_ENGINE_TYPE(libvlc_media_discoverer_description_t)
CORVANE_ENGINE_TYPE(libvlc_rd_description_t)
CORVANE_ENGINE_TYPE(libvlc_title_description_t)
CORVANE_ENGINE_TYPE(libvlc_chapter_description_t)
CORVANE_ENGINE_TYPE(libvlc_video_viewpoint_t)
CORVANE_ENGINE_TYPE(libvlc_media_player_role_t)
#undef CORVANE_ENGINE_TYPE

// The since and missing columns are checked where the binding reads them;
// here the signatures and types are compared with the engine's.
// Several rows are deprecated in the engine's headers; naming them is the point.
// GCC also warns, wrongly, about attributes of the builtin type behind va_list
// when a function type that takes one is a template argument.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wignored-attributes"

// The argument column names the parameters, each once, in order: a call
// forwarding them to the row's own slot compiles (an unknown name, one too
// many or too few does not).
#define CORVANE_ENTRY(since, name, result, parameters, arguments, missing)             \
    static_assert(std::is_same_v<EngineType<result(*) parameters>, decltype(&::name)>, \
                  "signature differs from the engine's declaration: " #name);          \
    [[maybe_unused]] constexpr auto Forward_##name = [] parameters -> result {         \
        return detail::TableOf<detail::Missing::missing>{}.name arguments;             \
    };
#include <corvane/EntryPoints.def>
#include <corvane/NewerEntryPoints.def>
#undef CORVANE_ENTRY

#pragma GCC diagnostic pop

// The rows map our enumerations onto the engine's by name; they must also be
// passed as the same integer.
static_assert(sizeof(libvlc_state_t) == sizeof(::libvlc_state_t));
// The signature and member comparisons cannot see a difference in width. They first replace our
// enumeration by the engine's, so u.media_meta_changed.meta_type would compare equal even if ours
// took one byte and the engine's four. These size assertions supply the missing half of that
// check, one for each enumeration concerned.
static_assert(sizeof(libvlc_meta_t) == sizeof(::libvlc_meta_t));
// Equal enumerator values do not imply equal width: 2 is the same number in a one-byte enumeration
// and in a four-byte one. Both this assertion and the value checks below are therefore needed for
// an argument or result to mean the same on both sides of a call.
static_assert(sizeof(libvlc_playback_mode_t) == sizeof(::libvlc_playback_mode_t));
// Size says nothing about sign. Two four-byte enumerations can differ in whether they hold
// negative numbers; that difference shows up in the value checks, which widen both sides before
// comparing.
static_assert(sizeof(libvlc_position_t) == sizeof(::libvlc_position_t));
static_assert(sizeof(libvlc_track_type_t) == sizeof(::libvlc_track_type_t));
// This enumeration has no mapping above, so a row or record member declared with our
// libvlc_event_e would stay ours and fail its comparison. The type member of libvlc_event_t is
// compared under that rule too. What ties the two enumerations together is this size and the
// values listed below.
static_assert(sizeof(libvlc_event_e) == sizeof(::libvlc_event_e));
// These are flags meant to be combined, so the number passed need not be one of the enumerators: 1
// | 2 gives 3, which has no name of its own. The two sides must agree on the width for such
// combinations as well, and the checks of single values do not show that.
static_assert(sizeof(libvlc_media_parse_flag_t) == sizeof(::libvlc_media_parse_flag_t));
static_assert(sizeof(libvlc_media_parsed_status_t) == sizeof(::libvlc_media_parsed_status_t));
static_assert(sizeof(libvlc_media_type_t) == sizeof(::libvlc_media_type_t));
// The record checks would not catch a difference here. In libvlc_media_slave_t on a 64-bit build,
// psz_uri takes bytes 0 to 7, i_type starts at 8 and i_priority at 12. A one-byte i_type would
// still leave i_priority at 12, after three bytes of padding, and the record's size would stay 16.
static_assert(sizeof(libvlc_media_slave_type_t) == sizeof(::libvlc_media_slave_type_t));
// Padding at the end of a record hides a difference in the same way. In
// libvlc_media_discoverer_description_t on a 64-bit build, two pointers fill 16 bytes and i_cat
// follows; whether i_cat takes one byte or four, the size is rounded up to 24. This assertion is
// what would report it.
static_assert(sizeof(libvlc_media_discoverer_category_t) ==
              sizeof(::libvlc_media_discoverer_category_t));
// This one travels from the engine to the user's code, as an argument of the pf_display_question
// callback. The comparison of that callback's type maps the enumeration by name, so it would
// accept a different width.
static_assert(sizeof(libvlc_dialog_question_type) == sizeof(::libvlc_dialog_question_type));
// The roles have one more guard below: our libvlc_role_Test must equal the engine's
// libvlc_role_Last. If the engine's headers gain a role after it, that assertion fails, although
// no line here names the new role.
static_assert(sizeof(libvlc_media_player_role_t) == sizeof(::libvlc_media_player_role_t));
static_assert(sizeof(libvlc_video_orient_t) == sizeof(::libvlc_video_orient_t));
// In libvlc_video_track_t six four-byte numbers fill bytes 0 to 23, then i_orientation starts at
// 24, i_projection at 28 and pose at 32. Since those starts are multiples of four, a narrower
// enumeration in either place would leave the offsets after it unmoved. This assertion and the one
// for libvlc_video_orient_t cover that.
static_assert(sizeof(libvlc_video_projection_t) == sizeof(::libvlc_video_projection_t));

// The two enumerators belong to different enumeration types, so both are converted to one integer
// type before the comparison. long long is wide enough to keep a four-byte -1 apart from
// 4294967295; a conversion to int would make them equal. The names are looked up directly in each
// namespace, so this works for unscoped enumerations and not for macros, which are compared
// separately below. A name that either side lacks stops the build as well, so the engine's headers
// must be recent enough to declare everything listed.
#define CORVANE_SAME_VALUE(enumerator)                           \
    static_assert(static_cast<long long>(corvane::enumerator) == \
                      static_cast<long long>(::enumerator),      \
                  "value differs from the engine's: " #enumerator);
// An enumerator is checked if it has a line here, so one added to libvlc_types.h needs a line too.
// Listing whole groups matters because unnumbered enumerators count on from the one before:
// dropping one ahead of libvlc_Paused would shift libvlc_Paused and those after it by one. The
// groups with no size assertion above, such as the navigation, marquee, logo and adjust options,
// the audio channels and the log levels, are compared by value alone.
CORVANE_SAME_VALUE(libvlc_NothingSpecial)
CORVANE_SAME_VALUE(libvlc_Opening)
CORVANE_SAME_VALUE(libvlc_Buffering)
CORVANE_SAME_VALUE(libvlc_Playing)
CORVANE_SAME_VALUE(libvlc_Paused)
CORVANE_SAME_VALUE(libvlc_Stopped)
CORVANE_SAME_VALUE(libvlc_Ended)
CORVANE_SAME_VALUE(libvlc_Error)

CORVANE_SAME_VALUE(libvlc_meta_Title)
CORVANE_SAME_VALUE(libvlc_meta_Artist)
CORVANE_SAME_VALUE(libvlc_meta_Genre)
CORVANE_SAME_VALUE(libvlc_meta_Copyright)
CORVANE_SAME_VALUE(libvlc_meta_Album)
CORVANE_SAME_VALUE(libvlc_meta_TrackNumber)
CORVANE_SAME_VALUE(libvlc_meta_Description)
CORVANE_SAME_VALUE(libvlc_meta_Rating)
CORVANE_SAME_VALUE(libvlc_meta_Date)
CORVANE_SAME_VALUE(libvlc_meta_Setting)
CORVANE_SAME_VALUE(libvlc_meta_URL)
CORVANE_SAME_VALUE(libvlc_meta_Language)
CORVANE_SAME_VALUE(libvlc_meta_NowPlaying)
CORVANE_SAME_VALUE(libvlc_meta_Publisher)
CORVANE_SAME_VALUE(libvlc_meta_EncodedBy)
CORVANE_SAME_VALUE(libvlc_meta_ArtworkURL)
CORVANE_SAME_VALUE(libvlc_meta_TrackID)
CORVANE_SAME_VALUE(libvlc_meta_TrackTotal)
CORVANE_SAME_VALUE(libvlc_meta_Director)
CORVANE_SAME_VALUE(libvlc_meta_Season)
CORVANE_SAME_VALUE(libvlc_meta_Episode)
CORVANE_SAME_VALUE(libvlc_meta_ShowName)
CORVANE_SAME_VALUE(libvlc_meta_Actors)
CORVANE_SAME_VALUE(libvlc_meta_AlbumArtist)
CORVANE_SAME_VALUE(libvlc_meta_DiscNumber)
CORVANE_SAME_VALUE(libvlc_meta_DiscTotal)

CORVANE_SAME_VALUE(libvlc_media_option_trusted)
CORVANE_SAME_VALUE(libvlc_media_option_unique)

CORVANE_SAME_VALUE(libvlc_playback_mode_default)
CORVANE_SAME_VALUE(libvlc_playback_mode_loop)
CORVANE_SAME_VALUE(libvlc_playback_mode_repeat)

CORVANE_SAME_VALUE(libvlc_navigate_activate)
CORVANE_SAME_VALUE(libvlc_navigate_up)
CORVANE_SAME_VALUE(libvlc_navigate_down)
CORVANE_SAME_VALUE(libvlc_navigate_left)
CORVANE_SAME_VALUE(libvlc_navigate_right)
CORVANE_SAME_VALUE(libvlc_navigate_popup)

CORVANE_SAME_VALUE(libvlc_position_disable)
CORVANE_SAME_VALUE(libvlc_position_center)
CORVANE_SAME_VALUE(libvlc_position_left)
CORVANE_SAME_VALUE(libvlc_position_right)
CORVANE_SAME_VALUE(libvlc_position_top)
CORVANE_SAME_VALUE(libvlc_position_top_left)
CORVANE_SAME_VALUE(libvlc_position_top_right)
CORVANE_SAME_VALUE(libvlc_position_bottom)
CORVANE_SAME_VALUE(libvlc_position_bottom_left)
CORVANE_SAME_VALUE(libvlc_position_bottom_right)

CORVANE_SAME_VALUE(libvlc_marquee_Enable)
CORVANE_SAME_VALUE(libvlc_marquee_Text)
CORVANE_SAME_VALUE(libvlc_marquee_Color)
CORVANE_SAME_VALUE(libvlc_marquee_Opacity)
CORVANE_SAME_VALUE(libvlc_marquee_Position)
CORVANE_SAME_VALUE(libvlc_marquee_Refresh)
CORVANE_SAME_VALUE(libvlc_marquee_Size)
CORVANE_SAME_VALUE(libvlc_marquee_Timeout)
CORVANE_SAME_VALUE(libvlc_marquee_X)
CORVANE_SAME_VALUE(libvlc_marquee_Y)

CORVANE_SAME_VALUE(libvlc_logo_enable)
CORVANE_SAME_VALUE(libvlc_logo_file)
CORVANE_SAME_VALUE(libvlc_logo_x)
CORVANE_SAME_VALUE(libvlc_logo_y)
CORVANE_SAME_VALUE(libvlc_logo_delay)
CORVANE_SAME_VALUE(libvlc_logo_repeat)
CORVANE_SAME_VALUE(libvlc_logo_opacity)
CORVANE_SAME_VALUE(libvlc_logo_position)

CORVANE_SAME_VALUE(libvlc_adjust_Enable)
CORVANE_SAME_VALUE(libvlc_adjust_Contrast)
CORVANE_SAME_VALUE(libvlc_adjust_Brightness)
CORVANE_SAME_VALUE(libvlc_adjust_Hue)
CORVANE_SAME_VALUE(libvlc_adjust_Saturation)
CORVANE_SAME_VALUE(libvlc_adjust_Gamma)

CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_Error)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_Mono)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_Stereo)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_2F2R)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_3F2R)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_5_1)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_6_1)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_7_1)
CORVANE_SAME_VALUE(libvlc_AudioOutputDevice_SPDIF)

CORVANE_SAME_VALUE(libvlc_AudioChannel_Error)
CORVANE_SAME_VALUE(libvlc_AudioChannel_Stereo)
CORVANE_SAME_VALUE(libvlc_AudioChannel_RStereo)
CORVANE_SAME_VALUE(libvlc_AudioChannel_Left)
CORVANE_SAME_VALUE(libvlc_AudioChannel_Right)
CORVANE_SAME_VALUE(libvlc_AudioChannel_Dolbys)

CORVANE_SAME_VALUE(libvlc_track_unknown)
CORVANE_SAME_VALUE(libvlc_track_audio)
CORVANE_SAME_VALUE(libvlc_track_video)
CORVANE_SAME_VALUE(libvlc_track_text)

CORVANE_SAME_VALUE(libvlc_MediaMetaChanged)
CORVANE_SAME_VALUE(libvlc_MediaSubItemAdded)
CORVANE_SAME_VALUE(libvlc_MediaDurationChanged)
CORVANE_SAME_VALUE(libvlc_MediaParsedChanged)
CORVANE_SAME_VALUE(libvlc_MediaFreed)
CORVANE_SAME_VALUE(libvlc_MediaStateChanged)
CORVANE_SAME_VALUE(libvlc_MediaSubItemTreeAdded)
CORVANE_SAME_VALUE(libvlc_MediaPlayerMediaChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerNothingSpecial)
CORVANE_SAME_VALUE(libvlc_MediaPlayerOpening)
CORVANE_SAME_VALUE(libvlc_MediaPlayerBuffering)
CORVANE_SAME_VALUE(libvlc_MediaPlayerPlaying)
CORVANE_SAME_VALUE(libvlc_MediaPlayerPaused)
CORVANE_SAME_VALUE(libvlc_MediaPlayerStopped)
CORVANE_SAME_VALUE(libvlc_MediaPlayerForward)
CORVANE_SAME_VALUE(libvlc_MediaPlayerBackward)
CORVANE_SAME_VALUE(libvlc_MediaPlayerEndReached)
CORVANE_SAME_VALUE(libvlc_MediaPlayerEncounteredError)
CORVANE_SAME_VALUE(libvlc_MediaPlayerTimeChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerPositionChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerSeekableChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerPausableChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerTitleChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerSnapshotTaken)
CORVANE_SAME_VALUE(libvlc_MediaPlayerLengthChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerVout)
CORVANE_SAME_VALUE(libvlc_MediaPlayerScrambledChanged)
CORVANE_SAME_VALUE(libvlc_MediaPlayerESAdded)
CORVANE_SAME_VALUE(libvlc_MediaPlayerESDeleted)
CORVANE_SAME_VALUE(libvlc_MediaPlayerESSelected)
CORVANE_SAME_VALUE(libvlc_MediaPlayerCorked)
CORVANE_SAME_VALUE(libvlc_MediaPlayerUncorked)
CORVANE_SAME_VALUE(libvlc_MediaPlayerMuted)
CORVANE_SAME_VALUE(libvlc_MediaPlayerUnmuted)
CORVANE_SAME_VALUE(libvlc_MediaPlayerAudioVolume)
CORVANE_SAME_VALUE(libvlc_MediaPlayerAudioDevice)
CORVANE_SAME_VALUE(libvlc_MediaPlayerChapterChanged)
CORVANE_SAME_VALUE(libvlc_MediaListItemAdded)
CORVANE_SAME_VALUE(libvlc_MediaListWillAddItem)
CORVANE_SAME_VALUE(libvlc_MediaListItemDeleted)
CORVANE_SAME_VALUE(libvlc_MediaListWillDeleteItem)
CORVANE_SAME_VALUE(libvlc_MediaListEndReached)
CORVANE_SAME_VALUE(libvlc_MediaListViewItemAdded)
CORVANE_SAME_VALUE(libvlc_MediaListViewWillAddItem)
CORVANE_SAME_VALUE(libvlc_MediaListViewItemDeleted)
CORVANE_SAME_VALUE(libvlc_MediaListViewWillDeleteItem)
CORVANE_SAME_VALUE(libvlc_MediaListPlayerPlayed)
CORVANE_SAME_VALUE(libvlc_MediaListPlayerNextItemSet)
CORVANE_SAME_VALUE(libvlc_MediaListPlayerStopped)
CORVANE_SAME_VALUE(libvlc_MediaDiscovererStarted)
CORVANE_SAME_VALUE(libvlc_MediaDiscovererEnded)
CORVANE_SAME_VALUE(libvlc_RendererDiscovererItemAdded)
CORVANE_SAME_VALUE(libvlc_RendererDiscovererItemDeleted)
CORVANE_SAME_VALUE(libvlc_VlmMediaAdded)
CORVANE_SAME_VALUE(libvlc_VlmMediaRemoved)
CORVANE_SAME_VALUE(libvlc_VlmMediaChanged)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStarted)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStopped)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStatusInit)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStatusOpening)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStatusPlaying)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStatusPause)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStatusEnd)
CORVANE_SAME_VALUE(libvlc_VlmMediaInstanceStatusError)

CORVANE_SAME_VALUE(LIBVLC_DEBUG)
CORVANE_SAME_VALUE(LIBVLC_NOTICE)
CORVANE_SAME_VALUE(LIBVLC_WARNING)
CORVANE_SAME_VALUE(LIBVLC_ERROR)

CORVANE_SAME_VALUE(libvlc_media_parse_local)
CORVANE_SAME_VALUE(libvlc_media_parse_network)
CORVANE_SAME_VALUE(libvlc_media_fetch_local)
CORVANE_SAME_VALUE(libvlc_media_fetch_network)
CORVANE_SAME_VALUE(libvlc_media_do_interact)

CORVANE_SAME_VALUE(libvlc_media_parsed_status_skipped)
CORVANE_SAME_VALUE(libvlc_media_parsed_status_failed)
CORVANE_SAME_VALUE(libvlc_media_parsed_status_timeout)
CORVANE_SAME_VALUE(libvlc_media_parsed_status_done)

CORVANE_SAME_VALUE(libvlc_media_type_unknown)
CORVANE_SAME_VALUE(libvlc_media_type_file)
CORVANE_SAME_VALUE(libvlc_media_type_directory)
CORVANE_SAME_VALUE(libvlc_media_type_disc)
CORVANE_SAME_VALUE(libvlc_media_type_stream)
CORVANE_SAME_VALUE(libvlc_media_type_playlist)

CORVANE_SAME_VALUE(libvlc_media_slave_type_subtitle)
CORVANE_SAME_VALUE(libvlc_media_slave_type_audio)

CORVANE_SAME_VALUE(libvlc_media_discoverer_devices)
CORVANE_SAME_VALUE(libvlc_media_discoverer_lan)
CORVANE_SAME_VALUE(libvlc_media_discoverer_podcasts)
CORVANE_SAME_VALUE(libvlc_media_discoverer_localdirs)

CORVANE_SAME_VALUE(LIBVLC_DIALOG_QUESTION_NORMAL)
CORVANE_SAME_VALUE(LIBVLC_DIALOG_QUESTION_WARNING)
CORVANE_SAME_VALUE(LIBVLC_DIALOG_QUESTION_CRITICAL)

CORVANE_SAME_VALUE(libvlc_role_None)
CORVANE_SAME_VALUE(libvlc_role_Music)
CORVANE_SAME_VALUE(libvlc_role_Video)
CORVANE_SAME_VALUE(libvlc_role_Communication)
CORVANE_SAME_VALUE(libvlc_role_Game)
CORVANE_SAME_VALUE(libvlc_role_Notification)
CORVANE_SAME_VALUE(libvlc_role_Animation)
CORVANE_SAME_VALUE(libvlc_role_Production)
CORVANE_SAME_VALUE(libvlc_role_Accessibility)
CORVANE_SAME_VALUE(libvlc_role_Test)
static_assert(static_cast<int>(corvane::libvlc_role_Test) == static_cast<int>(::libvlc_role_Last),
              "the engine's last role");

// These are bits for the i_flags member of libvlc_title_description_t, whose layout is checked
// further down. A caller tests them with a mask, so a wrong value would compile and misread the
// title's kind without any error at run time.
CORVANE_SAME_VALUE(libvlc_title_menu)
CORVANE_SAME_VALUE(libvlc_title_interactive)

CORVANE_SAME_VALUE(libvlc_video_orient_top_left)
CORVANE_SAME_VALUE(libvlc_video_orient_top_right)
CORVANE_SAME_VALUE(libvlc_video_orient_bottom_left)
CORVANE_SAME_VALUE(libvlc_video_orient_bottom_right)
CORVANE_SAME_VALUE(libvlc_video_orient_left_top)
CORVANE_SAME_VALUE(libvlc_video_orient_left_bottom)
CORVANE_SAME_VALUE(libvlc_video_orient_right_top)
CORVANE_SAME_VALUE(libvlc_video_orient_right_bottom)

CORVANE_SAME_VALUE(libvlc_video_projection_rectangular)
CORVANE_SAME_VALUE(libvlc_video_projection_equirectangular)
CORVANE_SAME_VALUE(libvlc_video_projection_cubemap_layout_standard)
#undef CORVANE_SAME_VALUE

// The engine's macros, under the names libvlc_types.h gives them.
static_assert(RendererCanAudio == LIBVLC_RENDERER_CAN_AUDIO);
// The preprocessor ignores namespaces, so a constant of ours with the macro's own spelling would
// be replaced by the macro's text wherever both headers are included. That is why these two have
// different names and cannot go through CORVANE_SAME_VALUE, which needs one name for both sides.
static_assert(RendererCanVideo == LIBVLC_RENDERER_CAN_VIDEO);

// The complete records are read in place: same size, same member offsets.
#define CORVANE_SAME_SIZE(record)                                    \
    static_assert(sizeof(corvane::record) == sizeof(::record) &&     \
                      alignof(corvane::record) == alignof(::record), \
                  "layout differs from the engine's: " #record);
// Compares position and not type. That suits the member u of libvlc_event_t, whose union is a
// separate type in each header and could not compare equal; its members are checked one by one
// instead. For other records, CORVANE_SAME_MEMBER further down adds the type. Offsets are needed
// besides the size because a swap of two pointers, such as p_next and psz_device in
// libvlc_audio_output_device_t, leaves the size as it was.
#define CORVANE_SAME_OFFSET(record, member)                                        \
    static_assert(offsetof(corvane::record, member) == offsetof(::record, member), \
                  "offset differs from the engine's: " #record "::" #member);
// Size and offsets complement each other. On a 64-bit build i_id is at 0, psz_name at 8 after four
// bytes of padding, p_next at 16, and the record takes 24 bytes. A pointer appended to one side
// would leave these offsets alone but raise the size to 32. A small member placed in the padding
// would change neither, so a new member needs a line of its own. The same holds for the records
// below; in the event's union, a new member shows in the size only if it is larger than the rest.
CORVANE_SAME_SIZE(libvlc_track_description_t)
CORVANE_SAME_OFFSET(libvlc_track_description_t, i_id)
CORVANE_SAME_OFFSET(libvlc_track_description_t, psz_name)
CORVANE_SAME_OFFSET(libvlc_track_description_t, p_next)

CORVANE_SAME_SIZE(libvlc_audio_output_t)
CORVANE_SAME_OFFSET(libvlc_audio_output_t, psz_name)
CORVANE_SAME_OFFSET(libvlc_audio_output_t, psz_description)
CORVANE_SAME_OFFSET(libvlc_audio_output_t, p_next)

CORVANE_SAME_SIZE(libvlc_audio_output_device_t)
CORVANE_SAME_OFFSET(libvlc_audio_output_device_t, p_next)
CORVANE_SAME_OFFSET(libvlc_audio_output_device_t, psz_device)
CORVANE_SAME_OFFSET(libvlc_audio_output_device_t, psz_description)

CORVANE_SAME_SIZE(libvlc_module_description_t)
CORVANE_SAME_OFFSET(libvlc_module_description_t, psz_name)
CORVANE_SAME_OFFSET(libvlc_module_description_t, psz_shortname)
CORVANE_SAME_OFFSET(libvlc_module_description_t, psz_longname)
CORVANE_SAME_OFFSET(libvlc_module_description_t, psz_help)
CORVANE_SAME_OFFSET(libvlc_module_description_t, p_next)
// An event is read in place as well: its head and every member of its union,
// at the engine's offset and with the engine's type.
CORVANE_SAME_SIZE(libvlc_event_t)
#define CORVANE_SAME_EVENT_MEMBER(member)                                                   \
    static_assert(offsetof(corvane::libvlc_event_t, member) ==                              \
                          offsetof(::libvlc_event_t, member) &&                             \
                      std::is_same_v<EngineType<decltype(corvane::libvlc_event_t::member)>, \
                                     decltype(::libvlc_event_t::member)>,                   \
                  "differs from the engine's: libvlc_event_t::" #member);
CORVANE_SAME_EVENT_MEMBER(type)
CORVANE_SAME_EVENT_MEMBER(p_obj)
CORVANE_SAME_OFFSET(libvlc_event_t, u)
CORVANE_SAME_EVENT_MEMBER(u.media_meta_changed.meta_type)
CORVANE_SAME_EVENT_MEMBER(u.media_subitem_added.new_child)
CORVANE_SAME_EVENT_MEMBER(u.media_duration_changed.new_duration)
CORVANE_SAME_EVENT_MEMBER(u.media_parsed_changed.new_status)
CORVANE_SAME_EVENT_MEMBER(u.media_freed.md)
CORVANE_SAME_EVENT_MEMBER(u.media_state_changed.new_state)
CORVANE_SAME_EVENT_MEMBER(u.media_subitemtree_added.item)
CORVANE_SAME_EVENT_MEMBER(u.media_player_buffering.new_cache)
CORVANE_SAME_EVENT_MEMBER(u.media_player_chapter_changed.new_chapter)
CORVANE_SAME_EVENT_MEMBER(u.media_player_position_changed.new_position)
CORVANE_SAME_EVENT_MEMBER(u.media_player_time_changed.new_time)
CORVANE_SAME_EVENT_MEMBER(u.media_player_title_changed.new_title)
CORVANE_SAME_EVENT_MEMBER(u.media_player_seekable_changed.new_seekable)
CORVANE_SAME_EVENT_MEMBER(u.media_player_pausable_changed.new_pausable)
CORVANE_SAME_EVENT_MEMBER(u.media_player_scrambled_changed.new_scrambled)
CORVANE_SAME_EVENT_MEMBER(u.media_player_vout.new_count)
CORVANE_SAME_EVENT_MEMBER(u.media_list_item_added.item)
CORVANE_SAME_EVENT_MEMBER(u.media_list_item_added.index)
CORVANE_SAME_EVENT_MEMBER(u.media_list_will_add_item.item)
CORVANE_SAME_EVENT_MEMBER(u.media_list_will_add_item.index)
CORVANE_SAME_EVENT_MEMBER(u.media_list_item_deleted.item)
CORVANE_SAME_EVENT_MEMBER(u.media_list_item_deleted.index)
CORVANE_SAME_EVENT_MEMBER(u.media_list_will_delete_item.item)
CORVANE_SAME_EVENT_MEMBER(u.media_list_will_delete_item.index)
CORVANE_SAME_EVENT_MEMBER(u.media_list_player_next_item_set.item)
CORVANE_SAME_EVENT_MEMBER(u.media_player_snapshot_taken.psz_filename)
CORVANE_SAME_EVENT_MEMBER(u.media_player_length_changed.new_length)
CORVANE_SAME_EVENT_MEMBER(u.vlm_media_event.psz_media_name)
CORVANE_SAME_EVENT_MEMBER(u.vlm_media_event.psz_instance_name)
CORVANE_SAME_EVENT_MEMBER(u.media_player_media_changed.new_media)
CORVANE_SAME_EVENT_MEMBER(u.media_player_es_changed.i_type)
CORVANE_SAME_EVENT_MEMBER(u.media_player_es_changed.i_id)
CORVANE_SAME_EVENT_MEMBER(u.media_player_audio_volume.volume)
CORVANE_SAME_EVENT_MEMBER(u.media_player_audio_device.device)
CORVANE_SAME_EVENT_MEMBER(u.renderer_discoverer_item_added.item)
CORVANE_SAME_EVENT_MEMBER(u.renderer_discoverer_item_deleted.item)
#undef CORVANE_SAME_EVENT_MEMBER

// The newer entry points' records: size, alignment, and each member at the
// engine's offset with the engine's type.
#define CORVANE_SAME_MEMBER(record, member)                                          \
    static_assert(offsetof(corvane::record, member) == offsetof(::record, member) && \
                      std::is_same_v<EngineType<decltype(corvane::record::member)>,  \
                                     decltype(::record::member)>,                    \
                  "differs from the engine's: " #record "::" #member);
CORVANE_SAME_SIZE(libvlc_title_description_t)
CORVANE_SAME_MEMBER(libvlc_title_description_t, i_duration)
CORVANE_SAME_MEMBER(libvlc_title_description_t, psz_name)
CORVANE_SAME_MEMBER(libvlc_title_description_t, i_flags)

CORVANE_SAME_SIZE(libvlc_chapter_description_t)
CORVANE_SAME_MEMBER(libvlc_chapter_description_t, i_time_offset)
CORVANE_SAME_MEMBER(libvlc_chapter_description_t, i_duration)
CORVANE_SAME_MEMBER(libvlc_chapter_description_t, psz_name)

CORVANE_SAME_SIZE(libvlc_media_slave_t)
CORVANE_SAME_MEMBER(libvlc_media_slave_t, psz_uri)
CORVANE_SAME_MEMBER(libvlc_media_slave_t, i_type)
CORVANE_SAME_MEMBER(libvlc_media_slave_t, i_priority)

CORVANE_SAME_SIZE(libvlc_media_discoverer_description_t)
CORVANE_SAME_MEMBER(libvlc_media_discoverer_description_t, psz_name)
CORVANE_SAME_MEMBER(libvlc_media_discoverer_description_t, psz_longname)
CORVANE_SAME_MEMBER(libvlc_media_discoverer_description_t, i_cat)

CORVANE_SAME_SIZE(libvlc_rd_description_t)
CORVANE_SAME_MEMBER(libvlc_rd_description_t, psz_name)
CORVANE_SAME_MEMBER(libvlc_rd_description_t, psz_longname)

CORVANE_SAME_SIZE(libvlc_video_viewpoint_t)
CORVANE_SAME_MEMBER(libvlc_video_viewpoint_t, f_yaw)
CORVANE_SAME_MEMBER(libvlc_video_viewpoint_t, f_pitch)
CORVANE_SAME_MEMBER(libvlc_video_viewpoint_t, f_roll)
CORVANE_SAME_MEMBER(libvlc_video_viewpoint_t, f_field_of_view)

// A media's statistics and tracks, read in place (the statistics are
// written by the engine into a record the caller supplies).
CORVANE_SAME_SIZE(libvlc_media_stats_t)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_read_bytes)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, f_input_bitrate)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_demux_read_bytes)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, f_demux_bitrate)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_demux_corrupted)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_demux_discontinuity)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_decoded_video)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_decoded_audio)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_displayed_pictures)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_lost_pictures)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_played_abuffers)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_lost_abuffers)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_sent_packets)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, i_sent_bytes)
CORVANE_SAME_MEMBER(libvlc_media_stats_t, f_send_bitrate)

CORVANE_SAME_SIZE(libvlc_audio_track_t)
CORVANE_SAME_MEMBER(libvlc_audio_track_t, i_channels)
CORVANE_SAME_MEMBER(libvlc_audio_track_t, i_rate)

CORVANE_SAME_SIZE(libvlc_video_track_t)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_height)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_width)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_sar_num)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_sar_den)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_frame_rate_num)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_frame_rate_den)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_orientation)
CORVANE_SAME_MEMBER(libvlc_video_track_t, i_projection)
CORVANE_SAME_MEMBER(libvlc_video_track_t, pose)

CORVANE_SAME_SIZE(libvlc_subtitle_track_t)
CORVANE_SAME_MEMBER(libvlc_subtitle_track_t, psz_encoding)

CORVANE_SAME_SIZE(libvlc_media_track_t)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_codec)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_original_fourcc)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_id)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_type)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_profile)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_level)
CORVANE_SAME_MEMBER(libvlc_media_track_t, audio)
CORVANE_SAME_MEMBER(libvlc_media_track_t, video)
CORVANE_SAME_MEMBER(libvlc_media_track_t, subtitle)
CORVANE_SAME_MEMBER(libvlc_media_track_t, i_bitrate)
CORVANE_SAME_MEMBER(libvlc_media_track_t, psz_language)
CORVANE_SAME_MEMBER(libvlc_media_track_t, psz_description)

CORVANE_SAME_SIZE(libvlc_dialog_cbs)
CORVANE_SAME_MEMBER(libvlc_dialog_cbs, pf_display_error)
CORVANE_SAME_MEMBER(libvlc_dialog_cbs, pf_display_login)
CORVANE_SAME_MEMBER(libvlc_dialog_cbs, pf_display_question)
CORVANE_SAME_MEMBER(libvlc_dialog_cbs, pf_display_progress)
CORVANE_SAME_MEMBER(libvlc_dialog_cbs, pf_cancel)
CORVANE_SAME_MEMBER(libvlc_dialog_cbs, pf_update_progress)
#undef CORVANE_SAME_MEMBER
#undef CORVANE_SAME_OFFSET
#undef CORVANE_SAME_SIZE

}  // namespace
}  // namespace corvane
