/*
 * Turns paths and locations into Media handles and reads a media's location, metadata, subitems,
 * slaves and parse result. Engine pointers are wrapped on arrival together with the instance they
 * came from, and lists the engine hands out are copied into vectors and given back before the
 * method returns. Calls that depend on the engine's version are checked first, so an engine
 * without them yields an error value. Parsing runs inside the engine; ParseAndWait starts it and
 * polls until a status appears.
 */
#include "EngineStrings.h"

#include <corvane/EntryPointGate.h>
#include <corvane/Media.h>
#include <corvane/System.h>

namespace corvane {

Result<Media> Media::FromPath(const Instance& instance, const std::string& path) {
    // Asked before the slot is used: on an engine that does not serve the call, the slot holds
    // null or a fallback routine.
    if (!detail::Serves(gates::libvlc_media_new_path))
        return Unexpected{UnservedError(gates::libvlc_media_new_path)};
    libvlc_media_t* media = EntryPoints.libvlc_media_new_path(instance.native(), path.c_str());
    if (media == nullptr) return Unexpected{EngineFailure("libvlc_media_new_path")};
    return Media(media, instance);
}

Result<Media> Media::FromLocation(const Instance& instance, std::string_view location) {
    if (!detail::Serves(gates::libvlc_media_new_location))
        return Unexpected{UnservedError(gates::libvlc_media_new_location)};
    // A string_view need not end in a null character, so a temporary string supplies one; it lives
    // until the call returns.
    libvlc_media_t* media =
        EntryPoints.libvlc_media_new_location(instance.native(), std::string(location).c_str());
    if (media == nullptr) return Unexpected{EngineFailure("libvlc_media_new_location")};
    return Media(media, instance);
}

std::string Media::location() const {
    return detail::TakeEngineString(EntryPoints.libvlc_media_get_mrl(media_));
}

std::optional<std::string> Media::meta(Meta kind) const {
    char* text = EntryPoints.libvlc_media_get_meta(media_, static_cast<libvlc_meta_t>(kind));
    // Keeps an absent entry (nullopt) apart from one that is present but empty.
    if (text == nullptr) return std::nullopt;
    return detail::TakeEngineString(text);
}

std::vector<Media> Media::subitems() const {
    std::vector<Media> items;
    libvlc_media_list_t* list = EntryPoints.libvlc_media_subitems(media_);
    if (list == nullptr) return items;
    // The engine requires the lock for both the count and the item access, so the indexes stay
    // valid throughout the loop.
    EntryPoints.libvlc_media_list_lock(list);
    const int count = EntryPoints.libvlc_media_list_count(list);
    for (int index = 0; index < count; ++index) {
        // A new reference each, which the Media takes over.
        if (libvlc_media_t* item = EntryPoints.libvlc_media_list_item_at_index(list, index))
            items.push_back(Media(item, instance_));
    }
    EntryPoints.libvlc_media_list_unlock(list);
    EntryPoints.libvlc_media_list_release(list);
    return items;
}

// Refused inside a player callback, because the wait would block the engine's own thread. A
// negative timeout sets no limit here.
Result<ParsedStatus> Media::ParseAndWait(ParseFlags flags, Milliseconds timeout) const {
    if (InsideCallbackOf(&AnyPlayerSender))
        return Unexpected{InsideCallbackError("libvlc_media_parse_with_options")};
    // The engine's calls themselves, not parse(): the library's code calls no
    // inline function whose errors a program may have chosen to throw.
    if (NewerEntryPoints.libvlc_media_parse_with_options == nullptr)
        return Unexpected{UnservedError(gates::libvlc_media_parse_with_options)};
    if (NewerEntryPoints.libvlc_media_parse_with_options(
            media_, static_cast<libvlc_media_parse_flag_t>(flags),
            static_cast<int>(timeout.count())) != 0)
        return Unexpected{EngineFailure("libvlc_media_parse_with_options")};
    // The engine ends a parsing by itself once the time is up; the wait
    // gives it a second more to say so.
    constexpr Milliseconds step(10);
    for (Milliseconds waited(0);; waited += step) {
        const auto status =
            static_cast<ParsedStatus>(NewerEntryPoints.libvlc_media_get_parsed_status(media_));
        if (status != ParsedStatus::NotParsed) return status;
        // The sum of the sleeps is compared, not a clock: with a timeout of 500, waited must pass
        // 1500, so the loop gives up at 1510, after 151 sleeps.
        if (timeout.count() >= 0 && waited > timeout + Milliseconds(1000)) {
            NewerEntryPoints.libvlc_media_parse_stop(media_);
            return ParsedStatus::Timeout;
        }
        SleepMilliseconds(static_cast<std::uint32_t>(step.count()));
    }
}

Result<std::vector<MediaSlave>> Media::Slaves() const {
    if (NewerEntryPoints.libvlc_media_slaves_get == nullptr)
        return Unexpected{UnservedError(gates::libvlc_media_slaves_get)};
    libvlc_media_slave_t** list = nullptr;
    const unsigned count = NewerEntryPoints.libvlc_media_slaves_get(media_, &list);
    std::vector<MediaSlave> slaves;
    for (unsigned index = 0; index < count; ++index)
        slaves.push_back({detail::Text(list[index]->psz_uri),
                          static_cast<SlaveType>(list[index]->i_type), list[index]->i_priority});
    // Needs the same count the engine returned, and comes after the loop because it frees the
    // entries read there.
    if (list != nullptr) NewerEntryPoints.libvlc_media_slaves_release(list, count);
    return slaves;
}

std::shared_ptr<void> Media::Life() const {
    EntryPoints.libvlc_media_retain(media_);
    // The deleter's copy of instance_ is destroyed only after the release has run.
    return std::shared_ptr<void>(media_, [instance = instance_](void* media) {
        EntryPoints.libvlc_media_release(static_cast<libvlc_media_t*>(media));
    });
}

}  // namespace corvane
