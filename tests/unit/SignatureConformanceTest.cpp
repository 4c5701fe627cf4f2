// Checks, while compiling, every row of EntryPoints.def and every type of
// corvane/libvlc_types.h against the engine's own headers: a wrong parameter
// type, a missing const or a misnumbered enumerator fails this build, naming
// the entry point or enumerator, instead of a user's call at run time.
#include <corvane/libvlc_types.h>

#include <vlc/vlc.h>

#include <gtest/gtest.h>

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
// Every rewrite goes through this alias, and the specializations below call it on their component
// types, so a nested type is peeled one layer per step until a named type or the unchanged primary
// template ends the recursion.
template <class T>
using EngineType = typename Engine<T>::type;

// Rewrites the pointee and puts the pointer back. For const libvlc_media_t*, T is const
// libvlc_media_t, so the const step runs next, then the named mapping, giving const
// ::libvlc_media_t*. A function pointer takes the same route, with T being the whole function
// type.
template <class T>
struct Engine<T*> {
    using type = EngineType<T>*;
};
// Without this step a const-qualified handle or record would match the primary template and stay
// ours, because the named mappings match only the unqualified type. It also takes a pointer that
// is itself const: the const comes off first, then the pointer specialization applies.
template <class T>
struct Engine<const T> {
    using type = const EngineType<T>;
};
// Rewrites the result and each parameter separately; an empty parameter list is an empty pack and
// works too. A callback parameter comes back here through the pointer specialization, so
// void(*)(const libvlc_event_t*, void*) becomes void(*)(const ::libvlc_event_t*, void*). The
// language drops top-level const from parameters in a function type, so int and const int as
// parameters compare equal.
template <class R, class... A>
struct Engine<R(A...)> {
    using type = EngineType<R>(EngineType<A>...);
};
// A function type ending in a C ellipsis is distinct from one without it and does not match the
// specialization above. Without this one it would fall to the primary template, and any of our
// types inside it would stay untranslated and compare unequal.
template <class R, class... A>
struct Engine<R(A..., ...)> {
    using type = EngineType<R>(EngineType<A>..., ...);
};

// Defines a full specialization that ends the recursion for one of our named types. The leading ::
// is required: inside this namespace the bare name finds our own declaration, and the type would
// map to itself. A distinct struct or enumeration of ours left out of the list keeps its own type,
// so a row naming it fails the signature comparison even when the spelling agrees.
#define CORVANE_ENGINE_TYPE(type_name)        \
    template <>                               \
    struct Engine<corvane::type_name> {       \
        using type = ::type_name;             \
    };
// The list has to stand before the table is expanded, since a type cannot be specialized after its
// general form has been instantiated. Only names are paired here, so incomplete types will do. A
// matching signature therefore says nothing about contents; sizes, offsets and enumerator values
// have their own assertions further down.
CORVANE_ENGINE_TYPE(libvlc_instance_t)
CORVANE_ENGINE_TYPE(libvlc_media_t)
CORVANE_ENGINE_TYPE(libvlc_media_player_t)
CORVANE_ENGINE_TYPE(libvlc_media_list_t)
CORVANE_ENGINE_TYPE(libvlc_media_list_player_t)
CORVANE_ENGINE_TYPE(libvlc_media_library_t)
CORVANE_ENGINE_TYPE(libvlc_media_discoverer_t)
CORVANE_ENGINE_TYPE(libvlc_event_manager_t)
CORVANE_ENGINE_TYPE(libvlc_log_t)
CORVANE_ENGINE_TYPE(libvlc_log_iterator_t)
CORVANE_ENGINE_TYPE(libvlc_event_t)
CORVANE_ENGINE_TYPE(libvlc_log_message_t)
CORVANE_ENGINE_TYPE(libvlc_media_stats_t)
CORVANE_ENGINE_TYPE(libvlc_media_track_info_t)
CORVANE_ENGINE_TYPE(libvlc_media_track_t)
CORVANE_ENGINE_TYPE(libvlc_state_t)
CORVANE_ENGINE_TYPE(libvlc_meta_t)
CORVANE_ENGINE_TYPE(libvlc_playback_mode_t)
CORVANE_ENGINE_TYPE(libvlc_position_t)
CORVANE_ENGINE_TYPE(libvlc_track_description_t)
CORVANE_ENGINE_TYPE(libvlc_audio_output_t)
CORVANE_ENGINE_TYPE(libvlc_audio_output_device_t)
CORVANE_ENGINE_TYPE(libvlc_module_description_t)
#undef CORVANE_ENGINE_TYPE

