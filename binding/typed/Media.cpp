/*
 * Makes media from a path, a location or a program's own input, and reads back what the engine
 * knows of one: address, metadata, sub-items, slaves, tracks and statistics. A factory checks that
 * the call can be made, calls the engine, and either turns a null result into an error or hands
 * the new reference to a Media together with the instance. The readers of lists copy the engine's
 * records into plain values before giving the list back. A program's own input is reached through
 * a heap-allocated holder that has to live as long as the media. Parsing is started and then
 * polled on the calling thread.
 */
#include "CallbackThreads.h"
#include "EngineStrings.h"
#include "FirstUnserved.h"

#include <corvane/EntryPointGate.h>
#include <corvane/Events.h>
#include <corvane/Media.h>
#include <corvane/System.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvane {

Result<Media> detail::MediaCompiled::FromPath(const Instance& instance, const std::string& path) {
    if (std::optional<Error> error =
            detail::Unusable(instance.native(), gates::libvlc_media_new_path))
        return Unexpected{std::move(*error)};
    // The engine takes "" for the current directory.
    if (path.empty())
        return Unexpected{{ErrorCode::InvalidArgument, "libvlc_media_new_path", "",
                           "an empty path names no media"}};
    // Cleared right before the call, so that a message left by an earlier failure is not reported
    // as the reason for this one.
    ClearEngineMessage();
    libvlc_media_t* media = EntryPoints.libvlc_media_new_path(instance.native(), path.c_str());
    if (media == nullptr) return Unexpected{EngineFailure("libvlc_media_new_path")};
    // The Media takes over the reference the engine returned, so nothing is released here.
    return Media(media, instance);
}

namespace {

// The engine's callbacks of a media made from a MediaInput; `opaque` is its
// holder, which the engine hands to each.
struct InputHolder {
    // Shared with the program, so the input stays alive for the media even when the program drops
    // its own pointer.
    std::shared_ptr<MediaInput> input;
};

// Needs the holder given to libvlc_media_new_callbacks, still alive and with a non-null input;
// neither is checked here.
MediaInput& InputOf(void* opaque) { return *static_cast<InputHolder*>(opaque)->input; }

// Runs `call` on the input as one of the callbacks that the thread of any
// player playing the media may run; `failed` when the input threw.
template <class R, class Call>
R AsInputCallback(R failed, Call call) noexcept {
    // Marks this thread while the input runs. ParseAndWait looks for the same sender and refuses
    // to wait inside such a callback.
    const detail::EngineCallback inside(&AnyPlayerSender);
    // An exception must not unwind into the engine's C frames, so it ends here and becomes
    // `failed`.
    return detail::Guarded(CallbackKind::MediaInput, failed, call);
}

// What goes into *data is what the engine passes to the read, seek and close callbacks, so handing
// on the holder lets InputOf work in each of them. The size is set before open() gets it by
// reference: an input that leaves it alone reports 0. A false from open() and a throw both come
// back as -1.
int OpenInput(void* opaque, void** data, std::uint64_t* size) {
    *data = opaque;
    *size = 0;
    return AsInputCallback(-1, [&] { return InputOf(opaque).open(*size) ? 0 : -1; });
}
// The count from read() goes back unchanged; libvlc takes 0 for the end of the stream and -1 for
// an error, so an input that throws ends in an error and not in an early end.
std::ptrdiff_t ReadInput(void* opaque, unsigned char* buffer, std::size_t length) {
    // The type of this value fixes the template's R: a plain -1 would make it int and narrow the
    // count on its way out.
    return AsInputCallback(std::ptrdiff_t{-1},
                           [&] { return InputOf(opaque).read(buffer, length); });
}
// The offset is absolute, counted from the start of the input. libvlc expects 0 for success, so
// the bool is turned round.
int SeekInput(void* opaque, std::uint64_t offset) {
    return AsInputCallback(-1, [&] { return InputOf(opaque).seek(offset) ? 0 : -1; });
}
// The holder is not freed here: the same media can be opened again later, and then OpenInput needs
// it. FreeInput ends its life.
void CloseInput(void* opaque) {
    AsInputCallback(0, [&] {
        // The engine takes no result from closing; the zeros only satisfy the template, and a
        // throw from close() is dropped.
        InputOf(opaque).close();
        return 0;
    });
}

// The media is being freed: nothing calls the input any more.
void FreeInput(const libvlc_event_t*, void* holder) { delete static_cast<InputHolder*>(holder); }

}  // namespace

