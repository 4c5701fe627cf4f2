/*
 * Lists the engine's discovery services, makes a discoverer from a service's name, and hands out
 * the list of media it finds. Listing and making check the instance first, then the entry points
 * they depend on, and only then call the engine. The short name that a listed service carries is
 * the one to make a discoverer with.
 */
#include "EngineStrings.h"
#include "FirstUnserved.h"

#include <corvane/EntryPointGate.h>
#include <corvane/MediaDiscoverer.h>

namespace corvane {

Result<std::vector<DiscovererService>> detail::MediaDiscovererCompiled::Services(
    const Instance& instance, DiscovererCategory category) {
    if (instance.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_media_discoverer_list_get")};
    // The release is asked for as well: without it a list could be fetched but not given back.
    if (std::optional<Error> error = detail::FirstUnserved(
            {gates::libvlc_media_discoverer_list_get, gates::libvlc_media_discoverer_list_release}))
        return Unexpected{std::move(*error)};
    libvlc_media_discoverer_description_t** list = nullptr;
    const std::size_t count = NewerEntryPoints.libvlc_media_discoverer_list_get(
        instance.native(), static_cast<libvlc_media_discoverer_category_t>(category), &list);
    std::vector<DiscovererService> services;
    for (std::size_t index = 0; index < count; ++index) {
        const libvlc_media_discoverer_description_t& service = *list[index];
        // Both names are copied as text before the release below takes the records away.
        services.push_back({detail::Text(service.psz_name), detail::Text(service.psz_longname),
                            static_cast<DiscovererCategory>(service.i_cat)});
    }
    if (list != nullptr) NewerEntryPoints.libvlc_media_discoverer_list_release(list, count);
    return services;
}

Result<MediaDiscoverer> detail::MediaDiscovererCompiled::Create(const Instance& instance,
                                                                std::string_view name) {
    if (instance.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_media_discoverer_new")};
    // Starting and stopping are checked already here, so an engine that could make a discoverer
    // but not run it is refused at once.
    if (std::optional<Error> error = detail::FirstUnserved({gates::libvlc_media_discoverer_new,
                                                            gates::libvlc_media_discoverer_start,
                                                            gates::libvlc_media_discoverer_stop}))
        return Unexpected{std::move(*error)};
    ClearEngineMessage();
    libvlc_media_discoverer_t* discoverer =
        NewerEntryPoints.libvlc_media_discoverer_new(instance.native(), std::string(name).c_str());
    if (discoverer == nullptr) return Unexpected{EngineFailure("libvlc_media_discoverer_new")};
    return MediaDiscoverer(instance, discoverer);
}

// An empty discoverer gives an empty MediaList, not an error.
MediaList MediaDiscoverer::mediaList() const {
    if (native() == nullptr) return MediaList();
    // A new reference, which the MediaList takes over.
    return MediaList::adopt(EntryPoints.libvlc_media_discoverer_media_list(native()), instance_);
}

}  // namespace corvane