// The group and fallback columns are checked where the binding reads them;
// here only the signatures and types are compared with the engine's.
// Several rows are deprecated in the engine's headers; naming them is the point.
// GCC also warns, wrongly, about attributes of the builtin type behind va_list
// when a function type that takes one is a template argument.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#pragma GCC diagnostic ignored "-Wattributes"
#pragma GCC diagnostic ignored "-Wignored-attributes"

#define CORVANE_ENTRY(group, name, result, parameters, fallback)                            \
    static_assert(std::is_same_v<EngineType<result(*) parameters>, decltype(&::name)>,      \
                  "signature differs from the engine's declaration: " #name);
#include <corvane/EntryPoints.def>
#undef CORVANE_ENTRY

#pragma GCC diagnostic pop

// The rows map our enumerations onto the engine's by name; they must also be
// passed as the same integer.
static_assert(sizeof(libvlc_state_t) == sizeof(::libvlc_state_t));
// The unqualified name is ours, because lookup stops in this namespace, and the :: name is the
// engine's. Dropping the :: would compare a type with itself and always pass.
static_assert(sizeof(libvlc_meta_t) == sizeof(::libvlc_meta_t));
// Equal size does not prove equal numbering: two enumerations of the same width with swapped
// enumerators pass here and are told apart by the value comparisons below.
static_assert(sizeof(libvlc_playback_mode_t) == sizeof(::libvlc_playback_mode_t));
// An enumeration newly added to the type mapping above needs a size line here as well, since the
// mapping makes signatures agree whatever the width.
static_assert(sizeof(libvlc_position_t) == sizeof(::libvlc_position_t));

// Both sides are widened to long long because they belong to different enumeration types, and so
// that sign survives: -1 and 4294967295 differ here, but would be equal if converted to a 32-bit
// unsigned type. An enumerator that either header lacks also stops the build.
#define CORVANE_SAME_VALUE(enumerator)                                                 \
    static_assert(static_cast<long long>(corvane::enumerator) ==                       \
                      static_cast<long long>(::enumerator),                            \
                  "value differs from the engine's: " #enumerator);
// The list is kept by hand, so a new enumerator is compared only once it has a line here. If our
// header swapped the first two states, libvlc_NothingSpecial would be 1 against the engine's 0 and
// its line would fail. The order of the lines does not matter.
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

CORVANE_SAME_VALUE(LIBVLC_DEBUG)
CORVANE_SAME_VALUE(LIBVLC_NOTICE)
CORVANE_SAME_VALUE(LIBVLC_WARNING)
CORVANE_SAME_VALUE(LIBVLC_ERROR)
#undef CORVANE_SAME_VALUE

// The complete records are read in place: same size, same member offsets.
#define CORVANE_SAME_SIZE(record)                                                      \
    static_assert(sizeof(corvane::record) == sizeof(::record) &&                       \
                      alignof(corvane::record) == alignof(::record),                   \
                  "layout differs from the engine's: " #record);
#define CORVANE_SAME_OFFSET(record, member)                                            \
    static_assert(offsetof(corvane::record, member) == offsetof(::record, member),     \
                  "offset differs from the engine's: " #record "::" #member);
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
#undef CORVANE_SAME_OFFSET
#undef CORVANE_SAME_SIZE

}  // namespace
}  // namespace corvane

// Everything above is checked by the compiler; this case lets ctest list it.
TEST(SignatureConformance, EveryRowMatchesTheEngineHeader) {
    // Reaching this line means the assertions held, since a mismatch leaves no program to run. The
    // table rows name the engine's functions only inside decltype, which is never evaluated, so
    // nothing in the engine is called.
    SUCCEED();
}