// Ownership of the holder moves in steps: the unique_ptr has it until the freed event is attached,
// so each failure on the way deletes it, and after that FreeInput has it.
Result<Media> detail::MediaCompiled::FromCallbacks(const Instance& instance,
                                                   std::shared_ptr<MediaInput> input) {
    if (std::optional<Error> error =
            detail::Unusable(instance.native(), gates::libvlc_media_new_callbacks))
        return Unexpected{std::move(*error)};
    // On the heap because the engine keeps the bare address long after this function has returned.
    auto holder = std::make_unique<InputHolder>(InputHolder{std::move(input)});
    ClearEngineMessage();
    libvlc_media_t* media = NewerEntryPoints.libvlc_media_new_callbacks(
        instance.native(), OpenInput, ReadInput, SeekInput, CloseInput, holder.get());
    if (media == nullptr) return Unexpected{EngineFailure("libvlc_media_new_callbacks")};
    // The holder goes with the media: the engine says when (libvlc_MediaFreed).
    ClearEngineMessage();
    // Zero means attached. From then on the engine runs FreeInput when the last reference to the
    // media goes, whoever holds it.
    if (EntryPoints.libvlc_event_attach(EntryPoints.libvlc_media_event_manager(media),
                                        libvlc_MediaFreed, FreeInput, holder.get()) != 0) {
        // No one else has the media yet, so this drops its only reference. The holder is deleted
        // after it, as the function returns, and FreeInput was not attached, so it is deleted
        // once.
        EntryPoints.libvlc_media_release(media);
        return Unexpected{EngineFailure("libvlc_event_attach")};
    }
    // FreeInput owns the holder from here; without this the unique_ptr would delete it now, under
    // a media that still points to it.
    holder.release();
    return Media(media, instance);
}

Result<Media> detail::MediaCompiled::FromLocation(const Instance& instance,
                                                  std::string_view location) {
    if (std::optional<Error> error =
            detail::Unusable(instance.native(), gates::libvlc_media_new_location))
        return Unexpected{std::move(*error)};
    // The engine takes "", and crashes in its input thread playing it.
    if (location.empty())
        return Unexpected{{ErrorCode::InvalidArgument, "libvlc_media_new_location", "",
                           "an empty location names no media"}};
    ClearEngineMessage();
    // A string_view need not end in a null, so the text is copied into a string, which lives until
    // the call has returned.
    libvlc_media_t* media =
        EntryPoints.libvlc_media_new_location(instance.native(), std::string(location).c_str());
    if (media == nullptr) return Unexpected{EngineFailure("libvlc_media_new_location")};
    return Media(media, instance);
}

// The engine returns a string of its own making that the caller has to free, hence the hand-over
// to TakeEngineString. An empty Media gives an empty string.
std::string Media::location() const {
    if (native() == nullptr) return {};
    return detail::TakeEngineString(EntryPoints.libvlc_media_get_mrl(native()));
}

std::optional<std::string> Media::meta(Meta kind) const {
    if (native() == nullptr) return std::nullopt;
    char* text = EntryPoints.libvlc_media_get_meta(native(), static_cast<libvlc_meta_t>(kind));
    // Tested before the conversion, because a plain string could not tell an entry that is absent
    // from one that is empty.
    if (text == nullptr) return std::nullopt;
    return detail::TakeEngineString(text);
}

// A snapshot: sub-items the engine adds after the loop are not in the result. An empty Media and a
// media without a list both give an empty vector.
std::vector<Media> Media::subitems() const {
    std::vector<Media> items;
    if (native() == nullptr) return items;
    libvlc_media_list_t* list = EntryPoints.libvlc_media_subitems(native());
    if (list == nullptr) return items;
    // libvlc wants the list locked around counting and indexing; otherwise another thread could
    // change it between the two and the indexes would no longer fit.
    EntryPoints.libvlc_media_list_lock(list);
    const int count = EntryPoints.libvlc_media_list_count(list);
    for (int index = 0; index < count; ++index) {
        // A new reference each, which the Media takes over.
        if (libvlc_media_t* item = EntryPoints.libvlc_media_list_item_at_index(list, index))
            items.push_back(Media(item, instance_));
    }
    // Unlocked before it is released, since the release may destroy the list along with its lock.
    EntryPoints.libvlc_media_list_unlock(list);
    EntryPoints.libvlc_media_list_release(list);
    return items;
}

