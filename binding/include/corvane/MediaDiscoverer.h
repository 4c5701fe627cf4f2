/// @file
/// corvane::MediaDiscoverer: one of the engine's services that find media
/// (devices, the local network, podcasts, local directories), with the
/// MediaList it fills (libvlc_media_discoverer_t, libVLC 3.0.0).
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/EntryPointTable.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/MediaList.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>
#include <corvane/libvlc_types.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

/// What a media discoverer finds (libvlc_media_discoverer_category_t).
enum class DiscovererCategory {
    Devices = 0,   ///< devices: discs, cameras …
    Lan = 1,       ///< servers of the local network (UPnP, SMB …)
    Podcasts = 2,  ///< podcasts
    LocalDirs = 3  ///< the user's media directories
};

/// @cond
static_assert(static_cast<int>(DiscovererCategory::Lan) == libvlc_media_discoverer_lan);
static_assert(static_cast<int>(DiscovererCategory::LocalDirs) == libvlc_media_discoverer_localdirs);
/// @endcond

/// One discovery service the engine offers.
struct DiscovererService {
    std::string name;      ///< what MediaDiscoverer::create() and RendererDiscoverer::create() take
    std::string longName;  ///< a name for people
    DiscovererCategory category = DiscovererCategory::Devices;  ///< what it finds
};

class MediaDiscoverer;

namespace detail {
/// MediaDiscoverer's calls compiled into the library. MediaDiscoverer wraps
/// each inline, so that the caller's CORVANE_THROW_ERRORS applies.
struct MediaDiscovererCompiled {
    CORVANE_EXPORT static Result<std::vector<DiscovererService>> Services(
        const Instance& instance, DiscovererCategory category);
    CORVANE_EXPORT static Result<MediaDiscoverer> Create(const Instance& instance,
                                                         std::string_view name);
};
}  // namespace detail

/// A media discovery service, stopped until start(). Move-only: the engine
/// does not count references to it. It keeps its Instance alive, and its
/// MediaList (mediaList()) keeps itself. Destroying it stops it.
class MediaDiscoverer {
public:
    /// The services of `category` the engine offers (libVLC 3.0.0).
    static Result<std::vector<DiscovererService>> services(const Instance& instance,
                                                           DiscovererCategory category) {
        return detail::Checked(detail::MediaDiscovererCompiled::Services(instance, category));
    }
    /// The service `name` (services()); EngineFailed for a name the engine
    /// does not offer (libVLC 3.0.0).
    static Result<MediaDiscoverer> create(const Instance& instance, std::string_view name) {
        return detail::Checked(detail::MediaDiscovererCompiled::Create(instance, name));
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    MediaDiscoverer() noexcept = default;

    /// The engine's discoverer, for calls through EntryPoints; null when empty.
    libvlc_media_discoverer_t* native() const noexcept { return discoverer_.get(); }

    /// Starts looking; EngineFailed when the service cannot start.
    Result<void> start() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_discoverer_start");

        ClearEngineMessage();
        if (NewerEntryPoints.libvlc_media_discoverer_start(native()) != 0)
            return detail::Failed("libvlc_media_discoverer_start");
        return {};
    }
    /// Stops looking; what it found stays in its list. Nothing to do when it
    /// is not running (never started, or its start() failed).
    Result<void> stop() const {
        if (native() == nullptr) return detail::Emptied("libvlc_media_discoverer_stop");
        // The engine's stop assumes a running service and crashes without one.
        if (isRunning()) NewerEntryPoints.libvlc_media_discoverer_stop(native());
        return {};
    }
    /// Whether it is looking.
    bool isRunning() const {
        if (native() == nullptr) return false;

        return EntryPoints.libvlc_media_discoverer_is_running(native()) != 0;
    }
    /// The list of what it finds: read-only, filled while it runs. Lock it
    /// to read it (MediaList::lock()).
    CORVANE_EXPORT MediaList mediaList() const;

private:
    struct Traits {
        using Native = libvlc_media_discoverer_t;
        static void Release(Native* discoverer) noexcept {
            EntryPoints.libvlc_media_discoverer_release(discoverer);
        }
    };
    MediaDiscoverer(Instance instance, libvlc_media_discoverer_t* discoverer) noexcept
        : instance_(std::move(instance)), discoverer_(discoverer) {}
    friend struct detail::MediaDiscovererCompiled;

    Instance instance_;  // goes after the discoverer
    detail::Counted<Traits> discoverer_;
};

}  // namespace corvane
