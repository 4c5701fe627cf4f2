/*
 * Makes media lists and takes media out of them, wrapping the references the engine returns so
 * that each also carries its instance.
 */
#include <corvane/MediaList.h>

namespace corvane {

Result<MediaList> detail::MediaListCompiled::Create(const Instance& instance) {
    if (instance.native() == nullptr) return Unexpected{EmptyHandleError("libvlc_media_list_new")};
    ClearEngineMessage();
    libvlc_media_list_t* list = EntryPoints.libvlc_media_list_new(instance.native());
    if (list == nullptr) return Unexpected{EngineFailure("libvlc_media_list_new")};
    return MediaList(list, instance);
}

// Two kinds of nothing are kept apart: an empty handle is an error, while a list with no media of
// its own is a success holding nullopt.
Result<std::optional<Media>> detail::MediaListCompiled::ListMedia(const MediaList& list) {
    if (list.native() == nullptr) return Unexpected{EmptyHandleError("libvlc_media_list_media")};
    // A new reference, which the Media takes over.
    libvlc_media_t* media = EntryPoints.libvlc_media_list_media(list.native());
    if (media == nullptr) return std::optional<Media>();
    return std::optional<Media>(Media::adopt(media, list.instance_));
}

std::shared_ptr<void> MediaList::Life() const { return std::make_shared<MediaList>(*this); }

// The index goes to the engine unchecked, and a null answer becomes nullopt. libvlc requires the
// list's lock to be held around this call.
std::optional<Media> MediaList::Locked::at(int index) const {
    if (list_.native() == nullptr) return std::nullopt;
    // A new reference, which the Media takes over.
    libvlc_media_t* media = EntryPoints.libvlc_media_list_item_at_index(list_.native(), index);
    if (media == nullptr) return std::nullopt;
    return Media::adopt(media, list_.instance());
}

}  // namespace corvane
