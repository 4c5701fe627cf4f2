#include "EngineStrings.h"

#include <corvane/EntryPointGate.h>
#include <corvane/Media.h>

namespace corvane {

Result<Media> Media::FromPath(const Instance& instance, const std::filesystem::path& path) {
    if (!detail::Serves(gates::libvlc_media_new_path))
        return Unexpected{UnservedError(gates::libvlc_media_new_path)};
    // The engine takes paths in UTF-8 on every platform.
    const std::u8string utf8 = path.u8string();
    const std::string bytes(utf8.begin(), utf8.end());
    libvlc_media_t* media = EntryPoints.libvlc_media_new_path(instance.native(), bytes.c_str());
    if (media == nullptr) return Unexpected{EngineFailure("libvlc_media_new_path")};
    return Media(media, instance);
}

Result<Media> Media::FromLocation(const Instance& instance, std::string_view location) {
    if (!detail::Serves(gates::libvlc_media_new_location))
        return Unexpected{UnservedError(gates::libvlc_media_new_location)};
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
    if (text == nullptr) return std::nullopt;
    return detail::TakeEngineString(text);
}

std::vector<Media> Media::subitems() const {
    std::vector<Media> items;
    libvlc_media_list_t* list = EntryPoints.libvlc_media_subitems(media_);
    if (list == nullptr) return items;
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

std::shared_ptr<void> Media::Life() const {
    EntryPoints.libvlc_media_retain(media_);
    return std::shared_ptr<void>(media_, [instance = instance_](void* media) {
        EntryPoints.libvlc_media_release(static_cast<libvlc_media_t*>(media));
    });
}

}  // namespace corvane