// Starts the parsing, then asks for its status every 10 ms until the engine reports one. An empty
// handle, a call from an input callback, an unserved entry point and a refused start are errors;
// running out of time is a normal result, ParsedStatus::Timeout.
Result<ParsedStatus> detail::MediaCompiled::ParseAndWait(const Media& media, ParseFlags flags,
                                                         Milliseconds timeout) {
    if (media.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_media_parse_with_options")};
    // The wait below would hold up the very thread that is running the callback.
    if (InsideCallbackOf(&AnyPlayerSender))
        return Unexpected{InsideCallbackError("libvlc_media_parse_with_options")};
    // The engine's calls themselves, not parse(): the library's code calls no
    // inline function whose errors a program may have chosen to throw.
    if (!detail::Serves(gates::libvlc_media_parse_with_options))
        return Unexpected{UnservedError(gates::libvlc_media_parse_with_options)};
    ClearEngineMessage();
    if (NewerEntryPoints.libvlc_media_parse_with_options(
            media.native(), static_cast<libvlc_media_parse_flag_t>(flags),
            static_cast<int>(timeout.count())) != 0)
        return Unexpected{EngineFailure("libvlc_media_parse_with_options")};
    // The engine ends a parsing by itself once the time is up; the wait
    // gives it a second more to say so.
    constexpr Milliseconds step(10);
    // Counts the sleeps and not the clock, so the real wait can be somewhat longer. The bound is
    // strict: with a timeout of 500 the loop goes on at 1500 and gives up at 1510.
    for (Milliseconds waited(0);; waited += step) {
        const auto status = static_cast<ParsedStatus>(
            NewerEntryPoints.libvlc_media_get_parsed_status(media.native()));
        // Read before the time is checked, so a status that came during the last sleep still
        // counts.
        if (status != ParsedStatus::NotParsed) return status;
        // A negative timeout sets no limit here: the loop then ends only when the engine reports a
        // status.
        if (timeout.count() >= 0 && waited > timeout + Milliseconds(1000)) {
            // The parsing is called off before returning, so that it does not go on after the
            // caller was told it timed out.
            NewerEntryPoints.libvlc_media_parse_stop(media.native());
            return ParsedStatus::Timeout;
        }
        SleepMilliseconds(static_cast<std::uint32_t>(step.count()));
    }
}

Result<std::vector<MediaSlave>> detail::MediaCompiled::Slaves(const Media& media) {
    if (std::optional<Error> error =
            detail::Unusable(media.native(), gates::libvlc_media_slaves_get))
        return Unexpected{std::move(*error)};
    // Stays null when the engine has no list to give, which is what the test before the release
    // relies on.
    libvlc_media_slave_t** list = nullptr;
    const unsigned count = NewerEntryPoints.libvlc_media_slaves_get(media.native(), &list);
    std::vector<MediaSlave> slaves;
    // The address is copied as text, because the records and their strings go with the release
    // below.
    for (unsigned index = 0; index < count; ++index)
        slaves.push_back({detail::Text(list[index]->psz_uri),
                          static_cast<SlaveType>(list[index]->i_type), list[index]->i_priority});
    if (list != nullptr) NewerEntryPoints.libvlc_media_slaves_release(list, count);
    return slaves;
}

namespace {

// A FourCC as the text of its four bytes, the first in the lowest byte (the
// engine's order); the blanks and nulls that pad a short one dropped.
std::string FourCCText(std::uint32_t fourcc) {
    std::string text;
    // 0x2033706D gives 6D, 70, 33, 20, that is "mp3 ", and the trailing blank is then dropped to
    // leave "mp3". Only the end is trimmed; a blank between other characters stays.
    for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>(fourcc >> shift & 0xFF);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
    return text;
}

// Copies all it needs, since Tracks releases the engine's record afterwards. At most one of audio,
// video and subtitle is filled, chosen by the type; a track of another type has none of them.
Track TrackOf(const libvlc_media_track_t& engine) {
    Track track;
    track.kind = static_cast<TrackType>(engine.i_type);
    track.codec = FourCCText(engine.i_codec);
    track.originalCodec = FourCCText(engine.i_original_fourcc);
    // An engine without this call still gives its tracks, only without the codec's description.
    if (detail::Serves(gates::libvlc_media_get_codec_description))
        track.codecDescription = detail::Text(
            NewerEntryPoints.libvlc_media_get_codec_description(engine.i_type, engine.i_codec));
    track.id = engine.i_id;
    track.profile = engine.i_profile;
    track.level = engine.i_level;
    track.bitrate = engine.i_bitrate;
    track.language = detail::Text(engine.psz_language);
    track.description = detail::Text(engine.psz_description);
    // In libvlc the audio, video and subtitle pointers share one union, so the type has to be
    // tested before the matching pointer is read.
    if (engine.i_type == libvlc_track_audio && engine.audio != nullptr) {
        track.audio = AudioTrack{engine.audio->i_channels, engine.audio->i_rate};
    } else if (engine.i_type == libvlc_track_video && engine.video != nullptr) {
        const libvlc_video_track_t& video = *engine.video;
        VideoTrack& out = track.video.emplace();
        out.width = video.i_width;
        out.height = video.i_height;
        // Ratios stay pairs of integers, so a rate of 30000/1001 remains exact. A denominator of 0
        // would be passed on as it is: test it before dividing.
        out.sampleAspectNumerator = video.i_sar_num;
        out.sampleAspectDenominator = video.i_sar_den;
        out.frameRateNumerator = video.i_frame_rate_num;
        out.frameRateDenominator = video.i_frame_rate_den;
        // An older engine's record ends before these.
        if (EngineVersion >= VideoTrackOrientationSince) {
            // With an older engine these three keep the defaults of VideoTrack.
            out.orientation = static_cast<VideoOrientation>(video.i_orientation);
            out.projection = static_cast<VideoProjection>(video.i_projection);
            out.pose = Viewpoint{video.pose.f_yaw, video.pose.f_pitch, video.pose.f_roll,
                                 video.pose.f_field_of_view};
        }
    } else if (engine.i_type == libvlc_track_text && engine.subtitle != nullptr) {
        track.subtitle = SubtitleTrack{detail::Text(engine.subtitle->psz_encoding)};
    }
    return track;
}

}  // namespace

// libvlc knows the tracks once the media was parsed or played; until then the result is an empty
// vector and not an error.
Result<std::vector<Track>> detail::MediaCompiled::Tracks(const Media& media) {
    if (std::optional<Error> error =
            detail::Unusable(media.native(), gates::libvlc_media_tracks_get))
        return Unexpected{std::move(*error)};
    libvlc_media_track_t** list = nullptr;
    const unsigned count = EntryPoints.libvlc_media_tracks_get(media.native(), &list);
    std::vector<Track> tracks;
    for (unsigned index = 0; index < count; ++index) tracks.push_back(TrackOf(*list[index]));
    // Takes the same count the engine gave, as the release walks the array by it.
    if (list != nullptr) EntryPoints.libvlc_media_tracks_release(list, count);
    return tracks;
}

Result<MediaStats> detail::MediaCompiled::Stats(const Media& media) {
    if (std::optional<Error> error =
            detail::Unusable(media.native(), gates::libvlc_media_get_stats))
        return Unexpected{std::move(*error)};
    libvlc_media_stats_t engine{};
    ClearEngineMessage();
    // Here 0 means failure, the reverse of the attach and parse calls above.
    if (EntryPoints.libvlc_media_get_stats(media.native(), &engine) == 0)
        return Unexpected{EngineFailure("libvlc_media_get_stats")};
    // Filled by position: the order has to match the members of MediaStats, and swapping two of
    // the same type would still compile.
    return MediaStats{
        engine.i_read_bytes,    engine.f_input_bitrate,   engine.i_demux_read_bytes,
        engine.f_demux_bitrate, engine.i_demux_corrupted, engine.i_demux_discontinuity,
        engine.i_decoded_video, engine.i_decoded_audio,   engine.i_displayed_pictures,
        engine.i_lost_pictures, engine.i_played_abuffers, engine.i_lost_abuffers,
        engine.i_sent_packets,  engine.i_sent_bytes,      engine.f_send_bitrate};
}

// The pointer holds a copy of this Media, so it keeps the media alive on its own; although typed
// void, it still destroys a Media at the end.
std::shared_ptr<void> Media::Life() const { return std::make_shared<Media>(*this); }

}  // namespace corvane
