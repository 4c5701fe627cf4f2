/// @file
/// Renderers, devices that play what a player sends them (Chromecast …):
/// corvane::RendererDiscoverer finds them, corvane::Renderer holds one, and
/// a MediaPlayer plays to it (libvlc_renderer_discoverer_t,
/// libvlc_renderer_item_t, libVLC 3.0.0).
#pragma once

#include <corvane/LanguageVersion.h>

#include <corvane/Events.h>
#include <corvane/Export.h>
#include <corvane/Handle.h>
#include <corvane/Instance.h>
#include <corvane/MediaDiscoverer.h>
#include <corvane/NewerEntryPointTable.h>
#include <corvane/Result.h>
#include <corvane/libvlc_types.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane {

/// The events of a RendererDiscoverer, with the engine's numbers.
enum class RendererEvent {
    ItemAdded = 0x502,  ///< a renderer was found
    ItemDeleted         ///< a renderer went away
};

/// @cond
static_assert(static_cast<int>(RendererEvent::ItemAdded) == libvlc_RendererDiscovererItemAdded);
static_assert(static_cast<int>(RendererEvent::ItemDeleted) == libvlc_RendererDiscovererItemDeleted);
/// @endcond

/// One renderer. Copies share it: each holds the engine's item
/// (libvlc_renderer_item_hold) until it goes, so a renderer is kept for as
/// long as the program keeps one, after its discoverer is gone too. A
/// player it is set on holds it as well (MediaPlayer::setRenderer()).
class Renderer {
public:
    /// Holds `item` (not null): a reference of its own.
    [[nodiscard]] CORVANE_EXPORT static Renderer hold(libvlc_renderer_item_t* item) noexcept;

    /// Empty: every call answers EmptyHandle (or its neutral value).
    Renderer() noexcept = default;

    /// The engine's item, for calls through NewerEntryPoints; null when empty.
    libvlc_renderer_item_t* native() const noexcept { return item_.get(); }
    /// Its name for people.
    CORVANE_EXPORT std::string name() const;
    /// Its kind ("chromecast" …).
    CORVANE_EXPORT std::string type() const;
    /// Where its icon is; empty when it has none.
    CORVANE_EXPORT std::string iconUri() const;
    /// Whether it plays audio.
    bool canAudio() const {
        if (native() == nullptr) return false;

        return (NewerEntryPoints.libvlc_renderer_item_flags(native()) & RendererCanAudio) != 0;
    }
    /// Whether it shows video.
    bool canVideo() const {
        if (native() == nullptr) return false;

        return (NewerEntryPoints.libvlc_renderer_item_flags(native()) & RendererCanVideo) != 0;
    }

private:
    struct Traits {
        using Native = libvlc_renderer_item_t;
        static void Retain(Native* item) noexcept {
            NewerEntryPoints.libvlc_renderer_item_hold(item);
        }
        static void Release(Native* item) noexcept {
            NewerEntryPoints.libvlc_renderer_item_release(item);
        }
    };
    explicit Renderer(libvlc_renderer_item_t* item) noexcept : item_(item) {}

    detail::Counted<Traits> item_;
};

class RendererDiscoverer;

namespace detail {
/// RendererDiscoverer's calls compiled into the library. RendererDiscoverer
/// wraps each inline, so that the caller's CORVANE_THROW_ERRORS applies.
struct RendererDiscovererCompiled {
    CORVANE_EXPORT static Result<std::vector<DiscovererService>> Services(const Instance& instance);
    CORVANE_EXPORT static Result<RendererDiscoverer> Create(const Instance& instance,
                                                            std::string_view name);
    CORVANE_EXPORT static Result<void> Start(const RendererDiscoverer& discoverer);
    CORVANE_EXPORT static Result<void> Stop(const RendererDiscoverer& discoverer);
};
}  // namespace detail

/// A renderer discovery service, stopped until start(). Move-only: the
/// engine does not count references to it. It keeps its Instance alive.
///
/// Its event callables run on the instance's dispatcher (Events.h): an
/// ItemAdded callable gets the Renderer already held, to keep as long as it
/// wants, and may call anything, stop() included. Destroying it stops it.
class RendererDiscoverer {
public:
    /// The renderer discovery services the engine offers (libVLC 3.0.0).
    static Result<std::vector<DiscovererService>> services(const Instance& instance) {
        return detail::Checked(detail::RendererDiscovererCompiled::Services(instance));
    }
    /// The service `name` (services()); EngineFailed for a name the engine
    /// does not offer (libVLC 3.0.0).
    static Result<RendererDiscoverer> create(const Instance& instance, std::string_view name) {
        return detail::Checked(detail::RendererDiscovererCompiled::Create(instance, name));
    }

    /// Empty: every call answers EmptyHandle (or its neutral value).
    RendererDiscoverer() noexcept = default;
    /// Not copied: one handle per discoverer.
    RendererDiscoverer(const RendererDiscoverer&) = delete;
    /// Not copied.
    RendererDiscoverer& operator=(const RendererDiscoverer&) = delete;
    /// Takes over `other`'s discoverer.
    RendererDiscoverer(RendererDiscoverer&& other) noexcept = default;
    /// Stops its own discoverer, then takes over `other`'s.
    RendererDiscoverer& operator=(RendererDiscoverer&& other) noexcept = default;
    /// Stops it (see the class's note); its subscriptions keep the engine's
    /// discoverer until they end.
    ~RendererDiscoverer() = default;

    /// The engine's discoverer, for calls through NewerEntryPoints.
    CORVANE_EXPORT libvlc_renderer_discoverer_t* native() const noexcept;

    /// Starts looking; EngineFailed when the service cannot start.
    Result<void> start() const {
        return detail::Checked(detail::RendererDiscovererCompiled::Start(*this));
    }
    /// Stops looking.
    Result<void> stop() const {
        return detail::Checked(detail::RendererDiscovererCompiled::Stop(*this));
    }

    /// Calls `callable` with each Renderer that comes (ItemAdded) or goes
    /// (ItemDeleted); `callable` takes a `const Renderer&`.
    template <class F>
    requires std::is_invocable_v<F&, const Renderer&> Result<Subscription> on(RendererEvent kind,
                                                                              F callable)
    const {
        if (native() == nullptr) return detail::Emptied("libvlc_renderer_discoverer_event_manager");
        return detail::Subscribe(
            Life(), NewerEntryPoints.libvlc_renderer_discoverer_event_manager(native()),
            EngineInstance(), static_cast<int>(kind),
            [callable = std::move(callable)](const Event& event) mutable {
                callable(Renderer::hold(event.native().u.renderer_discoverer_item_added.item));
            });
    }

    /// @cond
    struct State;
    /// @endcond

private:
    explicit RendererDiscoverer(std::shared_ptr<State> state) noexcept : state_(std::move(state)) {}
    friend struct detail::RendererDiscovererCompiled;
    CORVANE_EXPORT std::shared_ptr<void> Life() const;
    CORVANE_EXPORT libvlc_instance_t* EngineInstance() const noexcept;
    struct Ending {
        using State = RendererDiscoverer::State;
        CORVANE_EXPORT static void End(std::shared_ptr<State>& state) noexcept;
    };

    detail::Owned<Ending> state_;
};

}  // namespace corvane
