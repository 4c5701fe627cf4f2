// Renderers and their discoverer. A player is not documented to keep the
// renderer item it is given, so the player's current one is held here.
#include "CallbackThreads.h"
#include "EngineStrings.h"
#include "FirstUnserved.h"
#include "Lasting.h"

#include <corvane/EntryPointGate.h>
#include <corvane/MediaPlayer.h>
#include <corvane/Renderer.h>

#include <map>
#include <mutex>
#include <optional>

namespace corvane {

namespace {

// The renderer each player was last given. Made on first use and never
// destroyed, so that no item is released after the engine at exit.
struct Held {
    // Held across both the engine call and the change to the map in SetRenderer, so that two
    // threads setting the same player cannot leave one renderer in the engine and another in the
    // map.
    std::mutex lock;
    std::map<libvlc_media_player_t*, Renderer> renderers;
};

// The error of a call of `call` when the engine lacks it or any other of the
// renderers' entry points: a Renderer or RendererDiscoverer exists only with
// all of them.
std::optional<Error> UnservedRendererCall(const EntryPointGate& call) {
    return detail::FirstUnserved(
        call,
        {gates::libvlc_renderer_discoverer_list_get, gates::libvlc_renderer_discoverer_new,
         gates::libvlc_renderer_discoverer_release, gates::libvlc_renderer_discoverer_start,
         gates::libvlc_renderer_discoverer_stop, gates::libvlc_renderer_discoverer_event_manager,
         gates::libvlc_renderer_discoverer_list_release, gates::libvlc_renderer_item_hold,
         gates::libvlc_renderer_item_release, gates::libvlc_renderer_item_name,
         gates::libvlc_renderer_item_type, gates::libvlc_renderer_item_icon_uri,
         gates::libvlc_renderer_item_flags, gates::libvlc_media_player_set_renderer});
}

}  // namespace

// Takes a reference of its own through the engine's hold and wraps what that returns, so the
// caller's own reference to the item is left as it was.
Renderer Renderer::hold(libvlc_renderer_item_t* item) noexcept {
    return Renderer(NewerEntryPoints.libvlc_renderer_item_hold(item));
}

// An empty Renderer gives an empty string without entering the engine. Otherwise the engine's text
// is returned as a string; type() and iconUri() work the same way.
std::string Renderer::name() const {
    if (native() == nullptr) return {};
    return detail::Text(NewerEntryPoints.libvlc_renderer_item_name(native()));
}

std::string Renderer::type() const {
    if (native() == nullptr) return {};
    return detail::Text(NewerEntryPoints.libvlc_renderer_item_type(native()));
}

std::string Renderer::iconUri() const {
    if (native() == nullptr) return {};
    return detail::Text(NewerEntryPoints.libvlc_renderer_item_icon_uri(native()));
}

// With the renderers' other calls, and the renderers held.
Result<void> detail::MediaPlayerCompiled::SetRenderer(const MediaPlayer& player,
                                                      const Renderer* renderer) {
    // A null `renderer` is a valid request, passed on as a null item to take the player's renderer
    // away. A Renderer object that holds no item is refused instead, so an empty handle is not
    // mistaken for that request.
    if (player.native() == nullptr || (renderer != nullptr && renderer->native() == nullptr))
        return Unexpected{EmptyHandleError("libvlc_media_player_set_renderer")};
    if (std::optional<Error> error = UnservedRendererCall(gates::libvlc_media_player_set_renderer))
        return Unexpected{std::move(*error)};
    Held& held = detail::LastingInstance<Held>();
    const std::lock_guard<std::mutex> guard(held.lock);
    // Cleared just before the call, so that a message EngineFailure() reads afterwards is not left
    // over from an earlier failure on this thread.
    ClearEngineMessage();
    if (NewerEntryPoints.libvlc_media_player_set_renderer(
            player.native(), renderer != nullptr ? renderer->native() : nullptr) != 0)
        return Unexpected{EngineFailure("libvlc_media_player_set_renderer")};
    // Reached once the engine has accepted the change. After a failure the map is untouched, and
    // the item set before stays held for the player. On success the new item replaces the old one
    // here after the player has been switched, not before.
    if (renderer != nullptr) held.renderers.insert_or_assign(player.native(), *renderer);
    else held.renderers.erase(player.native());
    return {};
}

// --- the discoverer ----------------------------------------------------------------

struct RendererDiscoverer::State {
    State(Instance owner, libvlc_renderer_discoverer_t* engine) noexcept
        : instance(std::move(owner)), discoverer(engine) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    // The destructor's body runs before the members are destroyed, so the discoverer is released
    // while `instance` still holds the engine instance it was made from.
    ~State() { NewerEntryPoints.libvlc_renderer_discoverer_release(discoverer); }
    const Instance instance;
    libvlc_renderer_discoverer_t* const discoverer;
};

Result<std::vector<DiscovererService>> detail::RendererDiscovererCompiled::Services(
    const Instance& instance) {
    if (instance.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_renderer_discoverer_list_get")};
    if (std::optional<Error> error =
            UnservedRendererCall(gates::libvlc_renderer_discoverer_list_get))
        return Unexpected{std::move(*error)};
    libvlc_rd_description_t** list = nullptr;
    // The engine allocates the array, stores its address in `list` and returns the number of
    // entries. With a count of 0 the loop does not run and the result is a successful, empty
    // vector.
    const std::size_t count =
        NewerEntryPoints.libvlc_renderer_discoverer_list_get(instance.native(), &list);
    std::vector<DiscovererService> services;
    // Both texts are turned into strings before the array that owns them is released below. Each
    // service gets the category Lan, since nothing read from the description tells categories
    // apart.
    for (std::size_t index = 0; index < count; ++index)
        services.push_back({detail::Text(list[index]->psz_name),
                            detail::Text(list[index]->psz_longname), DiscovererCategory::Lan});
    // The release needs the same count the engine returned, as it frees the entries as well as the
    // array.
    if (list != nullptr) NewerEntryPoints.libvlc_renderer_discoverer_list_release(list, count);
    return services;
}

Result<RendererDiscoverer> detail::RendererDiscovererCompiled::Create(const Instance& instance,
                                                                      std::string_view name) {
    if (instance.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_renderer_discoverer_new")};
    if (std::optional<Error> error = UnservedRendererCall(gates::libvlc_renderer_discoverer_new))
        return Unexpected{std::move(*error)};
    ClearEngineMessage();
    // A string_view need not end in a zero byte, so a temporary string supplies one. It lives
    // until the end of this statement, which covers the engine call.
    libvlc_renderer_discoverer_t* discoverer = NewerEntryPoints.libvlc_renderer_discoverer_new(
        instance.native(), std::string(name).c_str());
    if (discoverer == nullptr) return Unexpected{EngineFailure("libvlc_renderer_discoverer_new")};
    // From here the shared State owns the discoverer: the release happens in ~State, when the last
    // shared pointer to it goes.
    return RendererDiscoverer(std::make_shared<RendererDiscoverer::State>(instance, discoverer));
}

libvlc_renderer_discoverer_t* RendererDiscoverer::native() const noexcept {
    return state_.get() != nullptr ? state_.get()->discoverer : nullptr;
}

// No entry point is checked here or in Stop(): Create() makes a discoverer only after finding them
// all served. A nonzero return from the engine means that the start failed.
Result<void> detail::RendererDiscovererCompiled::Start(const RendererDiscoverer& discoverer) {
    if (discoverer.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_renderer_discoverer_start")};
    ClearEngineMessage();
    if (NewerEntryPoints.libvlc_renderer_discoverer_start(discoverer.native()) != 0)
        return Unexpected{EngineFailure("libvlc_renderer_discoverer_start")};
    return {};
}

// The engine's stop reports no outcome, so an empty handle is the one error returned here.
Result<void> detail::RendererDiscovererCompiled::Stop(const RendererDiscoverer& discoverer) {
    if (discoverer.native() == nullptr)
        return Unexpected{EmptyHandleError("libvlc_renderer_discoverer_stop")};
    NewerEntryPoints.libvlc_renderer_discoverer_stop(discoverer.native());
    return {};
}

// Whoever keeps this pointer keeps the State alive, and with it the discoverer and its instance,
// without needing to know the type.
std::shared_ptr<void> RendererDiscoverer::Life() const { return state_.shared(); }

libvlc_instance_t* RendererDiscoverer::EngineInstance() const noexcept {
    return state_.get() != nullptr ? state_.get()->instance.native() : nullptr;
}

// The stop is passed as a callable that receives the state, because it may not be able to run on
// this thread. The callable does not release the discoverer: that is left to ~State, so the stop
// must come while a shared pointer still exists.
void RendererDiscoverer::Ending::End(std::shared_ptr<State>& state) noexcept {
    // Inside an engine callback the stop could wait for the thread running it.
    detail::EndOutsideCallbacks(state, CurrentCallbackSender() != nullptr,
                                state != nullptr ? state->instance.native() : nullptr,
                                [](const std::shared_ptr<State>& state) {
                                    NewerEntryPoints.libvlc_renderer_discoverer_stop(
                                        state->discoverer);
                                });
}

}  // namespace corvane
